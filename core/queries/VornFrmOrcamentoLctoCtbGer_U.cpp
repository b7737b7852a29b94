// Entry dialog of the budget grid.
#include "core/queries/VornFrmOrcamentoLctoCtbGer_U.h"

#include "core/queries/VornUtilOrcamento_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"

namespace {
// These names link the parameters added in the constructor to the getters that read them and to
// the EnParam errors raised by Verificar.
const QString kDataIni = QStringLiteral("pDataIni");
const QString kDataFim = QStringLiteral("pDataFim");
const QString kValor = QStringLiteral("pValorLcto");
} // namespace

TVornFrmOrcamentoLctoCtbGer::TVornFrmOrcamentoLctoCtbGer()
{
    CaptionProcesso = QStringLiteral("Lançamento de Orçamento");
    using T = TnTipoParam;
    // The months are text parameters; they become dates only in DataIni and DataFim, through
    // DataMesAno.
    npqPowerParam.Add({
        TnDefParam(kDataIni, QStringLiteral("Mês Inicial"), T::Texto).Dicionario(QStringLiteral("DICDATAMESANO")).Requerido(),
        TnDefParam(kDataFim, QStringLiteral("Mês Final"), T::Texto).Dicionario(QStringLiteral("DICDATAMESANO")).Requerido(),
        TnDefParam(kValor, QStringLiteral("Valor do Lançamento"), T::Numerico).Dicionario(QStringLiteral("DICVALOR")).Requerido(),
    });
}

// Sets the class name before running AfterConstruction by hand, and hands ownership to the caller.
// FTipoLancamento and FDataBase must be filled in before the dialog is configured and confirmed,
// since Titulo and Verificar read them.
std::unique_ptr<TVornFrmOrcamentoLctoCtbGer> TVornFrmOrcamentoLctoCtbGer::Criar()
{
    auto d = std::make_unique<TVornFrmOrcamentoLctoCtbGer>();
    d->SetClassName(QStringLiteral("TVornFrmOrcamentoLctoCtbGer"));
    static_cast<TnDM*>(d.get())->AfterConstruction();
    return d;
}

QString TVornFrmOrcamentoLctoCtbGer::Titulo() const
{
    // Any kind other than 1 gets the managerial title.
    return FTipoLancamento == 1 ? QStringLiteral("Orçamento Contábil") : QStringLiteral("Orçamento Gerencial");
}

QDate TVornFrmOrcamentoLctoCtbGer::DataIni() const
{
    return VornOrcamento::DataMesAno(npqPowerParam.VerificaParametro(kDataIni)->GetAsString());
}

QDate TVornFrmOrcamentoLctoCtbGer::DataFim() const
{
    return VornOrcamento::DataMesAno(npqPowerParam.VerificaParametro(kDataFim)->GetAsString());
}

Decimal TVornFrmOrcamentoLctoCtbGer::ValorLcto() const
{
    return Decimal::Parse(npqPowerParam.VerificaParametro(kValor)->GetAsString().trimmed()).value_or(Decimal());
}

void TVornFrmOrcamentoLctoCtbGer::Verificar()
{
    // The limits are the calendar year of FDataBase, whatever its day: 2024-06-15 allows January
    // to December 2024. Without a valid FDataBase both limits are invalid and every month is
    // refused.
    const QDate inicio(FDataBase.year(), 1, 1), fim(FDataBase.year(), 12, 31);
    const QDate ini = DataIni(), fimLcto = DataFim();
    if (!ini.isValid() || ini < inicio || ini > fim)
        throw EnParam(kDataIni, QStringLiteral("Data Inicial incompatível com a Data dos Parâmetros!"));
    if (!fimLcto.isValid() || fimLcto < inicio || fimLcto > fim)
        throw EnParam(kDataFim, QStringLiteral("Data Final incompatível com a Data dos Parâmetros!"));
    // Equal months pass and give a one-month entry; March to February of the same year passes both
    // range checks and stops here.
    if (fimLcto < ini)
        throw EnParam(kDataFim, QStringLiteral("Data Final não pode ser inferiror a Data Inicial!"));
}

void TVornFrmOrcamentoLctoCtbGer::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form)
        return;
    form->SetCaption(Titulo());
    // Verificar throws before Fechar(true) is reached, so a refused range never closes the dialog
    // as confirmed. The handler captures this and the form, so both must outlive the button.
    Nutilform::CriarToolButtonAcao(form, QStringLiteral("actOK"), QStringLiteral("&OK"), QString(), QString(), -1,
                                   [this, form](TnAction&) {
                                       Verificar();
                                       form->Eventos().Fechar(true);
                                   });
    // Cancelling skips Verificar, so incomplete or wrong months don't block leaving.
    Nutilform::CriarToolButtonAcao(form, QStringLiteral("actCancelar"), QStringLiteral("&Cancelar"), QString(),
                                   QStringLiteral("Esc"), -1,
                                   [form](TnAction&) { form->Eventos().Fechar(false); });
}
