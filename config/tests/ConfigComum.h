// Fixture of the configuration tests: the accounting test database with the library started,
// company 1 selected, scripted dialogs and small row writers.
#pragma once

#include "BancoProdutoTeste.h"

#include "config/VornCoreConfig_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QDateTime>
#include <memory>

// Swaps process-wide state around each test and gives tests a short path through a register. SetUp
// starts the database, the library, the scripted dialogs and the company selection, and TearDown
// releases them with the database last. A test opens a register with Abrir, fills its data set and
// passes it to Gravar, which turns a refused post into a field name to compare. The row writers
// use plain SQL, so they can set up states without going through a register.
class ConfigFixture : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        BibliotecaVornCoreConfig().Iniciar();
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
    }
    void TearDown() override
    {
        // Registers are destroyed while the library and the database are still up; both end only
        // afterwards.
        SelecaoAtual().Limpar();
        SetDialogos(m_anteriores);
        Nutilform::DestruirTodosDM();
        BibliotecaVornCoreConfig().Finalizar();
        BancoProduto::TearDown();
    }
    // A register created by name, headless, opened under the selection.
    template<class T = TnDMClientDataSet> T* Abrir(const QString& classe)
    {
        auto* dm = Nutilform::CriarDM<T>(classe);
        EXPECT_NE(dm, nullptr) << classe.toStdString();
        dm->ConfigurarSemTela();
        dm->Abrir();
        return dm;
    }
    // Posts and applies; answers the field of the EnField raised ("" when it passed).
    static QString Gravar(TnDMClientDataSet* dm)
    {
        // Only EnField is turned into a result; any other exception reaches the test. Cancel drops
        // the refused edit, so the same data set can serve the next case.
        try {
            dm->nClientDataSet->Post();
        } catch (const EnField& e) {
            dm->nClientDataSet->Cancel();
            return e.Campo();
        }
        EXPECT_EQ(dm->ApplyUpdates(0), 0);
        return {};
    }
    static void Lancamento(int empresa, int chave, const QDate& data, const QString& origem = QString())
    {
        // An empty origem is stored as null in CODIGOORIGLCTOCTB, not as an empty string.
        ProdutoTeste::Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, "
                           "CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
                           "values (?, ?, 1, ?, 1, 2, 1, 10, ?, 2, ?)",
                           {empresa, chave, data, QDateTime(data, QTime(10, 0)),
                            origem.isEmpty() ? QVariant() : QVariant(origem)});
    }
    static void Conta(int empresa, qint64 conta, const QString& classif, int tipo)
    {
        ProdutoTeste::Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, CLASSIFCONTA, TIPOCONTA, DESCRCONTA) "
                           "values (?, ?, ?, ?, ?)",
                           {empresa, conta, classif, tipo, QStringLiteral("Conta ") + classif});
    }
    static int Contar(const QString& sql, const QVariantList& params = {})
    {
        return int(Nutilproduto::ParaInt64(Nutilproduto::PegarValor(sql, params)));
    }
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};
