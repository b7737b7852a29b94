// Branch nicknames of a company, read once.
#include "BancoProdutoTeste.h"

#include "host/product/NApelidoEstab_U.h"

#include <gtest/gtest.h>

using namespace ProdutoTeste;

namespace {

class ApelidoEstab : public BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        for (int e : {1, 2})
            Exec("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (?, ?)", {e, QStringLiteral("EMPRESA %1").arg(e)});
        // The trailing blanks are deliberate data: the nickname is expected back without them.
        Exec("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB) values (1, 1, 'MATRIZ', 'Matriz  ')");
        // A null nickname must read as an empty text, the same answer as for a branch that does
        // not exist.
        Exec("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB) values (1, 2, 'FILIAL', NULL)");
        // Branch 1 exists in both companies, so a lookup that ignored the company would return the
        // wrong nickname.
        Exec("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB) values (2, 1, 'OUTRA', 'Outra')");
    }
};

TEST_F(ApelidoEstab, ApelidosDaEmpresaLidosUmaVez)
{
    TnApelidoEstab apelido(1);
    EXPECT_EQ(apelido.Apelido(1), QStringLiteral("Matriz"));
    EXPECT_EQ(apelido.Apelido(2), QString());
    EXPECT_EQ(apelido.Apelido(3), QString()); // branch of no company
    // Read once: a nickname changed later is not seen by the same instance.
    Exec("update ESTAB set APELIDOESTAB = 'Nova' where CODIGOEMPRESA = 1 and CODIGOESTAB = 1");
    // The call operator must give the same stored answer as Apelido, still the old nickname after
    // the update.
    EXPECT_EQ(apelido(1), QStringLiteral("Matriz"));
    // A new instance reads again and sees the change.
    EXPECT_EQ(TnApelidoEstab(1).Apelido(1), QStringLiteral("Nova"));
    EXPECT_EQ(TnApelidoEstab(2).Apelido(1), QStringLiteral("Outra"));
}

} // namespace
