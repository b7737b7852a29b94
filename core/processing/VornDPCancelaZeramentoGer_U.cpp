// Cancellation of the managerial closing: the fiscal-year checks and the delete of the base
// date's closing rows of the company, in one transaction.
#include "core/processing/VornDPCancelaZeramentoGer_U.h"

#include "core/processing/VornZeramentoLctoCtbBase_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMGlobal_U.h"

namespace {

const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kDataBase = QStringLiteral("pDataBase");
const QString kMoedaFuncional = QStringLiteral("pMoedaFuncional");
const QString kEstab = QStringLiteral("pCodigoEstab");

} // namespace

TVornDPCancelaZeramentoGer::TVornDPCancelaZeramentoGer()
{
    CaptionProcesso = QStringLiteral("Cancelar Zeramento dos Saldos Gerenciais");
    Menu.categoria = QStringLiteral("05 Utilitários\\105 Zeramento");
    Menu.caption = QStringLiteral("Cancelar Zeramento dos Saldos Gerenciais");
    using T = TnTipoParam;
    // The company is not marked as required because Executar falls back to the active one.
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), T::Texto).Dicionario(QStringLiteral("CodigoEmpresa")),
        TnDefParam(kDataBase, QStringLiteral("Data Base"), T::Data).Requerido()
            .Hint(QStringLiteral("Informe a data de zeramento que deve ser cancelado")),
        TnDefParam(kMoedaFuncional, QStringLiteral("Moeda Funcional"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO"))
            .Hint(QStringLiteral("Informe se deseja cancelar o zeramento para moeda funcional")),
        TnDefParam(kEstab, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOESTAB")).MultiSelecao()
            .Hint(QStringLiteral("Informe as filiais para filtro no cancelamento do zeramento")),
    });
    SetMsgExibir(true);
}

// Resolves the company, lets the fiscal-year check refuse, and then deletes in a single statement
// without a confirmation or a progress frame.
void TVornDPCancelaZeramentoGer::Executar()
{
    TnDMPowerParam::Executar();
    // the company shown on the form; the active one when it is left empty
    QString texto = npqPowerParam.Param(kEmpresa).GetAsString().trimmed();
    if (texto.isEmpty())
        texto = ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed();
    bool ok = false;
    int empresa = texto.toInt(&ok);
    // toInt leaves 0 when the text is not a number; -1 takes its place, so unreadable text does
    // not address a company 0.
    if (!ok)
        empresa = -1;
    const QDate dataBase = npqPowerParam.Param(kDataBase).GetAsDate();
    const bool moedaFuncional = npqPowerParam.Param(kMoedaFuncional).GetAsString().trimmed() == QLatin1String("1");
    // Nothing is returned, so a refusal can only come as an exception. It stands before the
    // transaction, and a refused date therefore leaves nothing to undo.
    VornZeramento::ChecarExercicio(empresa, dataBase);
    // the closing of that base date only: later years keep theirs
    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), empresa}, {QStringLiteral("pDataBase"), dataBase}};
    // The branch filter also writes its values into params, so the text must be complete before
    // params is handed to the execution. For the functional currency the text begins "delete from
    // ZERAMENTOGERMOEDA where CodigoEmpresa = ...".
    const QString sql = QStringLiteral("delete from ")
        + (moedaFuncional ? QStringLiteral("ZERAMENTOGERMOEDA") : QStringLiteral("ZERAMENTOGER"))
        + QStringLiteral(" where CodigoEmpresa = :pCodigoEmpresa and DataZeraGer = :pDataBase")
        + Nutilinclusao::FilterInterval(npqPowerParam.Param(kEstab).GetAsString().trimmed(), QStringLiteral("CodigoEstab"),
                                        params);
    TnDMConexao& con = ConexaoHost();
    // Started outside the try: if the start itself fails, no rollback is attempted.
    con.StartTransaction(1, true);
    try {
        con.ExecuteDirect(sql, params);
        con.Commit(1);
    } catch (...) {
        // A failing rollback is swallowed so that the throw below still passes on the error that
        // caused it.
        try {
            con.RollBack(1);
        } catch (...) {
        }
        throw;
    }
    // Reached only after the commit. The number of rows is not looked at, so a date without
    // closing rows ends with this message too.
    Msg(ntmSucesso, QStringLiteral("Operação concluída!"));
}
