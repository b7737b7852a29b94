// Deletion of the automatic apportionment definitions of the chosen companies.
#include "core/plan/VornDPExcluirRatCentroCusto_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"

#include <utility>
#include <vector>

namespace {
// Deletes the RATCENTROCUSTO rows of the chosen companies once two questions in a row have been
// confirmed. Executar loads the company list into memory and hands each entry to ExcluirEmpresa,
// which deletes and commits by itself. A database error is therefore reported for that company
// while the others still go ahead. At the end the related data module is asked to refresh.
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kCancelada = QStringLiteral("Operação cancelada pelo Usuário.");
} // namespace

TVornDPExcluirRatCentroCusto::TVornDPExcluirRatCentroCusto()
{
    CaptionProcesso = QStringLiteral("Exclusão da Definição de Contas Específicas com Distribuição Gerencial Automática");
    Menu.categoria = QStringLiteral("01 Cadastros\\07 Centro de Custos");
    Menu.caption = CaptionProcesso;
    Menu.indice = 32;
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), TnTipoParam::MultiSelecao).Dicionario(QStringLiteral("CodigoEmpresa")).MultiSelecao(),
    });
    SetMsgExibir(true);
}

bool TVornDPExcluirRatCentroCusto::Confirmou()
{
    // The result is the index of the button pressed, and here 0 is the one that agrees.
    if (nMessageDlg(QStringLiteral("Você excluirá todos os dados do cadastro Contas Específicas com Distribuição Gerencial "
                                   "Automática. Esta operação é irreversível. Confirma??"),
                    TnTipoDlg::Confirmacao, {QStringLiteral("Sim excluir "), QStringLiteral("Não excluir")}, 1)
        != 0)
        return false;
    // The buttons are in the opposite order, so agreeing is now index 1 and pressing the same
    // position twice does not confirm. In both dialogs the last argument is the index of the
    // refusing button.
    return nMessageDlg(QStringLiteral("**** Muita atenção ****\nEsta operação é irreversível. Se não houver realmente mais "
                                      "necessidade destes dados, confirme!!!"),
                       TnTipoDlg::Confirmacao, {QStringLiteral("Cancelar"), QStringLiteral("Confirmar")}, 0)
        == 1;
}

void TVornDPExcluirRatCentroCusto::ExcluirEmpresa(int codigo, const QString& nome)
{
    // The code is padded to five digits, so 42 appears as 00042 before the name.
    const QString empresa = QStringLiteral("%1 %2  -  ").arg(codigo, 5, 10, QLatin1Char('0')).arg(nome);
    TnDMConexao& con = ConexaoHost();
    try {
        // The guard lives inside the try block, so it is destroyed before the handler writes its
        // message.
        GuardaTransacao tr(con);
        const int excluidos = con.ExecuteDirect(QStringLiteral("delete from RATCENTROCUSTO where CODIGOEMPRESA = :e"),
                                                {{QStringLiteral("e"), codigo}});
        tr.Commit();
        Msg(ntmEmpresa, empresa + QStringLiteral("Foram excluídos %1 registros.").arg(excluidos));
    } catch (const std::exception& e) {
        Msg(ntmEmpresa, empresa + QStringLiteral("Erro durante a limpeza! Processo cancelado para esta empresa. ")
                            + QStringLiteral("Menssagem original: ") + QString::fromUtf8(e.what()));
    }
}

void TVornDPExcluirRatCentroCusto::Executar()
{
    TnDMPowerParam::Executar();
    if (!Confirmou()) {
        Msg(ntmObservacao, kCancelada);
        return;
    }
    TempoInicio();
    QVariantMap params;
    // FilterInterval receives params to hold the values its condition needs, so it has to run
    // before the query; the 1 = 1 below lets its text simply be appended.
    const QString filtro =
        Nutilinclusao::FilterInterval(npqPowerParam.Param(kEmpresa).GetAsString().trimmed(), QStringLiteral("CODIGOEMPRESA"), params);
    std::vector<std::pair<int, QString>> empresas;
    {
        // The inner block ends the cursor's life before the first delete starts its own
        // transaction.
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select CODIGOEMPRESA, NOMEEMPRESA from EMPRESA where 1 = 1") + filtro
                + QStringLiteral(" order by CODIGOEMPRESA"),
            params);
        while (cur->Next())
            empresas.emplace_back(cur->Value(0).toInt(), cur->Value(1).toString().trimmed());
    }
    SetProgressoTotal(qint64(empresas.size()), QStringLiteral("Excluindo Contas Específicas com Distribuição Gerencial Automática..."));
    for (const auto& [codigo, nome] : empresas) {
        IncProgressoTotal(nome);
        ExcluirEmpresa(codigo, nome);
    }
    Msg(ntmObservacao, QStringLiteral("Operação concluída! Tempo decorrido: ") + TempoFinal());
    Nutilform::AtualizarDM(QStringLiteral("TVornDMRatCentroCusto"), nullptr, 0);
}
