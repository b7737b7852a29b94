// The general person-account maintenance's partial search (name keys) over one company whose
// person group holds N persons (default 50,000) and whose plan holds M supplier accounts (default
// 20,000), on SQLite: the time from the run's start until the grid is filled, and the complete
// search beside it. Names are three to four generated words, "Ltda" on a third of them; an account
// is described by its person's name in capitals with one word left out, so every account has a
// best match; one account in four is its person's reserved number (a locked row, not shown: the run
// configures the rows that can change).
// Goal: the partial search under 10 s.
// Usage: VornBenchContasPessoaGeral [persons] [accounts]
#include "bench/BenchComum.h"

#include "core/plan/VornDPManutencaoContaCtbGeral_U.h"
#include "core/plan/VornFieldExpressions_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/testkit/BancoTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <random>

namespace {

using BenchComum::Banco;

const char* const kSilabas[] = {"ba", "ca", "da", "fe", "ge", "lo", "ma", "ni", "po", "qui", "ra", "sa", "ta", "vi", "xa",
                                "zo", "bra", "cho", "pha", "tri", "gal", "mon", "ser", "cos", "tin", "ças", "lhe", "nho"};

QString Palavra(std::mt19937& g)
{
    std::uniform_int_distribution<int> silaba(0, int(std::size(kSilabas)) - 1);
    std::uniform_int_distribution<int> tamanho(2, 3);
    QString p;
    for (int i = tamanho(g); i > 0; --i)
        p += QString::fromUtf8(kSilabas[silaba(g)]);
    p[0] = p[0].toUpper();
    return p;
}

// Rows written in batches of one multi-row insert each.
void Inserir(TnDMConexao& con, const QString& cabecalho, int colunas, const std::vector<QVariantList>& linhas)
{
    constexpr int kLote = 200;
    for (size_t i = 0; i < linhas.size(); i += kLote) {
        QString sql = cabecalho;
        QVariantMap params;
        for (size_t j = i; j < std::min(linhas.size(), i + kLote); ++j) {
            QStringList marcas;
            for (int c = 0; c < colunas; ++c) {
                const QString nome = QStringLiteral("p%1_%2").arg(j - i).arg(c);
                marcas << QLatin1Char(':') + nome;
                params.insert(nome, linhas[j][c]);
            }
            sql += (j == i ? QStringLiteral(" (") : QStringLiteral(", (")) + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        con.ExecuteDirect(sql, params);
    }
}

void Gerar(TnDMConexao& con, int pessoas, int contas)
{
    std::mt19937 g(73);
    if (!con.ExecuteQuery(QStringLiteral("select 1 from EMPRESA where CODIGOEMPRESA = 1"))->Next())
        VornTestKit::SemearEmpresa(con, 1);
    con.ExecuteDirect(QStringLiteral("insert into CFGPLANOESPEC (CODIGOEMPRESA, CLASSIFCLIENTE, CLASSIFFORNEC, CODIGOGRUPESSOA) "
                                     "values (1, '1.1.01', '2.1.01', 1)"));
    con.ExecuteDirect(QStringLiteral("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (1, 1)"));
    con.ExecuteDirect(QStringLiteral("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA, INTCONTACLIINI, INTCONTACLIFIM, "
                                     "INTCONTAFORINI, INTCONTAFORFIM) values (1, 'GRUPO', 1000000, 1999999, 2000000, 2999999)"));
    std::vector<QVariantList> linhasPessoa, reservas, plano;
    std::vector<QStringList> nomes;
    std::uniform_int_distribution<int> palavras(3, 4);
    for (int i = 1; i <= pessoas; ++i) {
        QStringList nome;
        for (int w = palavras(g); w > 0; --w)
            nome << Palavra(g);
        nomes.push_back(nome);
        const QString texto = nome.join(QLatin1Char(' ')) + (i % 3 == 0 ? QStringLiteral(" Ltda") : QString());
        linhasPessoa.push_back({i, texto, QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0')), 2});
        reservas.push_back({1, i, 1000000 + i, 2000000 + i});
    }
    std::uniform_int_distribution<int> pessoa(1, pessoas);
    for (int j = 1; j <= contas; ++j) {
        const int p = pessoa(g);
        QStringList descr = nomes[size_t(p - 1)];
        descr.removeAt(int(g() % descr.size()));
        const qint64 conta = j % 4 == 0 ? 2000000 + p : 3000000 + j;
        plano.push_back({1, conta, 2, QStringLiteral("2.1.01"), descr.join(QLatin1Char(' ')).toUpper().left(50)});
    }
    std::sort(plano.begin(), plano.end(), [](const QVariantList& a, const QVariantList& b) { return a[1].toLongLong() < b[1].toLongLong(); });
    plano.erase(std::unique(plano.begin(), plano.end(), [](const QVariantList& a, const QVariantList& b) { return a[1] == b[1]; }),
                plano.end());
    con.StartTransaction(1);
    Inserir(con, QStringLiteral("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values"), 4, linhasPessoa);
    Inserir(con, QStringLiteral("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values"), 4,
            reservas);
    Inserir(con, QStringLiteral("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values"), 5,
            plano);
    con.Commit(1);
}

// Seconds of one search, and what the grid shows.
void Pesquisar(const char* nome, int pesquisa)
{
    TVornDPManutencaoContaCtbGeral p;
    p.ConfigurarSemTela();
    for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", 1}, {"pTipoConta", 1}, {"pTipoPesquisa", pesquisa}, {"pTipoOperacao", 2}})
        p.npqPowerParam.Param(QString::fromLatin1(alias)).SetAsString(QString::number(valor));
    QElapsedTimer relogio;
    relogio.start();
    p.Executar();
    const double segundos = relogio.nsecsElapsed() / 1e9;
    TnClientDataSet& ds = *p.nClientDataSet;
    int comPessoa = 0;
    for (int i = 0; i < ds.RecordCount(); ++i)
        ds.NaLinha(i, [&] { comPessoa += ds.FieldByName(QStringLiteral("CodigoPessoa"))->IsNull() ? 0 : 1; });
    std::printf("sqlite  pesquisa %-8s %8.3f s  %d contas que podem mudar, %d com pessoa%s\n", nome, segundos, ds.RecordCount(),
                comPessoa, pesquisa == 2 ? (segundos < 10.0 ? "  (meta 10 s)" : "  ACIMA DA META de 10 s") : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    VornFieldExpressions::Registrar(QStringLiteral("VornBenchContasPessoaGeral"));
    const int pessoas = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int contas = argc > 2 ? std::atoi(argv[2]) : 20000;
    qputenv("VORN_TEST_ENGINE", "sqlite");
    Banco banco;
    banco.Abrir();
    QElapsedTimer relogio;
    relogio.start();
    Gerar(banco.Conexao(), pessoas, contas);
    std::printf("sqlite  %d pessoas e %d contas de fornecedores geradas em %.1f s\n", pessoas, contas, relogio.nsecsElapsed() / 1e9);
    std::fflush(stdout);
    Pesquisar("parcial", 2);
    Pesquisar("completa", 1);
    banco.Fechar();
    return 0;
}
