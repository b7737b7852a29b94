// Renumbering of the transactions of one company and date range.
#include "core/processing/VornDPRenumerarTransCtb_U.h"

#include "core/processing/VornDPLimparTransCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/Vornstransacao_U.h"

// Gives the entries of a company and date range consecutive transaction numbers in three steps
// that must run in order. The highest number used before the range is read into FValorInicial, the
// entries are then walked by current number to build the plan in cdsAtualizacao, and finally the
// plan is checked against later entries and written in one database transaction. FMensagem carries
// the news of an entry without a number from the second step to the third, which then writes
// nothing.
TVornDPRenumerarTransCtb::TVornDPRenumerarTransCtb()
{
    VornTransCtb::PrepararMenu(Menu, CaptionProcesso, QStringLiteral("Renumerar Transações Contábeis"), 15);
    SetMsgExibir(true);
    VornTransCtb::AdicionarParametros(npqPowerParam, QStringLiteral("DicData"),
                                      QStringLiteral("Informe a data inicial para filtrar os lançamentos contábeis"),
                                      QStringLiteral("Informe a data final para filtrar os lançamentos contábeis"));
}

void TVornDPRenumerarTransCtb::ValidarDado()
{
    // The period returned here is discarded; Executar reads it again and fills the fields.
    VornTransCtb::LerPeriodo(npqPowerParam);
    TnDMPowerParam::ValidarDado();
}

void TVornDPRenumerarTransCtb::Executar()
{
    TnDMPowerParam::Executar();
    // Zeroed before the question, so a declined run leaves Total() at 0 instead of the previous
    // run's count.
    FTotal = 0;
    if (!VornTransCtb::Confirmar(QStringLiteral(
            "AVISO: Durante o processamento não devemos utilizar a contabilidade e outros módulos que gerem "
            "lançamentos na contabilidade. IMPORTANTE: Este processo pode ser demorado.\r\n\r\n"
            "Deseja realmente continuar? ")))
        return;
    // Both fields keep their values between runs. The 0 also serves as the base when the company
    // has no numbered entry before the range, so numbering then starts at 1.
    FValorInicial = 0;
    FMensagem = false;
    const VornTransCtb::TnPeriodo periodo = VornTransCtb::LerPeriodo(npqPowerParam);
    FCodigoEmpresa = periodo.empresa;
    FDataInicial = periodo.inicial;
    FDataFinal = periodo.final_;
    // Equal dates pass, giving a range of one day.
    if (FDataFinal < FDataInicial)
        throw EnParam(QStringLiteral("pDataFinal"), QStringLiteral("Data Final não pode ser menor que a data inicial!"));

    FProgresso = CriarProgresso();
    FProgresso->SetProgressoVisivel(2);
    // The destructor runs on normal return and on exceptions alike, so the progress display is
    // hidden, its pointer dropped and the plan emptied whichever step ends the run.
    struct Fim
    {
        TVornDPRenumerarTransCtb* dm;
        ~Fim()
        {
            dm->FProgresso->SetProgressoVisivel(0);
            dm->FProgresso = nullptr;
            dm->cdsAtualizacao.clear();
        }
    } fim{this};
    FProgresso->SetProgressoTotal(3, QStringLiteral("Carregando Dados  ..."));
    BuscarNumeracaoInicial();
    cdsAtualizacao.clear();
    CarregarTransAtual();
    AtualizarDadosBanco();
}

// The comparison is strict, so entries on the initial date belong to the plan and not to the base.
// A max over no rows comes back as a null value, which leaves the 0 set by Executar.
void TVornDPRenumerarTransCtb::BuscarNumeracaoInicial()
{
    const auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select max(TRANSCTB) from LCTOCTB where CODIGOEMPRESA = :pEmpresa and DATALCTOCTB < :pData"),
        {{QStringLiteral("pEmpresa"), FCodigoEmpresa}, {QStringLiteral("pData"), FDataInicial}});
    if (c->Next() && !c->Value(0).isNull())
        FValorInicial = c->Value(0).toLongLong();
}

// Ordering by TRANSCTB puts the rows of one transaction next to each other, so comparing with the
// previous row is enough to detect a new one. With a base of 120, rows numbered 5, 5 and 9 get
// 121, 121 and 122.
void TVornDPRenumerarTransCtb::CarregarTransAtual()
{
    FProgresso->IncProgressoTotal(QStringLiteral("Renumerando Transações Contábeis..."));
    const auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CHAVELCTOCTB, TRANSCTB from LCTOCTB where CODIGOEMPRESA = :pEmpresaSelecionada "
                       "and DATALCTOCTB between :pDataInicial and :pDataFinal order by TRANSCTB"),
        {{QStringLiteral("pEmpresaSelecionada"), FCodigoEmpresa},
         {QStringLiteral("pDataInicial"), FDataInicial},
         {QStringLiteral("pDataFinal"), FDataFinal}});
    bool primeira = true;
    qint64 anterior = 0;
    while (c->Next()) {
        const QVariant trans = c->Value(1);
        // One entry without a number stops the reading; the part of the plan already built is
        // thrown away by AtualizarDadosBanco.
        if (trans.isNull()) {
            FMensagem = true;
            break;
        }
        const qint64 numero = trans.toLongLong();
        // The first row needs its own flag because a stored number 0 would equal the initial value
        // of anterior and miss its increment.
        if (primeira || numero != anterior)
            ++FValorInicial;
        primeira = false;
        anterior = numero;
        cdsAtualizacao.append({c->Value(0).toLongLong(), numero, FValorInicial});
        FProgresso->IncProgressoParcial();
    }
    if (FMensagem)
        nMessageDlg(QStringLiteral("Existem lançamentos sem transações, utilizar os processos: Gerar Transações "
                                   "Contábeis - Automático ou Manual!"),
                    TnTipoDlg::Informacao, {QStringLiteral("OK")});
}

void TVornDPRenumerarTransCtb::AtualizarDadosBanco()
{
    FTotal = 0;
    if (FMensagem) {
        cdsAtualizacao.clear();
        Msg(ntmInformacao,
            QStringLiteral("Não houve Renumeração nos lançamentos, pois existem lançamentos sem transação!"));
        return;
    }
    // Checked before the transaction opens. On a conflict the plan is already cleared and the user
    // told, so the closing count is skipped.
    if (!cdsAtualizacao.isEmpty() && AlcancaPosteriores())
        return;
    if (!cdsAtualizacao.isEmpty()) {
        TnDMConexao& con = ConexaoHost();
        con.StartTransaction(1);
        try {
            FProgresso->IncProgressoTotal(QStringLiteral("Renumerando Transações Contábeis..."));
            FProgresso->SetProgressoParcial(cdsAtualizacao.size(), QStringLiteral("Gravando alterações..."));
            // Rows are addressed by entry key, not by old number. If 5 becomes 6 and 6 becomes 7,
            // an update by number would also catch the rows just moved to 6.
            const QString sql = QStringLiteral("update LCTOCTB set TRANSCTB = :pNewTransCtb "
                                               "where CODIGOEMPRESA = :pCodigoEmpresa and CHAVELCTOCTB = :pChaveLctoCtb");
            for (const TnAtualizacao& a : std::as_const(cdsAtualizacao)) {
                // Rows that already hold their new number are skipped, so FTotal counts real
                // changes.
                if (a.transCtbAtual != a.transCtbAnterior) {
                    con.ExecuteDirect(sql, {{QStringLiteral("pNewTransCtb"), a.transCtbAtual},
                                            {QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa},
                                            {QStringLiteral("pChaveLctoCtb"), a.chaveLctoCtb}});
                    ++FTotal;
                }
                FProgresso->IncProgressoParcial();
            }
            if (FTotal > 0) {
                con.Commit(1);
                // new numbers may pass the counter when the range held low ones
                Vornsfuncoes_u::ReduzirTransacao(con, FCodigoEmpresa);
            } else
                con.RollBack(1);
        } catch (const std::exception& e) {
            if (con.InTransaction(1))
                con.RollBack(1);
            FTotal = 0;
            // The new exception keeps the text of the original error after the fixed message.
            throw Exception(QStringLiteral("Problema ao Tentar Renumerar as Transações Contábeis!\r\nErro: ")
                            + QString::fromUtf8(e.what()));
        }
    }
    // An empty plan also arrives here and reports 0 records.
    Msg(ntmInformacao, QStringLiteral("Foram Renumerados ") + QString::number(FTotal) + QStringLiteral(" registro(s)!"));
}

bool TVornDPRenumerarTransCtb::AlcancaPosteriores()
{
    // New numbers never decrease along the plan, so its first and last rows hold the lowest and
    // highest. If the plan covers 121 to 130 and a later entry already has 125, writing it would
    // join two unrelated transactions under one number.
    const qint64 primeiro = cdsAtualizacao.first().transCtbAtual;
    const qint64 ultimo = cdsAtualizacao.last().transCtbAtual;
    const auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select min(TRANSCTB) from LCTOCTB where CODIGOEMPRESA = :pEmpresa and DATALCTOCTB > :pData "
                       "and TRANSCTB between :pPrimeiro and :pUltimo"),
        {{QStringLiteral("pEmpresa"), FCodigoEmpresa},
         {QStringLiteral("pData"), FDataFinal},
         {QStringLiteral("pPrimeiro"), primeiro},
         {QStringLiteral("pUltimo"), ultimo}});
    // No later entry in the interval gives a null minimum, which means the plan can be written.
    if (!c->Next() || c->Value(0).isNull())
        return false;
    cdsAtualizacao.clear();
    Msg(ntmErro, QStringLiteral("Não houve Renumeração nos lançamentos: os novos números (%1 a %2) alcançariam a "
                                "transação %3, de lançamentos posteriores ao período. Informe como data final a do "
                                "último lançamento da empresa.")
                     .arg(primeiro)
                     .arg(ultimo)
                     .arg(c->Value(0).toLongLong()));
    return true;
}
