// National-currency closing: its branch rows, the entries it prepares and applies, the users'
// next posting window and the IFRS period.
#include "core/processing/VornZeramentoLctoCtbMoedaNacional_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include <algorithm>

namespace {

using VornZeramento::MensagemDe;

// Class name from which ExecutarDefLctoUsu creates the window process, also quoted in its error
// text when the class turns out not to be a process.
const QString kDefLctoUsu = QStringLiteral("TVornDPDefLctoUsu");
// Balance rows prepared before they are written (at most two entries each).
constexpr int kLinhasPorGrupo = 100;
const QString kAcaoDefLctoUsu = QStringLiteral("actTVornDPDefLctoUsu");

} // namespace

TVornZeramentoLctoCtbMoedaNacional::TVornZeramentoLctoCtbMoedaNacional() = default;

// A non-null FDMLctoCtb means the run was prepared and not yet finished, since FinalizarZeramento
// sets it back to null. Exceptions are swallowed because one leaving a destructor would end the
// program.
TVornZeramentoLctoCtbMoedaNacional::~TVornZeramentoLctoCtbMoedaNacional()
{
    try {
        if (FDMLctoCtb)
            FinalizarZeramento();
    } catch (...) {
    }
}

// The aggregate has no group by, so without the having clause a company with no ESTAB rows would
// still yield one row with a null CODIGOESTAB. With it, such a company yields no row.
QString TVornZeramentoLctoCtbMoedaNacional::PegarSqlEstabMoeda()
{
    // one row per company whatever its branch codes: the balance engine takes every selected
    // branch (a company without branch 1 is closed too)
    return QStringLiteral("select min(CODIGOESTAB) CODIGOESTAB, cast(0 as integer ) CODIGOMOEDA from ESTAB "
                          "where CODIGOEMPRESA = :pCodigoEmpresa having count(*) > 0");
}

// The branch argument is ignored: the single row from PegarSqlEstabMoeda stands for the whole
// company, so the filter is the caller's own branch selection, empty when none was set.
QString TVornZeramentoLctoCtbMoedaNacional::PegarFiltroEstab(int)
{
    return FCodigoEstab;
}

// Writes the rows that FecharLcto has posted to the dataset and returns how many changes there
// were, 0 when nothing was pending. On failure it throws and leaves the rows in the dataset;
// DescartarPendentes is what drops them.
int TVornZeramentoLctoCtbMoedaNacional::GravarLctosPendentes(const QString& mensagem)
{
    TnClientDataSet& ds = *FDMLctoCtb->nClientDataSet;
    const int n = ds.ChangeCount();
    if (n == 0)
        return 0;
    int erros = 0;
    try {
        erros = FDMLctoCtb->ApplyUpdates(0);
    } catch (const std::exception& e) {
        throw Exception(mensagem + QStringLiteral(" Mensagem original: ") + MensagemDe(e));
    }
    if (erros != 0)
        throw Exception(mensagem);
    // The count was taken beforehand because emptying the dataset loses it. Rows left here would
    // be counted again with the next group.
    ds.EmptyDataSet();
    // the balances the next query reads include this group
    if (m_saldos)
        m_saldos->Aplicar();
    return n;
}

void TVornZeramentoLctoCtbMoedaNacional::PrepararZeramento()
{
    // Cleared before the base step, so that if that step throws, FinalizarZeramento does not clear
    // an active period on the strength of an earlier run's flag.
    FDataAuto = false;
    TVornZeramentoLctoCtbBase::PrepararZeramento();
    // The result is kept because FinalizarZeramento calls LimparPeriodoAtivo only when it is true.
    FDataAuto = Vornsfuncoes_u::ChecarPeriodoAtivo(QDate::currentDate(), QDate::currentDate());
    // The cast gives null for a module of another type, which the check below turns into an error.
    // FinalizarZeramento destroys the module by this same pair of names, so the two places must
    // change together.
    FDMLctoCtb = dynamic_cast<TnDMClientDataSet*>(
        Nutilform::PrepararDMSobDemanda(QStringLiteral("TVornDMLctoCtb"), QStringLiteral("Zeramento")));
    if (!FDMLctoCtb)
        throw Exception(QStringLiteral("O cadastro de lançamentos contábeis não está disponível."));
    TnDMClientDataSet& dm = *FDMLctoCtb;
    // new rows only: nothing of the table is fetched
    dm.nDataSetProvider.PacketRecords = 0;
    // These options are set by property name because the pointer held here has only the general
    // TnDMClientDataSet type.
    TnDM::SetRttiProperty(&dm, QStringLiteral("PodeLancarGerencial"), false);
    TnDM::SetRttiProperty(&dm, QStringLiteral("PodeLancarAtividade"), false);
    TnDM::SetRttiProperty(&dm, QStringLiteral("ApplyUpdatesManual"), true);
    dm.SetImportacao(true);
    TnDM::SetRttiProperty(&dm, QStringLiteral("Automatico"), true);
    if (!dm.nClientDataSet->Active())
        dm.Abrir();
    // Mapped once the dataset is open. The map refers to this dataset's fields, so
    // FinalizarZeramento releases it before the module is destroyed.
    FMapLctoCtb = TnFieldMapper::Mapear<TMapLctoCtb>(*dm.nClientDataSet);
    m_saldos = std::make_unique<TnSaldosEmLote>(ConexaoHost());
}

void TVornZeramentoLctoCtbMoedaNacional::AbrirEstabMoeda()
{
    TVornZeramentoLctoCtbBase::AbrirEstabMoeda();
}

// Appends a row and fills the columns common to all entries: company, key, branch of the current
// balance row and base date. The row stays in insert state until FecharLcto posts it, so the
// caller sets accounts, value and history in between.
void TVornZeramentoLctoCtbMoedaNacional::AbrirLcto()
{
    TMapLctoCtb& m = *FMapLctoCtb;
    // the key the register would give, drawn for a whole group of rows at once
    if (m_chaves.isEmpty() || m_empresaChaves != EmpresaAtual()) {
        // One group is 100 balance rows with at most two entries each, hence 200 keys. Keys left
        // over from another company are replaced here, not reused.
        m_chaves = Nutilsequence::ProximasChavesLctoCtb(ConexaoHost(), EmpresaAtual(), 2 * kLinhasPorGrupo);
        // Reversed so that takeLast hands the keys out in the order they were drawn: 11, 12, 13 is
        // stored as 13, 12, 11 and 11 is used first.
        std::reverse(m_chaves.begin(), m_chaves.end());
        m_empresaChaves = EmpresaAtual();
    }
    FDMLctoCtb->nClientDataSet->Append();
    m.CODIGOEMPRESA->SetAsInteger(EmpresaAtual());
    m.CHAVELCTOCTB->SetAsLargeInt(m_chaves.takeLast());
    m.CODIGOESTAB->SetAsInteger(SaldoAtual().CODIGOESTAB->AsInteger());
    m.DATALCTOCTB->SetValue(FDataBase);
}

// Completes the row opened by AbrirLcto and posts it to the dataset only; the database sees it
// when GravarLctosPendentes applies the group. TRANSCTB is left unset when the run has no
// transaction number.
void TVornZeramentoLctoCtbMoedaNacional::FecharLcto()
{
    TMapLctoCtb& m = *FMapLctoCtb;
    m.TIPOLANCAMENTO->SetAsString(PegarTipoLancamento());
    m.CODIGOORIGLCTOCTB->SetAsString(QStringLiteral("ZZ"));
    if (FTransacao != 0)
        m.TRANSCTB->SetAsLargeInt(FTransacao);
    FDMLctoCtb->nClientDataSet->Post();
}

// A template holding the account variable is expanded for the given account, and FComplHistCtb is
// then not appended here. Otherwise the two texts are joined by a space, and trimming removes that
// space when either is empty.
void TVornZeramentoLctoCtbMoedaNacional::Historico(int historico, const QString& modelo, qint64 conta)
{
    TMapLctoCtb& m = *FMapLctoCtb;
    m.CODIGOHISTCTB->SetAsInteger(historico);
    m.COMPLHIST->SetAsString(ContemVariavelConta(modelo) ? MontarComplHistConta(modelo, conta)
                                                         : (modelo + QLatin1Char(' ') + FComplHistCtb).trimmed());
}

// Moves one account's balance to the counterpart. With natureza 1 and a balance of 500, the
// account is credited 500 and the counterpart debited 500; with a balance of -200, the account is
// debited 200 and the counterpart credited. For any other natureza the sides swap. Values are
// absolute, so the sign survives only in the choice of side.
void TVornZeramentoLctoCtbMoedaNacional::GerarLctoZeramento(int natureza)
{
    TMapSaldoCtb& s = SaldoAtual();
    TMapLctoCtb& m = *FMapLctoCtb;
    const TMapCfgZeramento& cfg = CfgZeramento();
    const Decimal saldo = s.SALDOATUAL->AsDecimal();
    const Decimal valor = saldo.Abs();
    // The account number is read as a floating-point value; rounding avoids the off-by-one that
    // truncating something like 1233.9999 would give.
    const qint64 conta = qRound64(s.CONTACTB->AsFloat());
    const qint64 conPart = cfg.CONTACTBCONPART;
    // a positive balance of a debit-nature group is credited to the account
    const bool contaACredito = (natureza == 1) == (saldo > Decimal());
    // A counterpart history code of -1 switches off the history on both rows of a split entry,
    // including the one that would use CODIGOHISTCTBCONREST.
    const bool comHistorico = cfg.CODIGOHISTCTBCONPART != -1;
    try {
        // Type 1 writes two one-sided rows, counterpart first and then the account, each with its
        // own history. Other types write a single row with both sides and the counterpart's
        // history.
        if (cfg.TIPOLCTOCTB == 1) {
            AbrirLcto();
            (contaACredito ? m.CONTACTBDEB : m.CONTACTBCRED)->SetAsLargeInt(conPart);
            m.VALORLCTOCTB->SetAsDecimal(valor);
            if (comHistorico)
                Historico(cfg.CODIGOHISTCTBCONPART, cfg.COMPLHISTCONPART, conta);
            FecharLcto();
            AbrirLcto();
            (contaACredito ? m.CONTACTBCRED : m.CONTACTBDEB)->SetAsLargeInt(conta);
            m.VALORLCTOCTB->SetAsDecimal(valor);
            if (comHistorico)
                Historico(cfg.CODIGOHISTCTBCONREST, cfg.COMPLHISTCONREST, conta);
            FecharLcto();
        } else {
            AbrirLcto();
            m.CONTACTBDEB->SetAsLargeInt(contaACredito ? conPart : conta);
            m.CONTACTBCRED->SetAsLargeInt(contaACredito ? conta : conPart);
            m.VALORLCTOCTB->SetAsDecimal(valor);
            if (comHistorico)
                Historico(cfg.CODIGOHISTCTBCONPART, cfg.COMPLHISTCONPART, conta);
            FecharLcto();
        }
    } catch (...) {
        // Only the row still being edited is cancelled. If the second row of a pair fails, the
        // first is already posted and stays pending until DescartarPendentes.
        TnClientDataSet& ds = *FDMLctoCtb->nClientDataSet;
        if (ds.State() == dsInsert || ds.State() == dsEdit)
            ds.Cancel();
        throw;
    }
}

// Direction depends on the flag alone, not on the sign of the balance. For a profit the account is
// debited and FContaCtbLucro credited; for a loss of 300, FContaCtbPrej is debited 300 and the
// account credited 300.
void TVornZeramentoLctoCtbMoedaNacional::GerarLctoTransferencia(bool lucro)
{
    TMapSaldoCtb& s = SaldoAtual();
    TMapLctoCtb& m = *FMapLctoCtb;
    const qint64 conta = qRound64(s.CONTACTB->AsFloat());
    const qint64 debito = lucro ? conta : FContaCtbPrej;
    const qint64 credito = lucro ? FContaCtbLucro : conta;
    // Happens when the account being transferred is itself the profit or loss account; the entry
    // would move nothing.
    if (debito == credito)
        return;
    try {
        AbrirLcto();
        m.CONTACTBDEB->SetAsLargeInt(debito);
        m.CONTACTBCRED->SetAsLargeInt(credito);
        m.CODIGOHISTCTB->SetAsInteger(lucro ? FCodigoHistCreLucro : FCodigoHistDebPrej);
        m.VALORLCTOCTB->SetAsDecimal(s.SALDOATUAL->AsDecimal().Abs());
        if (FComplHistCtb.isEmpty())
            m.COMPLHIST->Clear();
        else
            m.COMPLHIST->SetAsString(FComplHistCtb);
        FecharLcto();
    } catch (...) {
        TnClientDataSet& ds = *FDMLctoCtb->nClientDataSet;
        if (ds.State() == dsInsert || ds.State() == dsEdit)
            ds.Cancel();
        throw;
    }
}

// Cancels a row still in edit, then undoes the posted changes, then empties the dataset. Does
// nothing before the dataset exists or while it is closed, so FinalizarZeramento can call it at
// any stage.
void TVornZeramentoLctoCtbMoedaNacional::DescartarPendentes()
{
    if (!FDMLctoCtb || !FDMLctoCtb->nClientDataSet->Active())
        return;
    TnClientDataSet& ds = *FDMLctoCtb->nClientDataSet;
    if (ds.State() == dsInsert || ds.State() == dsEdit)
        ds.Cancel();
    ds.CancelUpdates();
    ds.EmptyDataSet();
    // keys drawn inside an undone pass may come again from the generator
    m_chaves.clear();
}

// Opens the users' next window from the day after the base date. With a base date of 31/03 and a
// fiscal year ending 31/12, a user end date of 31/03 gives 01/04 to 31/12, while one of 30/06 is
// kept and gives 01/04 to 30/06.
void TVornZeramentoLctoCtbMoedaNacional::GerarNovoPeriodoUsuario(int codigoEmpresa)
{
    const QVariantList l = Nutilproduto::PegarLinha(
        QStringLiteral("select DataFinalExerc, DataFinalLctoUsu from CfgEmpresaCtb where CodigoEmpresa = ? "
                       "and DataInicialLctoUsu <= ?"),
        {codigoEmpresa, FDataBase});
    // No row also covers a users' window that starts after the base date, which the query filters
    // out; the window is then left as it is.
    if (l.size() < 2 || l.at(0).isNull() || l.at(1).isNull()) {
        Msg(ntmInformacao, QStringLiteral("Período de lançamentos para os usuários não alterado."));
        return;
    }
    const QDate inicio = FDataBase.addDays(1);
    QDate fim = l.at(0).toDate();
    if (const QDate usu = l.at(1).toDate(); usu > inicio)
        fim = usu;
    // Equal dates are refused too, so a window of a single day is not generated.
    if (fim <= inicio) {
        Msg(ntmAviso, QStringLiteral("Não foi possível gerar novo período de lançamentos para usuários! Verifique a data "
                                     "final do exercício social da empresa."));
        if (FMsgTreeLista)
            FMsgTreeLista->SetarIconAviso(FEmpItem);
        return;
    }
    ExecutarDefLctoUsu(codigoEmpresa, inicio, fim);
}

// Failures derived from std::exception become a warning under the company's node and are not
// passed on, so they do not reach the caller.
void TVornZeramentoLctoCtbMoedaNacional::ExecutarDefLctoUsu(int codigoEmpresa, const QDate& inicio, const QDate& fim)
{
    // the window process runs with its right for the while, given back on every path
    TnDMDireitoUsuario& direitos = *nDMDireitoUsuario();
    // Declared outside the try block, so the previous right is put back only after the handler has
    // finished, and also when an exception passes through.
    struct Direito
    {
        TnDMDireitoUsuario& d;
        QString anterior;
        ~Direito() { d.SetValorTemporario(kAcaoDefLctoUsu, anterior); }
    } direito{direitos, direitos.SetValorTemporario(kAcaoDefLctoUsu, QString::fromLatin1(TnDMDireitoUsuario::Concedido))};
    // what the window process wrote before failing goes with it
    TnDMConexao& con = ConexaoHost();
    try {
        GuardaSavepoint sp(con, QStringLiteral("vorn_zeramento_periodo"));
        // Created on first use and reused for later companies until FinalizarZeramento releases
        // it.
        if (!FDMDefLctoUsu) {
            FDMDefLctoUsu.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(kDefLctoUsu));
            if (!FDMDefLctoUsu)
                throw Exception(QStringLiteral("A classe \"%1\" não é um processo.").arg(kDefLctoUsu));
        }
        TnDMPowerParam& dp = *FDMDefLctoUsu;
        const std::pair<const char*, QString> params[] = {
            {"pCodigoEmpresa", QString::number(codigoEmpresa)},
            {"pDataInicial", Nutilproduto::DataParaTexto(inicio)},
            {"pDataFinal", Nutilproduto::DataParaTexto(fim)},
            {"pModulosExtras", QStringLiteral("1;2;3")},
            {"pCodigoEstab", FCodigoEstab.isEmpty() ? QStringLiteral("1..999") : FCodigoEstab},
            {"pZeramento", QStringLiteral("1")},
        };
        // Parameters the process does not have are skipped silently.
        for (const auto& [alias, valor] : params)
            if (TnParam* p = dp.npqPowerParam.VerificaParametro(QLatin1String(alias)))
                p->SetValue(valor);
        dp.Executar();
        // a window the process refused (outside the company's fiscal year) is no new window
        for (const TnTreeMessager::No& no : dp.Tree().Nos())
            if (no.tipo == ntmAviso && no.texto.endsWith(QLatin1String(" - Contabilidade")))
                throw Exception(no.texto);
        // Must follow the check of the message tree: a refusal throws first, and what the process
        // wrote is then undone with the savepoint.
        sp.Liberar();
        Msg(ntmSucesso, QStringLiteral("Novo período de lançamentos para usuários gerado com sucesso (%1 a %2)")
                            .arg(Nutilproduto::DataParaTexto(inicio), Nutilproduto::DataParaTexto(fim)));
    } catch (const std::exception& e) {
        Msg(ntmAviso, QStringLiteral("Erro ao gerar novo período de lançamentos para usuário. ") + MensagemDe(e));
        if (FMsgTreeLista)
            FMsgTreeLista->SetarIconAviso(FEmpItem);
    }
}

void TVornZeramentoLctoCtbMoedaNacional::AtualizarPeriodoIFRS()
{
    // only a company closed in this run, on its corporate balances, by an option in force
    if (PassesDaEmpresa() == 0)
        return;
    const int empresa = EmpresaAtual();
    if (!OptouIFRSAteDataBase(empresa) || FTipoSaldo != QLatin1String("0"))
        return;
    TControleExercicioSocialCtb& controle = ControleExercicioSocialCtb();
    controle.SetCodigoEmpresa(empresa);
    controle.SetData(FDataBase);
    // A false result means neither the refresh nor the message below takes place.
    if (!controle.AlterarPeriodoParaZeramento(Nutilsessao::CodigoUsuario(), FDataBase))
        return;
    Nutilform::AtualizarDM(QStringLiteral("TVornDMSTatusExercSocialCTB"));
    Msg(ntmInformacao, QStringLiteral("Período IFRS alterado para Zeramento."));
}

// Releases what PrepararZeramento and the run acquired. Each step tolerates something never
// created, so it also serves a preparation that stopped halfway. The balance helper and the field
// map go before the module, and the base step comes last.
void TVornZeramentoLctoCtbMoedaNacional::FinalizarZeramento()
{
    m_saldos.reset();
    FMapLctoCtb.reset();
    if (FDMLctoCtb) {
        DescartarPendentes();
        FDMLctoCtb = nullptr;
        Nutilform::DestruirDM(QStringLiteral("TVornDMLctoCtb"), QStringLiteral("Zeramento"));
    }
    FDMDefLctoUsu.reset();
    if (FDataAuto)
        Vornsfuncoes_u::LimparPeriodoAtivo();
    FDataAuto = false;
    TVornZeramentoLctoCtbBase::FinalizarZeramento();
}
