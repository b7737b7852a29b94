// The menu tree as the user sees it: categories merged by their shown name, ordered by
// their lowest prefix, actions once each and in Index order.
#include "host/framework/NAction_U.h"

#include <gtest/gtest.h>

namespace {

// One action to register. The rows are written out of menu order on purpose, so that the expected
// text can come only from the sorting under test.
struct Registro
{
    const char* nome;
    const char* categoria;
    const char* caption;
    int index;
    bool separador;
};

// The tree as indented text: categories, then actions ("-" before a separator).
QString Texto(const Nutilaction::TnNoMenu& no, int nivel = 0)
{
    QString s;
    // Actions of a node come before its subcategories. Each level indents by two spaces, so an
    // action of "Cadastros\Plano de Contas" is printed at level 2 with four.
    for (const TnAction* a : no.Acoes)
        s += QString(nivel * 2, u' ') + (a->Separador ? QStringLiteral("-") : QString()) + a->Caption + u'\n';
    // The bracketed line takes the level of the node itself and the recursion takes the next one;
    // the root has no line of its own.
    for (const Nutilaction::TnNoMenu& f : no.Filhos)
        s += QString(nivel * 2, u' ') + u'[' + f.Caption + QStringLiteral("]\n") + Texto(f, nivel + 1);
    return s;
}

// Segments that differ in prefix, case or accent become one category placed by its lowest prefix:
// "02 Movimentos" and "10 movimentos" stand at 2, and "Utilitários", registered as 15, 01 and 05,
// stands at 1. Actions of the joined segments are then ordered together by Index, so "Lotes" (1,
// from prefix 10) precedes "Lançamentos" (2, from prefix 02).
TEST(ArvoreMenu, CategoriasDeMesmoNomeSeJuntam)
{
    const Registro registros[] = {
        {"actLcto", "02 Movimentos", "Lançamentos", 2, false},
        {"actImport", "15 Utilitários", "Importar", 1, false},
        {"actPlano", "01 Cadastros\\01 Plano de Contas", "Plano Específico", 1, false},
        {"actBackup", "01 Utilitários", "Cópia", 5, true},
        {"actLote", "10 movimentos", "Lotes", 1, false},
        {"actPlanoPadrao", "01 Cadastros\\090 plano de contas", "Plano Padrão", 0, false},
        {"actRecalc", "05 Utilitarios", "Recalcular", 3, false},
        // the same action under two paths that show the same: once
        {"actHist", "01 Cadastros\\02 Históricos", "Históricos", 1, false},
        {"actHist2", "01 Cadastros\\5 HISTORICOS", "Históricos", 1, false},
        {"actZ", "", "Sem Categoria", 1, false},
        {"actSemPrefixo", "Ajuda", "Sobre", 1, false},
        {"actOculta", "02 Movimentos", "Fora do Menu", 1, false},
    };
    TnActionList lista;
    for (const Registro& r : registros) {
        TnAction* a = lista.Add(QString::fromLatin1(r.nome));
        a->Category = QString::fromUtf8(r.categoria);
        a->Caption = QString::fromUtf8(r.caption);
        a->Index = r.index;
        a->Separador = r.separador;
        // The two history actions share class, caption and shown path, which is what reduces them
        // to one entry. The other rows have an empty class and stay separate.
        a->Classe = QString::fromLatin1(r.nome).startsWith(QLatin1String("actHist")) ? QStringLiteral("TDMHist") : QString();
    }
    // Its Index of 1 would put it in "Movimentos" beside "Lotes" if the flag were ignored.
    lista.Find(QStringLiteral("actOculta"))->CriarMenu = false;

    const Nutilaction::TnNoMenu raiz = Nutilaction::MontarArvoreMenu(lista.OrdenadasPorMenu());
    // A category without a prefix ("Ajuda") follows the numbered ones, and an action with an empty
    // category lands in "Outros" at the end. The spelling shown is that of the lowest prefix:
    // "Plano de Contas" from 01, not "plano de contas" from 090.
    EXPECT_EQ(Texto(raiz), QStringLiteral("[Cadastros]\n"
                                          "  [Plano de Contas]\n"
                                          "    Plano Padrão\n"
                                          "    Plano Específico\n"
                                          "  [Históricos]\n"
                                          "    Históricos\n"
                                          "[Utilitários]\n"
                                          "  Importar\n"
                                          "  Recalcular\n"
                                          "  -Cópia\n"
                                          "[Movimentos]\n"
                                          "  Lotes\n"
                                          "  Lançamentos\n"
                                          "[Ajuda]\n"
                                          "  Sobre\n"
                                          "[Outros]\n"
                                          "  Sem Categoria\n"));
    // the registered segments stay known to the merged category
    const auto& util = raiz.Filhos[1];
    // Sorted by prefix, not in the registration order 15, 01, 05.
    EXPECT_EQ(util.Segmentos, (QStringList{QStringLiteral("01 Utilitários"), QStringLiteral("05 Utilitarios"),
                                           QStringLiteral("15 Utilitários")}));
    EXPECT_EQ(util.Ordem, 1);
    // actions and their paths are left as registered
    EXPECT_EQ(lista.Find(QStringLiteral("actPlanoPadrao"))->Category, QStringLiteral("01 Cadastros\\090 plano de contas"));
}

// The key is what makes two segments the same category: prefix, accents, case and trailing spaces
// do not count.
TEST(ArvoreMenu, ChavesDeCategoria)
{
    const struct
    {
        const char* entrada;
        const char* chave;
    } casos[] = {
        {"01 Utilitários", "UTILITARIOS"},
        {"090 plano de contas", "PLANO DE CONTAS"},
        {"Ação  ", "ACAO"},
        {"2024", "2024"},   // a number alone is a name, not a prefix
    };
    for (const auto& c : casos)
        EXPECT_EQ(Nutilaction::ChaveCategoria(QString::fromUtf8(c.entrada)), QString::fromLatin1(c.chave)) << c.entrada;
    // A path is reduced segment by segment and keeps its separator, so equal names under different
    // parents remain different keys.
    EXPECT_EQ(Nutilaction::ChaveCaminho(QStringLiteral("01 Cadastros\\090 Plano de Contas")),
              QStringLiteral("CADASTROS\\PLANO DE CONTAS"));
}

// Two actions at one position of one category: by shown caption, whatever the order they were
// registered in, in the flat list and in the tree.
TEST(ArvoreMenu, EmpateDePosicaoPelaCaption)
{
    // Both registration orders must give the same result; a stable sort on Index alone would pass
    // one of them and fail the other.
    for (const bool invertido : {false, true}) {
        const Registro registros[] = {
            {"actEstrutura", "02 Movimentos", "Estrutura DRE", 35, false},
            {"actDiferencas", "02 Movimentos", "diferenças Gerais", 35, false},
            {"actAntes", "02 Movimentos", "Zeramento", 34, false},
            {"actEstrangeira", "02 Movimentos", "Ágio Apurado", 35, false},
        };
        TnActionList lista;
        for (int i = 0; i < 4; ++i) {
            // When reversed, i = 0 takes row 3 and i = 3 takes row 0.
            const Registro& r = registros[invertido ? 3 - i : i];
            TnAction* a = lista.Add(QString::fromLatin1(r.nome));
            a->Category = QString::fromUtf8(r.categoria);
            a->Caption = QString::fromUtf8(r.caption);
            a->Index = r.index;
        }
        QStringList nomes;
        for (const TnAction* a : lista.OrdenadasPorMenu())
            nomes << a->Name;
        // Index 34 comes first, then the three ties at 35 by caption without regard to accent or
        // case. Plain character codes would give "Estrutura", "diferenças", "Ágio", the reverse of
        // what is expected here.
        EXPECT_EQ(nomes, (QStringList{QStringLiteral("actAntes"), QStringLiteral("actEstrangeira"),
                                      QStringLiteral("actDiferencas"), QStringLiteral("actEstrutura")}))
            << invertido;
        // The tree is built from the list's Acoes(), not from OrdenadasPorMenu(), so this checks
        // the ordering done by MontarArvoreMenu itself.
        const Nutilaction::TnNoMenu raiz = Nutilaction::MontarArvoreMenu(lista.Acoes());
        EXPECT_EQ(Texto(raiz), QStringLiteral("[Movimentos]\n"
                                              "  Zeramento\n"
                                              "  Ágio Apurado\n"
                                              "  diferenças Gerais\n"
                                              "  Estrutura DRE\n"))
            << invertido;
    }
}

} // namespace
