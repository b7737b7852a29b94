// Closing of result accounts: the run over companies and balance types, the checks of a pass,
// the zeroing and transfer loops and the shared operations of the variants.
#include "core/processing/VornZeramentoLctoCtbBase_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/NUtilSPEDContabil_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"
#include "host/product/Wosfuncoes_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QRegularExpression>

namespace VornZeramento {

QString TituloEmpresa(int codigoEmpresa, const QString& nome)
{
    // The code is padded to four digits, so company 7 gives "Empresa: 0007 - " and the name. The
    // name is substituted last, so a percent sign in it is not taken for a placeholder.
    return QStringLiteral("Empresa: %1 - %2").arg(codigoEmpresa, 4, 10, QLatin1Char('0')).arg(nome);
}

QString MensagemDe(const std::exception& e)
{
    // The host's own exception carries its text as a QString and is read directly; any other
    // standard exception is decoded from what() as UTF-8.
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}

bool OptouIFRSAte(int codigoEmpresa, const QDate& data)
{
    // The control object is shared, so the company is set before each reading; otherwise the
    // answer could belong to the company asked about previously.
    TnUtilOpcaoIFRS& ifrs = ControleOpcaoIFRS();
    ifrs.SetCodigoEmpresa(codigoEmpresa);
    if (!ifrs.GetEhOptanteIFRS())
        return false;
    const QDate opcao = ifrs.GetDATAOPCAO();
    // The option day itself counts: a base date equal to it answers true, the day before answers
    // false. An opting company without a valid option date answers false.
    return opcao.isValid() && opcao <= data;
}

void ChecarExercicio(int codigoEmpresa, const QDate& data)
{
    const QVariantList exerc = Nutilproduto::PegarLinha(
        QStringLiteral("select DATAINICIALEXERC, DATAFINALEXERC from CFGEMPRESACTB where CODIGOEMPRESA = ?"),
        {codigoEmpresa});
    // A company without a configuration row yields an empty list, hence invalid dates, and is
    // refused with the message for the start date. Both ends of the year are accepted as base
    // date.
    const QDate inicio = exerc.size() > 0 ? Nutilproduto::ParaData(exerc.at(0)) : QDate();
    const QDate fim = exerc.size() > 1 ? Nutilproduto::ParaData(exerc.at(1)) : QDate();
    if (!inicio.isValid())
        throw Exception(Woconsts::VornSDataIniExercInvalida());
    if (!fim.isValid())
        throw Exception(Woconsts::VornSDataFinExercInvalida());
    if (data < inicio)
        throw Exception(Woconsts::VornSDataBaseIniInvalida());
    if (data > fim)
        throw Exception(Woconsts::VornSDataBaseFinInvalida());
}

} // namespace VornZeramento

namespace {

using VornZeramento::MensagemDe;

const QString kMsgGravarZeramento = QStringLiteral(
    "Não foi possível gravar todos os lançamentos contábeis no banco de dados, é necessário cancelar o zeramento dos "
    "saldos contábeis, acesse em \"Utilitários \\ Zeramento\"");
const QString kMsgGravarTransferencia =
    QStringLiteral("Não foi possível gravar todos os lançamentos automáticos no banco de dados.");
// Balance rows prepared before they are written.
constexpr int kGrupoLinhas = 100;

} // namespace

TVornZeramentoLctoCtbBase::TVornZeramentoLctoCtbBase() = default;

TVornZeramentoLctoCtbBase::~TVornZeramentoLctoCtbBase() = default;

// ---------------------------------------------------------------- run

void TVornZeramentoLctoCtbBase::Executar()
{
    // PrepararZeramento loads the companies and configurations, ExecutarEmpresa runs once per
    // company, and FinalizarZeramento releases everything. A failed pass is recorded inside
    // ExecutarEmpresa and the run goes on to the next one; what reaches this level ends the run.
    // The counters are reset here and not on release, so they can still be read afterwards.
    FCancelar = false;
    m_passesConcluidos = 0;
    m_passesComErro = 0;
    try {
        PrepararZeramento();
        for (const TMapEmpresa& empresa : curEmpresa) {
            m_empresa = empresa;
            ExecutarEmpresa();
        }
    } catch (...) {
        // Cleaning up may fail too; that second failure is swallowed so that the rethrow below
        // delivers the original one.
        try {
            FinalizarZeramento();
        } catch (...) {
        }
        throw;
    }
    FinalizarZeramento();
}

QStringList TVornZeramentoLctoCtbBase::ListaTipoSaldo(int codigoEmpresa)
{
    // decided per company: an IFRS company closes its fiscal and then its corporate balances
    if (FTipoSaldoCtb == 2 && EhOptanteIFRS(codigoEmpresa))
        return {QStringLiteral("1"), QStringLiteral("0")};
    // A balance type of 2 for a company outside IFRS yields the single pass "2", which
    // ConsultarSaldos later turns into 0.
    return {QString::number(FTipoSaldoCtb)};
}

void TVornZeramentoLctoCtbBase::ExecutarEmpresa()
{
    const QString titulo = VornZeramento::TituloEmpresa(m_empresa.CODIGOEMPRESA, m_empresa.NOMEEMPRESA);
    // Later messages of this company hang under this node through Msg. Without a message list the
    // root stands in, and the direct uses of the list are guarded.
    FEmpItem = FMsgTreeLista ? FMsgTreeLista->MsgTree(ntmInformacao, titulo) : nmRaiz;
    FLstTipoSaldoCtb = ListaTipoSaldo(m_empresa.CODIGOEMPRESA);
    m_passesDaEmpresa = 0;
    TnDMConexao& con = ConexaoHost();
    // the company stands whole or untouched when the user cancels between its passes
    GuardaSavepoint empresa(con, QStringLiteral("vorn_zeramento_empresa"));
    bool cancelada = false;
    // Savepoints are nested: each pass has its own inside the company's. A failing pass loses its
    // rows alone, while a cancel between passes takes back the earlier passes of the company as
    // well.
    for (int i = 0; i < FLstTipoSaldoCtb.size(); ++i) {
        // Lets the cancel button's event run; the flag it sets is looked at here, between passes,
        // so a pass under way is finished first.
        FProgresso->ProcessMessages();
        if (FCancelar) {
            // Cancelling before the first pass leaves nothing to undo, so the company gets no
            // cancel notice. The flag remains set, and each following company stops at this same
            // point.
            cancelada = i > 0;
            break;
        }
        FTipoSaldo = FLstTipoSaldoCtb.at(i);
        FProgresso->IncProgressoTotal(m_empresa.NOMEEMPRESA);
        try {
            GuardaSavepoint passe(con, QStringLiteral("vorn_zeramento_passe"));
            ExecutarPasse();
            // Releasing comes last in the pass: an exception from ExecutarPasse skips it, and the
            // guard goes out of scope before the handler runs.
            passe.Liberar();
            ++m_passesConcluidos;
            ++m_passesDaEmpresa;
        } catch (const std::exception& e) {
            // the pass's savepoint is undone: none of its rows stays
            DescartarPendentes();
            ++m_passesComErro;
            Msg(ntmErro, QStringLiteral("Não foi possivel concluir o processo do zeramento! ") + TextoTipoSaldo() + MensagemDe(e));
            if (FMsgTreeLista)
                FMsgTreeLista->SetarIconErro(FEmpItem);
        }
    }
    if (cancelada) {
        // The counter goes back together with the rows: if the first of two passes succeeded and
        // the user then cancels, that 1 is subtracted. Passes that failed stay counted as errors.
        empresa.Desfazer();
        m_passesConcluidos -= m_passesDaEmpresa;
        m_passesDaEmpresa = 0;
        Msg(ntmAviso, QStringLiteral("Zeramento cancelado pelo usuário: nenhum lançamento da empresa foi gravado."));
        if (FMsgTreeLista)
            FMsgTreeLista->SetarIconAviso(FEmpItem);
    } else {
        empresa.Liberar();
    }
    AtualizarPeriodoIFRS();
}

void TVornZeramentoLctoCtbBase::ExecutarPasse()
{
    // The checks run from the cheapest to those that need the chart, and each refuses the pass by
    // throwing, before any entry is prepared. The order matters: the group list and the chart must
    // be ready before the counterpart is checked, and the profit and loss accounts before the
    // transfers.
    const int codigoEmpresa = m_empresa.CODIGOEMPRESA;
    // 1. the user's posting window
    if (const QString msg = Vornsfuncoes_u::VerificarPeriodoUsuario(codigoEmpresa, FDataBase, FDataBase); !msg.isEmpty())
        throw Exception(msg);
    // 2. the fiscal year
    VornZeramento::ChecarExercicio(codigoEmpresa, FDataBase);
    // 3. the configuration
    const auto cfg = curCfgZera.constFind(codigoEmpresa);
    if (cfg == curCfgZera.cend())
        throw Exception(QStringLiteral("Não foi encontrada a configuração do zeramento."));
    m_cfg = cfg.value();
    // 4. the groups
    QString grupos;
    for (int n = 1; n <= 9; ++n)
        if (m_cfg.ZERAGRUPO[n - 1] == QLatin1String("1"))
            grupos += QLatin1Char(';') + QString::number(n);
    if (!m_cfg.ZERAGRUPOOUTROS.isEmpty())
        grupos += QLatin1Char(';') + m_cfg.ZERAGRUPOOUTROS;
    // The leading separator is dropped and a closing one added: groups 3 and 4 give "3;4;". With
    // nothing configured the result is a lone ";", which the next test catches.
    grupos = grupos.mid(1) + QLatin1Char(';');
    if (grupos == QLatin1String(";"))
        throw Exception(QStringLiteral("Não houve grupos configurados para o zeramento."));
    FFiltroClassifGrupos = grupos;
    // 5. profit and loss
    LerLucroPrejuizo();
    // 6. and 7. the chart and the counterpart
    AbrirPlanoEspec();
    ChecarContrapartida();
    // 8. one transaction number for the whole pass
    FTransacao = 0;
    if (EhOptanteSPEDContabil())
        FTransacao = Vornsfuncoes_u::PegarProximaTransacao(codigoEmpresa, -1, -1);
    // 9. and 10.
    AbrirEstabMoeda();
    // The totals cover all establishment and currency pairs of the pass, so they are cleared
    // before the loop and not inside it.
    FQtdLctosZeramento = 0;
    FQtdLctosAutomatico = 0;
    for (const TMapEstabMoeda& linha : curEstabMoeda) {
        m_estabMoeda = linha;
        // Zeroing comes before the transfer for the same pair, because Transferir queries the
        // balances again and must find the counterpart with the zeroing entries already written.
        Zerar();
        Transferir();
    }
    // A pass that wrote nothing is an error, so it is undone and counted as such. Missing
    // automatic entries, further down, merely produce a warning.
    if (FQtdLctosZeramento < 1)
        throw Exception(QStringLiteral(
            "Não houve lançamentos contábeis para o zeramento. Verifique se o zeramento já foi realizado."));
    Msg(ntmSucesso, QStringLiteral("Zeramento realizado com sucesso! Foram criados %1 lançamentos contábeis.")
                        .arg(FQtdLctosZeramento)
                        + TextoTipoSaldo());
    if (FMsgTreeLista)
        FMsgTreeLista->FinalizarNo(FEmpItem, ntmSucesso);
    if (FTemDireitoCriarNovoPeriodo)
        GerarNovoPeriodoUsuario(codigoEmpresa);
    if (m_cfg.GERALCTOAUTO == QLatin1String("1")) {
        if (FQtdLctosAutomatico < 1)
            Msg(ntmAviso, QStringLiteral("Não houve lançamentos automáticos para a transfrência."));
        else
            Msg(ntmSucesso, QStringLiteral("Transferência realizada com sucesso! Foram criados %1 lançamentos automáticos.")
                                .arg(FQtdLctosAutomatico));
    }
}

void TVornZeramentoLctoCtbBase::LerLucroPrejuizo()
{
    // Cleared before the early return, so accounts of the previous company do not remain when this
    // one makes no automatic transfers.
    FContaCtbLucro = FContaCtbPrej = 0;
    FCodigoHistCreLucro = FCodigoHistDebPrej = 0;
    if (m_cfg.GERALCTOAUTO != QLatin1String("1"))
        return;
    const auto ler = [&](int tipo, const char* papel, qint64& conta, int& historico, int colunaHistorico) {
        const QVariantList l = Nutilproduto::PegarLinha(
            QStringLiteral("select CONTACTB, CODIGOHISTCTBDEB, CODIGOHISTCTBCRED from DEFPLANOESPEC "
                           "where TIPOCONTA = ? and CODIGOEMPRESA = ? order by CONTACTB"),
            {tipo, m_empresa.CODIGOEMPRESA});
        // An account is mandatory once transfers are on; finding out here avoids failing after the
        // zeroing has been done.
        if (l.isEmpty() || l.at(0).isNull())
            throw Exception(QStringLiteral("Não foi encontrada na definição das contas o tipo de conta: "
                                           "Balancete Simulado e Zeramento - ")
                            + QString::fromUtf8(papel));
        conta = l.at(0).toLongLong();
        bool ok = false;
        // The history is optional: an empty or non-numeric value becomes 0 and does not stop the
        // pass.
        historico = l.at(colunaHistorico).toString().trimmed().toInt(&ok);
        if (!ok)
            historico = 0;
    };
    // The column index follows the select list, where 0 is the account, 1 the debit history and 2
    // the credit history. Profit therefore takes 2 and loss takes 1; changing the order of the
    // select means changing these numbers.
    ler(1, "Lucro", FContaCtbLucro, FCodigoHistCreLucro, 2);
    ler(2, "Prejuízo", FContaCtbPrej, FCodigoHistDebPrej, 1);
}

void TVornZeramentoLctoCtbBase::AbrirPlanoEspec()
{
    // The second pass of the same company reuses the chart already loaded.
    if (m_planoDaEmpresa == m_empresa.CODIGOEMPRESA)
        return;
    curPlanoEspec.clear();
    const auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CONTACTB ,DESCRCONTA ,CLASSIFCONTA ,APELIDOCONTA from PLANOESPEC "
                       "where CODIGOEMPRESA = :pCodigoEmpresa order by CONTACTB"),
        {{QStringLiteral("pCodigoEmpresa"), m_empresa.CODIGOEMPRESA}});
    while (cur->Next())
        curPlanoEspec.insert(cur->Value(0).toLongLong(),
                             {cur->Value(1).toString(), cur->Value(2).toString(), cur->Value(3).toString()});
    // Marked after the load is complete: if the query throws, the next pass does not mistake a
    // partial chart for a loaded one.
    m_planoDaEmpresa = m_empresa.CODIGOEMPRESA;
}

void TVornZeramentoLctoCtbBase::ChecarContrapartida()
{
    // The counterpart must exist in the company's chart, which is why AbrirPlanoEspec has to run
    // first.
    const auto conta = curPlanoEspec.constFind(m_cfg.CONTACTBCONPART);
    if (conta == curPlanoEspec.cend())
        throw Exception(Woconsts::VornSContrapartidaInvalida());
    FClassifConPart = conta.value().CLASSIFCONTA;
    // The counterpart may not sit inside a group being zeroed, or it would be closed along with
    // the accounts it is meant to receive.
    const QStringList grupos = FFiltroClassifGrupos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QString prefixo;
    // Compares whole levels, not characters. For "3.1.02" the prefixes tried are "3", "3.1" and
    // "3.1.02", so a group "3.1" refuses it, while a group "3.10" does not match.
    for (const QString& nivel : FClassifConPart.split(QLatin1Char('.'))) {
        prefixo += (prefixo.isEmpty() ? QString() : QStringLiteral(".")) + nivel;
        for (const QString& g : grupos)
            if (g.trimmed() == prefixo)
                throw Exception(Woconsts::VornSContrapartidaNoGrupoInvalida());
    }
}

void TVornZeramentoLctoCtbBase::ConsultarSaldos(const QString& filtroClassif)
{
    // The engine is created on first use and then serves each query until FinalizarZeramento
    // releases it.
    if (!FDMGerarSaldo) {
        // a private instance: an engine the user keeps open elsewhere is neither reused nor freed
        FDMGerarSaldo.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoCtbIndividual")));
        if (!FDMGerarSaldo)
            throw Exception(QStringLiteral("O cálculo de saldos contábeis não está disponível."));
    }
    TnDMPowerParam& dp = *FDMGerarSaldo;
    const int codigoEmpresa = m_empresa.CODIGOEMPRESA;
    bool ok = false;
    int tipoSaldo = FTipoSaldo.toInt(&ok);
    // The fiscal or corporate distinction reaches the engine for IFRS companies alone; for the
    // others, and for text that is not a number, the type sent is 0.
    if (!ok || !EhOptanteIFRS(codigoEmpresa))
        tipoSaldo = 0;
    // Both dates are the base date, and the establishment and currency come from the pair in
    // `m_estabMoeda`, so that must be set before the call. `filtroClassif` is what separates the
    // two uses: the groups when zeroing, the counterpart's branch when transferring.
    const std::pair<const char*, QString> params[] = {
        {"pCodigoEmpresa", QString::number(codigoEmpresa)},
        {"pCodigoEstab", PegarFiltroEstab(m_estabMoeda.CODIGOESTAB)},
        {"pContaCtb", QString()},
        {"pClassifConta", filtroClassif},
        {"pDataInicial", FDataBase.toString(QStringLiteral("dd/MM/yyyy"))},
        {"pDataFinal", FDataBase.toString(QStringLiteral("dd/MM/yyyy"))},
        {"pCodigoMoeda", QString::number(m_estabMoeda.CODIGOMOEDA)},
        {"pRelacionarEstab", QStringLiteral("1")},
        {"pTipoAgruparData", QStringLiteral("0")},
        {"pTotalizarSintetica", QStringLiteral("0")},
        {"pConsiderarFiltroLctoCtb", QStringLiteral("0")},
        {"pListarContasMovimentoZero", QStringLiteral("1")},
        {"pTipoSaldoCtb", QString::number(tipoSaldo)},
    };
    for (const auto& [alias, valor] : params)
        dp.npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
    // The mapper holds fields of the previous result, so it is dropped before the engine runs
    // again and rebuilt on the new one.
    FMapSaldoCtb = nullptr;
    m_mapSaldo.reset();
    dp.Executar();
    // The dataset still belongs to the engine; this is a borrowed pointer, valid until the engine
    // runs again or is released.
    cdsSaldoContasCtb = dp.nClientDataSet.get();
    cdsSaldoContasCtb->SetIndexFieldNames(QStringLiteral("CONTACTB;CODIGOESTAB"));
    // Accounts with a zero balance need no entry, and rows of establishment 0 are left out as
    // well.
    cdsSaldoContasCtb->SetFilter(QStringLiteral("CODIGOESTAB <> 0 and SALDOATUAL <> 0"));
    cdsSaldoContasCtb->SetFiltered(true);
    cdsSaldoContasCtb->First();
    m_mapSaldo = TnFieldMapper::Mapear<TMapSaldoCtb>(*cdsSaldoContasCtb);
    FMapSaldoCtb = m_mapSaldo.get();
}

void TVornZeramentoLctoCtbBase::Zerar()
{
    // The dataset and mapper references are taken after the query, since ConsultarSaldos replaces
    // both.
    ConsultarSaldos(FFiltroClassifGrupos);
    TnClientDataSet& ds = *cdsSaldoContasCtb;
    TMapSaldoCtb& map = *FMapSaldoCtb;
    FProgresso->SetProgressoParcial(ds.RecordCount(), QStringLiteral("Executando rotina de zeramento... "));
    QString grupoLido;
    int natureza = 0;
    int registro = 0;
    ds.First();
    while (!ds.Eof()) {
        const QString classif = map.CLASSIFCONTA->AsString();
        // The nature is looked up when the first character of the classification changes, so
        // consecutive accounts of group 3 share one lookup. The null text forces a lookup on the
        // first row.
        if (grupoLido.isNull() || classif.left(1) != grupoLido) {
            natureza = BuscarNaturezaGrupoCtb(*curNaturezaGrupoConta, m_empresa.CODIGOEMPRESA, classif, 0,
                                              qRound64(map.CONTACTB->AsFloat()));
            grupoLido = classif.left(1);
        }
        GerarLctoZeramento(natureza);
        FProgresso->IncProgressoParcial();
        ds.Next();
        ++registro;
        // The end is tested after moving on, so the last, incomplete batch is written too: 250
        // rows are written at 100, 200 and 250, and 200 rows at 100 and 200. An empty dataset does
        // not enter the loop.
        if (ds.Eof() || registro % kGrupoLinhas == 0)
            FQtdLctosZeramento += GravarLctosPendentes(kMsgGravarZeramento);
    }
}

void TVornZeramentoLctoCtbBase::Transferir()
{
    if (m_cfg.GERALCTOAUTO != QLatin1String("1"))
        return;
    // The filter is the counterpart's classification without its last level, so the query brings
    // the accounts beside it and not just the counterpart itself.
    ConsultarSaldos(Wosfuncoes_u::RetirarUltimoNivelClassificacao(FClassifConPart));
    TnClientDataSet& ds = *cdsSaldoContasCtb;
    TMapSaldoCtb& map = *FMapSaldoCtb;
    // A second cursor looks up the counterpart, so the search does not move the row the loop
    // stands on.
    cdsSaldoContasAux = ds.CloneCursor();
    // Releases the clone on each way out, exceptions included, before the dataset it was made from
    // is queried again.
    struct Libera
    {
        std::unique_ptr<TnClientDataSet>& p;
        ~Libera() { p.reset(); }
    } libera{cdsSaldoContasAux};
    cdsSaldoContasAux->SetIndexFieldNames(QStringLiteral("CONTACTB;CODIGOESTAB"));
    FProgresso->SetProgressoParcial(ds.RecordCount(), QStringLiteral("Transferindo lucros e prejuízos..."));
    int registro = 0;
    ds.First();
    while (!ds.Eof()) {
        FProgresso->IncProgressoParcial();
        // The counterpart is sought in the same establishment as the current row. When it is not
        // there, that row gets a warning and no entry, and the loop continues.
        if (!cdsSaldoContasAux->FindKey({double(m_cfg.CONTACTBCONPART), map.CODIGOESTAB->AsInteger()})) {
            Msg(ntmAviso, QStringLiteral("Não foi encontrada a conta de contrapartida para fazer os lançamentos contábeis "
                                         "automáticos."));
            if (FMsgTreeLista)
                FMsgTreeLista->SetarIconAviso(FEmpItem);
        } else {
            // each row goes to profit or to loss by its own balance: a sibling whose sign is the
            // counterpart's opposite (accumulated losses in a profit year) is zeroed, not doubled
            GerarLctoTransferencia(map.SALDOATUAL->AsDecimal() >= Decimal());
        }
        ds.Next();
        ++registro;
        if (ds.Eof() || registro % kGrupoLinhas == 0)
            FQtdLctosAutomatico += GravarLctosPendentes(kMsgGravarTransferencia);
    }
}

// ---------------------------------------------------------------- steps of the base

void TVornZeramentoLctoCtbBase::PrepararZeramento()
{
    QVariantMap params;
    const QString condicao =
        Nutilinclusao::FilterInterval(FEmpresas.trimmed(), QStringLiteral("CODIGOEMPRESA"), params, false);
    // An empty company filter selects nobody; without this, the query would have no condition to
    // restrict it. The same condition and parameters serve the configuration query below, so both
    // cover the same companies.
    const QString onde = condicao.isEmpty() ? QStringLiteral("1 = 0") : condicao;
    curEmpresa.clear();
    {
        const auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select CODIGOEMPRESA, NOMEEMPRESA from EMPRESA where ") + onde
                + QStringLiteral(" order by CODIGOEMPRESA"),
            params);
        while (cur->Next())
            curEmpresa.push_back({cur->Value(0).toInt(), cur->Value(1).toString()});
    }
    FTemDireitoCriarNovoPeriodo =
        nDMDireitoUsuario() && nDMDireitoUsuario()->TemDireito(QStringLiteral("DireitoGerarNovoPeriodoPeloZeramento"));
    curCfgZera.clear();
    {
        const auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select * from CFGZERAMENTOCTB where ") + onde + QStringLiteral(" order by CODIGOEMPRESA"), params);
        while (cur->Next()) {
            TMapCfgZeramento c;
            const auto inteiro = [&](const char* coluna) { return int(Nutilproduto::ParaInt64(cur->Value(QLatin1String(coluna)))); };
            const auto texto = [&](const char* coluna) { return cur->Value(QLatin1String(coluna)).toString().trimmed(); };
            c.CONTACTBCONPART = cur->Value(QStringLiteral("CONTACTBCONPART")).toLongLong();
            c.CODIGOHISTCTBCONREST = inteiro("CODIGOHISTCTBCONREST");
            c.COMPLHISTCONPART = texto("COMPLHISTCONPART");
            c.CODIGOHISTCTBCONPART = inteiro("CODIGOHISTCTBCONPART");
            c.COMPLHISTCONREST = texto("COMPLHISTCONREST");
            c.TIPOLCTOCTB = inteiro("TIPOLCTOCTB");
            c.GERALCTOAUTO = texto("GERALCTOAUTO");
            // The columns are numbered from 1 and the array from 0, so ZERAGRUPO1 lands in
            // position 0. ExecutarPasse reads them with the same shift.
            for (int n = 1; n <= 9; ++n)
                c.ZERAGRUPO[n - 1] = cur->Value(QStringLiteral("ZERAGRUPO%1").arg(n)).toString().trimmed();
            c.ZERAGRUPOOUTROS = texto("ZERAGRUPOOUTROS");
            curCfgZera.insert(cur->Value(QStringLiteral("CODIGOEMPRESA")).toInt(), c);
        }
    }
    // An external progress panel is borrowed; otherwise one is created and owned for the duration
    // of the run.
    if (m_progressoExterno) {
        FProgresso = m_progressoExterno;
    } else {
        m_progressoProprio = std::make_unique<TnFraProgresso>();
        AplicarObservadoresGlobais(*m_progressoProprio);
        FProgresso = m_progressoProprio.get();
    }
    FProgresso->SetProgressoVisivel(2);
    FProgresso->SetProgressoTotal(qint64(curEmpresa.size()));
    // The previous handler is kept because the new one captures this object; FinalizarZeramento
    // puts it back, so a borrowed panel does not go on calling this run.
    m_cancelarAnterior = FProgresso->OnCancelar;
    // Confirming just sets the flag; the loop in ExecutarEmpresa acts on it. Answer 0 is the first
    // button, "Sim".
    FProgresso->OnCancelar = [this] {
        if (nMessageDlg(QStringLiteral("Deseja realmente cancelar o zeramento das empresas?"), TnTipoDlg::Confirmacao,
                        {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
            == 0)
            FCancelar = true;
    };
    // group natures read afresh for the run
    curNaturezaGrupoConta = &PlanoEspecifico();
    curNaturezaGrupoConta->LimparCfg();
    // No company's chart counts as loaded, so the first pass reads it again even if an earlier run
    // ended on the same company.
    m_planoDaEmpresa = -1;
    FOldSqlEstabMoeda.clear();
}

void TVornZeramentoLctoCtbBase::AbrirEstabMoeda()
{
    // The variant supplies the SQL, which receives the company as :pCodigoEmpresa and must return
    // CODIGOESTAB and CODIGOMOEDA, the columns read by name below.
    const QString sql = PegarSqlEstabMoeda();
    FOldSqlEstabMoeda = sql;
    curEstabMoeda.clear();
    const auto cur = ConexaoHost().ExecuteQuery(sql, {{QStringLiteral("pCodigoEmpresa"), m_empresa.CODIGOEMPRESA}});
    while (cur->Next())
        curEstabMoeda.push_back({cur->Value(QStringLiteral("CODIGOESTAB")).toInt(), cur->Value(QStringLiteral("CODIGOMOEDA")).toInt()});
}

void TVornZeramentoLctoCtbBase::FinalizarZeramento()
{
    curEmpresa.clear();
    curCfgZera.clear();
    curPlanoEspec.clear();
    curEstabMoeda.clear();
    m_planoDaEmpresa = -1;
    // The pointer may still be null when the preparation failed midway; this method also runs in
    // that case, hence the tests here and on the progress panel. The natures object is shared, so
    // it is cleared and let go, not destroyed.
    if (curNaturezaGrupoConta)
        curNaturezaGrupoConta->LimparCfg();
    curNaturezaGrupoConta = nullptr;
    if (FProgresso) {
        FProgresso->OnCancelar = m_cancelarAnterior;
        FProgresso->SetProgressoVisivel(0);
    }
    // The plain pointer is cleared before the owned panel it may refer to is destroyed.
    FProgresso = nullptr;
    m_progressoProprio.reset();
    // The clone, the mapper and the borrowed dataset pointer go before the engine, because they
    // depend on the dataset it owns.
    cdsSaldoContasAux.reset();
    FMapSaldoCtb = nullptr;
    m_mapSaldo.reset();
    cdsSaldoContasCtb = nullptr;
    FDMGerarSaldo.reset();
    FLstTipoSaldoCtb.clear();
}

// ---------------------------------------------------------------- shared operations

bool TVornZeramentoLctoCtbBase::EhOptanteSPEDContabil()
{
    // Company and final date are both set before asking, since the answer is given for that pair
    // on a shared object.
    TnUtilSPEDContabil& sped = ControleSPEDContabil();
    sped.SetCodigoEmpresa(m_empresa.CODIGOEMPRESA);
    sped.SetDataFinal(FDataBase);
    return sped.GetEhOpSPEDCtb();
}

bool TVornZeramentoLctoCtbBase::EhOptanteIFRS(int codigoEmpresa)
{
    TnUtilOpcaoIFRS& ifrs = ControleOpcaoIFRS();
    ifrs.SetCodigoEmpresa(codigoEmpresa);
    return ifrs.GetEhOptanteIFRS();
}

bool TVornZeramentoLctoCtbBase::OptouIFRSAteDataBase(int codigoEmpresa)
{
    return VornZeramento::OptouIFRSAte(codigoEmpresa, FDataBase);
}

QString TVornZeramentoLctoCtbBase::PegarTipoLancamento()
{
    // Opting is not enough: the option must be in force on the base date. With type "0" that gives
    // "LS" and with "1" it gives "LF"; if the option starts the day after the base date, both give
    // "LN".
    if (OptouIFRSAteDataBase(m_empresa.CODIGOEMPRESA)) {
        if (FTipoSaldo == QLatin1String("0"))
            return QStringLiteral("LS");
        if (FTipoSaldo == QLatin1String("1"))
            return QStringLiteral("LF");
    }
    return QStringLiteral("LN");
}

QString TVornZeramentoLctoCtbBase::TextoTipoSaldo()
{
    // Built on the entry type so that messages name a balance type exactly when the entries carry
    // one; an "LN" entry adds nothing to the text.
    const QString tipo = PegarTipoLancamento();
    if (tipo == QLatin1String("LS"))
        return QStringLiteral(" Tipo Saldo: Societário. ");
    if (tipo == QLatin1String("LF"))
        return QStringLiteral(" Tipo Saldo: Fiscal. ");
    return QString();
}

bool TVornZeramentoLctoCtbBase::ContemVariavelConta(const QString& modelo)
{
    // Compares in upper case, so a tag typed as "[nomcon]" is recognised here just as
    // MontarComplHistConta replaces it without regard to case.
    const QString m = modelo.toUpper();
    return m.contains(QLatin1String("[NOMCON]")) || m.contains(QLatin1String("[CLACON]"))
        || m.contains(QLatin1String("[APECON]"));
}

QString TVornZeramentoLctoCtbBase::MontarComplHistConta(const QString& modelo, qint64 conta)
{
    const auto it = curPlanoEspec.constFind(conta);
    // An account outside the loaded chart gives an empty text: neither the model nor
    // `FComplHistCtb` is used.
    if (it == curPlanoEspec.cend())
        return QString();
    QString texto = modelo;
    texto.replace(QStringLiteral("[NOMCON]"), it.value().DESCRCONTA, Qt::CaseInsensitive);
    texto.replace(QStringLiteral("[CLACON]"), it.value().CLASSIFCONTA, Qt::CaseInsensitive);
    texto.replace(QStringLiteral("[APECON]"), it.value().APELIDOCONTA, Qt::CaseInsensitive);
    // For a model "Enc. [CLACON]", an account classified "3.1.01" and a complement "Anual", the
    // result is "Enc. 3.1.01 Anual". Trimming removes the joining space when either part is empty.
    return (texto + QLatin1Char(' ') + FComplHistCtb).trimmed();
}

TnNoMensagem TVornZeramentoLctoCtbBase::Msg(int tipo, const QString& texto)
{
    // Posts under the current company's node, so ExecutarEmpresa must have set `FEmpItem`. Without
    // a message list the text is dropped, and callers need no test of their own.
    return FMsgTreeLista ? FMsgTreeLista->MsgTree(tipo, texto, FEmpItem) : nmRaiz;
}
