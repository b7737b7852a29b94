// Replacement of a standard entry description code everywhere.
#include "history/VornDPAtualizarHistoricoCtb_U.h"

#include "history/HostHistorico_U.h"
#include "history/VornHistoricoVariaveis_U.h"
#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDialogos_U.h"

namespace {
// Moves the references from a current description code to a new one. Executar turns both codes
// into descriptions, which proves that they exist, refuses equal codes, asks for confirmation and
// compares the variables; Substituir then updates the tables. Failures before the transaction are
// thrown as exceptions, while those during it are rolled back, reported through MsgTree and ended
// with Abort. m_total leaves 0 only after a commit.
const QString kAtual = QStringLiteral("pCodigoHistCtbAtual");
const QString kNovo = QStringLiteral("pCodigoHistCtbNovo");
} // namespace

TVornDPAtualizarHistoricoCtb::TVornDPAtualizarHistoricoCtb()
{
    CaptionProcesso = QStringLiteral("Atualizar Históricos Contábeis");
    Menu.categoria = QStringLiteral("05 Utilitários\\100 Lançamentos");
    Menu.caption = QStringLiteral("Atualizar Históricos Contábeis");
    Menu.indice = 1;
    npqPowerParam.Add({
        TnDefParam(kAtual, "Histórico Atual", TnTipoParam::LinkConsulta).Requerido()
            .Dicionario("CODIGOHISTCTB").Link("TVornDCHistoricoCtb", "CODIGOHISTCTB")
            .Hint("Informe o histórico atual para filtro"),
        TnDefParam(kNovo, "Histórico Novo", TnTipoParam::LinkConsulta).Requerido()
            .Dicionario("CODIGOHISTCTBATIVO").Link("TVornDCHistoricoCtbAtivo", "CODIGOHISTCTB")
            .Hint("Informe o histórico novo"),
    });
    SetMsgTreeExibir(true);
}

// PegarValorCampo runs only for a valid parameter, because && stops at the first false. The
// description found also becomes the parameter's display text.
QString TVornDPAtualizarHistoricoCtb::DescricaoDoParametro(const QString& alias)
{
    TnParam& p = npqPowerParam.Param(alias);
    QVariant descricao;
    const bool achou = p.ValorValido()
        && Nutildb::PegarValorCampo(QStringLiteral("HISTORICOCTB"), QStringLiteral("DESCRHISTCTB"), descricao,
                                    QStringLiteral("CODIGOHISTCTB = :pCodigo"),
                                    {{QStringLiteral("pCodigo"), p.GetAsInteger(-1)}});
    if (!achou)
        throw EnParam(alias, QStringLiteral("Valor inválido para o campo ") + p.Caption());
    p.SetTextoExibicao(descricao.toString());
    return descricao.toString();
}

void TVornDPAtualizarHistoricoCtb::Executar()
{
    TnDMPowerParam::Executar();
    // Reset before the checks, so that a refused or declined run does not show the total of the
    // run before.
    m_total = 0;
    const QString descrAtual = DescricaoDoParametro(kAtual);
    const QString descrNovo = DescricaoDoParametro(kNovo);
    const int atual = npqPowerParam.Param(kAtual).GetAsInteger();
    const int novo = npqPowerParam.Param(kNovo).GetAsInteger();
    if (atual == novo)
        throw EnParam(kNovo, QStringLiteral("O Histórico Novo deve ser diferente do Histórico Atual."));
    // The result is compared as a position in the button list, where 0 is "Sim".
    const bool confirmou =
        nMessageDlg(QStringLiteral("Deseja atualizar os históricos contábeis em todos os cadastros e configurações?"),
                    TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        == 0;
    // whatever the answer, the new description must carry every variable of the current one
    const QStringList variaveisNovo = VornHistoricoVariaveis::ExtrairVariaveis(descrNovo);
    // Exact case counts here, but order and repeats do not: if the current text holds DICDATA
    // twice, one DICDATA in the new text is enough.
    for (const QString& v : VornHistoricoVariaveis::ExtrairVariaveis(descrAtual))
        if (!variaveisNovo.contains(v, Qt::CaseSensitive))
            throw Exception(QStringLiteral(
                "Não foi possível realizar a alteração, o Histórico Novo possui dicionário diferente do Histórico "
                "Atual. Por gentileza revisar o dicionário do Histórico."));
    if (confirmou)
        Substituir(atual, novo);
}

void TVornDPAtualizarHistoricoCtb::Substituir(int atual, int novo)
{
    TnDMConexao& con = ConexaoHost();
    TnListaTabelas tabelas = Nutildb::GetListaTabelasDependentes(con, QStringLiteral("HISTORICOCTB"));
    Nutildb::CarregarTabelasSemRelacionamentoHISTORICOCTB(con, tabelas);
    const QVariantMap params{{QStringLiteral("pAtual"), atual}, {QStringLiteral("pNovo"), novo}};
    // Kept outside the try block so that the error message can name the table being processed.
    QString tabelaAtual;
    int total = 0;
    con.StartTransaction(1);
    try {
        for (const TnDadoTabela& t : tabelas) {
            tabelaAtual = t.Tabela;
            const QString condicao = t.Coluna + QStringLiteral(" = :pAtual");
            if (!Nutildb::PegarTemRegistro(con, t.Tabela, t.Coluna, condicao, {{QStringLiteral("pAtual"), atual}}))
                continue;
            Nutildb::ValidarIdentificador(t.Tabela);
            Nutildb::ValidarIdentificador(t.Coluna);
            // Names cannot be bound as SQL parameters, so they go into the text after the two
            // checks above, while the codes are bound. For LCTOCTB and CODIGOHISTCTB this gives
            // "update LCTOCTB set CODIGOHISTCTB = :pNovo where CODIGOHISTCTB = :pAtual". Changing
            // 3 rows here and 2 in another table makes the total 5.
            total += Nutildb::ExecutarSQLDireto(
                con, QStringLiteral("update %1 set %2 = :pNovo where %2 = :pAtual").arg(t.Tabela, t.Coluna), params);
        }
        // Inside the try block, so that a failing commit also reaches the rollback.
        con.Commit(1);
    } catch (const std::exception& e) {
        con.RollBack(1);
        // The cast gives null for an exception that is not a database error, hence the test of bd
        // before its use.
        const auto* bd = dynamic_cast<const EDatabaseError*>(&e);
        // True when an update would repeat a unique key, for example in a table keyed by the
        // description code that already has a row for the new one.
        const bool chave = bd && (bd->Tipo() == TipoErroBanco::ChavePrimaria || bd->Tipo() == TipoErroBanco::Unico);
        const QString mensagem = bd ? bd->Message() : QString::fromUtf8(e.what());
        if (chave)
            MsgTree(ntmErro, QStringLiteral("Operação cancelada. Identificado que já existe um registro cadastrado com o "
                                            "código do Histórico Novo. Tabela \"%1\"")
                                 .arg(bd->Tabela().isEmpty() ? tabelaAtual : bd->Tabela()));
        else
            MsgTree(ntmErro, QStringLiteral("Operação cancelada. Ocorreu um erro ao executar o processo: ") + mensagem);
        // the run failed: callers and the command line see it
        Abort();
    }
    m_total = total;
    MsgTree(ntmSucesso, QStringLiteral("Total Registros Alterados: %1").arg(total));
}
