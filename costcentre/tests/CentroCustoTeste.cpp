// Fixture of the cost-centre tests.
#include "CentroCustoTeste.h"

#include "costcentre/VornCoreCostCentre_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDate>

namespace CentroCustoTeste {

using ProdutoTeste::Exec;

// The base comes first because the company row is written through its connection, and the library
// starts before a test opens a register. The dialogs in use are kept so that TearDown can restore
// them.
void Fixture::SetUp()
{
    BancoProduto::SetUp();
    BibliotecaVornCoreCostCentre().Iniciar();
    VornTestKit::SemearEmpresa(Con(), 1);
    // Cleared first, so that a selection from elsewhere cannot mix with company 1.
    SelecaoAtual().Limpar();
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
    m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    m_dialogosAnteriores = SetDialogos(m_dialogos);
}

// Undoes SetUp: data modules are destroyed before their classes are unregistered and the database
// is closed. Derived fixtures must release their own registers before calling it.
void Fixture::TearDown()
{
    // Checked while the scripted dialogs are still at hand; an unexpected question fails the test
    // here.
    EXPECT_EQ(m_dialogos->Falhas(), 0);
    SetDialogos(m_dialogosAnteriores);
    SelecaoAtual().Limpar();
    Nutilform::DestruirTodosDM();
    BibliotecaVornCoreCostCentre().Finalizar();
    BancoProduto::TearDown();
}

void Fixture::ConfigEmpresa(const QString& usa, int empresa)
{
    Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO, "
         "INICIOUTILCENTROCUSTO) values (?, ?, ?, ?, ?)",
         {empresa, QDate(2026, 1, 1), QDate(2026, 12, 31), usa, QDate(2026, 1, 1)});
}

void Fixture::Mascaras(int empresa)
{
    // Columns, markers and values grow in step, giving 1 + 9 x 2 = 19 of each.
    QStringList colunas{"CODIGOEMPRESA"}, marcas{"?"};
    QVariantList valores{empresa};
    for (int n = 1; n <= 9; ++n) {
        colunas << QString("MASCGRUPO%1").arg(n) << QString("NATURGRUPO%1").arg(n);
        marcas << "?" << "?";
        // Group 3 differs so that tests can tell whether the right mask was picked.
        valores << (n == 3 ? "9.99" : "9.99.999") << (n % 2 ? 1 : -1);
    }
    Exec(QString("insert into CFGCENTROCUSTO (%1) values (%2)").arg(colunas.join(", "), marcas.join(", ")), valores);
}

void Fixture::Centro(qint64 codigo, int tipo, const QString& classif, const QString& descr, int empresa)
{
    // Written straight to the table, past the register's checks. An empty description becomes
    // "CENTRO " with the code, as in "CENTRO 1".
    Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, "
         "DESCRCENTROCUSTO) values (?, ?, ?, ?, ?)",
         {empresa, codigo, tipo, classif, descr.isEmpty() ? QStringLiteral("CENTRO %1").arg(codigo) : descr});
}

void Fixture::Conta(qint64 conta, int tipo, const QString& classif, int empresa)
{
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO, APELIDOCONTA) "
         "values (?, ?, ?, ?, ?, 1, ?)",
         {empresa, conta, tipo, classif, QStringLiteral("CONTA %1").arg(conta), QStringLiteral("C%1").arg(conta)});
}

void Fixture::Distribuicao(qint64 conta, int empresa)
{
    Exec("insert into PLESPECCENCUS (CODIGOEMPRESA, CONTACTB) values (?, ?)", {empresa, conta});
}

int Fixture::Contar(const QString& sql, const QVariantList& params)
{
    return Nutilproduto::PegarValor(sql, params).toInt();
}

} // namespace CentroCustoTeste
