// Nutil::LogDB over NH_LOGDB.
#include "host/schema/NutilLog_U.h"

#include <QDateTime>

namespace Nutil {

void LogDB(TnDMConexao& con, const QString& origem, const QString& descricao, const QString& tabela,
           const QString& operacao, int empresa)
{
    // Empresa 0, an empty tabela and an empty operacao are bound as null QVariants, so the row
    // holds NULL rather than 0 or ''. Origem is cut to its first 100 characters, while descricao
    // is passed on whole. The time is the local clock of this process, not the database's, and the
    // user is whatever con.CodigoUsuario holds at the moment of the call.
    con.ExecuteDirect(QStringLiteral("INSERT INTO NH_LOGDB (DATAHORA, CODIGOUSUARIO, CODIGOEMPRESA, ORIGEM, "
                                     "TABELA, OPERACAO, DESCRICAO) VALUES (:quando, :usuario, :empresa, "
                                     ":origem, :tabela, :operacao, :descricao)"),
                      QVariantMap{{QStringLiteral("quando"), QDateTime::currentDateTime()},
                                  {QStringLiteral("usuario"), con.CodigoUsuario},
                                  {QStringLiteral("empresa"), empresa == 0 ? QVariant() : QVariant(empresa)},
                                  {QStringLiteral("origem"), origem.left(100)},
                                  {QStringLiteral("tabela"), tabela.isEmpty() ? QVariant() : QVariant(tabela)},
                                  {QStringLiteral("operacao"), operacao.isEmpty() ? QVariant() : QVariant(operacao)},
                                  {QStringLiteral("descricao"), descricao}});
}

void LogDB(const QString& origem, const QString& descricao, const QString& tabela, const QString& operacao,
           int empresa)
{
    // The host connection supplies the user code too, so CodigoUsuario must be set on it
    // beforehand.
    LogDB(ConexaoHost(), origem, descricao, tabela, operacao, empresa);
}

} // namespace Nutil
