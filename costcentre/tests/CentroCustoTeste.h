// Fixture of the cost-centre tests: the accounting test database with the library's classes
// registered, company 1 selected, scripted dialogs that fail on any question and small writers
// of configuration, chart and cost-centre rows.
#pragma once

#include "BancoProdutoTeste.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"

#include <memory>
#include <ostream>

// Readable texts in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace CentroCustoTeste {

class Fixture : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A headless register of that class, opened under the selection.
    template<class T> std::unique_ptr<T> Abrir(const QString& classe)
    {
        std::unique_ptr<T> dm(Nutilform::CriarDMNovo<T>(classe));
        dm->ConfigurarSemTela();
        dm->Abrir();
        return dm;
    }
    // The message of the exception `f` throws ("" when none), and the field of a field error.
    template<class F> static QString Erro(F&& f, QString* campo = nullptr)
    {
        if (campo)
            campo->clear();
        try {
            f();
        } catch (const EnField& e) {
            if (campo)
                *campo = e.Campo();
            return e.Message();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }

    // CFGEMPRESACTB of `empresa` with UTILCENTROCUSTO `usa`.
    static void ConfigEmpresa(const QString& usa = QStringLiteral("1"), int empresa = 1);
    // CFGCENTROCUSTO of `empresa`: every group "9.99.999" except group 3 "9.99", natures by parity.
    static void Mascaras(int empresa = 1);
    static void Centro(qint64 codigo, int tipo, const QString& classif, const QString& descr = QString(), int empresa = 1);
    static void Conta(qint64 conta, int tipo, const QString& classif, int empresa = 1);
    // A PLESPECCENCUS row (group account with managerial distribution).
    static void Distribuicao(qint64 conta, int empresa = 1);
    static int Contar(const QString& sql, const QVariantList& params = {});

    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_dialogosAnteriores;
};

} // namespace CentroCustoTeste
