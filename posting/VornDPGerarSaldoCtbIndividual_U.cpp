// Balance engine: previous balance, debits, credits, movement and current balance per account,
// branch and date group, from the stored balances read by the balance repositories; synthetic
// totals, calculated accounts and currency conversion on top.
#include "VornDPGerarSaldoCtbIndividual_U.h"

#include "NUtilCotacao_U.h"
#include "VornRepositorioSaldoCtbMoedaFuncional_U.h"
#include "VornRepositorioSaldoCtbMoeda_U.h"
#include "VornRepositorioSaldoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/Woconsts_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NComandoSQLite_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace {

const QString kClasse = QStringLiteral("TVornDPGerarSaldoCtbIndividual");

// Runs `f` when the scope ends, also on error.
struct AoSair
{
    std::function<void()> f;
    // a clean-up never throws out of a destructor: what fails here was the run's to report
    ~AoSair()
    {
        try {
            if (f)
                f();
        } catch (...) {
        }
    }
};

QDate PrimeiroDiaMes(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

// A statement of named parameters as the engine's own positional one, its values bound after the
// first `reservados` '?' of the text; nullptr when a name has no value.
TnComandoSQLite* ComandoPosicional(TnDMConexao& con, const QString& sql, const QVariantMap& params, int reservados = 0)
{
    static const QRegularExpression nome(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QVariantList valores;
    QString texto;
    qsizetype fim = 0;
    for (auto it = nome.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!params.contains(m.captured(1)))
            return nullptr;
        texto += QStringView(sql).mid(fim, m.capturedStart() - fim);
        texto += u'?';
        fim = m.capturedEnd();
        valores << params.value(m.captured(1));
    }
    texto += QStringView(sql).mid(fim);
    TnComandoSQLite& cmd = con.ComandoSQLite(texto);
    if (cmd.Parametros() != reservados + valores.size())
        return nullptr;
    for (int i = 0; i < valores.size(); ++i)
        cmd.Ligar(reservados + i, valores[i]);
    return &cmd;
}

// Value of a result field of a row, for the zero-movement test (other fields count as zero).
Decimal ValorCampo(const TVornDPGerarSaldoCtbIndividual::Linha& l, const QString& campo)
{
    // compared in place, without an upper-case copy per row
    const QStringView c = QStringView(campo).trimmed();
    const auto e = [c](QLatin1StringView nome) { return c.compare(nome, Qt::CaseInsensitive) == 0; };
    if (e(QLatin1StringView("SALDOANTERIOR")))
        return l.saldoAnterior;
    if (e(QLatin1StringView("DEBITO")))
        return l.debito;
    if (e(QLatin1StringView("CREDITO")))
        return l.credito;
    if (e(QLatin1StringView("MOVIMENTO")))
        return l.movimento;
    if (e(QLatin1StringView("SALDOATUAL")))
        return l.saldoAtual;
    return Decimal();
}

void Somar(TVornDPGerarSaldoCtbIndividual::Linha& destino, const TVornDPGerarSaldoCtbIndividual::Linha& origem, int sinal = 1)
{
    const Decimal s(sinal);
    destino.saldoAnterior += origem.saldoAnterior * s;
    destino.debito += origem.debito * s;
    destino.credito += origem.credito * s;
    destino.movimento += origem.movimento * s;
    destino.saldoAtual += origem.saldoAtual * s;
}

// The five values of `origem` in place of those of `destino`.
void CopiarValores(TVornDPGerarSaldoCtbIndividual::Linha& destino, const Decimal& anterior, const Decimal& debito,
                   const Decimal& credito, const Decimal& movimento, const Decimal& atual)
{
    destino.saldoAnterior = anterior;
    destino.debito = debito;
    destino.credito = credito;
    destino.movimento = movimento;
    destino.saldoAtual = atual;
}
void CopiarValores(TVornDPGerarSaldoCtbIndividual::Linha& destino, const TVornDPGerarSaldoCtbIndividual::Linha& o)
{
    CopiarValores(destino, o.saldoAnterior, o.debito, o.credito, o.movimento, o.saldoAtual);
}

Decimal LerDecimal(const TField* f)
{
    return f && !f->IsNull() ? f->AsDecimal() : Decimal();
}

// Positions of `linhas` in the order of `chave` (a tuple per row).
template<class L, class F> std::vector<size_t> Ordenar(const std::vector<L>& linhas, F chave)
{
    std::vector<size_t> ordem(linhas.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return chave(linhas[a]) < chave(linhas[b]); });
    return ordem;
}

} // namespace

size_t TVornDPGerarSaldoCtbIndividual::HashChave::operator()(const Chave& c) const noexcept
{
    // Sequential account codes and days made the old additive mix collide about six keys to a
    // value on a daily year; each part is now scrambled before it is combined.
    auto misturar = [](quint64 x) {
        x += 0x9e3779b97f4a7c15ULL;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    };
    return size_t(misturar(quint64(c.conta) ^ misturar((quint64(quint32(c.estab)) << 32) ^ quint64(c.dia))));
}

TVornDPGerarSaldoCtbIndividual::TVornDPGerarSaldoCtbIndividual()
{
    Menu.categoria = QStringLiteral("Processos");
    Menu.caption = QStringLiteral("Gerar Saldos Contábeis - Individual");
    Menu.controlaDireito = false;
    CaptionProcesso = Menu.caption;

    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam("pTipoSaldoCtb", "Tipo Saldo Contábil", T::Combo, "0").Itens("Societário=0;Fiscal=1").Requerido(),
        TnDefParam("pCodigoEmpresa", "Empresa", T::Texto).Dicionario("CODIGOEMPRESA").Hint("Informe apenas um código empresa"),
        TnDefParam("pCodigoEstab", "Filiais", T::MultiSelecao).Dicionario("CODIGOESTAB").MultiSelecao()
            .Hint("Informe o filtro inclusion das filiais"),
        TnDefParam("pContaCtb", "Contas", T::MultiSelecao).Dicionario("CONTACTB").MultiSelecao()
            .Hint("Informe o filtro de contas inclusion, quando a conta = Sintética são inclusas suas subordinadas"),
        TnDefParam("pClassifConta", "Classificação", T::LinkConsulta).Link("VornDCPlanoEspec", "CLASSIFCONTA").MultiSelecao(),
        TnDefParam("pDataInicial", "Data Inicial", T::Data),
        TnDefParam("pDataFinal", "Data Final", T::Data),
        TnDefParam("pCodigoMoeda", "Moeda", T::Texto, "0").Hint("Informe o código da moeda para conversão"),
        TnDefParam("pCodigoHistCtb", "Histórico", T::LinkConsulta).Link("VornDCHistoricoCTB", "CodigoHistCtb").MultiSelecao(),
        TnDefParam("pFiltroOrigemLcto", "Filtro Origem Lançamentos", T::LinkConsulta)
            .Link("VornDCOrigemLctoCtb", "CodigoOrigLctoCtb").MultiSelecao(),
        TnDefParam("pRelacionarEstab", "Relacionar Filiais", T::SimNao, "0").Requerido(),
        TnDefParam("pTipoAgruparData", "Tipo Agrupamento", T::Combo, "0").Itens("Nenhuma=0;Diario=1;Mensal=2;").Requerido(),
        TnDefParam("pTotalizarSintetica", "Totalizar Sintéticas", T::SimNao, "1"),
        TnDefParam("pConsiderarFiltroLctoCtb", "Considerar Filtro Lançamentos Contábeis", T::SimNao, "1"),
        TnDefParam("pConsiderarEntraBalanco", "Considerar Entra no Balanço", T::SimNao, "0"),
        TnDefParam("pListarContasMovimentoZero", "Listar Contas Movimento Zero", T::SimNao, "1"),
        TnDefParam("pCamposAvaliaMovimentoZero", "Campos Avaliar Movimento Zero", T::Texto).Oculto().NaoSalvar(),
        TnDefParam("pUsouValorCotacaoInvalida", "Usou Valor Cotação Inválida", T::SimNao, "0").NaoSalvar(),
        TnDefParam("pImplSaldoMoedaInvalida", "Implantação de Saldo em Moeda Inválida", T::SimNao, "0").NaoSalvar(),
        TnDefParam("pReferReport", "Report", T::Texto).Oculto().NaoSalvar()
            .Hint("Utilize este parâmetro para incrementar o progresso do relatório enquanto executa o processo"),
        TnDefParam("pPercentualCotas", "Percentual Cotas", T::Texto).Oculto(),
        TnDefParam("pTipoLancamento", "Tipo Lançamento", T::Texto).Oculto(),
        TnDefParam("pCodigoIdioma", "Idioma", T::Texto).Dicionario("CODIGOIDIOMA")
            .Hint("Informe o código do idioma ou deixe em branco para não considerar"),
        TnDefParam("pIgnorarSaldoAnt", "Ignorar Saldo Anterior", T::Texto, "0").Oculto(),
        TnDefParam("pUtilizarLookupNaDescricao", "Utilizar Lookup Na Descrição", T::Texto, "0"),
        TnDefParam("pValidarPeriodoIFRS", "Validar Período IFRS", T::SimNao, "1"),
        TnDefParam("pListarSinteticasSemAnaliticas", "Listar Contas Sintéticas Sem Analíticas", T::SimNao, "1"),
        TnDefParam("pGerarMoedaFuncionalEmReais", "Gerar Moeda Funcional em Reais", T::SimNao, "0"),
    });

    TnClientDataSet& r = *nClientDataSet;
    r.AddField(QStringLiteral("CONTACTB"), ftFloat);
    r.AddField(QStringLiteral("CLASSIFCONTA"), ftString, 30);
    r.AddField(QStringLiteral("TIPOCONTA"), ftSmallint);
    r.AddField(QStringLiteral("DESCRCONTA"), ftString, 50);
    r.AddField(QStringLiteral("CODIGOESTAB"), ftSmallint);
    r.AddField(QStringLiteral("DATASALDO"), ftDate);
    for (const char* valor : {"SALDOANTERIOR", "DEBITO", "CREDITO", "MOVIMENTO", "SALDOATUAL"})
        r.AddField(QLatin1String(valor), ftFMTBcd, 2, false, 18);
    r.AddField(QStringLiteral("SEMSALDOMOV"), ftInteger);
    r.AddField(QStringLiteral("SINTFILIAL"), ftInteger);
    r.AddField(QStringLiteral("TIPOCONTACALC"), ftInteger);
    r.AddField(QStringLiteral("APELIDOCONTA"), ftString, 30);
    r.CreateDataSet();
    r.SetLogChanges(false);
}

TVornDPGerarSaldoCtbIndividual::~TVornDPGerarSaldoCtbIndividual() = default;

void TVornDPGerarSaldoCtbIndividual::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnMenuClasse menu = Menu;
    menu.controlaDireito = false;
    if (TnAction* a = GerarActionMenu(lista, menu, onExecute))
        a->SetControlaDireito(false);
}

void TVornDPGerarSaldoCtbIndividual::ExecutarParalelo()
{
    ErroExecucaoParalela.clear();
    FinalizouParalelo = false;
    TnDMPowerParam::ExecutarParalelo();
}

void TVornDPGerarSaldoCtbIndividual::OnProcessarResultadoParalelo(const QVariant& resultado)
{
    try {
        TnDMPowerParam::OnProcessarResultadoParalelo(resultado);
    } catch (const std::exception& e) {
        ErroExecucaoParalela = QString::fromUtf8(e.what());
    }
    FinalizouParalelo = true;
}

void TVornDPGerarSaldoCtbIndividual::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form)
        return;
    nDatasource.SetDataSet(nClientDataSet.get());
    if (!form->FindControle(QStringLiteral("nDBGrid")))
        form->CriarGrade(QStringLiteral("nDBGrid"), QStringLiteral("nClientDataSet"))
            ->SetLayout(QStringLiteral("align"), QStringLiteral("alBottom"));
}

void TVornDPGerarSaldoCtbIndividual::LimparParamsINI()
{
    TnDMPowerParam::LimparParamsINI();
    static const std::pair<const char*, const char*> kReset[] = {
        {"pTipoSaldoCtb", "0"}, {"pCodigoEmpresa", ""}, {"pCodigoEstab", ""}, {"pContaCtb", ""},
        {"pClassifConta", ""}, {"pDataInicial", ""}, {"pDataFinal", ""}, {"pCodigoMoeda", "0"},
        {"pCodigoHistCtb", ""}, {"pFiltroOrigemLcto", ""}, {"pRelacionarEstab", "0"}, {"pTipoAgruparData", "0"},
        {"pTotalizarSintetica", "1"}, {"pConsiderarFiltroLctoCtb", "0"}, {"pConsiderarEntraBalanco", "0"},
        {"pListarContasMovimentoZero", "1"}, {"pPercentualCotas", ""}, {"pTipoLancamento", ""}, {"pIgnorarSaldoAnt", "0"},
        {"pValidarPeriodoIFRS", "1"}, {"pListarSinteticasSemAnaliticas", "1"}, {"pGerarMoedaFuncionalEmReais", "0"},
    };
    for (const auto& [alias, valor] : kReset)
        npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromUtf8(valor));
}

bool TVornDPGerarSaldoCtbIndividual::CalculandoSaldoMoedaFuncional() const
{
    return m_tipoRepositorio == 2;
}

bool TVornDPGerarSaldoCtbIndividual::CalculandoSaldoOutraMoeda() const
{
    return m_tipoRepositorio == 1;
}

bool TVornDPGerarSaldoCtbIndividual::ExisteMovimento()
{
    TnClientDataSet& r = *nClientDataSet;
    const TField* deb = r.FieldByName(QStringLiteral("DEBITO"));
    const TField* cred = r.FieldByName(QStringLiteral("CREDITO"));
    bool existe = false;
    for (int i = 0; i < r.RecordCount() && !existe; ++i)
        r.NaLinha(i, [&] { existe = !deb->AsDecimal().IsZero() || !cred->AsDecimal().IsZero(); });
    return existe;
}

void TVornDPGerarSaldoCtbIndividual::Progresso(const QString& texto)
{
    if (TnFraProgresso* p = TnDMPowerParam::Progresso())
        p->SetTextoTotal(texto);
}

// ------------------------------------------------------------------ the run

void TVornDPGerarSaldoCtbIndividual::ValidarParametrosInformados()
{
    for (const char* alias : {"pCodigoEmpresa", "pDataInicial", "pDataFinal"}) {
        const TnParam& p = npqPowerParam.Param(QLatin1String(alias));
        if (p.IsEmpty())
            throw EnParam(p.Alias(), Format(Woconsts::VornSParametroObrigatorio(), {p.Caption()}));
    }
    TnDMPowerParam::ValidarParametrosInformados();
}

void TVornDPGerarSaldoCtbIndividual::Executar()
{
    TnDMPowerParam::Executar();
    // the form's grid is drawn once the rows are there, not row by row
    const bool comForm = Form() != nullptr;
    if (comForm)
        nClientDataSet->DisableControls();
    AoSair religar{[this, comForm] {
        if (comForm)
            nClientDataSet->EnableControls();
    }};
    if (TnFraProgresso* p = TnDMPowerParam::Progresso()) {
        p->SetProgressoVisivel(2);
        p->SetCircular(true);
    }
    FTotalizacao.clear();
    FTotalizacaoIndex.clear();
    AoSair esconder{[this] {
        if (TnFraProgresso* p = TnDMPowerParam::Progresso())
            p->SetProgressoVisivel(0);
        FTotalizacao.clear();
        FTotalizacaoIndex.clear();
    }};
    Progresso(QStringLiteral("Inicio"));

    FReport = nullptr;
    FItemAtual = 0;
    m_cancelada = false;
    npqPowerParam.Param(QStringLiteral("pImplSaldoMoedaInvalida")).SetValue(QStringLiteral("0"));
    npqPowerParam.Param(QStringLiteral("pUsouValorCotacaoInvalida")).SetValue(QStringLiteral("0"));

    CarregarParametros();
    LimparCDS();
    if (ParametrosObrigatoriosInconsistentes())
        return;
    if (FValidarPeriodoIFRS)
        ValidarPeriodoIFRS();
    CarregarRepositorioSaldo();
    PrepararCamposMovZero();
    if (!AtualizarProcessoVisual()) {
        DestruirObjetos();
        return;
    }

    AoSair destruir{[this] { DestruirObjetos(); }};
    // the result is published after the steps (also after a cancellation), outside any
    // destructor: a result that cannot be stored is an error of the run
    const bool completo = [&] {
        Progresso(QStringLiteral("Criando Cursor de Plano e Natureza das Contas"));
        PrepararCursorPlanoEspec();
        Progresso(QStringLiteral("Abrindo Cursor de Saldo Anterior"));
        PrepararCursorSaldoAnterior();
        // the movement is read in its step (from the period's days, or from balance differences)
        Progresso(QStringLiteral("Abrindo Cursor de Movimentação"));
        Progresso(QStringLiteral("Fim Abrindo cursores:"));
        if (!AtualizarProcessoVisual())
            return false;

        // each step between its progress texts
        auto etapa = [this](const char* inicio, const std::function<void()>& passo, const char* fim) {
            Progresso(QString::fromUtf8(inicio));
            passo();
            Progresso(QString::fromUtf8(fim));
        };
        etapa("Controle do Relacionar Filiais", [this] { PreparaListaEstab(); }, "Fim Criando lista filiais:");
        etapa("Implantando Contas Selecionada sem Movimento e sem Saldo Anterior", [this] { ImplantarSaldoZeroContasCtb(); },
              "Fim Repeat until:");
        etapa("Totalizando as Contas pela Quebra de Data", [this] { TotalizarMovimentoContaCtb(); },
              "Fim Totalizando movimento:");
        etapa("Implantando Saldo Anterior e Saldo Atual", [this] { TotalizarSaldoAnteriorContaCtb(); },
              "Fim Implantando saldo anterior e saldo atual:");
        etapa("Totalizando Estab e Transferindo Movimento", [this] { TransferirMovimentoParaClientDataSet(); },
              "Fim Totalizando estab e tranferindo movimento:");
        if (!AtualizarProcessoVisual())
            return false;
        return true;
    }();
    if (!completo) {
        PublicarResultado();
        return;
    }
    if (CalculandoSaldoMoedaFuncional() && FGerarMoedaFuncionalEmReais)
        ConverterSaldoMoedaFuncionalParaReais();
    if (FTotalizarSintetica) {
        TotalizarContasSinteticas();
        TotalizarContasCalculadas();
    }
    if (!FListarSinteticasSemAnaliticas)
        RemoverContasSinteticasSemAnaliticas();
    PublicarResultado();
    Progresso(QStringLiteral("Fim procedure TVornDPGerarSaldoCtbIndividual.Executar;:"));
}

void TVornDPGerarSaldoCtbIndividual::CarregarParametros()
{
    auto texto = [this](const char* alias) { return npqPowerParam.Param(QLatin1String(alias)).GetAsString().trimmed(); };
    auto inteiro = [this](const char* alias, int padrao) {
        return npqPowerParam.Param(QLatin1String(alias)).GetAsInteger(padrao);
    };
    auto simNao = [&](const char* alias, int padrao) { return inteiro(alias, padrao) == 1; };

    TnParansSaldoCtb p;
    p.TipoSaldoCtb = TnTipoSaldoCtb(quint8(inteiro("pTipoSaldoCtb", 0)));
    // one entry type alone, for callers that keep the types apart
    const QString tipoLancamento = texto("pTipoLancamento").toUpper();
    if (tipoLancamento == QLatin1String("LN"))
        p.TipoSaldoCtb = TnTipoSaldoCtb::SomenteLN;
    else if (tipoLancamento == QLatin1String("LS"))
        p.TipoSaldoCtb = TnTipoSaldoCtb::SomenteLS;
    else if (tipoLancamento == QLatin1String("LF"))
        p.TipoSaldoCtb = TnTipoSaldoCtb::SomenteLF;
    p.CodigoEmpresa = inteiro("pCodigoEmpresa", 0);
    p.CodigoEstab = texto("pCodigoEstab");
    p.ContaCtb = texto("pContaCtb");
    p.ClassifConta = texto("pClassifConta");
    p.DataInicial = npqPowerParam.Param(QStringLiteral("pDataInicial")).GetAsDate();
    p.DataFinal = npqPowerParam.Param(QStringLiteral("pDataFinal")).GetAsDate();
    FCodigoMoeda = inteiro("pCodigoMoeda", 0);
    p.CodigoMoeda = FCodigoMoeda;
    p.CodigoHistCtb = texto("pCodigoHistCtb");
    p.FiltroLctoAtivo = texto("pFiltroOrigemLcto");
    p.RelacionarFilial = simNao("pRelacionarEstab", 0);
    const int agrupar = inteiro("pTipoAgruparData", 0);
    p.TipoAgrupamento = agrupar == 1 ? TTipoAgrupamento::Diario : agrupar == 2 ? TTipoAgrupamento::Mensal : TTipoAgrupamento::Nenhum;
    FTotalizarSintetica = simNao("pTotalizarSintetica", 1);
    p.TotalizarSintetica = FTotalizarSintetica;
    p.ConsiderarFiltroLctoCtb = simNao("pConsiderarFiltroLctoCtb", 1);
    p.ConsiderarEntraBalanco = simNao("pConsiderarEntraBalanco", 0);
    p.CodigoIdioma = inteiro("pCodigoIdioma", 0);
    FParansSaldoCtb = p;

    FListarMovimentoZero = simNao("pListarContasMovimentoZero", 1);
    FIgnorarSaldoAnterior = simNao("pIgnorarSaldoAnt", 0);
    FValidarPeriodoIFRS = simNao("pValidarPeriodoIFRS", 1);
    FListarSinteticasSemAnaliticas = simNao("pListarSinteticasSemAnaliticas", 1);
    FGerarMoedaFuncionalEmReais = simNao("pGerarMoedaFuncionalEmReais", 0);
    FPercentualCota = npqPowerParam.Param(QStringLiteral("pPercentualCotas")).GetAsDecimal(Decimal());

    // Objects arrive as handles (never addresses) or through the typed setters.
    FCamposAvalMovZero = m_camposInformados;
    m_camposInformados.clear();
    const QString handleCampos = texto("pCamposAvaliaMovimentoZero");
    if (FCamposAvalMovZero.isEmpty())
        if (auto* campos = Nutilobjeto::ObterOpcional<QStringList>(handleCampos))
            FCamposAvalMovZero = *campos;
    FReport = m_reportInformado ? m_reportInformado : Nutilobjeto::ObterOpcional<TnrwReport>(texto("pReferReport"));
}

void TVornDPGerarSaldoCtbIndividual::LimparCDS()
{
    TnClientDataSet& r = *nClientDataSet;
    if (!r.Active())
        r.CreateDataSet();
    r.SetFiltered(false);
    r.SetFilter(QString());
    r.SetIndexFieldNames(QString());
    r.EmptyDataSet();
    r.SetLogChanges(false);
    m_resultado.clear();
    m_indiceResultado.clear();
}

bool TVornDPGerarSaldoCtbIndividual::ParametrosObrigatoriosInconsistentes() const
{
    const TnParansSaldoCtb& p = FParansSaldoCtb;
    return p.CodigoEmpresa == 0 || !p.DataInicial.isValid() || !p.DataFinal.isValid() || p.DataInicial > p.DataFinal;
}

void TVornDPGerarSaldoCtbIndividual::ValidarPeriodoIFRS()
{
    TnUtilOpcaoIFRS& ifrs = ControleOpcaoIFRS();
    ifrs.SetCodigoEmpresa(FParansSaldoCtb.CodigoEmpresa);
    if (!ifrs.GetEhOptanteIFRS())
        return;
    const QDate opcao = ifrs.GetDATAOPCAO();
    if (opcao > FParansSaldoCtb.DataInicial && opcao <= FParansSaldoCtb.DataFinal)
        throw Exception(QStringLiteral("Períodos Inválidos: Não é possível calcular o saldo pois a adoção do IFRS(")
                        + opcao.toString(QStringLiteral("dd/MM/yyyy"))
                        + QStringLiteral(") foi feita entre os períodos Inicial e Final informados."));
}

void TVornDPGerarSaldoCtbIndividual::CarregarRepositorioSaldo()
{
    m_cotacoes.clear();
    if (FCodigoMoeda == 0) {
        FRepositorioSaldoCtb = std::make_unique<TVornRepositorioSaldoCtb>();
        m_tipoRepositorio = 0;
    } else if (ControleOpcaoMoedaFuncional().TemFilialComOpcaoValida(FParansSaldoCtb.CodigoEmpresa, FCodigoMoeda,
                                                                     FParansSaldoCtb.CodigoEstab, FParansSaldoCtb.DataInicial,
                                                                     FParansSaldoCtb.DataFinal)) {
        FRepositorioSaldoCtb = std::make_unique<TVornRepositorioSaldoCtbMoedaFuncional>();
        m_tipoRepositorio = 2;
    } else {
        FRepositorioSaldoCtb = std::make_unique<TVornRepositorioSaldoCtbMoeda>();
        m_tipoRepositorio = 1;
    }
}

void TVornDPGerarSaldoCtbIndividual::PrepararCamposMovZero()
{
    if (!FListarMovimentoZero && FCamposAvalMovZero.isEmpty())
        FCamposAvalMovZero = {QStringLiteral("SALDOANTERIOR"), QStringLiteral("DEBITO"), QStringLiteral("CREDITO")};
}

bool TVornDPGerarSaldoCtbIndividual::AtualizarProcessoVisual()
{
    ++FItemAtual;
    if (FReport && FReport->CSLShowProgress(FItemAtual, 8))
        SetCancelado(true);
    if (TnFraProgresso* p = TnDMPowerParam::Progresso(); p && p->Cancelado())
        SetCancelado(true);
    if (Cancelado())
        m_cancelada = true;
    return !Cancelado();
}

void TVornDPGerarSaldoCtbIndividual::DestruirObjetos()
{
    FRepositorioSaldoCtb.reset();
    m_plano.clear();
    m_indicePlano.clear();
    m_estabs.clear();
    m_saldoAnterior.clear();
    m_parcial.clear();
    m_indiceParcial.clear();
    m_resultado.clear();
    m_indiceResultado.clear();
    m_cotacoes.clear();
    FCamposAvalMovZero.clear();
}

// ------------------------------------------------------------------ cursors

bool TVornDPGerarSaldoCtbIndividual::LerPlanoDireto()
{
    const TnParansSaldoCtb& p = FParansSaldoCtb;
    // the whole chart (no account or classification selection, so no subordinates to add)
    if (!p.ContaCtb.isEmpty() || !p.ClassifConta.isEmpty())
        return false;
    TnDMConexao& con = ConexaoHost();
    const TnComandoSql c = TVornRepositorioSaldoCtbBase::GetSqlPlanoEspec(p);
    // a row of CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTACALC, TIPOCOTACAO, APELIDOCONTA
    const auto adicionar = [&](qint64 numero, int tipo, const QString& classif, const QString& descr,
                               std::optional<int> tipoCalc, std::optional<int> tipoCotacao, const QString& apelido) {
        if (tipo != 2 && !(tipo == 1 && p.TotalizarSintetica))
            return;
        Conta conta;
        conta.conta = numero;
        conta.tipo = tipo;
        conta.classif = classif.trimmed();
        conta.descr = descr;
        conta.tipoCalc = tipoCalc.value_or(1);
        conta.tipoCotacao = tipoCotacao.value_or(0);
        conta.apelido = apelido;
        m_plano.push_back(std::move(conta));
    };
    try {
        if (con.EhSQLite()) {
            TnComandoSQLite* cmd = ComandoPosicional(con, c.Sql, c.Params);
            if (!cmd)
                return false;
            const auto inteiro = [cmd](int i) { return cmd->Nula(i) ? std::nullopt : std::optional<int>(int(cmd->Inteiro(i))); };
            cmd->Executar([&] {
                adicionar(cmd->Inteiro(0), int(cmd->Inteiro(1)), cmd->Texto(2), cmd->Texto(3), inteiro(4), inteiro(5),
                          cmd->Texto(6));
            });
        } else {
            const std::unique_ptr<TnSQLCursor> cur = con.ExecuteQuery(c.Sql, c.Params);
            const auto inteiro = [&cur](int i) {
                const QVariant v = cur->Value(i);
                return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
            };
            while (cur->Next())
                adicionar(cur->Value(0).toLongLong(), cur->Value(1).toInt(), cur->Value(2).toString(), cur->Value(3).toString(),
                          inteiro(4), inteiro(5), cur->Value(6).toString());
        }
    } catch (const std::exception& e) {
        m_plano.clear();
        throw Exception(QStringLiteral("Problema durante a criação da estrutura do Plano de Contas!\r\nMensagem Original: %1")
                            .arg(QString::fromUtf8(e.what())));
    }
    return true;
}

void TVornDPGerarSaldoCtbIndividual::PrepararCursorPlanoEspec()
{
    m_plano.clear();
    m_indicePlano.clear();
    // A selected calculated account is refused later only when its components are outside
    // the selection (TotalizarContasCalculadas).
    Nutildb::TnResultadoSQL plano;
    if (!LerPlanoDireto())
        plano = FRepositorioSaldoCtb->CriarPlanoEspec(FParansSaldoCtb);
    if (plano) {
        const TnMapPlanoEspec map(*plano);
        const TField* cotacao = plano->FindField(QStringLiteral("TIPOCOTACAO"));
        m_plano.reserve(size_t(plano->RecordCount()));
        for (plano->First(); !plano->Eof(); plano->Next()) {
            Conta c;
            c.conta = map.CONTACTB->AsLargeInt();
            c.tipo = map.TIPOCONTA->AsInteger();
            c.classif = map.CLASSIFCONTA->AsString().trimmed();
            c.descr = map.DESCRCONTA->AsString();
            c.tipoCalc = map.TIPOCONTACALC && !map.TIPOCONTACALC->IsNull() ? map.TIPOCONTACALC->AsInteger() : 1;
            c.tipoCotacao = cotacao && !cotacao->IsNull() ? cotacao->AsInteger() : 0;
            c.apelido = map.APELIDOCONTA ? map.APELIDOCONTA->AsString() : QString();
            m_plano.push_back(std::move(c));
        }
    }
    std::stable_sort(m_plano.begin(), m_plano.end(), [](const Conta& a, const Conta& b) { return a.conta < b.conta; });
    m_indicePlano.reserve(qsizetype(m_plano.size()));
    for (int i = 0; i < int(m_plano.size()); ++i)
        m_indicePlano.insert(m_plano[size_t(i)].conta, i);
    // Small selections go into the statements; larger ones are filtered against the chart.
    FParansSaldoCtb.ContaCtbInclusion.clear();
    if ((!FParansSaldoCtb.ContaCtb.isEmpty() || !FParansSaldoCtb.ClassifConta.isEmpty()) && m_plano.size() < 5) {
        QVariantList contas;
        for (const Conta& c : m_plano)
            contas << c.conta;
        // an empty selection must still select nothing
        FParansSaldoCtb.ContaCtbInclusion = contas.isEmpty() ? QStringLiteral("0") : Nutilvariants::MontarInclusao(contas);
    }
}

void TVornDPGerarSaldoCtbIndividual::PrepararCursorSaldoAnterior()
{
    m_saldoAnterior.clear();
    if (CalculandoSaldoOutraMoeda()) {
        CriarSaldoAnteriorMoeda();
        return;
    }
    // a first month the engine reads itself: the repository stops at a month's start, and the
    // edge's one read of days serves both the previous balance and the movement
    TnParansSaldoCtb p = FParansSaldoCtb;
    if (const int lado = LadoBordaInicial(); lado != 0)
        p.DataInicial = PrimeiroDiaMes(p.DataInicial).addMonths(lado < 0 ? 0 : 1);
    Nutildb::TnResultadoSQL cur = FRepositorioSaldoCtb->CriarMovSaldoCtbAnterior(p);
    if (!cur)
        return;
    const TnMapMovSaldoCtb map(*cur);
    for (cur->First(); !cur->Eof(); cur->Next()) {
        const Chave k{map.CONTACTB->AsLargeInt(),
                      FParansSaldoCtb.RelacionarFilial && map.CODIGOESTAB ? map.CODIGOESTAB->AsInteger() : 0, 0};
        auto& v = m_saldoAnterior[k];
        v.first += LerDecimal(map.VALORDEB);
        v.second += LerDecimal(map.VALORCRED);
    }
}

void TVornDPGerarSaldoCtbIndividual::PreparaListaEstab()
{
    m_estabs.clear();
    if (FParansSaldoCtb.RelacionarFilial) {
        QVariantMap params{{QStringLiteral("pEmpresa"), FParansSaldoCtb.CodigoEmpresa}};
        const QString sql = QStringLiteral("select CODIGOESTAB from ESTAB where CODIGOEMPRESA = :pEmpresa")
            + Nutilinclusao::FilterInterval(FParansSaldoCtb.CodigoEstab, QStringLiteral("CODIGOESTAB"), params)
            + QStringLiteral(" order by CODIGOESTAB");
        auto cur = ConexaoHost().ExecuteQuery(sql, params);
        while (cur->Next())
            m_estabs.push_back(cur->Value(0).toInt());
    }
    if (std::find(m_estabs.begin(), m_estabs.end(), 0) == m_estabs.end())
        m_estabs.push_back(0);
    std::sort(m_estabs.begin(), m_estabs.end());
}

// ------------------------------------------------------------------ date groups

QDate TVornDPGerarSaldoCtbIndividual::FormatarDataSaldoTipoAgrupamento(const QDate& data) const
{
    switch (FParansSaldoCtb.TipoAgrupamento) {
    case TTipoAgrupamento::Diario:
        return data;
    case TTipoAgrupamento::Mensal:
        return data.isValid() ? PrimeiroDiaMes(data) : data;
    default:
        return QDate();
    }
}

QDate TVornDPGerarSaldoCtbIndividual::AvaliarDataSaldo(const QDate& data) const
{
    if (data.isValid())
        return data;
    if (FParansSaldoCtb.TipoAgrupamento == TTipoAgrupamento::Mensal)
        return PrimeiroDiaMes(FParansSaldoCtb.DataInicial);
    return FParansSaldoCtb.DataFinal;
}

std::vector<QDate> TVornDPGerarSaldoCtbIndividual::GruposData() const
{
    std::vector<QDate> grupos;
    const QDate fim = FParansSaldoCtb.DataFinal;
    switch (FParansSaldoCtb.TipoAgrupamento) {
    case TTipoAgrupamento::Diario:
        for (QDate d = FParansSaldoCtb.DataInicial; d <= fim; d = d.addDays(1))
            grupos.push_back(d);
        break;
    case TTipoAgrupamento::Mensal:
        for (QDate d = PrimeiroDiaMes(FParansSaldoCtb.DataInicial); d <= fim; d = d.addMonths(1))
            grupos.push_back(d);
        break;
    default:
        grupos.push_back(QDate());
    }
    return grupos;
}

// ------------------------------------------------------------------ balances

void TVornDPGerarSaldoCtbIndividual::ImplantarSaldoZeroContasCtb()
{
    m_parcial.clear();
    m_indiceParcial.clear();
    m_gruposGrade = GruposData();
    m_estabsGrade = m_estabs;
    const std::vector<QDate>& grupos = m_gruposGrade;
    m_parcial.reserve(grupos.size() * m_estabs.size() * m_plano.size());
    m_gradeParcial.assign(m_parcial.capacity(), -1);
    size_t celula = 0;
    for (const QDate& g : grupos)
        for (int estab : m_estabs)
            for (int i = 0; i < int(m_plano.size()); ++i, ++celula) {
                if (!FTotalizarSintetica && m_plano[size_t(i)].tipo != 2)
                    continue;
                Linha l;
                l.conta = i;
                l.estab = estab;
                l.data = g;
                m_gradeParcial[celula] = int(m_parcial.size());
                m_parcial.push_back(l);
            }
}

qint64 TVornDPGerarSaldoCtbIndividual::CelulaGrade(int indiceConta, int estab, const QDate& grupo) const
{
    if (m_gruposGrade.empty() || indiceConta < 0 || indiceConta >= int(m_plano.size()))
        return -1;
    qint64 g = 0;
    const QDate& primeiro = m_gruposGrade.front();
    if (grupo.isValid() && primeiro.isValid()) {
        g = FParansSaldoCtb.TipoAgrupamento == TTipoAgrupamento::Mensal
            ? qint64(grupo.year() - primeiro.year()) * 12 + (grupo.month() - primeiro.month())
            : grupo.toJulianDay() - primeiro.toJulianDay();
    } else if (grupo.isValid() != primeiro.isValid())
        return -1;
    if (g < 0 || g >= qint64(m_gruposGrade.size()) || m_gruposGrade[size_t(g)] != grupo)
        return -1;
    const auto e = std::find(m_estabsGrade.begin(), m_estabsGrade.end(), estab);
    if (e == m_estabsGrade.end())
        return -1;
    return (g * qint64(m_estabsGrade.size()) + (e - m_estabsGrade.begin())) * qint64(m_plano.size()) + indiceConta;
}

bool TVornDPGerarSaldoCtbIndividual::MovimentoPelosMeses() const
{
    const TnParansSaldoCtb& p = FParansSaldoCtb;
    const bool reduzir = p.ConsiderarFiltroLctoCtb && (!p.FiltroLctoAtivo.isEmpty() || Vornsfuncoes_u::FiltroLctoCtbAtivo());
    return !CalculandoSaldoOutraMoeda() && p.TipoAgrupamento != TTipoAgrupamento::Diario && !reduzir
        && !TVornRepositorioSaldoCtbBase::TemFiltroHistorico(p) && p.FiltroClassificacao.isEmpty()
        && TipoSaldoCtbValido(p.TipoSaldoCtb);
}

int TVornDPGerarSaldoCtbIndividual::LadoBordaInicial() const
{
    const QDate ini = FParansSaldoCtb.DataInicial;
    const QDate fimMes = PrimeiroDiaMes(ini).addMonths(1).addDays(-1);
    if (ini.day() == 1 || FParansSaldoCtb.DataFinal < fimMes || !MovimentoPelosMeses())
        return 0;
    return ini.day() - 1 <= fimMes.day() - ini.day() + 1 ? -1 : 1;
}

bool TVornDPGerarSaldoCtbIndividual::BordaFinalPelosPosteriores() const
{
    const QDate fim = FParansSaldoCtb.DataFinal;
    return fim.addDays(1).day() != 1 && FParansSaldoCtb.DataInicial <= PrimeiroDiaMes(fim)
           && fim.daysInMonth() - fim.day() < fim.day() && MovimentoPelosMeses();
}

QString TVornDPGerarSaldoCtbIndividual::OrigemSomasSaldo(const QDate& de, const QDate& ate, bool dias,
                                                        QVariantMap& params) const
{
    using R = TVornRepositorioSaldoCtbBase;
    const TnParansSaldoCtb& p = FParansSaldoCtb;
    const bool funcional = CalculandoSaldoMoedaFuncional();
    const QString tabela = funcional ? (dias ? QStringLiteral("SALDOCTBMOEDA") : QStringLiteral("SALDOCTBMOEDAMENSAL"))
                                     : (dias ? QStringLiteral("SALDOCTB") : QStringLiteral("SALDOCTBMENSAL"));
    const auto onde = [&](const QString& t, const QDate& desde, const QDate& apos) {
        QString sql = QStringLiteral(" from %1 where CODIGOEMPRESA = %2").arg(t, R::Param(params, p.CodigoEmpresa));
        if (funcional)
            sql += QStringLiteral(" and CODIGOMOEDA = ") + R::Param(params, p.CodigoMoeda);
        return sql + QStringLiteral(" and DATASALDO between ") + R::Param(params, desde) + QStringLiteral(" and ")
            + R::Param(params, apos) + R::GetFiltroTipoLancamento(p) + R::GetFiltroEstabInclusion(p, params)
            + R::GetFiltroContaCtbInclusion(p, QStringLiteral("CONTACTB"), params);
    };
    if (dias || funcional || p.TipoAgrupamento != TTipoAgrupamento::Nenhum)
        return onde(tabela, de, ate);
    // by calendar year: a year the months cover whole from the yearly balances (one row a year
    // instead of twelve), a year of seven months or more as its yearly row less the months
    // outside, fewer months from the monthly balances; not where rows are grouped by month
    struct Faixa
    {
        QDate de, ate;
    };
    std::vector<Faixa> anos, meses, fora;
    const auto juntar = [](std::vector<Faixa>& v, const QDate& inicio, const QDate& fim, int passo) {
        if (!v.empty() && v.back().ate.addMonths(passo) == inicio)
            v.back().ate = fim;
        else
            v.push_back({inicio, fim});
    };
    for (int ano = de.year(); ano <= ate.year(); ++ano) {
        const int primeiro = ano == de.year() ? de.month() : 1, ultimo = ano == ate.year() ? ate.month() : 12;
        if (ultimo - primeiro + 1 < 7) {
            juntar(meses, QDate(ano, primeiro, 1), QDate(ano, ultimo, 1), 1);
            continue;
        }
        juntar(anos, QDate(ano, 1, 1), QDate(ano, 1, 1), 12);
        if (primeiro > 1)
            fora.push_back({QDate(ano, 1, 1), QDate(ano, primeiro - 1, 1)});
        if (ultimo < 12)
            fora.push_back({QDate(ano, ultimo + 1, 1), QDate(ano, 12, 1)});
    }
    if (anos.empty() || !R::SaldosAnuaisExatos(p.CodigoEmpresa))
        return onde(tabela, de, ate);
    const QString anual = QStringLiteral("SALDOCTBANUAL");
    if (anos.size() == 1 && meses.empty() && fora.empty())
        return onde(anual, anos[0].de, anos[0].ate);
    QStringList ramos;
    for (const Faixa& f : anos)
        ramos << QStringLiteral("select CONTACTB, CODIGOESTAB, VALORDEB, VALORCRED") + onde(anual, f.de, f.ate);
    for (const Faixa& f : meses)
        ramos << QStringLiteral("select CONTACTB, CODIGOESTAB, VALORDEB, VALORCRED") + onde(tabela, f.de, f.ate);
    for (const Faixa& f : fora)
        ramos << QStringLiteral("select CONTACTB, CODIGOESTAB, -VALORDEB VALORDEB, -VALORCRED VALORCRED") + onde(tabela, f.de, f.ate);
    return QStringLiteral(" from (%1) SALDOS").arg(ramos.join(QLatin1String(" union all ")));
}

QString TVornDPGerarSaldoCtbIndividual::SqlMovimentoMensal(const QDate& primeiroMes, const QDate& ultimoMes,
                                                          QVariantMap& params, bool dias) const
{
    using R = TVornRepositorioSaldoCtbBase;
    const TnParansSaldoCtb& p = FParansSaldoCtb;
    // per month only when grouping by month (the days of an edge lie in one month)
    const QString mes = p.TipoAgrupamento == TTipoAgrupamento::Mensal && !dias ? QStringLiteral("DATASALDO, ") : QString();
    return QStringLiteral("select CONTACTB, %1%2%3").arg(R::Filial(p), mes, R::SomasSaldo())
        + OrigemSomasSaldo(primeiroMes, ultimoMes, dias, params)
        + QStringLiteral(" group by CONTACTB, %1%2").arg(R::Filial(p), mes).chopped(2);
}

Nutildb::TnResultadoSQL TVornDPGerarSaldoCtbIndividual::MovimentoMensal(const QDate& primeiroMes, const QDate& ultimoMes)
{
    QVariantMap params;
    const QString sql = SqlMovimentoMensal(primeiroMes, ultimoMes, params);
    return Nutildb::TnResultadoSQL(Nutildb::ExecutarSQL(sql, params));
}

bool TVornDPGerarSaldoCtbIndividual::SomarMovimentoMensalCursor(const QDate& primeiroMes, const QDate& ultimoMes, bool dias,
                                                                int sinal)
{
    return SomarPartesCursor({{primeiroMes, ultimoMes, dias, sinal}});
}

bool TVornDPGerarSaldoCtbIndividual::SomarPartesCursor(const std::vector<Parte>& partes, bool primeiraNoAnterior)
{
    using R = TVornRepositorioSaldoCtbBase;
    TnDMConexao& con = ConexaoHost();
    const TnParansSaldoCtb& p = FParansSaldoCtb;
    const bool varias = partes.size() > 1;
    if (con.EhSQLite() || (varias && p.TipoAgrupamento == TTipoAgrupamento::Mensal))
        return false;
    // the grouped rows read from the statement's cursor, without a dataset in between; several
    // parts as one statement of their union, each grouped apart (the server groups them side by
    // side) and met in any order
    QVariantMap params;
    QString sql;
    if (!varias)
        sql = SqlMovimentoMensal(partes[0].de, partes[0].ate, params, partes[0].dias);
    else {
        QStringList ramos;
        for (size_t i = 0; i < partes.size(); ++i)
            ramos << QStringLiteral("select %1 PARTE, CONTACTB, %2%3").arg(i).arg(R::Filial(p), R::SomasSaldo())
                         + OrigemSomasSaldo(partes[i].de, partes[i].ate, partes[i].dias, params)
                         + QStringLiteral(" group by CONTACTB, %1").arg(R::Filial(p)).chopped(2);
        sql = ramos.join(QLatin1String(" union all "));
    }
    const std::unique_ptr<TnSQLCursor> cur = con.ExecuteQuery(sql, params);
    // columns: [PARTE], CONTACTB, [CODIGOESTAB], [DATASALDO], VALORDEB, VALORCRED
    const int colConta = varias ? 1 : 0;
    const bool porFilial = p.RelacionarFilial;
    const bool mensal = p.TipoAgrupamento == TTipoAgrupamento::Mensal && !partes[0].dias;
    const int colData = colConta + (porFilial ? 2 : 1);
    const int colDeb = colData + (mensal ? 1 : 0);
    qint64 contaAtual = 0;
    int indiceConta = -1;
    bool primeira = true;
    while (cur->Next()) {
        const size_t parte = varias ? size_t(cur->Value(0).toLongLong()) : 0;
        if (parte >= partes.size())
            continue;
        const Parte& pt = partes[parte];
        const qint64 conta = cur->Value(colConta).toLongLong();
        if (primeira || conta != contaAtual) {
            contaAtual = conta;
            indiceConta = -1;
            primeira = false;
        }
        Decimal deb, cred;
        if (!cur->ValorDecimal(colDeb, deb))
            deb = Decimal();
        if (!cur->ValorDecimal(colDeb + 1, cred))
            cred = Decimal();
        if (pt.sinal < 0) {
            deb = -deb;
            cred = -cred;
        }
        const int estab = porFilial ? cur->Value(colConta + 1).toInt() : 0;
        SomarMovimento(conta, indiceConta, estab,
                       pt.dias ? FormatarDataSaldoTipoAgrupamento(pt.de)
                               : FormatarDataSaldoTipoAgrupamento(mensal ? cur->Value(colData).toDate() : QDate()),
                       deb, cred);
        // the first part's rows also taken from the previous balance, as TransferirParaSaldoAnterior
        // takes the work rows summed from it alone
        if (parte == 0 && primeiraNoAnterior && indiceConta >= 0 && m_plano[size_t(indiceConta)].tipo == 2) {
            auto& v = m_saldoAnterior[Chave{conta, estab, 0}];
            v.first -= deb;
            v.second -= cred;
        }
    }
    return true;
}

bool TVornDPGerarSaldoCtbIndividual::SomarMovimentoMensalDireto(const QDate& primeiroMes, const QDate& ultimoMes, bool dias,
                                                                int sinal)
{
    using R = TVornRepositorioSaldoCtbBase;
    const TnParansSaldoCtb& p = FParansSaldoCtb;
    TnDMConexao& con = ConexaoHost();
    // the days of an edge make one date group whatever the grouping
    if (!con.EhSQLite() || (!dias && (p.TipoAgrupamento == TTipoAgrupamento::Mensal || CalculandoSaldoMoedaFuncional())))
        return false;
    // the rows as they stand, summed here as the engine reads them: SQLite would sort the whole
    // period for the grouping
    QVariantMap params;
    const QString sql = QStringLiteral("select VORN_LINHAS(?, CONTACTB, %1VALORDEB, VALORCRED)").arg(R::Filial(p))
        + OrigemSomasSaldo(primeiroMes, ultimoMes, dias, params);
    TnComandoSQLite* comando = ComandoPosicional(con, sql, params, 1);
    if (!comando)
        return false;
    TnComandoSQLite& cmd = *comando;
    const bool porFilial = p.RelacionarFilial;
    const int colDeb = porFilial ? 2 : 1;
    const QDate semGrupo = FormatarDataSaldoTipoAgrupamento(dias ? primeiroMes : QDate());
    // amounts of whole cents (nearly all) are summed as cents per work row of the grid and added
    // to the exact sums at the end; any other amount or row takes SomarMovimento's way
    struct Centavos
    {
        qint64 deb = 0, cred = 0;
        bool tocada = false;
    };
    std::vector<Centavos> centavos(m_parcial.size());
    if (m_somas.size() < m_parcial.size())
        m_somas.resize(m_parcial.size());
    const auto emCentavos = [](qint64 c) { return Decimal::FromRaw(Decimal::Bruto(c) * 1000000); };
    static_assert(Decimal::Escala == 8);
    const auto acumular = [&](qint64& soma, qint64 valor, Decimal& exata) {
        if (qint64 r = 0; !__builtin_add_overflow(soma, valor, &r)) {
            soma = r;
        } else {
            exata += emCentavos(soma);
            soma = valor;
        }
    };
    // the account's place in the chart and the work row of the account and branch, looked up when
    // they change from the row before (rows come by account and branch within each month)
    qint64 contaLida = 0;
    int estabLido = 0;
    int indiceConta = -1;
    int posLida = -1;
    bool primeira = true;
    cmd.Percorrer([&] {
        const qint64 conta = cmd.Inteiro(0);
        const int estab = porFilial ? int(cmd.Inteiro(1)) : 0;
        if (primeira || conta != contaLida || estab != estabLido) {
            if (primeira || conta != contaLida)
                indiceConta = m_indicePlano.value(conta, -2);
            primeira = false;
            contaLida = conta;
            estabLido = estab;
            posLida = -1;
            // rows of accounts outside the chart or not analytic add nothing
            if (indiceConta >= 0 && m_plano[size_t(indiceConta)].tipo == 2)
                if (const qint64 celula = CelulaGrade(indiceConta, estab, semGrupo); celula >= 0)
                    posLida = m_gradeParcial[size_t(celula)];
        }
        if (indiceConta < 0 || m_plano[size_t(indiceConta)].tipo != 2)
            return;
        qint64 deb = 0, cred = 0;
        if (posLida >= 0 && cmd.Centavos(colDeb, deb) && cmd.Centavos(colDeb + 1, cred)) {
            const size_t pos = size_t(posLida);
            Centavos& c = centavos[pos];
            acumular(c.deb, sinal * deb, m_somas[pos].debito);
            acumular(c.cred, sinal * cred, m_somas[pos].credito);
            c.tocada = true;
            return;
        }
        Decimal d, cr;
        if (!cmd.ValorDecimal(colDeb, Decimal::Escala, d))
            d = Decimal();
        if (!cmd.ValorDecimal(colDeb + 1, Decimal::Escala, cr))
            cr = Decimal();
        if (sinal < 0) {
            d = -d;
            cr = -cr;
        }
        int indice = indiceConta;
        SomarMovimento(conta, indice, estab, semGrupo, d, cr);
    });
    for (size_t pos = 0; pos < centavos.size(); ++pos)
        if (centavos[pos].tocada) {
            m_somas[pos].debito += emCentavos(centavos[pos].deb);
            m_somas[pos].credito += emCentavos(centavos[pos].cred);
            m_somas[pos].movimento = Decimal(1);   // marks a row that moved
        }
    return true;
}

void TVornDPGerarSaldoCtbIndividual::TransferirParaSaldoAnterior()
{
    for (size_t i = 0; i < std::min(m_somas.size(), m_parcial.size()); ++i)
        if (!m_somas[i].movimento.IsZero()) {
            auto& v = m_saldoAnterior[Chave{m_plano[size_t(m_parcial[i].conta)].conta, m_parcial[i].estab, 0}];
            v.first -= m_somas[i].debito;
            v.second -= m_somas[i].credito;
        }
}

void TVornDPGerarSaldoCtbIndividual::SomarMovimento(qint64 conta, int& indiceConta, int estab, const QDate& grupo,
                                                    const Decimal& deb, const Decimal& cred)
{
    if (indiceConta == -1)
        indiceConta = m_indicePlano.value(conta, -2);
    if (indiceConta < 0 || m_plano[size_t(indiceConta)].tipo != 2)
        return;
    const qint64 celula = CelulaGrade(indiceConta, estab, grupo);
    const Chave k{conta, estab, Dia(grupo)};
    auto it = m_indiceParcial.end();
    size_t pos;
    if (celula >= 0 && m_gradeParcial[size_t(celula)] >= 0)
        pos = size_t(m_gradeParcial[size_t(celula)]);
    else if ((it = m_indiceParcial.find(k)) == m_indiceParcial.end()) {
        Linha l;
        l.conta = indiceConta;
        l.estab = estab;
        l.data = grupo;
        pos = m_parcial.size();
        m_parcial.push_back(l);
        m_indiceParcial.emplace(k, pos);
    } else
        pos = it->second;
    if (m_somas.size() < m_parcial.size())
        m_somas.resize(m_parcial.size());
    m_somas[pos].debito += deb;
    m_somas[pos].credito += cred;
    m_somas[pos].movimento = Decimal(1);   // marks a row that moved
}

void TVornDPGerarSaldoCtbIndividual::TotalizarMovimentoContaCtb()
{
    m_somas.assign(m_parcial.size(), Linha());
    const bool porFilial = FParansSaldoCtb.RelacionarFilial;
    // rows of a movement cursor (CONTACTB, [CODIGOESTAB], DATASALDO, VALORDEB, VALORCRED)
    auto somarCursor = [&](TnClientDataSet* movimento, int sinal = 1) {
        if (!movimento)
            return;
        const TnMapMovSaldoCtb map(*movimento);
        const bool converter = CalculandoSaldoOutraMoeda();
        qint64 contaAtual = 0;
        int indiceConta = -1;
        bool primeira = true;
        for (movimento->First(); !movimento->Eof(); movimento->Next()) {
            const qint64 conta = map.CONTACTB->AsLargeInt();
            if (primeira || conta != contaAtual) {
                contaAtual = conta;
                indiceConta = -1;
                primeira = false;
            }
            const QDate dataLinha = map.DATASALDO ? map.DATASALDO->AsDate() : QDate();
            Decimal deb = LerDecimal(map.VALORDEB);
            Decimal cred = LerDecimal(map.VALORCRED);
            if (converter && m_indicePlano.contains(conta)) {
                deb = ConverterValorEmMoeda(deb, dataLinha);
                cred = ConverterValorEmMoeda(cred, dataLinha);
            }
            if (sinal < 0) {
                deb = -deb;
                cred = -cred;
            }
            SomarMovimento(conta, indiceConta, porFilial && map.CODIGOESTAB ? map.CODIGOESTAB->AsInteger() : 0,
                           FormatarDataSaldoTipoAgrupamento(dataLinha), deb, cred);
        }
    };
    const QDate ini = FParansSaldoCtb.DataInicial, fim = FParansSaldoCtb.DataFinal;
    // whole months of the period: from the monthly table; the days at its edges: from the daily one
    const QDate primeiroMes = ini.day() == 1 ? ini : PrimeiroDiaMes(ini).addMonths(1);
    const QDate ultimoMes = fim.addDays(1).day() == 1 ? PrimeiroDiaMes(fim) : PrimeiroDiaMes(fim).addMonths(-1);
    if (MovimentoPelosMeses()) {
        // an edge (the part of the first or the last month) summed per account in one read of the
        // daily table, `sinal` -1 to subtract it; day by day through the repository only where
        // neither reader applies
        auto borda = [&](const QDate& de, const QDate& ate, int sinal) {
            if (de > ate || SomarMovimentoMensalDireto(de, ate, true, sinal)
                || SomarMovimentoMensalCursor(de, ate, true, sinal))
                return;
            TnParansSaldoCtb p = FParansSaldoCtb;
            p.DataInicial = de;
            p.DataFinal = ate;
            somarCursor(FRepositorioSaldoCtb->CriarMovSaldoCtbAtual(p).get(), sinal);
        };
        // the period's parts: its first edge, its whole months and its last edge, each edge month
        // from the fewer of its days (the days inside the period, or the month less those outside)
        const int ladoInicio = LadoBordaInicial();
        const bool fimPelosPosteriores = BordaFinalPelosPosteriores();
        std::vector<Parte> partes;
        if (ladoInicio < 0)
            partes.push_back({PrimeiroDiaMes(ini), ini.addDays(-1), true, -1});
        else
            partes.push_back({ini, std::min(fim, primeiroMes.addDays(-1)), true, 1});
        partes.push_back({ladoInicio < 0 ? PrimeiroDiaMes(ini) : primeiroMes, fimPelosPosteriores ? PrimeiroDiaMes(fim) : ultimoMes,
                          false, 1});
        if (fimPelosPosteriores)
            partes.push_back({fim.addDays(1), PrimeiroDiaMes(fim).addMonths(1).addDays(-1), true, -1});
        else
            partes.push_back({std::max(ultimoMes.addMonths(1), primeiroMes), fim, true, 1});
        // the first edge's days are the previous balance's other side (it stops at the start of
        // the edge month or of the next): the days before the start are added to it, the days
        // from the start taken from it
        std::function<void()> aposPrimeira;
        if (ladoInicio != 0)
            aposPrimeira = [this] { TransferirParaSaldoAnterior(); };
        std::erase_if(partes, [](const Parte& pt) { return pt.de > pt.ate; });
        if (partes.size() < 2 || !SomarPartesCursor(partes, ladoInicio != 0))
            for (size_t i = 0; i < partes.size(); ++i) {
                const Parte& pt = partes[i];
                if (pt.dias)
                    borda(pt.de, pt.ate, pt.sinal);
                else if (!SomarMovimentoMensalDireto(pt.de, pt.ate) && !SomarMovimentoMensalCursor(pt.de, pt.ate)) {
                    Nutildb::TnResultadoSQL meses = MovimentoMensal(pt.de, pt.ate);
                    somarCursor(meses.get());
                }
                if (i == 0 && aposPrimeira)
                    aposPrimeira();
            }
    } else
        somarCursor(FRepositorioSaldoCtb->CriarMovSaldoCtbAtual(FParansSaldoCtb).get());
    for (size_t i = 0; i < m_somas.size(); ++i)
        if (!m_somas[i].movimento.IsZero()) {
            m_parcial[i].debito = Nutil::RoundValor(m_somas[i].debito);
            m_parcial[i].credito = Nutil::RoundValor(m_somas[i].credito);
        }
    m_somas.clear();
}

int TVornDPGerarSaldoCtbIndividual::NaturezaConta(int indiceConta)
{
    Conta& c = m_plano[size_t(indiceConta)];
    if (c.natureza == 0) {
        try {
            c.natureza = PlanoEspecifico().CfgPlano(FParansSaldoCtb.CodigoEmpresa).NaturezaGrupo(c.classif);
        } catch (const std::exception&) {
            throw Exception(QStringLiteral("Conta contábil código ") + QString::number(c.conta)
                            + QStringLiteral(" possui uma classificação inválida!"));
        }
        if (c.natureza == 0)
            c.natureza = 2;   // read, neither debit nor credit
    }
    return c.natureza;
}

Decimal TVornDPGerarSaldoCtbIndividual::Percentual(const Decimal& valor) const
{
    if (FPercentualCota.IsZero())
        return valor;
    return Nutil::RoundValor(Decimal::Div(valor * FPercentualCota, Decimal(100)));
}

int TVornDPGerarSaldoCtbIndividual::ContaTemMovimentoZero(const Linha& l) const
{
    if (FListarMovimentoZero)
        return 0;
    for (const QString& campo : FCamposAvalMovZero)
        if (!ValorCampo(l, campo).IsZero())
            return 0;
    return 1;
}

void TVornDPGerarSaldoCtbIndividual::TotalizarSaldoAnteriorContaCtb()
{
    // account, branch, date order
    const std::vector<size_t> ordem =
        Ordenar(m_parcial, [](const Linha& l) { return std::tuple(l.conta, l.estab, Dia(l.data)); });
    int contaAnt = -1, estabAnt = 0, natureza = 0;
    Decimal anterior;
    for (size_t i : ordem) {
        Linha& l = m_parcial[i];
        if (l.conta != contaAnt)
            natureza = NaturezaConta(l.conta);
        if (l.conta != contaAnt || l.estab != estabAnt) {
            anterior = Decimal();
            auto it = m_saldoAnterior.find(Chave{m_plano[size_t(l.conta)].conta, l.estab, 0});
            if (it != m_saldoAnterior.end()) {
                if (natureza == 1)
                    anterior = it->second.first - it->second.second;
                else if (natureza == -1)
                    anterior = it->second.second - it->second.first;
            }
            anterior = Percentual(anterior);
        }
        contaAnt = l.conta;
        estabAnt = l.estab;
        Decimal mov;
        if (natureza == 1)
            mov = l.debito - l.credito;
        else if (natureza == -1)
            mov = l.credito - l.debito;
        mov = Percentual(mov);
        l.saldoAnterior = anterior;
        l.movimento = mov;
        l.saldoAtual = FIgnorarSaldoAnterior ? mov : anterior + mov;
        l.semSaldoMov = ContaTemMovimentoZero(l);
        anterior = l.saldoAtual;
    }
}

void TVornDPGerarSaldoCtbIndividual::TransferirMovimentoParaClientDataSet()
{
    m_resultado.clear();
    m_indiceResultado.clear();
    const bool porFilial = FParansSaldoCtb.RelacionarFilial;
    // per (account, reported date): sums of every branch and the count of rows with values
    struct Total { Chave chave; Linha soma; int comValor = 0; };
    std::vector<Total> totais;
    totais.reserve(m_parcial.size() / std::max<size_t>(m_estabs.size(), 1) + 1);
    // a total's place: the grid cell of its all-branches row, or a hash table outside the grid
    std::vector<int> totalDaCelula(m_gradeParcial.size(), -1);
    std::unordered_map<Chave, int, HashChave> totalForaDaGrade;
    m_resultado.reserve(m_parcial.size() + totais.capacity());
    m_indiceResultado.reserve(m_resultado.capacity());
    for (const Linha& p : m_parcial) {
        Linha l = p;
        l.data = AvaliarDataSaldo(p.data);
        const Chave total{m_plano[size_t(l.conta)].conta, 0, Dia(l.data)};
        const qint64 celula = CelulaGrade(p.conta, 0, p.data);
        int& posTotal = celula >= 0 ? totalDaCelula[size_t(celula)] : totalForaDaGrade.try_emplace(total, -1).first->second;
        if (posTotal < 0) {
            posTotal = int(totais.size());
            totais.push_back(Total{total, Linha(), 0});
        }
        Total& t = totais[size_t(posTotal)];
        if (t.soma.conta < 0) {
            t.soma.conta = l.conta;
            t.soma.data = l.data;
        }
        Somar(t.soma, l);
        if (!FListarMovimentoZero && ContaTemMovimentoZero(l) == 0)
            ++t.comValor;
        if (porFilial || l.estab == 0) {
            const Chave k{m_plano[size_t(l.conta)].conta, l.estab, Dia(l.data)};
            if (m_indiceResultado.emplace(k, m_resultado.size()).second)
                m_resultado.push_back(l);
        }
    }
    for (Total& t : totais) {
        const Chave& k = t.chave;
        auto it = m_indiceResultado.find(k);
        if (it == m_indiceResultado.end()) {
            m_indiceResultado.emplace(k, m_resultado.size());
            m_resultado.push_back(t.soma);
            it = m_indiceResultado.find(k);
        }
        Linha& r = m_resultado[it->second];
        CopiarValores(r, t.soma);
        r.estab = 0;
        r.semSaldoMov = ContaTemMovimentoZero(r);
        r.sintFilial = porFilial && !FListarMovimentoZero && t.comValor > 1 ? 1 : 0;
    }
    m_parcial.clear();
    m_indiceParcial.clear();
    m_gradeParcial.clear();
}

// ------------------------------------------------------------------ currencies

Decimal TVornDPGerarSaldoCtbIndividual::ConverterValorEmMoeda(const Decimal& valor, const QDate& data)
{
    if (!CalculandoSaldoOutraMoeda())
        return valor;
    // one quotation per day of the run
    auto& cotacao = m_cotacoes[Dia(data)];
    if (!cotacao) {
        cotacao = std::make_unique<TnUtilCotacao>();
        cotacao->DadosCotacao(FCodigoMoeda, data);
    }
    const Decimal convertido = cotacao->ConverterValorEmMoeda(valor);
    // sticky for the run: one invalid quotation marks the whole result
    if (cotacao->UsouCotacaoInvalida())
        npqPowerParam.Param(QStringLiteral("pUsouValorCotacaoInvalida")).SetValue(QStringLiteral("1"));
    return convertido;
}

void TVornDPGerarSaldoCtbIndividual::CriarSaldoAnteriorMoeda()
{
    auto* repo = static_cast<TVornRepositorioSaldoCtbMoeda*>(FRepositorioSaldoCtb.get());
    const bool porFilial = FParansSaldoCtb.RelacionarFilial;
    struct Abertura { QDate data; int natureza; Decimal valor; };
    // (branch, currency, account) -> opening balance
    std::map<std::tuple<int, int, qint64>, Abertura> aberturas;
    Nutildb::TnResultadoSQL imp = repo->CriarMovImpSaldoCtb(FParansSaldoCtb);
    QDate dataAbertura;
    if (imp) {
        for (imp->First(); !imp->Eof(); imp->Next()) {
            // the statements cut at the earliest opening date; each account at its own below
            const QDate d = imp->FieldByName(QStringLiteral("DATASALDO"))->AsDate();
            if (d.isValid() && (!dataAbertura.isValid() || d < dataAbertura))
                dataAbertura = d;
            aberturas[{imp->FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger(),
                       imp->FieldByName(QStringLiteral("CODIGOMOEDA"))->AsInteger(),
                       imp->FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt()}] =
                Abertura{d, imp->FieldByName(QStringLiteral("NATUREZASALDO"))->AsInteger(),
                         LerDecimal(imp->FieldByName(QStringLiteral("VALORSALDO")))};
        }
    }
    if (dataAbertura.isValid())
        FParansSaldoCtb.DataImplSaldoCtb = dataAbertura;
    auto marcarInvalida = [this] {
        npqPowerParam.Param(QStringLiteral("pImplSaldoMoedaInvalida")).SetValue(QStringLiteral("1"));
    };
    // Adds an opening value by the nature of the account's group.
    auto somarAbertura = [this](qint64 conta, const Abertura& a, Decimal& deb, Decimal& cred) {
        const int i = m_indicePlano.value(conta, -1);
        const int natureza = i >= 0 ? NaturezaConta(i) : 0;
        if (natureza == 1)
            (a.natureza == 1 ? deb : cred) += a.valor;
        else if (natureza == -1)
            (a.natureza == -1 ? cred : deb) += a.valor;
    };
    auto gravar = [&](qint64 conta, int estab, const Decimal& deb, const Decimal& cred) {
        auto& v = m_saldoAnterior[Chave{conta, porFilial ? estab : 0, 0}];
        v.first += Nutil::RoundValor(deb);
        v.second += Nutil::RoundValor(cred);
    };
    std::set<std::pair<qint64, int>> feitos;

    Nutildb::TnResultadoSQL dias = FRepositorioSaldoCtb->CriarMovSaldoCtbAnterior(FParansSaldoCtb);
    if (dias) {
        dias->SetIndexFieldNames(QStringLiteral("CONTACTB;CODIGOESTAB;DATASALDO"));
        const TnMapMovSaldoCtb map(*dias);
        dias->First();
        while (!dias->Eof()) {
            const qint64 conta = map.CONTACTB->AsLargeInt();
            const int estab = map.CODIGOESTAB ? map.CODIGOESTAB->AsInteger() : 0;
            Decimal deb, cred;
            QDate corte = dataAbertura;
            if (dataAbertura.isValid()) {
                auto it = aberturas.find({estab, FCodigoMoeda, conta});
                if (it != aberturas.end()) {
                    somarAbertura(conta, it->second, deb, cred);
                    corte = it->second.data;
                } else if ((it = aberturas.find({estab, 0, conta})) != aberturas.end()) {
                    marcarInvalida();
                    somarAbertura(conta, it->second, deb, cred);
                    corte = it->second.data;
                    if (!deb.IsZero())
                        deb = ConverterValorEmMoeda(deb, corte);
                    if (!cred.IsZero())
                        cred = ConverterValorEmMoeda(cred, corte);
                }
            }
            for (; !dias->Eof() && map.CONTACTB->AsLargeInt() == conta
                   && (map.CODIGOESTAB ? map.CODIGOESTAB->AsInteger() : 0) == estab;
                 dias->Next()) {
                const QDate d = map.DATASALDO ? map.DATASALDO->AsDate() : QDate();
                if (corte.isValid() && d.isValid() && d <= corte)
                    continue;   // already in the account's own opening balance
                deb += ConverterValorEmMoeda(LerDecimal(map.VALORDEB), d);
                cred += ConverterValorEmMoeda(LerDecimal(map.VALORCRED), d);
            }
            gravar(conta, estab, deb, cred);
            feitos.insert({conta, estab});
        }
    }
    // Opening balances without day movement: in the currency first, then in reais.
    for (int moeda : {FCodigoMoeda, 0}) {
        for (const auto& [chave, a] : aberturas) {
            const auto [estab, moedaAbertura, conta] = chave;
            if (moedaAbertura != moeda || feitos.count({conta, estab}))
                continue;
            Decimal deb, cred;
            somarAbertura(conta, a, deb, cred);
            if (moeda == 0 && FCodigoMoeda != 0) {
                marcarInvalida();
                if (!deb.IsZero())
                    deb = ConverterValorEmMoeda(deb, a.data);
                if (!cred.IsZero())
                    cred = ConverterValorEmMoeda(cred, a.data);
            }
            gravar(conta, estab, deb, cred);
            feitos.insert({conta, estab});
        }
        if (FCodigoMoeda == 0)
            break;
    }
}

void TVornDPGerarSaldoCtbIndividual::ConverterSaldoMoedaFuncionalParaReais()
{
    // one quotation per quotation type, at the last day
    TnUtilCotacao cotacao;
    cotacao.DadosCotacao(FCodigoMoeda, FParansSaldoCtb.DataFinal);
    for (Linha& l : m_resultado) {
        const Conta& c = m_plano[size_t(l.conta)];
        if (c.tipo != 2)
            continue;
        const Decimal q = cotacao.GetUltimaCotacaoValida(c.tipoCotacao);
        for (Decimal* v : {&l.saldoAnterior, &l.debito, &l.credito, &l.movimento, &l.saldoAtual})
            *v = Nutil::RoundValor(*v * q);
    }
}

// ------------------------------------------------------------------ totals

void TVornDPGerarSaldoCtbIndividual::TotalizarContasSinteticas()
{
    Progresso(QStringLiteral("Totalizando as Contas Títulos"));
    QHash<QString, int> sinteticas;   // classification -> chart position of a synthetic account
    for (int i = 0; i < int(m_plano.size()); ++i)
        if (m_plano[size_t(i)].tipo == 1)
            sinteticas.insert(m_plano[size_t(i)].classif, i);
    if (sinteticas.isEmpty())
        return;
    const std::vector<size_t> ordem =
        Ordenar(m_resultado, [](const Linha& l) { return std::tuple(l.conta, l.estab, Dia(l.data)); });
    // synthetic accounts above each account (itself included), found once per account
    std::vector<std::vector<int>> acima(m_plano.size());
    std::vector<char> conhecido(m_plano.size(), 0);
    for (size_t i : ordem) {
        const Linha& l = m_resultado[i];
        if (!conhecido[size_t(l.conta)]) {
            conhecido[size_t(l.conta)] = 1;
            for (QString classif = m_plano[size_t(l.conta)].classif; !classif.isEmpty();
                 classif = Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif))
                if (const auto s = sinteticas.constFind(classif); s != sinteticas.constEnd())
                    acima[size_t(l.conta)].push_back(*s);
        }
        for (int sintetica : acima[size_t(l.conta)]) {
            const Chave chave{m_plano[size_t(sintetica)].conta, l.estab, Dia(l.data)};
            auto [it, novo] = FTotalizacaoIndex.emplace(chave, int(FTotalizacao.size()));
            if (novo) {
                TnTotalizaoSintetica t;
                t.ContaCtb = double(chave.conta);
                t.Classif = m_plano[size_t(sintetica)].classif;
                t.Data = l.data;
                t.CodigoEstab = l.estab;
                t.SemSaldoMov = 1;
                FTotalizacao.push_back(t);
            }
            TnTotalizaoSintetica& t = FTotalizacao[size_t(it->second)];
            t.SaldoAnterior += l.saldoAnterior;
            t.Debito += l.debito;
            t.Credito += l.credito;
            t.Movimento += l.movimento;
            t.SaldoAtual += l.saldoAtual;
            if (l.semSaldoMov == 0)
                t.SemSaldoMov = 0;
        }
    }
    Progresso(QStringLiteral("Incluindo contas Sintéticas"));
    for (const TnTotalizaoSintetica& t : FTotalizacao) {
        auto it = m_indiceResultado.find(Chave{qint64(t.ContaCtb), t.CodigoEstab, Dia(AvaliarDataSaldo(t.Data))});
        if (it == m_indiceResultado.end())
            continue;
        Linha& r = m_resultado[it->second];
        CopiarValores(r, t.SaldoAnterior, t.Debito, t.Credito, t.Movimento, t.SaldoAtual);
        r.semSaldoMov = t.SemSaldoMov;
        r.sintFilial = 0;
    }
    Progresso(QStringLiteral("Fim Totalizando contas títulos:"));
}

void TVornDPGerarSaldoCtbIndividual::TotalizarContasCalculadas()
{
    // components of the calculated accounts
    const TnParansSaldoCtb& p = FParansSaldoCtb;
    QVariantMap params{{QStringLiteral("pEmpresa"), p.CodigoEmpresa}};
    QString sql;
    if (!p.ClassifConta.isEmpty())
        sql = QStringLiteral("select CP.CONTACTB, CP.CONTACTBCALC, CP.OPERACAO from CALCPLANOESPEC CP join PLANOESPEC P "
                             "on CP.CODIGOEMPRESA = P.CODIGOEMPRESA and CP.CONTACTB = P.CONTACTB "
                             "where CP.CODIGOEMPRESA = :pEmpresa")
            + Nutilinclusao::FilterInterval(p.ClassifConta, QStringLiteral("P.CLASSIFCONTA"), params)
            + Nutilinclusao::FilterInterval(p.ContaCtb, QStringLiteral("CP.CONTACTB"), params)
            + QStringLiteral(" order by CP.CONTACTB, CP.CONTACTBCALC");
    else
        sql = QStringLiteral("select CONTACTB, CONTACTBCALC, OPERACAO from CALCPLANOESPEC where CODIGOEMPRESA = :pEmpresa")
            + Nutilinclusao::FilterInterval(p.ContaCtb, QStringLiteral("CONTACTB"), params)
            + QStringLiteral(" order by CONTACTB, CONTACTBCALC");
    std::map<qint64, std::vector<std::pair<qint64, int>>> componentes;
    {
        auto cur = ConexaoHost().ExecuteQuery(sql, params);
        while (cur->Next())
            componentes[cur->Value(0).toLongLong()].push_back({cur->Value(1).toLongLong(), cur->Value(2).toInt() == 1 ? 1 : -1});
    }
    if (componentes.empty())
        return;

    // Calculated accounts of the chart, each after the calculated accounts it is made of.
    std::vector<qint64> ordem;
    std::map<qint64, int> estado;   // 1 visiting, 2 done
    std::function<void(qint64, QStringList&)> visitar = [&](qint64 conta, QStringList& caminho) {
        int& e = estado[conta];
        if (e == 2)
            return;
        if (e == 1) {
            caminho << QString::number(conta);
            throw Exception(QStringLiteral("As contas calculadas formam um ciclo (%1), verifique!")
                                .arg(caminho.join(QStringLiteral(" -> "))));
        }
        e = 1;
        caminho << QString::number(conta);
        auto it = componentes.find(conta);
        if (it != componentes.end())
            for (const auto& [comp, op] : it->second) {
                Q_UNUSED(op);
                const int i = m_indicePlano.value(comp, -1);
                if (i >= 0 && m_plano[size_t(i)].tipoCalc == 2 && componentes.count(comp))
                    visitar(comp, caminho);
            }
        caminho.removeLast();
        e = 2;
        ordem.push_back(conta);
    };
    for (const Conta& c : m_plano)
        if (c.tipoCalc == 2 && componentes.count(c.conta)) {
            if (p.PossuiContaCalculada)
                for (const auto& comp : componentes[c.conta])
                    if (!m_indicePlano.contains(comp.first))
                        throw Exception(QStringLiteral("O filtro informado possui contas calculadas, verifique!"));
            QStringList caminho;
            visitar(c.conta, caminho);
        }

    const bool porFilial = p.RelacionarFilial;
    std::vector<QDate> datas;
    for (const QDate& g : GruposData())
        datas.push_back(AvaliarDataSaldo(g));
    for (const QDate& data : datas)
        for (int estab : m_estabs) {
            if (porFilial && estab == 0)
                continue;
            for (qint64 conta : ordem) {
                Linha acumulado;
                for (const auto& [comp, sinal] : componentes[conta]) {
                    auto it = m_indiceResultado.find(Chave{comp, estab, Dia(data)});
                    if (it != m_indiceResultado.end())
                        Somar(acumulado, m_resultado[it->second], sinal);
                }
                auto it = m_indiceResultado.find(Chave{conta, estab, Dia(data)});
                if (it == m_indiceResultado.end())
                    continue;
                Linha& r = m_resultado[it->second];
                Somar(r, acumulado);
                r.semSaldoMov = ContaTemMovimentoZero(r);
            }
        }

    // the all-branches row of each calculated account sums its branch rows
    if (porFilial) {
        Progresso(QStringLiteral("Totalizando na filial zero"));
        for (qint64 conta : ordem)
            for (const QDate& data : datas) {
                auto zero = m_indiceResultado.find(Chave{conta, 0, Dia(data)});
                if (zero == m_indiceResultado.end())
                    continue;
                Linha soma;
                int comValor = 0;
                for (int estab : m_estabs) {
                    if (estab == 0)
                        continue;
                    auto it = m_indiceResultado.find(Chave{conta, estab, Dia(data)});
                    if (it == m_indiceResultado.end())
                        continue;
                    Somar(soma, m_resultado[it->second]);
                    if (!FListarMovimentoZero && ContaTemMovimentoZero(m_resultado[it->second]) == 0)
                        ++comValor;
                }
                Linha& r = m_resultado[zero->second];
                CopiarValores(r, soma);
                r.semSaldoMov = ContaTemMovimentoZero(r);
                r.sintFilial = !FListarMovimentoZero && comValor > 1 ? 1 : 0;
            }
    }
}

void TVornDPGerarSaldoCtbIndividual::RemoverContasSinteticasSemAnaliticas()
{
    // prefix test without string concatenation, the same on every engine
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select P.CONTACTB from PLANOESPEC P where P.CODIGOEMPRESA = :pEmpresa and P.TIPOCONTA = 1 "
                       "and not exists (select 1 from PLANOESPEC S where S.CODIGOEMPRESA = P.CODIGOEMPRESA "
                       "and substr(S.CLASSIFCONTA, 1, length(P.CLASSIFCONTA)) = P.CLASSIFCONTA and S.TIPOCONTA = 2)"),
        {{QStringLiteral("pEmpresa"), FParansSaldoCtb.CodigoEmpresa}});
    std::set<qint64> remover;
    while (cur->Next())
        remover.insert(cur->Value(0).toLongLong());
    if (remover.empty())
        return;
    std::vector<Linha> ficam;
    ficam.reserve(m_resultado.size());
    for (const Linha& l : m_resultado)
        if (!remover.count(m_plano[size_t(l.conta)].conta))
            ficam.push_back(l);
    m_resultado = std::move(ficam);
    m_indiceResultado.clear();
    for (size_t i = 0; i < m_resultado.size(); ++i) {
        const Linha& l = m_resultado[i];
        m_indiceResultado.emplace(Chave{m_plano[size_t(l.conta)].conta, l.estab, Dia(l.data)}, i);
    }
}

void TVornDPGerarSaldoCtbIndividual::PublicarResultado()
{
    TnClientDataSet& r = *nClientDataSet;
    const std::vector<size_t> ordem =
        Ordenar(m_resultado, [](const Linha& l) { return std::tuple(l.conta, l.estab, Dia(l.data)); });
    std::vector<TField*> f;
    for (int i = 0; i < r.FieldCount(); ++i)
        f.push_back(r.Fields(i));
    // the account's cells (fields 0-3 and 13-14) are stored once per account
    constexpr size_t kCamposConta[] = {0, 1, 2, 3, 13, 14};
    std::vector<std::array<QVariant, std::size(kCamposConta)>> celulasConta(m_plano.size());
    std::vector<char> temCelulas(m_plano.size(), 0);
    r.IniciarCarga(true);
    for (size_t i : ordem) {
        const Linha& l = m_resultado[i];
        const Conta& c = m_plano[size_t(l.conta)];
        auto& daConta = celulasConta[size_t(l.conta)];
        if (!temCelulas[size_t(l.conta)]) {
            temCelulas[size_t(l.conta)] = 1;
            const QVariant valores[] = {double(c.conta), c.classif, c.tipo, c.descr, c.tipoCalc, c.apelido};
            for (size_t k = 0; k < daConta.size(); ++k)
                daConta[k] = TnClientDataSet::ArmazenarCarregado(*f[kCamposConta[k]], valores[k]);
        }
        std::vector<QVariant> linha(f.size());
        for (size_t k = 0; k < daConta.size(); ++k)
            linha[kCamposConta[k]] = daConta[k];
        linha[4] = TnClientDataSet::ArmazenarCarregado(*f[4], l.estab);
        linha[5] = TnClientDataSet::ArmazenarCarregado(*f[5], l.data);
        const Decimal* valores[] = {&l.saldoAnterior, &l.debito, &l.credito, &l.movimento, &l.saldoAtual};
        for (size_t k = 0; k < std::size(valores); ++k)
            linha[6 + k] = TnClientDataSet::ArmazenarDecimal(*f[6 + k], *valores[k]);
        linha[11] = TnClientDataSet::ArmazenarCarregado(*f[11], l.semSaldoMov);
        linha[12] = TnClientDataSet::ArmazenarCarregado(*f[12], l.sintFilial);
        r.AdicionarLinhaCarregada(std::move(linha));
    }
    r.TerminarCarga();
    r.SetIndexFieldNames(QStringLiteral("CONTACTB;CODIGOESTAB;DATASALDO"));
    r.First();
}
