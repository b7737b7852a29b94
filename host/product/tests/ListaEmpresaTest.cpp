// The company list of a selection: the companies named that exist, in code order, with their
// names; an empty selection names none; read inside a caller's open transaction as well.
#include "BancoProdutoTeste.h"

#include "host/product/NListaEmpresa_U.h"
#include "host/testkit/BancoTeste.h"

using namespace ProdutoTeste;

namespace {

class ListaEmpresa : public BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        for (int e = 1; e <= 4; ++e)
            VornTestKit::SemearEmpresa(Con(), e);
    }
    QString Lista(const QString& selecao)
    {
        Nutildb::TnResultadoSQL ds = CriarListaEmpresa(selecao);
        auto& mapa = TnFieldMapper::MapearFields<TnMapCdsEmpresa>(*ds);
        QStringList linhas;
        for (ds->First(); !ds->Eof(); ds->Next())
            linhas << QString::number(mapa.CODIGOEMPRESA->AsInteger()) + QLatin1Char('-') + mapa.NOMEEMPRESA->AsString();
        return linhas.join(QLatin1Char(';'));
    }
};

TEST_F(ListaEmpresa, EmpresasDaSelecao)
{
    struct Caso { const char* selecao; const char* esperado; };
    const Caso casos[] = {
        {"3;1", "1-EMPRESA TESTE 1;3-EMPRESA TESTE 3"},
        {" 2..9 ", "2-EMPRESA TESTE 2;3-EMPRESA TESTE 3;4-EMPRESA TESTE 4"},
        {"7", ""},
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Lista(QString::fromLatin1(c.selecao)), QString::fromLatin1(c.esperado)) << c.selecao;
    GuardaTransacao tr(Con());
    EXPECT_EQ(Lista("4"), QString("4-EMPRESA TESTE 4"));
    EXPECT_TRUE(Con().InTransaction(1));
    tr.Commit();
}

} // namespace
