// The chart-balance tree: which accounts of a small chart it holds and under which title,
// title totals by classification (a credit child lowering a debit title), exact cents through
// the 1/10,000 units, and the order of the first level.
#include "BancoProdutoTeste.h"

#include "host/product/NPlanoSaldo_U.h"

using namespace ProdutoTeste;

namespace {

// In these charts tipo 1 marks a title, which totals what hangs below it, and tipo 2 an analytic
// account, the kind that the tests post debits and credits to.
struct Conta { qint64 conta; int tipo; const char* classif; const char* descr; };

class PlanoSaldo : public BancoProduto
{
protected:
    void Plano(std::initializer_list<Conta> contas)
    {
        // Emptying the table first makes each call replace the whole chart, so no account from
        // elsewhere can slip into the expected trees.
        Exec("delete from PLANOESPEC");
        for (const Conta& c : contas)
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                 {c.conta, c.tipo, c.classif, c.descr});
    }
    // "classification balance nature" of each item, depth first, indented by level.
    static QString Arvore(const TnPlanoSaldo& plano)
    {
        QStringList l;
        plano.Percorrer([&](const TnPlanoSaldoItem& i) {
            int nivel = 0;
            // The level is the number of parents up to the root, so the indentation shows which
            // title the tree chose: 1.2.01 is expected two spaces in, directly under 1.
            for (const TnPlanoSaldoItem* p = i.Pai(); p; p = p->Pai())
                ++nivel;
            // The balance is printed relative to the item's own nature: a credit of 0.10 on an
            // analytic account reads "0.10 -1", not "-0.10 1".
            l << QString(2 * nivel, QLatin1Char(' ')) + i.Classificacao() + QLatin1Char(' ') + i.SaldoAtual().ToString(2)
                     + QLatin1Char(' ') + QString::number(i.Natureza());
        });
        return l.join(QLatin1Char('\n'));
    }
    static qint64 U(const char* valor) { return TnPlanoSaldo::Unidades(Decimal::FromText(QString::fromLatin1(valor))); }
};

} // namespace

TEST_F(PlanoSaldo, TitulosSomamPelaClassificacao)
{
    // 1.2 is missing: 1.2.01 hangs on 1; the analytic 1.1.01 is nobody's parent; 10 is another group
    Plano({{1, 1, "1", "ATIVO"}, {11, 1, "1.1", "CIRCULANTE"}, {111, 2, "1.1.01", "CAIXA"},
           {1111, 2, "1.1.01.1", "SUBCAIXA"}, {112, 2, "1.1.02", "BANCO"}, {121, 2, "1.2.01", "IMOVEIS"},
           {10, 1, "10", "OUTRO"}, {2, 1, "2", "PASSIVO"}, {21, 2, "2.1", "FORNECEDORES"}});
    struct Lcto { qint64 conta; bool debito; const char* valor; };
    struct Caso { const char* nome; QString grupo; std::vector<Lcto> valores; const char* arvore; };
    // In the second case 1.1 is 1234567.89 - 0.10 = 1234567.79, and 1 adds the 0.07 of 1.2.01 to
    // reach 1234567.86. In the inverted case the analytic 2.1 turns to nature 1 with 3.00, while
    // title 2 keeps nature -1 and shows -3.00.
    const Caso casos[] = {
        {"sem valores", "1", {},
         "1 0.00 1\n  1.1 0.00 1\n    1.1.01 0.00 1\n    1.1.01.1 0.00 1\n    1.1.02 0.00 1\n  1.2.01 0.00 1"},
        {"um crédito reduz o título devedor", "1", {{111, true, "1234567.89"}, {112, false, "0.10"}, {121, true, "0.07"}},
         "1 1234567.86 1\n  1.1 1234567.79 1\n    1.1.01 1234567.89 1\n    1.1.01.1 0.00 1\n    1.1.02 0.10 -1\n"
         "  1.2.01 0.07 1"},
        {"títulos credores do passivo", "2", {{21, false, "500.00"}, {21, false, "0.01"}}, "2 500.01 -1\n  2.1 500.01 -1"},
        {"título devedor invertido", "2", {{21, true, "3.00"}}, "2 -3.00 -1\n  2.1 3.00 1"},
        {"conta fora da árvore ignorada", "2", {{111, true, "9.00"}}, "2 0.00 -1\n  2.1 0.00 -1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new tree for each case keeps the amounts of one case out of the next.
        auto plano = TnPlanoSaldoRepositorio::NovoPlanoSaldo(1, c.grupo);
        for (const Lcto& l : c.valores) {
            // Looking the account up first gives the expected return value: group 2 does not hold
            // 111, so that posting must return false and leave the balances at zero.
            const bool naArvore = plano->Procurar(l.conta) != nullptr;
            EXPECT_EQ(l.debito ? plano->AdicionarDebito(l.conta, U(l.valor)) : plano->AdicionarCredito(l.conta, U(l.valor)),
                      naArvore);
        }
        EXPECT_EQ(Arvore(*plano).toStdString(), c.arvore);
    }
}

TEST_F(PlanoSaldo, CentavosExatosNasUnidades)
{
    Plano({{1, 1, "1", "ATIVO"}, {11, 2, "1.1", "A"}, {12, 2, "1.2", "B"}});
    auto plano = TnPlanoSaldoRepositorio::NovoPlanoSaldo(1);
    // a thousand additions of 0.07 and 0.10: a sum of doubles would drift
    for (int i = 0; i < 1000; ++i) {
        plano->AdicionarDebito(11, U("0.07"));
        plano->AdicionarDebito(12, U("0.10"));
    }
    // 0.07 is 700 units, so a thousand additions make exactly 700000; title 1 then holds 70.00 +
    // 100.00.
    EXPECT_EQ(plano->Procurar(11)->Valor(), 700000);
    EXPECT_EQ(plano->Procurar(1)->SaldoAtual(), Decimal::FromText(u"170.00"));
    EXPECT_EQ(TnPlanoSaldo::Unidades(Decimal::FromText(u"1234567.89")), 12345678900);
    // Half a unit rounds up to a whole one.
    EXPECT_EQ(TnPlanoSaldo::Unidades(Decimal::FromText(u"0.00005")), 1);
}

TEST_F(PlanoSaldo, PrimeiroNivelOrdenadoPelaChave)
{
    // Rows go in out of order, and two accounts share classification 2, so the later parts of the
    // key (type, description, account) come into play.
    Plano({{3, 1, "3", "RECEITAS"}, {1, 1, "1", "ATIVO"}, {20, 2, "2", "ZETA"}, {2, 1, "2", "ALFA"}});
    auto plano = TnPlanoSaldoRepositorio::NovoPlanoSaldo(1);
    plano->OrdenarPrimeiroNivel();
    QStringList chaves;
    for (const TnPlanoSaldoItem* i : plano->PrimeiroNivel())
        chaves << i->ChaveOrdenacao();
    EXPECT_EQ(chaves.join(QLatin1Char('|')).toStdString(), "1;1;ATIVO;1|2;1;ALFA;2|2;2;ZETA;20|3;1;RECEITAS;3");
}
