// Demo company with a chart laid out before Law 11.638/2007.
#include "core/plan/VornDemoPlanoAntigo_U.h"

#include "posting/VornDemoLctoCtb_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"

#include <QDate>

namespace VornDemoPlanoAntigo {

namespace {
// Seeds a demo company whose chart is its own and not taken from a standard plan. The constant
// tables hold the mask, the nature of the nine groups and the accounts; PlanoAntigoDemo checks
// that it may run, then writes the company, its establishment, its accounting configuration, the
// plan configuration and last the accounts. The accounts go in as they are listed, so the table
// itself must be consistent.
struct Conta { qint64 conta; int tipo; const char* classif; const char* descr; int natureza; };

// Third level one digit wide, so that a group moved one level down keeps its subgroups' widths.
const char* const kMascara = "9.9.9.99.99";

const Conta kContas[] = {
    {1, 1, "1", "ATIVO", 1},
    {2, 1, "1.1", "ATIVO CIRCULANTE", 1},
    {3, 2, "1.1.1", "CAIXA", 1},
    {4, 1, "1.2", "REALIZÁVEL A LONGO PRAZO", 1},
    {5, 2, "1.2.1", "DEPÓSITOS JUDICIAIS", 1},
    {6, 1, "1.3", "ATIVO PERMANENTE", 1},
    {7, 1, "1.3.1", "INVESTIMENTOS", 1},
    {8, 2, "1.3.1.01", "PARTICIPAÇÕES SOCIETÁRIAS", 1},
    {9, 1, "1.3.2", "IMOBILIZADO", 1},
    {10, 2, "1.3.2.01", "MÓVEIS E UTENSÍLIOS", 1},
    {20, 1, "2", "PASSIVO", -1},
    {21, 1, "2.1", "PASSIVO CIRCULANTE", -1},
    {22, 2, "2.1.1", "FORNECEDORES", -1},
    {23, 1, "2.2", "EXIGÍVEL A LONGO PRAZO", -1},
    {24, 2, "2.2.1", "EMPRÉSTIMOS A LONGO PRAZO", -1},
    {25, 1, "2.3", "RESULTADOS DE EXERCÍCIOS FUTUROS", -1},
    {26, 2, "2.3.1", "RECEITAS DIFERIDAS", -1},
    {27, 1, "2.4", "PATRIMÔNIO LÍQUIDO", -1},
    {28, 2, "2.4.1", "CAPITAL SOCIAL", -1},
};

// Groups alternately of debit and credit nature.
const int kNaturezas[9] = {1, -1, 1, -1, 1, -1, 1, -1, 1};
} // namespace

void PlanoAntigoDemo(TnDMConexao& con)
{
    const QVariantMap pe{{QStringLiteral("e"), CodigoEmpresa}};
    // Checked before the first insert, so a database that lacks one of these tables gets no
    // half-built company.
    for (const char* tabela : {"CFGEMPRESACTB", "CFGPLANOESPEC", "PLANOESPEC"})
        if (!Nutildb::ExisteTabela(con, QLatin1String(tabela)))
            return;
    if (&con != &ConexaoHost()
        || Nutildb::PegarTemRegistro(con, QStringLiteral("EMPRESA"), QString(), QStringLiteral("CODIGOEMPRESA = :e"), pe))
        return;
    const QString cnpj = QStringLiteral("11555888000145");
    con.ExecuteDirect(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA, NOMEFANTASIA, INSCRFEDERAL, TIPOINSCR) "
                                     "values (:e, :nome, :fantasia, :inscr, 1)"),
                      {{QStringLiteral("e"), CodigoEmpresa},
                       {QStringLiteral("nome"), QStringLiteral("EMPRESA PLANO ANTIGO LTDA")},
                       {QStringLiteral("fantasia"), QStringLiteral("PLANO ANTIGO")},
                       {QStringLiteral("inscr"), cnpj}});
    con.ExecuteDirect(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, INSCRFEDERAL, "
                                     "TIPOINSCR, DATAINICIOATIV, SIGLAESTADO) values (:e, 1, 'MATRIZ', 'MATRIZ', :inscr, 1, :d, 'SP')"),
                      {{QStringLiteral("e"), CodigoEmpresa}, {QStringLiteral("inscr"), cnpj}, {QStringLiteral("d"), QDate(2005, 1, 1)}});
    const int ano = QDate::currentDate().year();
    // Names no CODIGOPADRAO, unlike the company that follows the standard plan, since the accounts
    // are written straight into PLANOESPEC below.
    con.ExecuteDirect(QStringLiteral("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILLOTE, "
                                     "NUMERODCTO, INFORMAORIGEMLCTOCTB) values (:e, :ini, :fim, '0', '1', '1')"),
                      {{QStringLiteral("e"), CodigoEmpresa},
                       {QStringLiteral("ini"), QDate(ano, 1, 1)},
                       {QStringLiteral("fim"), QDate(ano, 12, 31)}});
    VornDemoLctoCtb::GravarConfiguracaoPlano(con, CodigoEmpresa, QLatin1String(kMascara), kNaturezas);
    // The classifications are plain digits and dots, so Latin-1 is enough; the descriptions carry
    // accents and must be read as UTF-8.
    for (const Conta& c : kContas)
        con.ExecuteDirect(QStringLiteral("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                         "NATURSALDO) values (:e, :c, :t, :cl, :d, :n)"),
                          {{QStringLiteral("e"), CodigoEmpresa},
                           {QStringLiteral("c"), c.conta},
                           {QStringLiteral("t"), c.tipo},
                           {QStringLiteral("cl"), QString::fromLatin1(c.classif)},
                           {QStringLiteral("d"), QString::fromUtf8(c.descr)},
                           {QStringLiteral("n"), c.natureza}});
}

} // namespace VornDemoPlanoAntigo
