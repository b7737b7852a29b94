// Test database of the person-account processes: the plan database with the person-account
// classes registered, companies 1 and 2 seeded, and company 1 taking its person accounts from
// group 1 (clients "1.1.01" numbered 100000-100999, suppliers "2.1.01" numbered 200000-200999).
#pragma once

#include "BancoPlanoPadrao.h"

#include "core/plan/VornRegistroContasPessoa_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/testkit/BancoTeste.h"

namespace PlanoPadraoTeste {

class BancoContasPessoa : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        RegistrarContasPessoa(m_biblioteca);
        m_biblioteca.Iniciar();
        VornTestKit::SemearEmpresa(Con(), 2);
        ProdutoTeste::Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, CLASSIFCLIENTE, CLASSIFFORNEC, CODIGOGRUPESSOA) "
                           "values (1, '1.1.01', '2.1.01', 1)");
        ProdutoTeste::Exec("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (1, 1)");
        Grupo(1, 100000, 100999, 200000, 200999);
    }
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        m_biblioteca.Finalizar();
        BancoPlanoPadrao::TearDown();
    }

    TnBiblioteca m_biblioteca{QStringLiteral("TesteContasPessoa")};
};

} // namespace PlanoPadraoTeste
