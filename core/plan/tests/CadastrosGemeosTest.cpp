// The registers kept per standard plan and per company, run through one table of members
// (indices, audit rules, revenues): the standard range of standard codes; origin 1 refused in a
// company without plan and origin 2 given there; the code of a new company row moved past the
// band (the indices' warning above 32767, the revenues' 9999 limit, the rules' form rules);
// deletion of a standard copy turned into deactivation; a standard deletion reaching the
// companies' copies and their lines (origins 0, 1 and none) and sparing their own rows; moving
// lines with and without the edit-state check; the lines on the heads' forms; a standard
// history-group link deleted from the companies of its plan only.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDMGemeoSeq_U.h"
#include "core/plan/VornMembroGemeo_U.h"
#include "core/plan/VornRegistroCadastrosGemeos_U.h"
#include "core/plan/WoconstsCadastrosGemeos_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NInsercaoForm_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <QDate>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {

/* Fixture
     standard plans (CFGPLANOPADRAO): 1 band 1..40, 2 no band, 3 band 1..40000, 4 band 1..9999
     companies (CFGEMPRESACTB): 1 and 2 follow plan 1, 3 follows none, 4 follows plan 3, 5 plan 4
     audit group 1, revenue group 1
*/
struct Membro
{
    // Shown in the failure traces and also used as a lookup key by the new-code test, whose cases
    // must spell it exactly as kMembros does.
    const char* nome;
    // Gives the member's descriptor, from which the tests take table names, field names, class
    // names and behaviour flags instead of writing them per register.
    const TVornMembroGemeo& (*membro)();
    // This and the next three give the expected refusal texts, called at the moment of comparison.
    QString (*dentroIntervalo)();
    QString (*naoUsaPlano)();
    QString (*codigoForaIntervalo)();
    QString (*desativados)();
};
// Tests that loop over this table run each register through the same steps. The initialisers are
// positional, and the four text functions share one type, so a swapped pair would compile and show
// up only as a wrong expected message.
const Membro kMembros[] = {
    {"índices", VornMembroGemeo::Indices, Woconsts::VornSIndicesDentroIntervalo, Woconsts::VornSNaoUsaPlanoPadraoIndice,
     Woconsts::VornSCodigoIndiceForaIntervalo, Woconsts::VornSIndicesDesativados},
    {"regras", VornMembroGemeo::Regras, Woconsts::VornSRegrasDentroIntervalo, Woconsts::VornSNaoUsaPlanoPadrao,
     Woconsts::VornSCodigoRegraForaIntervalo, Woconsts::VornSRegrasDesativadas},
    {"receitas", VornMembroGemeo::Receitas, Woconsts::VornSReceitasDentroIntervalo,
     Woconsts::VornSNaoUsaPlanoPadraoReceita, Woconsts::VornSCodigoReceitaForaIntervalo,
     Woconsts::VornSReceitasDesativadas},
};

// Tests open registers with Abrir, start rows with Nova, and save or delete with Gravar and
// Excluir, which return the refusal as text. Cabeca and Linha write rows straight to the tables,
// past the registers' checks, to set up states the registers may refuse.
class CadastrosGemeos : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        // The twin registers' classes belong to this library, which has to be filled before it is
        // started and started before a test opens one of them.
        RegistrarCadastrosGemeos(m_biblioteca);
        m_biblioteca.Iniciar();
        // Plan 2 gets null bounds, which is how a plan without a band is stored. The plans are
        // written before the companies that point to them.
        for (auto [plano, ini, fim] : {std::tuple<int, QVariant, QVariant>{1, 1, 40}, {2, QVariant(), QVariant()},
                                       {3, 1, 40000}, {4, 1, 9999}})
            Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (?, 'P', ?, ?)",
                 {plano, ini, fim});
        for (auto [empresa, plano] : {std::pair<int, QVariant>{1, 1}, {2, 1}, {3, QVariant()}, {4, 3}, {5, 4}})
            Empresa(empresa, plano);
        Exec("insert into GRUAUDITORIA (CODIGOGRUAUDITORIA, DESCRGRUAUDITORIA) values (1, 'GRUPO')");
        Exec("insert into GRURECEITA (CODIGOGRURECEITA, DESCRGRURECEITA) values (1, 'GRUPO')");
    }
    void TearDown() override
    {
        // The modules are released while their library is still running; only then is it
        // finalised, and the base fixture closes last.
        m_modulos.clear();
        Nutilform::DestruirTodosDM();
        m_biblioteca.Finalizar();
        BancoPlanoPadrao::TearDown();
    }
    void Empresa(int empresa, const QVariant& plano)
    {
        // The base SetUp has already seeded company 1, so here it only receives its accounting
        // configuration.
        if (empresa != 1)
            VornTestKit::SemearEmpresa(Con(), empresa);
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (?, ?, ?, ?)",
             {empresa, plano, QDate(2026, 1, 1), QDate(2026, 12, 31)});
    }
    // A head row written directly (as the propagation writes it): standard when `empresa` is 0.
    void Cabeca(const TVornMembroGemeo& m, int dono, qint64 codigo, const QVariant& origem = QVariant(), bool padrao = false)
    {
        // The `padrao` flag chooses the table and the meaning of `dono`: a plan code when true, a
        // company code when false. Cabeca(m, 1, 14, 1) is thus row 14 of company 1, and the same
        // call ending in true is row 14 of plan 1.
        QString colunas = QStringLiteral("%1, %2, %3").arg(padrao ? "CODIGOPADRAO" : "CODIGOEMPRESA", m.campoCodigo, m.campoDescr);
        QVariantList valores{dono, codigo, QStringLiteral("ROW")};
        // The remaining head columns of the member receive a plain 2, so one helper can fill
        // tables with different columns. OBSERVACAO is left null.
        for (const TnCampoCadastro& c : m.camposCabeca)
            if (c.nome != QLatin1String("OBSERVACAO")) {
                colunas += QStringLiteral(", ") + c.nome;
                valores << 2;
            }
        // ORIGEMDADO is written on company rows only, so `origem` has no effect on a standard row.
        // Left at its default, it stores a null origin.
        if (!padrao) {
            colunas += QStringLiteral(", ORIGEMDADO");
            valores << origem;
        }
        // Builds one mark per value, with no comma after the last: three values give "?, ?, ?".
        const QString marcas = QStringLiteral("?, ").repeated(valores.size() - 1) + QStringLiteral("?");
        Exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(padrao ? m.tabelaPad : m.tabelaEsp, colunas, marcas), valores);
    }
    void Linha(const TVornMembroGemeo& m, int dono, qint64 codigo, int seq, bool padrao = false)
    {
        QString colunas = QStringLiteral("%1, %2, SEQ, CONTACTB, TIPOSALDO, OPERACAO").arg(padrao ? "CODIGOPADRAO" : "CODIGOEMPRESA", m.campoCodigo);
        // The account is derived from the position, so position 3 holds account 13. After a move,
        // the account still tells which line it was.
        QVariantList valores{dono, codigo, seq, 10 + seq, 1, 1};
        // Only members whose lines have a side column name it in the descriptor; for the others
        // the column is left out of the insert.
        if (!m.ladoLinha.nome.isEmpty()) {
            colunas += QStringLiteral(", ") + m.ladoLinha.nome;
            valores << 1;
        }
        const QString marcas = QStringLiteral("?, ").repeated(valores.size() - 1) + QStringLiteral("?");
        Exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(padrao ? m.tabelaPadSeq : m.tabelaEspSeq, colunas, marcas),
             valores);
    }
    // The company has to be in the selection before the module is created and opened. m_modulos
    // owns the module, so the returned pointer is valid until that list is cleared, at the latest
    // in TearDown.
    TnDMClientDataSet* Abrir(const QString& classe, int empresa = 1)
    {
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), empresa);
        auto* dm = Nutilform::CriarDMNovo<TnDMClientDataSet>(classe);
        m_modulos.emplace_back(dm);
        dm->ConfigurarSemTela();
        dm->Abrir();
        return dm;
    }
    // Fills the head's required group and sets the values; a new row on the register's form when
    // `noForm` (the insertion form), else a plain append.
    TnClientDataSet* Nova(TnDMClientDataSet* dm, bool noForm)
    {
        if (noForm) {
            if (!dm->Form())
                dm->CriarForm();
            // This path goes through the product's insertion, which proposes the code and the
            // origin; the plain append below leaves a test to type them itself.
            Nutilform::IniciarInsercao(dm);
        } else {
            dm->nClientDataSet->Append();
        }
        TnClientDataSet* ds = dm->nClientDataSet.get();
        // FindField returns null for a column the register doesn't have, so one loop serves
        // registers with either group or neither. Group 1 is the one SetUp inserted in both
        // tables.
        for (const char* g : {"CODIGOGRUAUDITORIA", "CODIGOGRURECEITA"})
            if (TField* f = ds->FindField(QString::fromLatin1(g)))
                f->SetValue(1);
        return ds;
    }
    // Posts and applies; the refusal ("" when none) and its field. A refused row is cancelled.
    QString Gravar(TnDMClientDataSet* dm, QString* campo = nullptr)
    {
        TnClientDataSet* ds = dm->nClientDataSet.get();
        // ApplyUpdates reports errors by its count, so a nonzero result is turned into an
        // exception. A failure while posting and one while applying then come back the same way,
        // as text.
        const QString erro = Erro([&] {
            ds->Post();
            if (dm->ApplyUpdates(0) != 0)
                throw Exception(QStringLiteral("não gravado"));
        }, campo);
        if (!erro.isEmpty()) {
            // A refused Post leaves the row in edit, where Cancel drops it. A refusal on applying
            // comes after the post, with the row back in browse and its change pending, and
            // CancelUpdates discards that. The next case can then reuse the module.
            if (ds->State() != dsBrowse)
                ds->Cancel();
            ds->CancelUpdates();
        }
        return erro;
    }
    QString Excluir(TnDMClientDataSet* dm, const QString& campos, const QVariant& chave)
    {
        TnClientDataSet* ds = dm->nClientDataSet.get();
        return Erro([&] {
            // A failed Locate becomes an error text; without this check the delete would fall on
            // whatever row happened to be current.
            if (!ds->Locate(campos, chave))
                throw Exception(QStringLiteral("linha não encontrada"));
            ds->Delete();
            if (dm->ApplyUpdates(0) != 0)
                throw Exception(QStringLiteral("não excluído"));
        });
    }

    // Declared before m_modulos, so it is destroyed after it: members go in reverse order, and the
    // modules depend on the library's classes.
    TnBiblioteca m_biblioteca{QStringLiteral("TesteCadastrosGemeos")};
    std::vector<std::unique_ptr<TnDMClientDataSet>> m_modulos;
};

// Plan 2 has no band and refuses even code 1. Plan 1 covers 1..40, so both ends pass and 41 is
// refused on the code field.
TEST_F(CadastrosGemeos, CodigoPadraoSoDentroDaFaixaDoPlano)
{
    struct Caso { int plano; qint64 codigo; bool aceito; };
    // code 0: none typed, the plan's next free one
    const Caso casos[] = {{2, 1, false}, {1, 1, true}, {1, 0, true}, {1, 40, true}, {1, 41, false}};
    for (const Membro& mb : kMembros) {
        const TVornMembroGemeo& m = mb.membro();
        TnDMClientDataSet* dm = Abrir(m.pad.nome);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(mb.nome) + " plano " + std::to_string(c.plano) + " código " + std::to_string(c.codigo));
            TnClientDataSet* ds = Nova(dm, false);
            ds->FieldByName("CODIGOPADRAO")->SetValue(c.plano);
            // With code 0 the field is not touched, which leaves the choice of code to the
            // register.
            if (c.codigo > 0)
                ds->FieldByName(m.campoCodigo)->SetValue(c.codigo);
            ds->FieldByName(m.campoDescr)->SetValue(QStringLiteral("NOVO"));
            QString campo;
            const QString erro = Gravar(dm, &campo);
            EXPECT_EQ(erro, c.aceito ? QString() : mb.dentroIntervalo());
            if (!c.aceito)
                EXPECT_EQ(campo, m.campoCodigo);
        }
        EXPECT_EQ(Linhas(QStringLiteral("select CODIGOPADRAO, %1 from %2 order by 1, 2").arg(m.campoCodigo, m.tabelaPad)),
                  "1,1;1,2;1,40");
    }
}

TEST_F(CadastrosGemeos, EmpresaSemPlanoRecusaOrigemPadraoEDaOrigemPropria)
{
    for (const Membro& mb : kMembros) {
        SCOPED_TRACE(mb.nome);
        const TVornMembroGemeo& m = mb.membro();
        // Company 3 has a configuration without a plan, so there is no standard for a row of
        // origin 1 to come from.
        TnDMClientDataSet* dm = Abrir(m.esp.nome, 3);
        // A plain append is used so that origin 1 can be typed by hand; the second half inserts
        // through the form, where origin 2 is already filled in.
        TnClientDataSet* ds = Nova(dm, false);
        ds->FieldByName(m.campoCodigo)->SetValue(5);
        ds->FieldByName(m.campoDescr)->SetValue(QStringLiteral("PADRAO"));
        ds->FieldByName("ORIGEMDADO")->SetValue(1);
        QString campo;
        EXPECT_EQ(Gravar(dm, &campo), mb.naoUsaPlano());
        EXPECT_EQ(campo, "ORIGEMDADO");
        // typed on the form: the company's own row, the band not applying
        ds = Nova(dm, true);
        EXPECT_EQ(ds->FieldByName("ORIGEMDADO")->AsInteger(), 2);
        ds->FieldByName(m.campoCodigo)->SetValue(5);
        ds->FieldByName(m.campoDescr)->SetValue(QStringLiteral("PROPRIA"));
        EXPECT_EQ(Gravar(dm), "");
        EXPECT_EQ(Linhas(QStringLiteral("select CODIGOEMPRESA, %1, ORIGEMDADO from %2").arg(m.campoCodigo, m.tabelaEsp)),
                  "3,5,2");
    }
}

TEST_F(CadastrosGemeos, CodigoNovoDaEmpresaSaltaAFaixaDoPlano)
{
    // company, the company's last code before the new row (0: none), the code proposed, the refusal on saving
    struct Caso { const char* membro; int empresa; qint64 ultimo; qint64 proposto; const char* erro; };
    // For company 1 the code after 14 would be 15, inside the band 1..40, so 41 is proposed. For
    // company 5 the band ends at 9999, and the 10000 that follows is refused as a revenue code.
    // "fora" marks the member's own out-of-band text, other texts are literal.
    const Caso casos[] = {
        {"índices", 1, 14, 41, ""},
        {"índices", 4, 14, 15, "fora"},      // band end above 32767: the warning, the code kept
        {"receitas", 1, 14, 41, ""},
        {"receitas", 4, 14, 15, "fora"},     // no 16-bit code past the band: the code kept
        {"receitas", 5, 14, 10000, "Código da receita inválido!"},
        {"regras", 2, 0, 41, ""},            // the company's first rule
        {"regras", 1, 14, 15, "fora"},       // then its next code, refused inside the band
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.membro) + " empresa " + std::to_string(c.empresa));
        // The result is dereferenced at once, so each case must name a member that exists in
        // kMembros.
        const Membro& mb = *std::find_if(std::begin(kMembros), std::end(kMembros),
                                         [&](const Membro& x) { return std::string(x.nome) == c.membro; });
        const TVornMembroGemeo& m = mb.membro();
        // The previous case's module is closed and the table emptied, so the proposed code depends
        // only on the row this case writes.
        m_modulos.clear();
        Exec(QStringLiteral("delete from %1").arg(m.tabelaEsp));
        // Code 14 lies inside the bands, where the register would refuse an own row; Cabeca writes
        // directly and gets past that check.
        if (c.ultimo > 0)
            Cabeca(m, c.empresa, c.ultimo, 2);
        // Only the indices warn, and among these companies only number 4 has a band ending above
        // 32767. The answer must be queued before the insertion asks, and only in this case, since
        // TearDown fails on a leftover answer.
        const bool aviso = m.codigoNovo == TVornCodigoNovoGemeo::AcimaDaFaixaAte32767 && c.empresa == 4;
        if (aviso)
            m_dialogos->Responder(QStringLiteral("OK"));
        TnDMClientDataSet* dm = Abrir(m.esp.nome, c.empresa);
        TnClientDataSet* ds = Nova(dm, true);
        EXPECT_EQ(ds->FieldByName(m.campoCodigo)->AsLargeInt(), c.proposto);
        if (aviso) {
            // Checked with ASSERT because the next line reads the last entry, which an empty
            // transcript doesn't have.
            ASSERT_FALSE(m_dialogos->Transcricao().empty());
            EXPECT_TRUE(m_dialogos->Transcricao().back().texto.endsWith("\"Indices Plano Padrão\"."));
        }
        ds->FieldByName(m.campoDescr)->SetValue(QStringLiteral("NOVO"));
        ds->FieldByName("ORIGEMDADO")->SetValue(2);
        const QString esperado = std::string(c.erro) == "fora" ? mb.codigoForaIntervalo() : QString::fromUtf8(c.erro);
        EXPECT_EQ(Gravar(dm), esperado);
    }
}

// Origin 2 does not free a company row from the band check. Company 1 follows plan 1 with band
// 1..40, so code 20 is refused and code 50 is saved, both with the same origin.
TEST_F(CadastrosGemeos, CodigoDentroDaFaixaRecusadoMesmoComOrigemPropria)
{
    for (const Membro& mb : kMembros) {
        SCOPED_TRACE(mb.nome);
        const TVornMembroGemeo& m = mb.membro();
        TnDMClientDataSet* dm = Abrir(m.esp.nome, 1);
        TnClientDataSet* ds = Nova(dm, true);
        ds->FieldByName(m.campoCodigo)->SetValue(20);
        ds->FieldByName(m.campoDescr)->SetValue(QStringLiteral("DENTRO"));
        ds->FieldByName("ORIGEMDADO")->SetValue(2);
        QString campo;
        EXPECT_EQ(Gravar(dm, &campo), mb.codigoForaIntervalo());
        EXPECT_EQ(campo, m.campoCodigo);
        // The same module can take a second row because Gravar cancelled the refused one.
        ds = Nova(dm, true);
        ds->FieldByName(m.campoCodigo)->SetValue(50);
        ds->FieldByName(m.campoDescr)->SetValue(QStringLiteral("FORA"));
        ds->FieldByName("ORIGEMDADO")->SetValue(2);
        EXPECT_EQ(Gravar(dm), "");
    }
}

TEST_F(CadastrosGemeos, ExcluirCopiaDoPadraoADesativa)
{
    for (const Membro& mb : kMembros) {
        SCOPED_TRACE(mb.nome);
        const TVornMembroGemeo& m = mb.membro();
        // Three rows are needed: standard row 14 of plan 1, its copy with origin 1 in company 1,
        // and the company's own row 50 with origin 2 and one line.
        Cabeca(m, 1, 14, QVariant(), true);
        Cabeca(m, 1, 14, 1);
        Cabeca(m, 1, 50, 2);
        Linha(m, 1, 50, 1);
        TnDMClientDataSet* dm = Abrir(m.esp.nome, 1);
        const QString chave = QStringLiteral("CODIGOEMPRESA;") + m.campoCodigo;
        // The second pass deletes a copy whose origin is already 0. It must give the same message
        // and leave the row in place, not remove it for good.
        for (int vez = 1; vez <= 2; ++vez) {
            EXPECT_EQ(Excluir(dm, chave, QVariantList{1, 14}), mb.desativados()) << vez;
            EXPECT_EQ(Valor(QStringLiteral("select ORIGEMDADO from %1 where %2 = 14").arg(m.tabelaEsp, m.campoCodigo)), 0);
        }
        // the company's own row goes, with its lines
        EXPECT_EQ(Excluir(dm, chave, QVariantList{1, 50}), "");
        EXPECT_EQ(Linhas(QStringLiteral("select %1 from %2").arg(m.campoCodigo, m.tabelaEsp)), "14");
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1").arg(m.tabelaEspSeq)).toInt(), 0);
    }
}

TEST_F(CadastrosGemeos, ExcluirPadraoTiraAsCopiasDasEmpresasDoPlano)
{
    // Plan 1 has only companies 1 and 2 in the fixture. Two more followers are needed to cover
    // origin 2 (company 6) and a null origin (company 7).
    Empresa(6, 1);
    Empresa(7, 1);
    for (const Membro& mb : kMembros) {
        SCOPED_TRACE(mb.nome);
        const TVornMembroGemeo& m = mb.membro();
        Cabeca(m, 1, 14, QVariant(), true);
        Linha(m, 1, 14, 1, true);
        // company: origin of its row 14
        for (auto [empresa, origem] : {std::pair<int, QVariant>{1, 1}, {2, 0}, {6, 2}, {7, QVariant()}, {3, 1}}) {
            // The owner differs but the code is 14 everywhere, so what is deleted can depend only
            // on the company's plan and the row's origin.
            Cabeca(m, empresa, 14, origem);
            Linha(m, empresa, 14, 1);
            Linha(m, empresa, 14, 2);
        }
        TnDMClientDataSet* dm = Abrir(m.pad.nome);
        EXPECT_EQ(Excluir(dm, QStringLiteral("CODIGOPADRAO;") + m.campoCodigo, QVariantList{1, 14}), "");
        // Companies 1, 2 and 7 lose their rows, with origins 1, 0 and null. Company 6 keeps its
        // own row, and company 3 keeps a row of origin 1 because it doesn't follow the plan.
        EXPECT_EQ(Linhas(QStringLiteral("select CODIGOEMPRESA, ORIGEMDADO from %1 order by 1").arg(m.tabelaEsp)), "3,1;6,2");
        // The surviving heads keep both of their lines, and no line is left behind for a head that
        // was deleted.
        EXPECT_EQ(Linhas(QStringLiteral("select CODIGOEMPRESA, count(*) from %1 group by CODIGOEMPRESA order by 1")
                             .arg(m.tabelaEspSeq)),
                  "3,2;6,2");
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1").arg(m.tabelaPadSeq)).toInt(), 0);
    }
}

TEST_F(CadastrosGemeos, MoverLinhas)
{
    for (const Membro& mb : kMembros) {
        const TVornMembroGemeo& m = mb.membro();
        for (bool padrao : {true, false}) {
            SCOPED_TRACE(std::string(mb.nome) + (padrao ? " padrão" : " específico"));
            // Positions 1, 2 and 3 hold accounts 11, 12 and 13, which makes each line recognisable
            // after its position changes.
            for (int seq : {1, 2, 3})
                Linha(m, 1, 14, seq, padrao);
            // Abrir returns the base type, and the move actions belong to TVornDMGemeoSeq. The
            // cast pointer is still owned by m_modulos.
            auto* dm = dynamic_cast<TVornDMGemeoSeq*>(Abrir(padrao ? m.padSeq.nome : m.espSeq.nome));
            ASSERT_NE(dm, nullptr);
            TnClientDataSet* ds = dm->nClientDataSet.get();
            ASSERT_TRUE(ds->Locate(QStringLiteral("SEQ"), 3));
            // The row is put in edit on purpose: some registers refuse to move a line in that
            // state and others move it, as the member's flag for each side tells.
            ds->Edit();
            const bool verifica = padrao ? m.moverVerificaEdicaoPad : m.moverVerificaEdicaoEsp;
            EXPECT_EQ(Erro([&] { dm->nActMoverRegAcimaExecute(); }),
                      verifica ? QStringLiteral("É necessário gravar o registro antes") : QString());
            // When the check refused, nothing has moved yet, so the edit is cancelled and the move
            // repeated. Without the check, the first call already moved the line. Either way there
            // is exactly one move up.
            if (verifica) {
                ds->Cancel();
                dm->nActMoverRegAcimaExecute();
            }
            // the line of account 13 went from 3 to 2, and stays current
            const QString tabela = padrao ? m.tabelaPadSeq : m.tabelaEspSeq;
            EXPECT_EQ(Linhas(QStringLiteral("select SEQ, CONTACTB from %1 order by SEQ").arg(tabela)), "1,11;2,13;3,12");
            EXPECT_EQ(ds->FieldByName("CONTACTB")->AsInteger(), 13);
            // The first call takes account 13 from position 2 back to 3, and the second finds it
            // last and must change nothing.
            dm->nActMoverRegAbaixoExecute();
            dm->nActMoverRegAbaixoExecute();   // already the last
            EXPECT_EQ(Linhas(QStringLiteral("select SEQ, CONTACTB from %1 order by SEQ").arg(tabela)), "1,11;2,12;3,13");
        }
    }
}

} // namespace

namespace {

TEST_F(CadastrosGemeos, ExcluirLigacaoPadraoDeGrupoDeHistoricos)
{
    // Both plans hold the same account and group, so a deletion that ignored the plan would also
    // reach the companies when plan 2's link is removed.
    Exec("insert into PLPADGRHISTCTB (CODIGOPADRAO, CONTACTB, CODIGOGRUPOHISTCTB) values (1, 11, 5), (2, 11, 5)");
    // group, company, account: the same link in companies 1 and 2 (plan 1) and 3 (no plan), and other links
    Exec("insert into PLESPGRHISTCTB (CODIGOGRUPOHISTCTB, CODIGOEMPRESA, CONTACTB) values "
         "(5, 1, 11), (5, 2, 11), (6, 1, 11), (5, 1, 12), (5, 3, 11)");
    TnDMClientDataSet* dm = Abrir(QStringLiteral("TVornDMPlPadGrHistCtb"));
    const QString chave = QStringLiteral("CODIGOPADRAO;CONTACTB;CODIGOGRUPOHISTCTB");
    const QString companhias = QStringLiteral("select CODIGOGRUPOHISTCTB, CODIGOEMPRESA, CONTACTB from PLESPGRHISTCTB "
                                              "order by 1, 2, 3");
    // plan 2: no company follows it
    EXPECT_EQ(Excluir(dm, chave, QVariantList{2, 11, 5}), "");
    EXPECT_EQ(Linhas(companhias), "5,1,11;5,1,12;5,2,11;5,3,11;6,1,11");
    // Only the full match goes: group 5 with account 11 in companies 1 and 2. Group 6, account 12
    // and company 3, which has no plan, each differ in one point and stay.
    EXPECT_EQ(Excluir(dm, chave, QVariantList{1, 11, 5}), "");
    EXPECT_EQ(Linhas(companhias), "5,1,12;5,3,11;6,1,11");
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from PLPADGRHISTCTB")), "0");
}

} // namespace

namespace {

// The heads' forms hold their lines (the standard revenues on a page of their own): the lines
// follow the current head and a new line takes the head's key and the next position.
TEST_F(CadastrosGemeos, LinhasSobACabecaNoFormulario)
{
    for (const Membro& mb : kMembros) {
        const TVornMembroGemeo& m = mb.membro();
        for (bool padrao : {true, false}) {
            SCOPED_TRACE(std::string(mb.nome) + (padrao ? " padrão" : " específico"));
            // Two heads with different numbers of lines, two under 14 and one under 15, let the
            // record count show which head the detail is following.
            for (qint64 codigo : {14, 15})
                Cabeca(m, 1, codigo, 1, padrao);
            Linha(m, 1, 14, 1, padrao);
            Linha(m, 1, 14, 2, padrao);
            Linha(m, 1, 15, 1, padrao);
            TnDMClientDataSet* cabeca = Abrir(padrao ? m.pad.nome : m.esp.nome);
            Nutilform::TnForm* form = cabeca->CriarForm();
            const QString classeLinhas = padrao ? m.padSeq.nome : m.espSeq.nome;
            Nutilform::TnDetalhe* detalhe = nullptr;
            // The form may hold other details, so the right one is found by the class of its
            // lines, which differs between the standard and the company side.
            for (auto* d : form->ControlesDe<Nutilform::TnDetalhe>())
                if (d->Classe == classeLinhas)
                    detalhe = d;
            ASSERT_NE(detalhe, nullptr);
            // A detail without a parent reads as an empty caption. The company side is expected to
            // be empty here, the standard side to match the page named in the descriptor.
            const QString pagina = detalhe->Parent() ? detalhe->Parent()->Caption() : QString();
            EXPECT_EQ(pagina, padrao ? m.paginaLinhasPad : QString());
            // The lines are opened through the head's module, which ties them to its current row;
            // opened alone they would not follow the Locate calls below.
            TnDMClientDataSet* linhas = cabeca->AbrirDetalhe(detalhe);
            const QString dono = padrao ? QStringLiteral("CODIGOPADRAO") : QStringLiteral("CODIGOEMPRESA");
            ASSERT_TRUE(cabeca->nClientDataSet->Locate(dono + QLatin1Char(';') + m.campoCodigo, QVariantList{1, 14}));
            EXPECT_EQ(linhas->nClientDataSet->RecordCount(), 2);
            ASSERT_TRUE(cabeca->nClientDataSet->Locate(dono + QLatin1Char(';') + m.campoCodigo, QVariantList{1, 15}));
            EXPECT_EQ(linhas->nClientDataSet->RecordCount(), 1);
            TnClientDataSet* ds = linhas->nClientDataSet.get();
            ds->Append();
            EXPECT_EQ(ds->FieldByName(m.campoCodigo)->AsInteger(), 15);
            // Head 15 already has position 1, so the new line gets 2. Counting the lines of head
            // 14 as well would give a higher number.
            EXPECT_EQ(ds->FieldByName("SEQ")->AsInteger(), 2);
            // Account 20 is not used by Linha here, which writes 11 and 12, so the query below
            // finds just this row. TIPOSALDO is not typed and must come out as the member's
            // default.
            ds->FieldByName("CONTACTB")->SetValue(20);
            EXPECT_EQ(Gravar(linhas), "");
            EXPECT_EQ(Linhas(QStringLiteral("select %1, SEQ, TIPOSALDO from %2 where CONTACTB = 20")
                                 .arg(m.campoCodigo, padrao ? m.tabelaPadSeq : m.tabelaEspSeq)),
                      QStringLiteral("15,2,") + m.saldoPadrao);
        }
    }
}

} // namespace
