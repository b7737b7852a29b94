// Fixture of the description tests: the accounting test database with the library's
// classes and dictionary entries registered, scripted dialogs and small row writers.
#pragma once

#include "BancoProdutoTeste.h"

#include "history/HostHistorico_U.h"
#include "history/VornCoreHistory_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QDateTime>

#include <memory>

// Surrounds each test with product 0, the started library and its own dialogs, and undoes this in
// TearDown. SetUp starts the database before the library and keeps the previous dialogs so that
// they can be put back. The static helpers write and count rows directly through SQL, beside
// whatever the test does with the register.
class HistoricoFixture : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        BibliotecaVornCoreHistory().Iniciar();
        Nutil::SetProduto(0);
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        // The data modules are destroyed while the library and the database are still up.
        Nutilform::DestruirTodosDM();
        BibliotecaVornCoreHistory().Finalizar();
        // A test may have switched the product, so 0 is restored for what runs next.
        Nutil::SetProduto(0);
        BancoProduto::TearDown();
    }
    static void Historico(int codigo, const QString& descricao, int status = 0)
    {
        // Plain SQL bypasses the register's validation, so a test can store a text that the form
        // would refuse. The group is not set.
        ProdutoTeste::Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (?, ?, ?)",
                           {codigo, descricao, status});
    }
    // One journal entry of company 1 citing `historico`.
    static void Lancamento(int chave, int historico)
    {
        ProdutoTeste::Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, "
                           "CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) "
                           "values (1, ?, 1, ?, 1, 2, ?, 10, ?, 2)",
                           {chave, QDate(2026, 3, 10), historico, QDateTime(QDate(2026, 3, 10), QTime(10, 0))});
    }
    static int Contar(const QString& sql, const QVariantList& params = {})
    {
        // A null result becomes 0 through toInt.
        return Nutilproduto::PegarValor(sql, params).toInt();
    }
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};
