// The condition on one column of a SELECT's own WHERE clause swapped for another: replaced where
// the clause has it, added (to the clause, or in a new one before the ordering) where it has not;
// subqueries and quoted text are left as they stand.
#include "host/framework/TrocarFiltroNoSQL_U.h"

#include <gtest/gtest.h>

TEST(TrocarFiltroNoSQL, CondicaoDaColunaTrocadaOuAcrescentada)
{
    const QString nova = QStringLiteral(" t_t.CODIGOLCTOPROG <> 0");
    struct Caso { const char* nome; const char* sql; const char* esperado; };
    const Caso casos[] = {
        {"sem where, com ordem", "Select t_t.A from LCTOCTB t_t ORDER BY t_t.CodigoEmpresa,t_t.ChaveLctoCtb",
         "Select t_t.A from LCTOCTB t_t where t_t.CODIGOLCTOPROG <> 0 ORDER BY t_t.CodigoEmpresa,t_t.ChaveLctoCtb"},
        {"sem where nem ordem", "select A from LCTOCTB", "select A from LCTOCTB where t_t.CODIGOLCTOPROG <> 0"},
        {"a condição com alias", "select A from LCTOCTB t_t where t_t.CODIGOEMPRESA = :pEmpresa order by A",
         "select A from LCTOCTB t_t where t_t.CODIGOLCTOPROG <> 0 order by A"},
        {"entre outras, em minúsculas", "select A from LCTOCTB where A = 1 and codigoempresa in (1, 2) and B is null",
         "select A from LCTOCTB where A = 1 and t_t.CODIGOLCTOPROG <> 0 and B is null"},
        {"entre parênteses", "select A from LCTOCTB where (CODIGOEMPRESA = 3) group by A",
         "select A from LCTOCTB where t_t.CODIGOLCTOPROG <> 0 group by A"},
        {"outra coluna de nome parecido", "select A from LCTOCTB where CODIGOEMPRESAORIGEM = 3",
         "select A from LCTOCTB where CODIGOEMPRESAORIGEM = 3 and t_t.CODIGOLCTOPROG <> 0"},
        {"between fica inteiro", "select A from LCTOCTB where DATA between :a and :b and CODIGOEMPRESA = 1",
         "select A from LCTOCTB where DATA between :a and :b and t_t.CODIGOLCTOPROG <> 0"},
        {"subconsulta e texto ficam", "select A from (select * from LCTOCTB where CODIGOEMPRESA = 1) x "
                                      "where A = 'where CODIGOEMPRESA = 2'",
         "select A from (select * from LCTOCTB where CODIGOEMPRESA = 1) x where A = 'where CODIGOEMPRESA = 2' and "
         "t_t.CODIGOLCTOPROG <> 0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nutil::TrocarFiltroNoSQL(QString::fromUtf8(c.sql), QStringLiteral("CODIGOEMPRESA"), nova).toStdString(),
                  c.esperado)
            << c.nome;
}
