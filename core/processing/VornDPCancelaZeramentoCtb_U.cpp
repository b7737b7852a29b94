// Cancellation of the closing of result accounts: the checks of a company and balance type,
// the deletes of the base date's closing rows and the transaction of the run.
#include "core/processing/VornDPCancelaZeramentoCtb_U.h"

#include "core/processing/VornZeramentoLctoCtbBase_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilreferencia_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/Vornsfuncoes_U.h"

namespace {

const QString kDataBase = QStringLiteral("pDataBase");
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kEstab = QStringLiteral("pCodigoEstab");
const QString kTipoSaldo = QStringLiteral("pTipoSaldoCtb");
const QString kMoedaFuncional = QStringLiteral("pMoedaFuncional");
// Data module refreshed once the fiscal year's situation has been read, and again when the
// period's closing was cancelled.
const QString kStatusExerc = QStringLiteral("TVornDMSTatusExercSocialCTB");
// The order matters: the answers are compared by position, so 0 means "Sim" in both questions of
// this process.
const QStringList kSimNao{QStringLiteral("Sim"), QStringLiteral("Não")};

} // namespace

TVornDPCancelaZeramentoCtb::TVornDPCancelaZeramentoCtb()
{
    CaptionProcesso = QStringLiteral("Cancelar Zeramento dos Saldos Contábeis");
    Menu.categoria = QStringLiteral("05 Utilitários\\105 Zeramento");
    Menu.caption = QStringLiteral("Cancelar Zeramento dos Saldos Contábeis");
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kDataBase, QStringLiteral("Data Base"), T::Data).Requerido()
            .Hint(QStringLiteral("Informe a data de zeramento que deve ser cancelado")),
        TnDefParam(kEmpresa, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEmpresa")).MultiSelecao(),
        TnDefParam(kEstab, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOESTAB")).MultiSelecao()
            .Hint(QStringLiteral("Informe as filiais para filtro no cancelamento do zeramento")),
        TnDefParam(kTipoSaldo, QStringLiteral("Tipo Saldo"), T::Combo, QStringLiteral("0"))
            .Itens(QStringLiteral("Societário=0;Fiscal=1;Fiscal/Societário=2")).Requerido(),
        TnDefParam(kMoedaFuncional, QStringLiteral("Moeda Funcional"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO")).Requerido()
            .Hint(QStringLiteral("Informe se deseja cancelar o zeramento para moeda funcional")),
    });
    SetMsgTreeExibir(true);
}

TVornDPCancelaZeramentoCtb::~TVornDPCancelaZeramentoCtb() = default;

// Copies the parameters into the fields that PrepararComandos and Executar work from, so it has to
// run before them. The balance type is the exception: Executar reads it from its parameter.
void TVornDPCancelaZeramentoCtb::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    FCodigoEmpresa = npqPowerParam.Param(kEmpresa).GetAsString().trimmed();
    FCodigoEstab = npqPowerParam.Param(kEstab).GetAsString().trimmed();
    FDataBase = npqPowerParam.Param(kDataBase).GetAsDate();
    FMoedaFuncional = npqPowerParam.Param(kMoedaFuncional).GetAsString().trimmed() == QLatin1String("1");
    if (!FDataBase.isValid())
        throw EnParam(kDataBase, QStringLiteral("Data Base inválida!"));
}

// Sets a flag and stops nothing by itself. Executar tests the flag before each balance type, so
// deletes already made stay and are committed with the run. Answering "Não" clears the flag again
// and tells the progress frame so.
void TVornDPCancelaZeramentoCtb::btnCancelarClick()
{
    FCancelar = nMessageDlg(QStringLiteral("Deseja realmente cancelar este processo nas empresas?"), TnTipoDlg::Confirmacao,
                            kSimNao, 1)
        == 0;
    if (FProgresso)
        FProgresso->SetCancelado(FCancelar);
}

// Builds both delete commands once per run, with the date and the branches already bound.
// CancelarTipoSaldo then binds the company, and the entry type where the command has one, for each
// use.
void TVornDPCancelaZeramentoCtb::PrepararComandos()
{
    // the closing is known by its date and origin only; the branches and the date are bound
    QVariantMap filtro;
    // The filter's values land in filtro and are bound below. The text is appended right after a
    // condition here, whereas Executar passes an extra false to get a bare condition that it puts
    // after "where" itself.
    const QString estab = Nutilinclusao::FilterInterval(FCodigoEstab, QStringLiteral("CODIGOESTAB"), filtro);
    // CancelarTipoSaldo cuts this text at " where " to get the condition, so the word must keep a
    // space on both sides and its first occurrence must be the clause.
    const QString sql = FMoedaFuncional
        ? QStringLiteral("delete from ZERAMENTOCTBMOEDA  where CODIGOEMPRESA = :pCodigoEmpresa  and DATAZERAMENTO = :pDataBase ")
            + estab
        : QStringLiteral("delete from LCTOCTB  where CODIGOEMPRESA = :pCodigoEmpresa  and DATALCTOCTB = :pDataBase "
                         "and CODIGOORIGLCTOCTB = 'ZZ' ")
            + estab;
    const auto preparar = [&](TnSQLDataSet& ds, const QString& texto) {
        ds.SetCommandText(texto);
        for (auto it = filtro.cbegin(); it != filtro.cend(); ++it)
            ds.ParamByName(it.key()).SetValue(it.value());
        ds.ParamByName(QStringLiteral("pDataBase")).SetAsDate(FDataBase);
    };
    preparar(nSQLDataSet, sql);
    // The second command narrows the first to entry type 'LN' plus one type chosen per balance
    // type. It is the one used for companies under IFRS.
    preparar(nSQLDataSetLcto, sql + QStringLiteral(" and TIPOLANCAMENTO in ('LN' ,:pTipoLancamento)"));
}

QString TVornDPCancelaZeramentoCtb::TextoTipoSaldo() const
{
    return FTipoSaldoCtb == QLatin1String("0") ? QStringLiteral("Societário") : QStringLiteral("Fiscal");
}

// Hangs the message under the current company's node and marks that node as failed. It relies on
// FEmpItem, which Executar sets before a company is handled.
void TVornDPCancelaZeramentoCtb::ErroEmpresa(const QString& texto)
{
    MsgTree(ntmErro, texto, FEmpItem);
    GetMsgTreeLista()->SetarIconErro(FEmpItem);
}

// Runs the checks first and the delete last, so a refusal from here has deleted nothing for this
// balance type. A false result makes Executar undo the company's savepoint, which also brings back
// what an earlier balance type removed. Finding no closing entries is no refusal: it gives a
// warning and returns true.
bool TVornDPCancelaZeramentoCtb::CancelarTipoSaldo(int codigoEmpresa)
{
    // The period checked is a single day, the base date at both ends; an empty message means the
    // user may post on it.
    if (const QString msg = Vornsfuncoes_u::VerificarPeriodoUsuario(codigoEmpresa, FDataBase, FDataBase); !msg.isEmpty()) {
        ErroEmpresa(msg);
        return false;
    }
    // This answer selects three things below: whether the fiscal year's situation is checked,
    // which of the two commands runs and which messages are shown.
    const bool ifrs = VornZeramento::OptouIFRSAte(codigoEmpresa, FDataBase);
    if (ifrs) {
        // The control is shared, so company and date must be set before its situation is asked;
        // otherwise it would answer for whatever was set last.
        TControleExercicioSocialCtb& controle = ControleExercicioSocialCtb();
        controle.SetCodigoEmpresa(codigoEmpresa);
        controle.SetData(FDataBase);
        const int situacao = controle.SituacaoExercicio();
        Nutilform::AtualizarDM(kStatusExerc);
        if (situacao == nseFechado || situacao == nseReelaborado) {
            ErroEmpresa(QStringLiteral("O período informado já foi fechado, não é possível cancelar o zeramento."));
            return false;
        }
        // A failure here is turned into a refusal of this company, so the run goes on with the
        // next one. Left uncaught, it would reach Executar's handler and undo every company.
        try {
            if (controle.CancelarZeramentoPeriodo(Nutilsessao::CodigoUsuario(), FDataBase))
                Nutilform::AtualizarDM(kStatusExerc);
        } catch (const std::exception& e) {
            ErroEmpresa(VornZeramento::MensagemDe(e));
            return false;
        }
    }
    TnSQLDataSet& ds = ifrs ? nSQLDataSetLcto : nSQLDataSet;
    ds.ParamByName(QStringLiteral("pCodigoEmpresa")).SetAsInteger(codigoEmpresa);
    // Only the IFRS command has this parameter. Corporate type "0" binds LS, giving types LN and
    // LS; fiscal type "1" binds LF, giving LN and LF.
    if (ifrs)
        ds.ParamByName(QStringLiteral("pTipoLancamento"))
            .SetAsString(FTipoSaldoCtb == QLatin1String("0") ? QStringLiteral("LS") : QStringLiteral("LF"));
    // a plain delete ("delete from <table>  where <condition>"): the reference list keeps the
    // closing entries something still refers to
    const QString texto = ds.CommandText();
    // The searched text has 7 characters, so the condition starts at onde + 7. From "delete from
    // LCTOCTB  where CODIGOEMPRESA = ..." what remains is "CODIGOEMPRESA = ...", and the table
    // name is passed separately.
    const qsizetype onde = texto.indexOf(QLatin1String(" where "));
    // the closing entries leave the stored balances once, grouped, not row by row
    TnSaldosEmLote saldos(ds.Conexao(), TnSaldosEmLote::Abrangencia::Alteracoes);
    FQtdRegCancelados = Nutilreferencia::ExcluirOnde(ds.Conexao(),
                                                     FMoedaFuncional ? QStringLiteral("ZERAMENTOCTBMOEDA") : QStringLiteral("LCTOCTB"),
                                                     texto.mid(onde + 7), ds.Params().Valores());
    // The batch is opened before the delete and applied after it, so the balances are updated from
    // the rows that really went.
    saldos.Aplicar();
    if (FQtdRegCancelados > 0) {
        if (ifrs)
            MsgTree(ntmSucesso, QStringLiteral("Cancelado Zeramento do Período IFRS. Tipo Saldo: ") + TextoTipoSaldo()
                                    + QLatin1Char('.'),
                    FEmpItem);
        MsgTree(ntmSucesso, QStringLiteral("Foram cancelados %1 lançamentos de zeramento.").arg(FQtdRegCancelados), FEmpItem);
    } else {
        MsgTree(ntmAviso, QStringLiteral("Não foram encontrados lançamentos de zeramento nesta data. Tipo Saldo: ") + TextoTipoSaldo(),
                FEmpItem);
        GetMsgTreeLista()->SetarIconAviso(FEmpItem);
    }
    return true;
}

// After the confirmation the companies are read into memory, then handled one by one inside one
// write transaction, each under its own savepoint. A refusal costs only that company's changes,
// while an exception costs the whole run and is reported in the message tree instead of being
// thrown on.
void TVornDPCancelaZeramentoCtb::Executar()
{
    TnDMPowerParam::Executar();
    // Reset before the question, so that a run given up here does not still report the failure of
    // an earlier one.
    m_desfeito = false;
    if (nMessageDlg(QStringLiteral("Deseja realmente cancelar os zeramentos destas empresas e filiais nesta data?"),
                    TnTipoDlg::Informacao, kSimNao, 1)
        != 0)
        return;
    FCancelar = false;
    TnDMConexao& con = ConexaoHost();
    curEmpresa.clear();
    {
        QVariantMap params;
        const QString condicao = Nutilinclusao::FilterInterval(FCodigoEmpresa, QStringLiteral("CODIGOEMPRESA"), params, false);
        // The list is read in its own read-only transaction, closed before the write transaction
        // starts under the same number.
        con.StartTransactionRO(1);
        try {
            const auto cur = con.ExecuteQuery(QStringLiteral("select CODIGOEMPRESA, NOMEEMPRESA from EMPRESA ")
                                                  + (condicao.isEmpty() ? QString() : QStringLiteral("where ") + condicao)
                                                  + QStringLiteral(" order by CODIGOEMPRESA"),
                                              params);
            while (cur->Next())
                curEmpresa.push_back({cur->Value(0).toInt(), cur->Value(1).toString()});
            con.CommitRO(1);
        } catch (...) {
            con.RollBack(1);
            throw;
        }
    }
    FProgresso = CriarProgresso();
    // The frame's own cancel handler is kept so it can be put back when the run ends.
    const std::function<void()> cancelarAnterior = FProgresso->OnCancelar;
    FProgresso->SetProgressoVisivel(2);
    FProgresso->SetProgressoTotal(qint64(curEmpresa.size()));
    FProgresso->OnCancelar = [this] { btnCancelarClick(); };
    // Its destructor runs on every way out from here, exceptions included. The handler installed
    // above captures this object, so the old one must be back before the frame pointer is dropped.
    struct Libera
    {
        TVornDPCancelaZeramentoCtb& dp;
        std::function<void()> anterior;
        ~Libera()
        {
            dp.curEmpresa.clear();
            dp.FLstTipoSaldoCtb.clear();
            if (dp.FProgresso) {
                dp.FProgresso->OnCancelar = anterior;
                dp.FProgresso->SetProgressoVisivel(0);
            }
            dp.FProgresso = nullptr;
        }
    } libera{*this, cancelarAnterior};

    con.StartTransaction(1, true);
    try {
        PrepararComandos();
        const QString tipo = npqPowerParam.Param(kTipoSaldo).GetAsString().trimmed();
        // Option "2" expands to "1" and then "0", so the fiscal type is handled before the
        // corporate one; any other option is a list of one.
        FLstTipoSaldoCtb = tipo == QLatin1String("2") ? QStringList{QStringLiteral("1"), QStringLiteral("0")} : QStringList{tipo};
        FEmpItem = nmRaiz;
        for (const TMapEmpresa& empresa : curEmpresa) {
            FEmpItem = MsgTree(ntmInformacao, VornZeramento::TituloEmpresa(empresa.CODIGOEMPRESA, empresa.NOMEEMPRESA));
            // a company refused by a check keeps every row it had
            GuardaSavepoint sp(con, QStringLiteral("vorn_cancela_zeramento"));
            bool recusada = false;
            for (const QString& t : FLstTipoSaldoCtb) {
                // Lets a click on the cancel button arrive; the flag it sets is tested on the next
                // line. After a cancel, the companies left still get their node but no delete.
                FProgresso->ProcessMessages();
                if (FCancelar)
                    break;
                FTipoSaldoCtb = t;
                ControleOpcaoIFRS().SetCodigoEmpresa(empresa.CODIGOEMPRESA);
                FProgresso->IncProgressoTotal(empresa.NOMEEMPRESA);
                if (!CancelarTipoSaldo(empresa.CODIGOEMPRESA)) {
                    recusada = true;
                    break;
                }
            }
            // With both types chosen, a company whose fiscal rows were deleted and whose corporate
            // type is then refused gets the fiscal rows back. The shared control is cleared
            // because it may still hold the state that was just undone.
            if (recusada) {
                sp.Desfazer();
                ControleExercicioSocialCtb().Clear();
            } else {
                sp.Liberar();
            }
        }
        con.Commit(1);
    } catch (const std::exception& e) {
        // A rollback that fails as well must not replace the first error, which is the one
        // reported below.
        try {
            con.RollBack(1);
        } catch (...) {
        }
        // The exception ends here, so this flag is how a caller learns that nothing was kept.
        m_desfeito = true;
        ControleExercicioSocialCtb().Clear();
        MsgTree(ntmErro, QStringLiteral("Erro ao efetuar o Zeramento Contábil.") + VornZeramento::MensagemDe(e), FEmpItem);
        GetMsgTreeLista()->SetarIconErro(FEmpItem);
        // the run fails as a whole: no company keeps what it deleted
        MsgTree(ntmErro, QStringLiteral("O cancelamento foi desfeito: nenhum zeramento foi cancelado."));
    }
}
