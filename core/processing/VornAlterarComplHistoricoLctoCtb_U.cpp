// Complement change of posted entries.
#include "core/processing/VornAlterarComplHistoricoLctoCtb_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"

// Replaces one text by another in the complement of the selected entries with a single UPDATE, so
// the database does the work and no entry is read into memory. The base class supplies the company
// and branch conditions, the shared filter and the transaction.
void TVornAlterarComplHistoricoLctoCtb::Executar()
{
    Alterados = AlteradosGer = Ignorados = 0;
    QVariantMap params{{QStringLiteral("de"), FComplHistoricoAtual}, {QStringLiteral("para"), FNovoComplHistorico}};
    QString sql = QStringLiteral("update LCTOCTB set COMPLHIST = replace(COMPLHIST, :de, :para) where 1 = 1")
        + FiltroEmpresaEstab(QString(), params);
    // Either way replace() changes each occurrence inside a selected row: "NF" to "NFe" turns "NF
    // 1, NF 2" into "NFe 1, NFe 2".
    if (FAlterarPalavraInteira) {
        sql += QStringLiteral(" and COMPLHIST = :de");
    } else {
        // "%" and "_" of the text are taken literally
        params.insert(QStringLiteral("padrao"), QLatin1Char('%') + Nutildb::EscaparLike(FComplHistoricoAtual) + QLatin1Char('%'));
        sql += QStringLiteral(" and COMPLHIST like :padrao escape '\\'");
    }
    sql += FiltroEntre(QStringLiteral("DATALCTOCTB"), Data(FDataInicial), Data(FDataFinal), params) + MontarFiltro(QString(), params);
    Alterados = NaTransacao([&] { return ConexaoHost().ExecuteDirect(sql, params); });
    Mensagem(ntmAviso, QStringLiteral("Complemento Histórico atualizados: ") + QString::number(Alterados));
}
