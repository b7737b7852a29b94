// Process base.
#include "host/framework/NDMPowerParam_U.h"

#include "host/db/NDMConexao_U.h"
#include <QRegularExpression>

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Woconsts_U.h"

#include <QDateTime>

TnDMPowerParam::TnDMPowerParam() : nClientDataSet(std::make_unique<TnClientDataSetMem>(QStringLiteral("nClientDataSet")))
{
    nDatasource.SetDataSet(nClientDataSet.get());
    AddComponent<TnpqPowerParam>(QStringLiteral("npqPowerParam"), &npqPowerParam);
    AddComponent<TnClientDataSet>(QStringLiteral("nClientDataSet"), nClientDataSet.get());
    AddComponent<TnDatasource>(QStringLiteral("nDatasource"), &nDatasource);
    npqPowerParam.OnValorAlterado = [this](TnParam*) { m_validado = false; };
}

TnDMPowerParam::~TnDMPowerParam() = default;

void TnDMPowerParam::AfterConstruction()
{
    TnDM::AfterConstruction();
    RestaurarParamsINI();
}

void TnDMPowerParam::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    GerarActionMenu(lista, Menu, onExecute);
}

QString TnDMPowerParam::CaptionForm() const
{
    if (!CaptionProcesso.isEmpty())
        return CaptionProcesso;
    return Menu.caption.isEmpty() ? TnDM::CaptionForm() : Menu.caption;
}

QStringList TnDMPowerParam::NomesSelecaoUsados() const { return TnDM::NomesSelecaoUsados(); }

void TnDMPowerParam::ValidarDado()
{
    npqPowerParam.AtualizarRegras();
    for (TnParam* p : npqPowerParam.Params()) {
        if (p->Requerido() && p->Visivel() && p->IsEmpty())
            throw EnParam(p->Alias(), Format(Woconsts::VornSParametroObrigatorio(), {p->Caption()}));
        if (!p->ValorValido())
            throw EnParam(p->Alias(), Format(Woconsts::VornSValorInvalidoCampo(), {p->GetAsString(), p->Caption()}));
    }
}

void TnDMPowerParam::Validar()
{
    m_validado = false;
    ValidarDado();
    ValidarParametrosInformados();
    m_validado = true;
}

namespace {

bool EhParametroEmpresa(const TnParam& p)
{
    return p.Alias().compare(QLatin1String("pCodigoEmpresa"), Qt::CaseInsensitive) == 0
        || p.Def().dicionario.compare(QLatin1String("CODIGOEMPRESA"), Qt::CaseInsensitive) == 0;
}

bool EmpresaExiste(qint64 codigo)
{
    TnDMConexao* con = nDMConexao();
    if (!con)
        return true;   // nothing to look in
    return con->ExecuteQuery(QStringLiteral("select 1 from EMPRESA where CODIGOEMPRESA = :empresa"),
                             QVariantMap{{QStringLiteral("empresa"), codigo}})
        ->Next();
}

// The company codes of a parameter: one code, or a selection ("1;3;5..9"); a text that is
// neither is refused.
void ConferirEmpresas(const TnParam& p)
{
    const QString valor = p.GetAsString().trimmed();
    if (valor.isEmpty() || valor == QLatin1String("*"))
        return;
    static const QRegularExpression reItem(QStringLiteral("^(\\d+)?(\\.\\.)?(\\d+)?$"));
    const bool selecao = p.Tipo() == TnTipoParam::MultiSelecao || p.Def().multiSelecao;
    const QStringList itens = selecao ? valor.split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList{valor};
    for (const QString& bruto : itens) {
        const QString item = bruto.trimmed();
        const auto m = reItem.match(item);
        const bool intervalo = m.hasMatch() && !m.captured(2).isEmpty();
        if (item.isEmpty() || !m.hasMatch() || (!selecao && intervalo) || (intervalo && m.captured(1).isEmpty() && m.captured(3).isEmpty()))
            throw EnParam(p.Alias(), QStringLiteral("\"%1\" não é um código de empresa válido para %2.").arg(item, p.Caption()));
        if (intervalo)
            continue;
        bool ok = false;
        const qint64 codigo = item.toLongLong(&ok);
        if (!ok || !EmpresaExiste(codigo))
            throw EnParam(p.Alias(), QStringLiteral("Empresa %1 não cadastrada.").arg(item));
    }
}

// The parameter that ends the period begun by `inicial`, by the names the processes use.
QString AliasFinal(const QString& inicial)
{
    static const std::pair<const char*, const char*> pares[] = {
        {"DataInicial", "DataFinal"}, {"DataIni", "DataFim"}, {"_MAIORIGUAL", "_MENORIGUAL"},
        {"PeriodoInicial", "PeriodoFinal"}, {"DataHoraInicial", "DataHoraFinal"}};
    for (const auto& [a, b] : pares)
        if (inicial.endsWith(QLatin1String(a), Qt::CaseInsensitive))
            return inicial.left(inicial.size() - qsizetype(qstrlen(a))) + QLatin1String(b);
    return QString();
}

} // namespace

void TnDMPowerParam::ValidarParametrosInformados()
{
    for (TnParam* p : npqPowerParam.Params()) {
        if (EhParametroEmpresa(*p) && p->Habilitado())
            ConferirEmpresas(*p);
        if (p->Tipo() != TnTipoParam::Data)
            continue;
        const QString final = AliasFinal(p->Alias());
        TnParam* fim = final.isEmpty() ? nullptr : npqPowerParam.VerificaParametro(final);
        if (!fim)
            continue;
        const QDate a = p->GetAsDate(), b = fim->GetAsDate();
        if (a.isValid() && b.isValid() && b < a)
            throw EnParam(fim->Alias(), QStringLiteral("%1 (%2) é anterior a %3 (%4).")
                                            .arg(fim->Caption(), fim->GetAsString(), p->Caption(), p->GetAsString()));
    }
}

void TnDMPowerParam::Executar()
{
    if (!m_validado)
        ValidarDado();
    m_validado = false;
    m_tree.Limpar();
    m_lista.Limpar();
    m_cancelado = false;
    if (m_progresso)
        m_progresso->SetCancelado(false);
}

void TnDMPowerParam::SalvarParamsINI()
{
    auto ini = Nutilarquivo::CriarINIModuloCfg();
    npqPowerParam.SalvarINI(*ini, ClassName());
}

void TnDMPowerParam::RestaurarParamsINI()
{
    auto ini = Nutilarquivo::CriarINIModuloCfg();
    npqPowerParam.CarregarINI(*ini, ClassName());
}

void TnDMPowerParam::LimparParamsINI()
{
    npqPowerParam.RestaurarPadroes();
    auto ini = Nutilarquivo::CriarINIModuloCfg();
    ini->remove(ClassName());
    ini->sync();
}

void TnDMPowerParam::ExecutarExterno()
{
    ValidarDado();
    Executar();
}

void TnDMPowerParam::ExecutarParalelo()
{
    FinalizouParalelo = false;
    ErroExecucaoParalela.clear();
    try {
        Executar();
    } catch (const std::exception& e) {
        ErroExecucaoParalela = QString::fromUtf8(e.what());
    }
    FinalizouParalelo = true;
    OnProcessarResultadoParalelo(ResultadoParalelo);
}

void TnDMPowerParam::Msg(int tipo, const QString& texto, const QString& local, int linha)
{
    m_lista.Msg(tipo, texto, local, linha);
}

TnNoMensagem TnDMPowerParam::MsgTree(int tipo, const QString& texto, TnNoMensagem pai)
{
    return m_tree.MsgTree(tipo, texto, pai);
}

TnFraProgresso* TnDMPowerParam::CriarProgresso(TnDM*)
{
    if (!m_progressoProprio) {
        m_progressoProprio = std::make_unique<TnFraProgresso>();
        AplicarObservadoresGlobais(*m_progressoProprio);
    }
    SetProgresso(m_progressoProprio.get());
    return m_progressoProprio.get();
}

void TnDMPowerParam::SetProgresso(TnFraProgresso* p)
{
    m_progresso = p;
    if (p)
        p->OnCancelar = [this] { m_cancelado = true; };
}

void TnDMPowerParam::SetProgressoTotal(qint64 maximo, const QString& texto)
{
    if (m_progresso)
        m_progresso->SetProgressoTotal(maximo, texto);
}

void TnDMPowerParam::IncProgressoTotal(const QString& texto, qint64 incremento)
{
    if (m_progresso)
        m_progresso->IncProgressoTotal(texto, incremento);
}

bool TnDMPowerParam::ProcessMessages()
{
    if (m_progresso && m_progresso->ProcessMessages())
        m_cancelado = true;
    return m_cancelado;
}

void TnDMPowerParam::TempoInicio() { m_inicio = QDateTime::currentMSecsSinceEpoch(); }

QString TnDMPowerParam::TempoFinal() const
{
    const qint64 s = m_inicio > 0 ? (QDateTime::currentMSecsSinceEpoch() - m_inicio) / 1000 : 0;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

void TnDMPowerParam::DisplayParamsLoad()
{
    for (TnParam* p : npqPowerParam.Params())
        if (npqPowerParam.OnAlterado)
            npqPowerParam.OnAlterado(p);
}

void TnDMPowerParam::MontarForm(Nutilform::TnForm* form)
{
    form->SetTipoForm(Nutilform::TnTipoForm::PowerParam);
    if (npqPowerParam.npqPowerParamConfigurarFieldDef)
        for (TnParam* p : npqPowerParam.Params())
            npqPowerParam.npqPowerParamConfigurarFieldDef(&npqPowerParam, p);
    npqPowerParam.AtualizarRegras();
    form->AddAcao(QStringLiteral("actExecutar"), QStringLiteral("Executar"), [this](TnAction&) { ExecutarProcesso(*this); });
    // a dataset published as "dataset" before the form is built is shown under the parameters
    if (Nutilform::DataSetDoNome(this, QStringLiteral("dataset")))
        form->CriarGrade(QStringLiteral("nDBGridDataSet"), QStringLiteral("dataset"));
}

void ExecutarProcesso(TnDMPowerParam& processo, bool salvarParametros)
{
    processo.Validar();
    try {
        processo.Executar();
    } catch (...) {
        processo.DepoisExecutareFecharTransacao();
        throw;
    }
    processo.DepoisExecutareFecharTransacao();
    if (salvarParametros)
        processo.SalvarParamsINI();
}
