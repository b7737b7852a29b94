// vorn-cli run inside a test process on the test database: what the tests of every folder that
// drives the program headless share (its exit status, its output and its errors).
#pragma once

#include "app/cli/VornCli_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <utility>
#include <vector>

namespace CliTeste {

struct Resultado
{
    int codigo = 0;
    QString saida;
    QString erros;
};

// vorn-cli with `argumentos`, as the command line would run it.
inline Resultado Executar(const QStringList& argumentos)
{
    Resultado r;
    QTextStream s(&r.saida), e(&r.erros);
    r.codigo = Vorncli::Executar(argumentos, s, e);
    s.flush();
    e.flush();
    return r;
}

// The options that open the database `c` with the plug-ins of the folder `plugins`.
inline QStringList Conexao(const ConfigConexao& c, const QString& plugins)
{
    QStringList a{QStringLiteral("--plugins"), plugins};
    if (c.tipo == TipoConexao::PostgreSQL)
        a << QStringLiteral("--pg") << c.ConnInfo();
    else
        a << QStringLiteral("--db") << c.arquivo;
    return a;
}

// vorn-cli on the database `c`: its exit status, and its output followed by its errors.
inline std::pair<int, QString> Cli(const ConfigConexao& c, const QString& plugins, const QStringList& args)
{
    const Resultado r = Executar(Conexao(c, plugins) + args);
    return {r.codigo, r.saida + r.erros};
}

// A plug-in folder `plugins-<nome>` of the test's own holding only `plugin` (a link to the one in
// `origem`), the ini folder `ini-<nome>` and the first administrator's password, so vorn-cli loads
// that plug-in alone; empty when the link could not be made.
inline QString PastaComPlugin(const QString& nome, const QString& origem, const QString& plugin)
{
    const QString pasta = VornTestKit::PastaTemporaria() + QStringLiteral("/plugins-") + nome;
    QDir().mkpath(pasta);
    QFile::remove(pasta + u'/' + plugin);
    if (!QFile::link(origem + u'/' + plugin, pasta + u'/' + plugin))
        return {};
    Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-") + nome);
    qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    return pasta;
}

// The fields of a CSV line as vorn-cli writes it ("" inside quotes is one quote).
inline QStringList CamposCsv(const QString& linha)
{
    QStringList campos{QString()};
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (c == u'"' && aspas && i + 1 < linha.size() && linha[i + 1] == u'"')
            campos.back() += linha[++i];
        else if (c == u'"')
            aspas = !aspas;
        else if (c == u',' && !aspas)
            campos << QString();
        else
            campos.back() += c;
    }
    return campos;
}

// A row of vorn-cli's CSV output: the published object's section ("LstCds[1]", empty for the
// result itself) and its cells by column.
struct LinhaCsv
{
    QString secao;
    QHash<QString, QString> celulas;
};

// The rows of vorn-cli's CSV output; each section ("== Nome[chave] ==") has a header of its own,
// and progress lines ("[progresso] ...") are left out.
inline std::vector<LinhaCsv> LerCsv(const QString& saida)
{
    std::vector<LinhaCsv> linhas;
    QString secao;
    QStringList cabecalho;
    for (const QString& linha : saida.split(u'\n', Qt::SkipEmptyParts)) {
        if (linha.startsWith(QLatin1String("== ")) && linha.endsWith(QLatin1String(" =="))) {
            secao = linha.mid(3, linha.size() - 6);
            cabecalho.clear();
            continue;
        }
        if (linha.startsWith(u'['))
            continue;
        const QStringList campos = CamposCsv(linha);
        if (cabecalho.isEmpty()) {
            cabecalho = campos;
            continue;
        }
        LinhaCsv l{secao, {}};
        for (qsizetype i = 0; i < cabecalho.size(); ++i)
            l.celulas.insert(cabecalho[i], campos.value(i));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace CliTeste
