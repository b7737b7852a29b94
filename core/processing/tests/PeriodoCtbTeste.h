// Fixture of the movement period and entry filter tests: companies with a 2026 fiscal year
// (company 2 files the digital bookkeeping from 01/07/2026, company 3 has no configuration),
// a fresh selection and a configuration folder of the test's own.
#pragma once

#include "BancoProdutoTeste.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilarquivo_U.h"

#include <QTemporaryDir>
#include <optional>

namespace PeriodoCtbTeste {

inline QDate D(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

class BancoPeriodo : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        ASSERT_TRUE(m_pasta.isValid());
        Nutilarquivo::SetPastaConfiguracao(m_pasta.path());
        SelecaoAtual().Limpar();
        for (int empresa : {1, 2})
            ProdutoTeste::Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, "
                               "DATAFINALEXERC) values (?, 1, ?, ?)",
                               {empresa, D("2026-01-01"), D("2026-12-31")});
        ProdutoTeste::Exec("insert into OPCAOSPEDCTB (CODIGOEMPRESA, DATAOPCAO) values (2, ?)", {D("2026-07-01")});
    }
    void TearDown() override
    {
        SelecaoAtual().Limpar();
        Nutilarquivo::SetPastaConfiguracao(QString());
        ProdutoTeste::BancoProduto::TearDown();
    }
    // Runs the process as the host does; the refusal when there is one.
    static std::optional<EnParam> Rodar(TnDMPowerParam& processo)
    {
        try {
            ExecutarProcesso(processo, false);
        } catch (const EnParam& e) {
            return e;
        }
        return std::nullopt;
    }

private:
    QTemporaryDir m_pasta;
};

} // namespace PeriodoCtbTeste
