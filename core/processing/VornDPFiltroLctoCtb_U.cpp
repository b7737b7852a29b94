// Entry filter dialog.
#include "core/processing/VornDPFiltroLctoCtb_U.h"

#include "core/processing/VornPeriodoCtb_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"

#include <algorithm>

namespace {
// Lets the user set or cancel a filter of journal entries by period and origin. The values live in
// three places: the dialog's parameters, the global values, and the configuration section named
// after the class. Opening loads the origins and then the saved values; applying checks the filter
// before it writes globals and section; cancelling blanks all three.
const QString kInicial = QStringLiteral("pFiltroLctoCtbDataInicial");
const QString kFinal = QStringLiteral("pFiltroLctoCtbDataFinal");
const QString kFiltro = QStringLiteral("pFiltroLctoCtb");
const QString kBranco = QStringLiteral(" ");
constexpr int kMaxLinhasOrigens = 15;

// Names the two parameters that hold the range and switches on both the empty-date and the
// user-period rules for the shared period check.
TVornRegrasPeriodoCtb Regras()
{
    TVornRegrasPeriodoCtb r;
    r.ParamInicial = kInicial;
    r.ParamFinal = kFinal;
    r.DataVaziaInvalida = true;
    r.ExigirPeriodoUsuario = true;
    return r;
}

// The global value g<X> and its default p<X>_Pad of a parameter p<X>.
void GravarGlobal(const QString& alias, const QString& valor)
{
    // Dropping the first letter turns pFiltroLctoCtb into FiltroLctoCtb, the base name for both
    // values. Each alias must therefore keep its leading p.
    VornPeriodoCtb::GravarGlobalEPadrao(alias.mid(1), valor);
}
} // namespace

TVornDPFiltroLctoCtb::TVornDPFiltroLctoCtb()
{
    Menu.categoria = QStringLiteral("05 Utilitários");
    Menu.caption = QStringLiteral("Filtro de Lançamentos Contábeis");
    Menu.atalho = QStringLiteral("Shift+Ctrl+O");
    CaptionProcesso = Menu.caption;
    // saved by the class itself, encoded (the base would save them raw after each run)
    npqPowerParam.Add({
        TnDefParam(kInicial, QStringLiteral("Data Inicial"), TnTipoParam::Data)
            .Hint(QStringLiteral("Informe a data inicial para o filtro")).NaoSalvar(),
        TnDefParam(kFinal, QStringLiteral("Data Final"), TnTipoParam::Data)
            .Hint(QStringLiteral("Informe a data final para o filtro")).NaoSalvar(),
        TnDefParam(kFiltro, QStringLiteral("Filtro"), TnTipoParam::CheckList)
            .Hint(QStringLiteral("Selecione as origens de lançamento para o filtro")).NaoSalvar(),
    });
}

// Keeps a value on one line of the section and free of apostrophes: D'A becomes D{#39}A. Only the
// pair CR LF is encoded; a lone CR or LF stays as it is.
QString TVornDPFiltroLctoCtb::CodificarTextoINI(const QString& texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("{#13#10}"));
    t.replace(QLatin1Char('\''), QStringLiteral("{#39}"));
    return t;
}

QString TVornDPFiltroLctoCtb::DecodificarTextoINI(const QString& texto)
{
    QString t = texto;
    t.replace(QStringLiteral("{#39}"), QStringLiteral("'"));
    t.replace(QStringLiteral("{#13#10}"), QStringLiteral("\r\n"));
    return t;
}

void TVornDPFiltroLctoCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    form->EsconderActions();
    if (TnAction* executar = form->FindAction(QStringLiteral("actExecutar"))) {
        executar->Hint = QStringLiteral("Aplicar filtro nos lançamentos contábeis");
        form->CriarToolButton(executar->Name, executar->Caption, executar->Hint);
    }
    TnAction* cancelar = form->AddAcao(QStringLiteral("actCancelar"), QStringLiteral("Cancelar"),
                                       [this](TnAction&) { actCancelarExecute(); });
    cancelar->Hint = QStringLiteral("Cancelar filtro nos lançamentos contábeis");
    cancelar->ShortCut = QStringLiteral("F6");
    form->CriarToolButton(cancelar->Name, cancelar->Caption, cancelar->Hint);
    // The origins must be listed before a selection is restored. CarregarINI comes second, so a
    // saved selection replaces the one taken from the global value.
    CarregarOrigens();
    CarregarINI();
}

void TVornDPFiltroLctoCtb::CarregarOrigens()
{
    const QList<QVariantList> origens = Nutilproduto::PegarLinhas(
        QStringLiteral("select CODIGOORIGLCTOCTB, DESCRORIGLCTOCTB from ORIGEMLCTOCTB order by DESCRORIGLCTOCTB"));
    QStringList itens;
    for (const QVariantList& o : origens) {
        const QString codigo = o.value(0).toString().trimmed();
        // Each item shows the description with the code and stores the code alone: "Vendas
        // (VD)=VD".
        itens << o.value(1).toString().trimmed() + QStringLiteral(" (") + codigo + QStringLiteral(")=") + codigo;
    }
    TnParam& filtro = npqPowerParam.Param(kFiltro);
    filtro.SetItens(itens.join(QLatin1Char(';')));
    // The visible lines follow the number of origins up to the limit: 3 origins give 3 lines, 40
    // give 15.
    m_linhasOrigens = std::min(int(origens.size()), kMaxLinhasOrigens);
    filtro.SetValue(ExternalVar(QStringLiteral("gFiltroLctoCtb")).trimmed());
}

void TVornDPFiltroLctoCtb::CarregarINI()
{
    std::unique_ptr<QSettings> ini = Nutilarquivo::CriarINIModuloCfg();
    ini->beginGroup(ClassName());
    for (TnParam* p : npqPowerParam.Params())
        if (ini->contains(p->Alias()))
            p->SetValue(DecodificarTextoINI(ini->value(p->Alias()).toString()));
    ini->endGroup();
}

void TVornDPFiltroLctoCtb::SalvarINI()
{
    std::unique_ptr<QSettings> ini = Nutilarquivo::CriarINIModuloCfg();
    ini->beginGroup(ClassName());
    for (TnParam* p : npqPowerParam.Params())
        ini->setValue(p->Alias(), CodificarTextoINI(p->GetAsString()));
    ini->endGroup();
    ini->sync();
}

// Checks the period first and then the origins, and returns the checked dates for Executar to
// publish.
TVornPeriodoCtb TVornDPFiltroLctoCtb::Verificar()
{
    const TVornPeriodoCtb p = VornPeriodoCtb::Verificar(npqPowerParam, Regras());
    if (npqPowerParam.Param(kFiltro).IsEmpty())
        throw EnParam(kFiltro, Woconsts::VornSFiltroLctoInvalido());
    return p;
}

void TVornDPFiltroLctoCtb::ValidarDado() { Verificar(); }

void TVornDPFiltroLctoCtb::Executar()
{
    // Empty parameters take the same single blank that LimparExternalVar writes, before the base
    // run sees them.
    for (TnParam* p : npqPowerParam.Params())
        if (p->IsEmpty())
            p->SetValue(kBranco);
    TnDMPowerParam::Executar();
    // Checked again ahead of the first write, so a refused filter leaves the globals and the saved
    // section as they were.
    const TVornPeriodoCtb p = Verificar();
    GravarGlobal(kInicial, DateToStr(p.DataInicial));
    GravarGlobal(kFinal, DateToStr(p.DataFinal));
    GravarGlobal(kFiltro, npqPowerParam.Param(kFiltro).GetAsString());
    SalvarINI();
}

// Blanks the parameters and the globals but not the saved section, which is left to the caller.
void TVornDPFiltroLctoCtb::LimparExternalVar()
{
    for (TnParam* p : npqPowerParam.Params()) {
        p->SetValue(kBranco);
        GravarGlobal(p->Alias(), kBranco);
    }
}

void TVornDPFiltroLctoCtb::actCancelarExecute()
{
    LimparExternalVar();
    // Saving the blanks keeps CarregarINI from bringing the cancelled filter back at the next
    // opening.
    SalvarINI();
}
