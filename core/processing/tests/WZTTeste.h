// The small-business product's database of a test establishment: an SQLite file made from
// arquivos/pequenas-empresas.sql, set as the product connection of the branch.
#pragma once

#include "IntegracaoFPATeste.h"

#include "host/db/NDMConexao_U.h"
#include "host/product/Nutilwzt_U.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace WZTTeste {

inline QString CriarBancoProduto(const QTemporaryDir& dir, const QString& nome, int empresa, int estab)
{
    const QString arquivo = dir.filePath(nome);
    QFile f(QDir(QStringLiteral(VORN_ARQUIVOS_FPA)).filePath(QStringLiteral("pequenas-empresas.sql")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    TnDMConexao con(ConfigConexao::SQLiteArquivo(arquivo));
    con.ExecutarScript(QString::fromUtf8(f.readAll()));
    TnGerenteWZT::GravarConfigConexao(empresa, estab, QStringLiteral("sqlite:") + arquivo);
    return arquivo;
}

// The rows of a query, one line each, columns separated by "|".
inline QString Linhas(TnDMConexao& con, const QString& sql)
{
    QStringList r;
    auto cur = con.ExecuteQuery(sql);
    while (cur->Next()) {
        QStringList c;
        for (const QVariant& v : cur->Row())
            c << v.toString().trimmed();
        r << c.join(u'|');
    }
    return r.join(u'\n');
}

} // namespace WZTTeste
