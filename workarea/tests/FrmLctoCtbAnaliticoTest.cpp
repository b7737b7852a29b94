// The analytic entry editor's screen over the real editor, on the entry register's fixture
// company: the append gate and the totals bound to the difference, the value of a new row
// prefilled with it, the rows' side colours, the row delete button, the document column,
// Alt+Down in each column, the description-group filter and the description cache.
#include "LctoCtbTeste.h"

#include "chart/VornDCPlanoEspec_U.h"
#include "entry/consultations/VornDCLctoCtbTransacaoCtb_U.h"
#include "entry/editor/VornDPLctoCtbAnalitico_U.h"
#include "history/VornCoreHistory_U.h"
#include "history/VornDCHistoricoCtbAtivo_U.h"
#include "workarea/nFrmLctoCtbAnalitico_U.h"

#include "host/core/Decimal.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/NFrmDlgScrollBox_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilCtb_U.h"
#include "posting/VornDMLctoGer_U.h"

#include <gtest/gtest.h>

using namespace LctoTeste;
using ProdutoTeste::Exec;
using Nutilform::TnGrade;

namespace {

// Drives the entry editor's screen as a user would, with the real editor data module behind it,
// and reads back what the grid, the captions and the parameters show. Rows go in through the
// editor's dataset, and the screen, grid and row helpers reach their objects through one editor
// that is built on first use. The classes must therefore be registered before any helper is
// called. Resetting that editor and destroying the data modules makes the next helper call build a
// new one. Tests that open lookups or dialogs replace the hooks that show them and put the
// previous ones back.
const QString kEditor = QStringLiteral("TVornDPLctoCtbAnalitico");
const QString kTela = QStringLiteral("TnFrmLctoCtbAnalitico");

// One row as typed: account codes and value are text, the value with a decimal comma. A row may
// carry one side or both.
struct Linha { const char* deb; const char* cred; const char* valor; };

class FrmLctoCtbAnalitico : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        // The two ways of getting class information are mixed here: some classes supply their own,
        // the others have it built from the type, the name and the kind (form or lookup).
        for (auto [nome, info] :
             {std::pair{QStringLiteral("TVornDMLctoGer"), TVornDMLctoGer::InfoClasse()},
              std::pair{kEditor, TVornDPLctoCtbAnalitico::InfoClasse()},
              std::pair{QStringLiteral("TVornDCLctoCtbTransacaoCtb"), TVornDCLctoCtbTransacaoCtb::InfoClasse()},
              std::pair{kTela, Nutilform::ClassInfoDe<TnFrmLctoCtbAnalitico>(kTela, Nutilform::TnTipoClasse::Form)},
              std::pair{QStringLiteral("TVornDCHistoricoCtbAtivo"),
                        Nutilform::ClassInfoDe<TVornDCHistoricoCtbAtivo>(QStringLiteral("TVornDCHistoricoCtbAtivo"),
                                                                         Nutilform::TnTipoClasse::Consulta)},
              std::pair{QStringLiteral("TVornDCPlanoEspec"),
                        Nutilform::ClassInfoDe<TVornDCPlanoEspec>(QStringLiteral("TVornDCPlanoEspec"), Nutilform::TnTipoClasse::Consulta)}})
            if (!Nutilform::ClasseRegistrada(nome)) {
                Nutilform::nRegisterClass(info);
                // Only names registered here are remembered, so a class that was already
                // registered beforehand stays registered after TearDown.
                m_registradas << nome;
            }
        RegistrarDicionarioHistorico();
        SetEmpresaAtiva(1, 1);
    }
    void TearDown() override
    {
        // The editor is owned here, so it goes first, while its classes are still registered and
        // the base fixture's database is still up.
        m_editor.reset();
        Nutilform::DestruirTodosDM();
        for (const QString& nome : m_registradas)
            Nutilform::nUnRegisterClass(nome);
        LctoCtbFixture::TearDown();
    }
    TVornDPLctoCtbAnalitico& Editor()
    {
        // Built on the first call and reused afterwards. The form is created once per editor, so a
        // test that resets m_editor gets a fresh editor and form.
        if (!m_editor) {
            m_editor.reset(Nutilform::CriarDMNovo<TVornDPLctoCtbAnalitico>(kEditor));
            m_editor->CriarForm();
        }
        return *m_editor;
    }
    TnFrmLctoCtbAnalitico& Tela()
    {
        auto* t = dynamic_cast<TnFrmLctoCtbAnalitico*>(Editor().Tela());
        EXPECT_NE(t, nullptr);
        return *t;
    }
    TnGrade& Grade() { return *Tela().Grade(); }
    TnClientDataSet& Linhas() { return *Editor().Lancamentos(); }
    TnParam& P(const char* alias) { return Editor().npqPowerParam.Param(QLatin1String(alias)); }
    // Reads the caption from the editor's form, so a total is checked as displayed and not as held
    // in the parameter.
    QString Rotulo(const char* nome) { return Editor().Form()->FindControle(QLatin1String(nome))->Caption(); }
    // A new transaction of 15/01/2026 with these rows typed and posted.
    void Nova(std::initializer_list<Linha> linhas)
    {
        Editor().ActionNovoExecute();
        P("pDataLctoCtb").SetValue(QStringLiteral("15/01/2026"));
        // Leaving the date field follows setting it, as when a user tabs out, before any row is
        // typed.
        P("pDataLctoCtb").Sair();
        for (const Linha& l : linhas) {
            TnClientDataSet& ds = Linhas();
            // A row already being inserted is filled instead of appending another one, so the
            // number of rows posted equals the number listed.
            if (ds.State() != dsInsert)
                ds.Append();
            ds.FieldByName(QStringLiteral("CONTACTBDEB"))->SetText(QLatin1String(l.deb));
            ds.FieldByName(QStringLiteral("CONTACTBCRED"))->SetText(QLatin1String(l.cred));
            // Each row takes description code 1, whose text is ATIVO; the description tests below
            // count on it.
            ds.FieldByName(QStringLiteral("CODIGOHISTCTB"))->SetText(QStringLiteral("1"));
            ds.FieldByName(QStringLiteral("VALORLCTOCTB"))->SetText(QLatin1String(l.valor));
            // After the last Post no row is left open. A test that needs a row in progress appends
            // it itself.
            ds.Post();
        }
    }
    // Rows count from 1, and the dataset's cursor stays on the row asked for. The text is the
    // plain decimal, with a point and no padding: a row typed as 1.234,56 reads 1234.56, and
    // 100,00 reads 100.
    QString Valor(int linha)
    {
        Linhas().SetRecNo(linha);
        return Linhas().FieldByName(QStringLiteral("VALORLCTOCTB"))->AsDecimal().ToString();
    }
    std::unique_ptr<TVornDPLctoCtbAnalitico> m_editor;
    QStringList m_registradas;
};

TEST_F(FrmLctoCtbAnalitico, AcrescimoDeLinhasETotaisSeguemADiferenca)
{
    Editor();
    struct Caso { const char* diferenca; bool inserir; };
    // Any non-zero difference opens the gate, down to one cent, and both spellings of zero close
    // it. The last case, 5,00 after the zeros, shows that the gate opens again.
    for (const Caso c : {Caso{"1.234,56", true}, Caso{"0,01", true}, Caso{"0,00", false}, Caso{"0", false}, Caso{"5,00", true}}) {
        // The difference is set straight on the parameter, so the gate is tested without any rows.
        P("pDiferenca").SetValue(QString::fromLatin1(c.diferenca));
        EXPECT_EQ(Grade().PermiteInserir(), c.inserir) << c.diferenca;
        // The caption repeats the parameter's text as set: "0" stays "0" and is not shown as
        // "0,00".
        EXPECT_EQ(Rotulo("lblValorDiferenca"), QLatin1String(c.diferenca));
    }
    // the editor's own totals after a typed row
    Nova({{"3", "", "100,00"}});
    // One debit of 100,00 with no credit leaves the whole 100,00 as the difference, so the gate is
    // open.
    EXPECT_EQ(Rotulo("lblValorDebito"), QStringLiteral("100,00"));
    EXPECT_EQ(Rotulo("lblValorCredito"), QStringLiteral("0,00"));
    EXPECT_EQ(Rotulo("lblValorDiferenca"), QStringLiteral("100,00"));
    EXPECT_TRUE(Grade().PermiteInserir());
}

TEST_F(FrmLctoCtbAnalitico, ValorDaNovaLinhaComecaPelaDiferenca)
{
    Nova({{"3", "", "1.234,56"}});
    // The prefill below takes its value from this parameter, so the test stops here if the
    // difference is not the expected one.
    ASSERT_EQ(P("pDiferenca").GetAsString(), QStringLiteral("1.234,56"));
    Linhas().Append();
    // Starting to edit the empty value cell of an inserted row is what fills it: the text 1.234,56
    // becomes the decimal 1234.56.
    Grade().IniciarEdicao(QStringLiteral("VALORLCTOCTB"));
    EXPECT_EQ(Linhas().FieldByName(QStringLiteral("VALORLCTOCTB"))->AsDecimal().ToString(), QStringLiteral("1234.56"));
    // a value typed stays; other columns and a browsing row take nothing
    Linhas().FieldByName(QStringLiteral("VALORLCTOCTB"))->SetText(QStringLiteral("10,00"));
    // The difference is still 1.234,56 here, so keeping 10 shows that a filled value is not
    // overwritten.
    Grade().IniciarEdicao(QStringLiteral("VALORLCTOCTB"));
    EXPECT_EQ(Linhas().FieldByName(QStringLiteral("VALORLCTOCTB"))->AsDecimal().ToString(), QStringLiteral("10"));
    // The value is emptied again so that a wrong fill from the credit column would be visible.
    Linhas().FieldByName(QStringLiteral("VALORLCTOCTB"))->Clear();
    Grade().IniciarEdicao(QStringLiteral("CONTACTBCRED"));
    EXPECT_TRUE(Linhas().FieldByName(QStringLiteral("VALORLCTOCTB"))->IsNull());
    // The unposted row is dropped, which leaves only the posted one, in browse state.
    Linhas().Cancel();
    Linhas().First();
    Grade().IniciarEdicao(QStringLiteral("VALORLCTOCTB"));
    // Entering the value cell of a posted row must not put the dataset into edit, nor change the
    // stored value.
    EXPECT_EQ(Linhas().State(), dsBrowse);
    EXPECT_EQ(Valor(1), QStringLiteral("1234.56"));
}

TEST_F(FrmLctoCtbAnalitico, LinhasComAsCoresDoLado)
{
    Nova({{"3", "", "100,00"}, {"", "4", "100,00"}, {"3", "4", "50,00"}});
    ASSERT_EQ(Linhas().RecordCount(), 3);
    struct Caso { int linha; int cor; };
    // Row 1 has only a debit and row 2 only a credit. Row 3 has both accounts, so neither side's
    // colour applies and the style keeps -1.
    const Caso casos[] = {{1, TnFrmLctoCtbAnalitico::EstiloDebito().cor},
                          {2, TnFrmLctoCtbAnalitico::EstiloCredito().cor},
                          {3, -1}};
    for (const Caso& c : casos)
        for (const char* campo : {"CHAVELCTOCTB", "VALORLCTOCTB"})
            EXPECT_EQ(Grade().EstiloCelula(c.linha, QLatin1String(campo)).cor, c.cor) << c.linha << " " << campo;
    // the accounts' descriptions beside them
    struct Descricao { int linha; const char* debito; const char* credito; };
    // DESCRCONTA describes the debit account and DESCRCONTA2 the credit account; the side without
    // an account shows no text.
    for (const Descricao& d : {Descricao{1, "CONTA 3", ""}, Descricao{2, "", "CONTA 4"}, Descricao{3, "CONTA 3", "CONTA 4"}}) {
        EXPECT_EQ(Grade().Texto(d.linha, QStringLiteral("DESCRCONTA")), QLatin1String(d.debito)) << d.linha;
        EXPECT_EQ(Grade().Texto(d.linha, QStringLiteral("DESCRCONTA2")), QLatin1String(d.credito)) << d.linha;
    }
    // Without this the colour cases above would still pass if both sides shared one colour.
    EXPECT_NE(TnFrmLctoCtbAnalitico::EstiloDebito().cor, TnFrmLctoCtbAnalitico::EstiloCredito().cor);
    EXPECT_FALSE(TnFrmLctoCtbAnalitico::EstiloDebito().negrito);
}

TEST_F(FrmLctoCtbAnalitico, BotaoDaLinhaExcluiSoEla)
{
    Nova({{"3", "", "100,00"}, {"", "4", "60,00"}});
    // The third row is the last one posted, so the click on row 2 below has to act on the row
    // clicked and not on the latest one.
    Linhas().Append();
    Linhas().FieldByName(QStringLiteral("CONTACTBCRED"))->SetText(QStringLiteral("4"));
    Linhas().FieldByName(QStringLiteral("CODIGOHISTCTB"))->SetText(QStringLiteral("1"));
    Linhas().FieldByName(QStringLiteral("VALORLCTOCTB"))->SetText(QStringLiteral("30,00"));
    Linhas().Post();
    ASSERT_EQ(Linhas().RecordCount(), 3);
    ASSERT_TRUE(Grade().ClicarBotaoLinha(2, QStringLiteral("ColunaAcoes")));
    ASSERT_EQ(Linhas().RecordCount(), 2);
    EXPECT_EQ(Valor(1), QStringLiteral("100"));
    EXPECT_EQ(Valor(2), QStringLiteral("30"));
    // The totals follow the deletion: 100 of debit less the remaining 30 of credit is 70, where it
    // was 100 - 60 - 30 = 10 before.
    EXPECT_EQ(P("pDiferenca").GetAsString(), QStringLiteral("70,00"));
    // A click on a row that does not exist is refused by returning false.
    EXPECT_FALSE(Grade().ClicarBotaoLinha(9, QStringLiteral("ColunaAcoes")));
}

TEST_F(FrmLctoCtbAnalitico, ColunaDoDocumentoSegueAEmpresa)
{
    for (const char* usa : {"1", "0"}) {
        Exec("update CFGEMPRESACTB set NUMERODCTO = ? where CODIGOEMPRESA = 1", {QString::fromLatin1(usa)});
        // The setting changes underneath a running program, so the control's remembered key, the
        // editor and the data modules are all dropped. The Grade() call below then builds a new
        // editor that reads the new setting.
        ControleCTB().LimparChaveOld();
        m_editor.reset();
        Nutilform::DestruirTodosDM();
        // The document column shows only for "1". The two columns checked after it keep their
        // state under both settings.
        EXPECT_EQ(Grade().ColunaVisivel(QStringLiteral("NUMERODCTO")), QLatin1String(usa) == QLatin1String("1")) << usa;
        EXPECT_TRUE(Grade().ColunaVisivel(QStringLiteral("CONTACTBDEB")));
        EXPECT_FALSE(Grade().ColunaVisivel(QStringLiteral("CODIGOEMPRESA")));
    }
}

TEST_F(FrmLctoCtbAnalitico, AltAbaixoAbreAConsultaDaColuna)
{
    Nova({{"3", "", "100,00"}});
    // The lookups write the chosen account into the current row, so an open row is needed.
    Linhas().Append();
    QStringList consultas;
    // Stands in for the user in the lookup: it notes which lookup opened, then selects rows in
    // turn until the account is 4 and leaves that one chosen. If no row matches, the lookup is
    // cancelled.
    const auto anterior = Nutilform::SetAoConsultar([&consultas](TnFrmConGrid& form) {
        consultas << (form.Consulta() ? form.Consulta()->ClassName() : QString());
        for (int linha = 0; linha < form.Quantidade(); ++linha)
            if (form.Escolher(linha) && form.ValorEscolhido(QStringLiteral("CONTACTB")).toLongLong() == 4)
                return;
        form.Cancelar();
    });
    QStringList dialogos;
    // Records each dialog as caption:fields:focused field. Returning false closes it without
    // accepting, so the description code must stay as it was.
    const auto exibidor = TnFrmDlgScrollBox::SetExibidor([&dialogos](TnFrmDlgScrollBox& d) {
        dialogos << d.Caption() + QLatin1Char(':') + d.Campos().join(u',') + QLatin1Char(':') + d.CampoFoco();
        return false;
    });
    // The two counts say how many lookups and dialogs the key must open; a null depois means the
    // field keeps its earlier text.
    struct Caso { const char* campo; int consultas; int dialogos; const char* depois; };
    const Caso casos[] = {
        {"CONTACTBCRED", 1, 0, "4"},
        {"CONTACTBDEB", 1, 0, "4"},
        {"CODIGOHISTCTB", 0, 1, nullptr},
        {"VALORLCTOCTB", 0, 0, nullptr},
        {"NUMERODCTO", 0, 0, nullptr},
    };
    for (const Caso& c : casos) {
        consultas.clear();
        dialogos.clear();
        const QString antes = Linhas().FieldByName(QLatin1String(c.campo))->AsString();
        // Alt+Down counts as handled in all five columns, even in the value and document columns,
        // where nothing opens.
        EXPECT_TRUE(Grade().TeclaEdicao(QLatin1String(c.campo), Nutilform::vkAbaixo, Nutilform::ssAlt)) << c.campo;
        EXPECT_EQ(consultas.size(), c.consultas) << c.campo;
        EXPECT_EQ(dialogos.size(), c.dialogos) << c.campo;
        EXPECT_EQ(Linhas().FieldByName(QLatin1String(c.campo))->AsString(), c.depois ? QLatin1String(c.depois) : antes) << c.campo;
    }
    // The lists are cleared for each case and the last one opens no dialog, so value(0) falls back
    // to an empty string.
    EXPECT_EQ(dialogos.value(0), QString());
    consultas.clear();
    // Pressed once more because the loop has already cleared the text recorded for this column.
    EXPECT_TRUE(Grade().TeclaEdicao(QStringLiteral("CODIGOHISTCTB"), Nutilform::vkAbaixo, Nutilform::ssAlt));
    EXPECT_EQ(dialogos.value(0), QStringLiteral("Histórico:CODIGOHISTCTB,COMPLHIST:COMPLHIST"));
    // Down alone or with another key is the editor's
    EXPECT_FALSE(Grade().TeclaEdicao(QStringLiteral("CONTACTBCRED"), Nutilform::vkAbaixo, 0));
    EXPECT_FALSE(Grade().TeclaEdicao(QStringLiteral("CONTACTBCRED"), Nutilform::vkAbaixo, Nutilform::ssAlt | Nutilform::ssCtrl));
    // The list was cleared before these keys, so an empty list shows that neither of them opened a
    // lookup.
    EXPECT_TRUE(consultas.isEmpty());
    // Both hooks hold references to lists local to this test, so they must be replaced before it
    // returns.
    TnFrmDlgScrollBox::SetExibidor(exibidor);
    Nutilform::SetAoConsultar(anterior);
}

TEST_F(FrmLctoCtbAnalitico, FiltroDosHistoricosPelosGruposDasContas)
{
    // Accounts 3 and 4 get groups 3 and 7. Accounts 5 and 6, used by the second row, get none and
    // so yield no group condition.
    for (auto [conta, grupo] : {std::pair{3, 3}, std::pair{4, 7}})
        Exec("insert into PLESPGRHISTCTB (CODIGOEMPRESA, CONTACTB, CODIGOGRUPOHISTCTB) values (1, ?, ?)", {conta, grupo});
    Nova({{"3", "4", "100,00"}, {"5", "6", "10,00"}});
    const QString grupos = QStringLiteral("(CODIGOGRUPOHISTCTB = 3) or (CODIGOGRUPOHISTCTB = 7)");
    struct Caso { int linha; const char* chamador; QString esperado; };
    // The caller's condition is joined with "and" to the group list in parentheses, so the "or"
    // between groups cannot escape it. The last case returns to row 1 after row 2, so a result
    // kept from the row without groups would show.
    const Caso casos[] = {
        {1, "", grupos},
        {1, "STATUS = 0", QStringLiteral("STATUS = 0 and (") + grupos + QLatin1Char(')')},
        {2, "", QString()},
        {2, "STATUS = 0", QStringLiteral("STATUS = 0")},
        {1, "STATUS = 0", QStringLiteral("STATUS = 0 and (") + grupos + QLatin1Char(')')},
    };
    for (const Caso& c : casos) {
        Linhas().SetRecNo(c.linha);
        // The string goes in holding the caller's condition and comes back with the group
        // condition added, or unchanged when the row's accounts have no groups.
        QString filtro = QLatin1String(c.chamador);
        Tela().FiltrarHistoricoPorGrupo(filtro);
        EXPECT_EQ(filtro, c.esperado) << c.linha << " " << c.chamador;
    }

    // the dialog's description lookup opens over that filter; the description shows beside the complement
    QStringList filtros, descricoes;
    const auto anterior = Nutilform::SetAoConsultar([&filtros](TnFrmConGrid& form) {
        filtros << form.FiltroFixo();
        form.Cancelar();
    });
    const auto exibidor = TnFrmDlgScrollBox::SetExibidor([&descricoes](TnFrmDlgScrollBox& d) {
        descricoes << d.Descricao(QStringLiteral("COMPLHIST"));
        // Pressing the button opens the lookup from inside the dialog, which runs the hook above
        // and records its fixed filter.
        if (d.TemBotao(QStringLiteral("CODIGOHISTCTB")))
            d.PressionarBotao(QStringLiteral("CODIGOHISTCTB"));
        return false;
    });
    for (int linha : {1, 2}) {
        Linhas().SetRecNo(linha);
        Tela().EditarHistorico();
    }
    // The hooks are put back before the assertions, because a failed ASSERT leaves the test at
    // once and would keep them installed.
    TnFrmDlgScrollBox::SetExibidor(exibidor);
    Nutilform::SetAoConsultar(anterior);
    ASSERT_EQ(filtros.size(), 2) << "no lookup in the dialog";
    // The lookup may have a condition of its own, so the groups are accepted either alone or in
    // parentheses at the end.
    EXPECT_TRUE(filtros[0].endsWith(QStringLiteral("(") + grupos + QLatin1Char(')')) || filtros[0] == grupos) << filtros[0].toStdString();
    EXPECT_FALSE(filtros[1].contains(QStringLiteral("CODIGOGRUPOHISTCTB"))) << filtros[1].toStdString();
    EXPECT_EQ(descricoes, (QStringList{"ATIVO", "ATIVO"}));
}

TEST_F(FrmLctoCtbAnalitico, DescricaoGuardadaAteAbrirDeNovo)
{
    Nova({{"3", "", "100,00"}});
    EXPECT_EQ(Tela().GetHistorico(), QStringLiteral("ATIVO"));
    // The table changes behind the screen; still reading ATIVO afterwards proves that the text
    // comes from the cache.
    Exec("update HISTORICOCTB set DESCRHISTCTB = 'RENOMEADO' where CODIGOHISTCTB = 1");
    EXPECT_EQ(Tela().GetHistorico(), QStringLiteral("ATIVO"));
    // a code without its row gives an empty text, kept too
    Linhas().Edit();
    Linhas().FieldByName(QStringLiteral("CODIGOHISTCTB"))->Clear();
    EXPECT_EQ(Tela().GetHistorico(), QString());
    // Cancelling brings back code 1 and leaves no edit open when the editor is destroyed.
    Linhas().Cancel();
    // The cache lasts as long as the editor and its data modules, so the new name appears only
    // after both are rebuilt.
    m_editor.reset();
    Nutilform::DestruirTodosDM();
    Nova({{"3", "", "100,00"}});
    EXPECT_EQ(Tela().GetHistorico(), QStringLiteral("RENOMEADO"));
}

} // namespace
