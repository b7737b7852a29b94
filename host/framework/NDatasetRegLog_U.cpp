// Record log of a dataset.
#include "host/framework/NDatasetRegLog_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/schema/NutilLog_U.h"

namespace Nutil {

// Turns a dataset log into calls of the LogDB overload that takes plain values. A null, closed or
// empty dataset still gives one record, holding just the base text. Otherwise the dataset's own
// cursor walks the rows and each message gains its fields, as in "text [CODIGO=5, NOME=ANA]".
int LogDB(const TnDatasetRegLog& log)
{
    const QString operacao = QString::number(log.operacao);
    const QString base = log.descricao.isEmpty() ? log.mensagem : log.descricao + QStringLiteral(": ") + log.mensagem;
    TnClientDataSet* ds = log.dataset;
    if (!ds || !ds->Active() || ds->IsEmpty()) {
        LogDB(log.cadastro, base, log.tabela, operacao, log.codigoEmpresa);
        return 1;
    }
    int n = 0;
    // The loop moves the caller's cursor, so the position is kept here and restored afterwards if
    // the bookmark is still valid.
    const TBookmark marca = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QStringList partes;
        for (int i = 0; i < ds->FieldCount(); ++i) {
            TField* f = ds->Fields(i);
            if (log.campos.isEmpty() || log.campos.contains(f->FieldName(), Qt::CaseInsensitive))
                partes << f->FieldName() + QLatin1Char('=') + f->AsString();
        }
        LogDB(log.cadastro, base + QStringLiteral(" [") + partes.join(QStringLiteral(", ")) + QLatin1Char(']'), log.tabela,
              operacao, log.codigoEmpresa);
        ++n;
    }
    if (marca && ds->BookmarkValid(marca))
        ds->GotoBookmark(marca);
    return n;
}

} // namespace Nutil
