// Test database of the chart registers: the accounting services' database with the chart
// classes registered, company 1 selected and scripted dialogs that fail on any unexpected question.
#pragma once

#include "BancoProdutoTeste.h"

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/NDialogos_U.h"

#include <memory>
#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace PlanoTeste {

class BancoPlano : public ProdutoTeste::BancoProduto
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
    template<class F> QString Erro(F&& f, QString* campo = nullptr)
    {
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

    // CFGEMPRESACTB of company 1 (standard plan `padrao`, 0 for none).
    void ConfigEmpresa(int padrao = 0);
    // CFGPLANOESPEC of company 1 with masks "9.99.999" (group 3 "9.99"), natures by parity,
    // types 1, 2 and 3 for the others.
    void ConfigPlano(const QString& colunasExtra = QString(), const QVariantList& valoresExtra = {});
    void Conta(qint64 conta, int tipo, const QString& classif, int natureza = 1, int empresa = 1);

    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_dialogosAnteriores;
};

} // namespace PlanoTeste
