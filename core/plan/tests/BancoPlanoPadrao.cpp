// Test database of the standard plan registers.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDCGruPessoaContaCtb_U.h"
#include "core/plan/VornDMCfgPlanoPadrao_U.h"
#include "core/plan/VornDMGruPessoaContaCtb_U.h"
#include "core/plan/VornDMGruPessoa_U.h"
#include "core/plan/VornDMPlanoPadrao_U.h"
#include "core/plan/VornFieldExpressions_U.h"
#include "host/db/NCriarNoBanco_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDateTime>

namespace PlanoPadraoTeste {

using ProdutoTeste::Exec;
using Nutilform::TnTipoClasse;

namespace {
// SetUp registers the field functions under this key and TearDown removes them by it, so both must
// use the same value.
const QString kBiblioteca = QStringLiteral("TestePlanoPadrao");

// The name given here is the one a test later passes to Abrir or AbrirComTela, which create the
// module by class name and not by type.
template<class T> void Registrar(const char* nome, TnTipoClasse tipo)
{
    Nutilform::nRegisterClass(Nutilform::ClassInfoDe<T>(QString::fromLatin1(nome), tipo));
}
// TearDown unregisters from this list, so it has to match the registrations made in SetUp; a class
// added there alone would stay registered after the test.
const char* const kClasses[] = {"TVornDMPlanoPadrao", "TVornDMCfgPlanoPadrao", "TVornDMGruPessoa", "TVornDMGruPessoaContaCtb", "TVornDCGruPessoaContaCtb"};
} // namespace

void BancoPlanoPadrao::SetUp()
{
    BancoProduto::SetUp();
    Registrar<TVornDMCfgPlanoPadrao>("TVornDMCfgPlanoPadrao", TnTipoClasse::Cadastro);
    Registrar<TVornDMPlanoPadrao>("TVornDMPlanoPadrao", TnTipoClasse::Cadastro);
    Registrar<TVornDMGruPessoa>("TVornDMGruPessoa", TnTipoClasse::Cadastro);
    Registrar<TVornDMGruPessoaContaCtb>("TVornDMGruPessoaContaCtb", TnTipoClasse::Cadastro);
    Registrar<TVornDCGruPessoaContaCtb>("TVornDCGruPessoaContaCtb", TnTipoClasse::Consulta);
    VornFieldExpressions::Registrar(kBiblioteca);
    VornTestKit::SemearEmpresa(Con(), 1);
    SelecaoAtual().Limpar();
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
    // The previous dialogs are kept because SetDialogos swaps a shared setting, which TearDown has
    // to put back.
    m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    m_dialogosAnteriores = SetDialogos(m_dialogos);
}

void BancoPlanoPadrao::TearDown()
{
    EXPECT_EQ(m_dialogos->Falhas(), 0);
    // An answer still queued means that a question the test counted on was not asked. Both checks
    // run before the previous dialogs return.
    EXPECT_EQ(m_dialogos->RespostasPendentes(), 0);
    SetDialogos(m_dialogosAnteriores);
    Nutilsessao::SetConexaoInterativa(false);
    SelecaoAtual().Limpar();
    // Modules go before the field functions and classes they were created from are unregistered.
    Nutilform::DestruirTodosDM();
    VornFieldExpressions::Desregistrar(kBiblioteca);
    for (const char* c : kClasses)
        Nutilform::nUnRegisterClass(QString::fromLatin1(c));
    BancoProduto::TearDown();
}

// Gives the first column of the first row, or an invalid QVariant when the query finds no row.
// ParametrosNomeados rewrites the "?" marks as named parameters and fills `nomeados` with the
// values.
QVariant BancoPlanoPadrao::Valor(const QString& sql, const QVariantList& params)
{
    QVariantMap nomeados;
    const QString texto = Nutilproduto::ParametrosNomeados(sql, params, nomeados);
    auto c = Con().ExecuteQuery(texto, nomeados);
    return c->Next() ? c->Value(0) : QVariant();
}

QString BancoPlanoPadrao::Linhas(const QString& sql, const QVariantList& params)
{
    QVariantMap nomeados;
    const QString texto = Nutilproduto::ParametrosNomeados(sql, params, nomeados);
    auto c = Con().ExecuteQuery(texto, nomeados);
    QStringList linhas;
    while (c->Next()) {
        QStringList l;
        // A null prints as "-", which keeps it apart from an empty text: the row (1, null, 3)
        // reads "1,-,3". A query without rows gives "".
        for (int i = 0; i < c->FieldNames().size(); ++i)
            l << (c->Value(i).isNull() ? QStringLiteral("-") : c->Value(i).toString());
        linhas << l.join(QLatin1Char(','));
    }
    return linhas.join(QLatin1Char(';'));
}

void BancoPlanoPadrao::Pessoa(int codigo, int tipoInscr, const QString& inscr)
{
    Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (?, ?, ?, ?)",
         {codigo, QStringLiteral("PESSOA %1").arg(codigo), inscr, tipoInscr});
}

// The client range comes first and the supplier range second; swapping the pairs still compiles,
// as the four bounds share one type.
void BancoPlanoPadrao::Grupo(int codigo, qint64 cliIni, qint64 cliFim, qint64 forIni, qint64 forFim)
{
    Exec("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA, INTCONTACLIINI, INTCONTACLIFIM, INTCONTAFORINI, "
         "INTCONTAFORFIM) values (?, ?, ?, ?, ?, ?)",
         {codigo, QStringLiteral("GRUPO %1").arg(codigo), cliIni, cliFim, forIni, forFim});
}

void BancoPlanoPadrao::Conta(int empresa, qint64 conta, int tipo, const QString& classif)
{
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (?, ?, ?, ?, ?)",
         {empresa, conta, tipo, classif, QStringLiteral("CONTA %1").arg(conta)});
}

void BancoPlanoPadrao::Falhar(const QString& tabela, int empresa, const QString& evento)
{
    // A deleted row exists only as OLD in a trigger, while an inserted or updated one is read
    // through NEW.
    const QString linha = evento == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
    if (Con().EhSQLite()) {
        // The first arg call fills %1 to %3 together and the second fills %4, the lowest mark
        // left. SQLite tests the company in the WHEN clause, so rows of other companies don't
        // reach the RAISE.
        Con().ExecuteDirect(QStringLiteral("CREATE TRIGGER TESTE_FALHA BEFORE %1 ON %2 WHEN %3.CODIGOEMPRESA = %4 "
                                           "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END")
                                .arg(evento, tabela, linha)
                                .arg(empresa));
        return;
    }
    // PL/pgSQL needs a function for the trigger to call. Returning the row lets the other
    // companies' operations go on; a null from a BEFORE row trigger would skip them silently.
    Con().ExecuteDirect(QStringLiteral("CREATE OR REPLACE FUNCTION TESTE_FALHA() RETURNS trigger AS $$ BEGIN IF %1.CODIGOEMPRESA = %2 "
                                       "THEN RAISE EXCEPTION 'falha de teste'; END IF; RETURN %1; END $$ LANGUAGE plpgsql")
                            .arg(linha)
                            .arg(empresa));
    Con().ExecuteDirect(
        QStringLiteral("CREATE TRIGGER TESTE_FALHA BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION TESTE_FALHA()").arg(evento, tabela));
}

void BancoPlanoPadrao::SemFalha(const QString& tabela)
{
    // SQLite finds a trigger by its name alone, PostgreSQL also needs the table. The PostgreSQL
    // function stays behind, and the next Falhar replaces it.
    Con().ExecuteDirect(Con().EhSQLite() ? QStringLiteral("DROP TRIGGER TESTE_FALHA")
                                         : QStringLiteral("DROP TRIGGER TESTE_FALHA ON %1").arg(tabela));
}

void BancoPlanoPadrao::LinhaMinima(const QString& tabela, const QString& colunaDono, int dono, int valor)
{
    QStringList colunas, marcas;
    QVariantList valores;
    for (const Nutildb::ColunaTabela& c : Nutildb::ColunasTabela(Con(), tabela)) {
        const bool banco = c.nome == QLatin1String("CODIGOCONTABANCARIA");
        // Optional columns are left out, except the owner column and the bank account, which are
        // filled even when the table doesn't require them.
        if (!c.obrigatoria && !banco && c.nome != colunaDono)
            continue;
        colunas << c.nome;
        marcas << QStringLiteral("?");
        // The owner test comes first so that the owner column gets `dono` whatever its type or
        // name. With `valor` 3, a date becomes 3 March 2026, a bank account 13 and a plain column
        // 3; a table with dates needs `valor` between 1 and 31.
        if (c.nome == colunaDono)
            valores << dono;
        else if (c.dataHora)
            valores << QVariant(QDateTime(QDate(2026, 3, valor), QTime(0, 0)));
        else if (banco)
            valores << 10 + valor;
        else if (c.nome.startsWith(QLatin1String("NATUR")) || c.nome == QLatin1String("ORIGEMDADO"))
            valores << 1;
        else
            valores << valor;
    }
    Exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(tabela, colunas.join(','), marcas.join(',')), valores);
}

} // namespace PlanoPadraoTeste
