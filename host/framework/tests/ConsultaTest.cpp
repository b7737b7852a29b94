// Consultation forms without widgets: column filters, the hooks around a refresh, inactive
// rows, configuration boxes, chosen rows, plan classification, the form class a
// description names, the styles the cursor keeps, and the information frame and scroll-box
// dialog of forms.
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NFisFraMsgInfo_U.h"
#include "host/framework/NFrmConGridInativo_U.h"
#include "host/framework/NFrmConGridOrderFixo_U.h"
#include "host/framework/NFrmConGridPlanos_U.h"
#include "host/framework/NFrmDlgScrollBox_U.h"
#include "host/framework/NPainelParametros_U.h"
#include "host/framework/NpqPowerParam_U.h"

#include <gtest/gtest.h>

namespace {

// Rows given by the test, read again on every refresh.
class TProvedorTeste : public TnProvedorDados
{
public:
    // One inner vector per row, its values in the order the fields were added to the dataset.
    // Tests may append rows here; the dataset shows them only after the next load.
    std::vector<std::vector<QVariant>> linhas;
    // Ignores the two unnamed arguments and hands over every row of linhas. The rows go in between
    // IniciarCarga and TerminarCarga, so a load is one bracketed pass.
    void Carregar(TnClientDataSet& ds, const QString&, bool) override
    {
        ds.IniciarCarga(true);
        for (const auto& l : linhas) {
            std::vector<QVariant> v;
            // Value i is converted for field i, so a row must not hold more values than the
            // dataset has fields.
            for (size_t i = 0; i < l.size(); ++i)
                v.push_back(TnClientDataSet::ArmazenarCarregado(*ds.Fields(int(i)), l[i]));
            ds.AdicionarLinhaCarregada(std::move(v));
        }
        ds.TerminarCarga();
    }
    // Nothing is written back to linhas, so an edit posted in the dataset would be lost on the
    // next load.
    int ApplyUpdates(TnClientDataSet&, int) override { return 0; }
    void RefreshRecord(TnClientDataSet&) override {}
};

// Five rows, of which codes 3 and 5 have STATUS 1; the expected counts below all derive from them.
// Google Test builds a new fixture for each test, so rows added or edited in one test never reach
// another.
class ConsultaModelo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order of these four calls has to match the order of the values in prov.linhas,
        // because the provider pairs them by position.
        ds.AddField(QStringLiteral("CODIGO"), ftInteger);
        ds.AddField(QStringLiteral("DESCRICAO"), ftString, 40);
        ds.AddField(QStringLiteral("STATUS"), ftSmallint);
        ds.AddField(QStringLiteral("OCULTO"), ftString, 5)->Visible = false;
        prov.linhas = {{1, "Caixa Geral", 0, "x"}, {2, "Banco Itaú", 0, "x"}, {3, "Caixinha", 1, "x"},
                       {4, "Ações em tesouraria", 0, "x"}, {5, "Bancos conta movimento", 1, "x"}};
        ds.SetProvider(&prov);
        ds.CreateDataSet();
        // The first load calls the provider directly, so the rows are there before any test
        // installs refresh handlers.
        prov.Carregar(ds, QString(), false);
    }
    TnClientDataSetMem ds;
    TProvedorTeste prov;
};

// Reads through the form's cursor rather than the dataset, so the list reflects the form's filter
// and order. The cursor is left at the end.
QStringList Descricoes(TnFrmConGrid& f)
{
    QStringList l;
    TnClientDataSet* c = f.Cursor();
    for (c->First(); !c->Eof(); c->Next())
        l << c->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    return l;
}

TEST_F(ConsultaModelo, FiltrosEmQualquerParteENoInicio)
{
    TnFrmConGrid f;
    f.SetDataSet(&ds);
    f.FormShow();
    // CODIGO, DESCRICAO and STATUS.
    ASSERT_EQ(f.Filtros().size(), 3u);   // hidden columns get no box
    EXPECT_EQ(f.IndiceFiltro(QStringLiteral("oculto")), -1);
    struct Caso { TnTipoPesquisa tipo; const char* campo; const char* texto; int linhas; };
    const Caso casos[] = {
        {TnTipoPesquisa::QualquerParte, "DESCRICAO", "", 5},
        {TnTipoPesquisa::QualquerParte, "DESCRICAO", "caix", 2},
        {TnTipoPesquisa::Inicio, "DESCRICAO", "caixa", 1},
        {TnTipoPesquisa::QualquerParte, "DESCRICAO", "geral", 1},
        {TnTipoPesquisa::Inicio, "DESCRICAO", "geral", 0},
        {TnTipoPesquisa::QualquerParte, "DESCRICAO", "ITAU", 1},     // accents and case ignored
        {TnTipoPesquisa::QualquerParte, "DESCRICAO", "acoes", 1},
        {TnTipoPesquisa::Inicio, "DESCRICAO", "  banco ", 2},        // the box's blanks do not count
        {TnTipoPesquisa::QualquerParte, "DESCRICAO", "zzz", 0},
        {TnTipoPesquisa::QualquerParte, "CODIGO", "4", 1},
    };
    // One form serves all the cases, so both boxes are emptied first. Otherwise "zzz" left in
    // DESCRICAO would turn the last case, CODIGO "4", from one row into none.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        f.SetFiltro(QStringLiteral("DESCRICAO"), QString());
        f.SetFiltro(QStringLiteral("CODIGO"), QString());
        f.SetTipoPesquisa(c.tipo);
        f.SetFiltro(QString::fromLatin1(c.campo), QString::fromUtf8(c.texto));
        EXPECT_EQ(f.Quantidade(), c.linhas);
    }
    // two boxes together; the one that rejected a row is told
    f.SetTipoPesquisa(TnTipoPesquisa::QualquerParte);
    f.SetFiltro(QStringLiteral("CODIGO"), QString());
    // "banc" keeps codes 2 and 5 and STATUS "1" keeps 3 and 5, so only code 5 passes both boxes.
    f.SetFiltro(QStringLiteral("DESCRICAO"), QStringLiteral("banc"));
    f.SetFiltro(QStringLiteral("STATUS"), QStringLiteral("1"));
    EXPECT_EQ(Descricoes(f), QStringList{QStringLiteral("Bancos conta movimento")});
    // The edited box is the last one typed in, not the first one holding text.
    EXPECT_EQ(f.FiltroEditado(), f.IndiceFiltro(QStringLiteral("STATUS")));
    // Starts as true so that a false afterwards can only come from the handler.
    bool aceito = true;
    ds.First();   // Caixa Geral
    f.DoClientDataSetFilterRecord(&ds, aceito);
    EXPECT_FALSE(aceito);
    // Caixa Geral fails both boxes, having no "banc" and STATUS 0. The one reported is DESCRICAO,
    // whose column comes first.
    EXPECT_EQ(f.ColunaRejeitou(), f.IndiceFiltro(QStringLiteral("DESCRICAO")));
    // the filtering setting switched off shows every row; the dataset's own cursor never moved
    f.SetFiltrarColunas(false);
    // The texts are still in the boxes here; only the setting makes all five rows pass.
    EXPECT_EQ(f.Quantidade(), 5);
    // Still the row that ds.First() chose, although the form filtered and walked its rows in
    // between, because that work is done on the form's cursor.
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_FALSE(ds.Filtered());
    // Setting a box of an unknown column throws, unlike IndiceFiltro, which answers -1 for a
    // column without a box.
    EXPECT_THROW(f.SetFiltro(QStringLiteral("NAOEXISTE"), QStringLiteral("x")), Exception);
}

// Records the order in which the hooks run.
class TConsultaRegistrada : public TnFrmConGrid
{
public:
    // Not owned. It must be set before SetDataSet, since the hooks write through it without a null
    // check and the form's set-up already runs them.
    QStringList* ordem = nullptr;
    // The row count is noted before the base method runs, which tells whether the hook comes
    // before or after the rows are read again.
    void DoBeforeRefresh(TnClientDataSet* ds) override
    {
        *ordem << QStringLiteral("DoBeforeRefresh:%1").arg(ds->RecordCount());
        TnFrmConGrid::DoBeforeRefresh(ds);
    }
    void AtualizarFiltro(bool filtrado) override
    {
        *ordem << QStringLiteral("AtualizarFiltro:%1").arg(filtrado ? 1 : 0);
        TnFrmConGrid::AtualizarFiltro(filtrado);
    }
    void SetarEventosClientDataSet() override
    {
        *ordem << QStringLiteral("SetarEventosClientDataSet");
        TnFrmConGrid::SetarEventosClientDataSet();
    }
};

TEST_F(ConsultaModelo, GanchosEmVoltaDoRefresh)
{
    QStringList ordem;
    // These handlers are installed before the form takes the dataset, so the test can see that the
    // form calls them along with its own hooks and leaves them in place when destroyed.
    ds.BeforeRefresh = [&](TnClientDataSet*) { ordem << QStringLiteral("BeforeRefresh anterior"); };
    ds.AfterRefresh = [&](TnClientDataSet* d) { ordem << QStringLiteral("AfterRefresh anterior:%1").arg(d->RecordCount()); };
    {
        TConsultaRegistrada f;
        f.ordem = &ordem;
        f.SetDataSet(&ds);
        f.FormShow();
        // SetDataSet and FormShow together give these three calls; the 0 means no box held text
        // yet.
        EXPECT_EQ(ordem, (QStringList{"SetarEventosClientDataSet", "SetarEventosClientDataSet", "AtualizarFiltro:0"}));
        f.SetFiltro(QStringLiteral("DESCRICAO"), QStringLiteral("caix"));
        // Drops the calls made by the set-up and by typing in the box, so the next check sees the
        // refresh alone.
        ordem.clear();
        prov.linhas.push_back({6, "Caixa filial", 0, "x"});
        f.Refresh();
        // Before the reload the dataset's own handler runs first, then the form's hook, still with
        // 5 rows. After it the own handler sees 6, and the filter is applied last, with 1 because
        // "caix" is still in the box.
        EXPECT_EQ(ordem, (QStringList{"BeforeRefresh anterior", "DoBeforeRefresh:5", "AfterRefresh anterior:6",
                                      "AtualizarFiltro:1"}));
        // the new row is read and filtered like the others
        EXPECT_EQ(Descricoes(f), (QStringList{"Caixa Geral", "Caixinha", "Caixa filial"}));
    }
    // the form gone, the dataset keeps its own handlers only
    ordem.clear();
    // Neither form hook may run now: the form was destroyed with the block above, and a handler
    // left behind would call into a dead object.
    ds.Refresh();
    EXPECT_EQ(ordem, (QStringList{"BeforeRefresh anterior", "AfterRefresh anterior:6"}));
}

TEST_F(ConsultaModelo, InativosExibidosEOcultos)
{
    // tipo decides how valor is read against STATUS: 2 means it marks the inactive rows, 1 the
    // active ones, 0 turns the filter off. With tipo 1 and "1" the active rows are codes 3 and 5,
    // hence 2 rows.
    struct Caso { int tipo; const char* valor; bool exibir; int linhas; };
    const Caso casos[] = {
        {2, "1", false, 3},   // the value marks the inactive rows: hidden
        {2, "1", true, 5},
        {1, "0", false, 3},   // the value marks the active rows
        {1, "1", false, 2},
        {0, "1", false, 5},   // no filter kind
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // A new form per case, so neither the filter set-up nor the show setting carries over to
        // the next one.
        TnFrmConGridInativo f;
        f.SetDataSet(&ds);
        f.SetFiltroInativo(QStringLiteral("STATUS"), QString::fromLatin1(c.valor), c.tipo);
        f.FormShow();
        f.SetExibirInativos(c.exibir);
        EXPECT_EQ(f.Quantidade(), c.linhas);
    }
    TnFrmConGridInativo f;
    f.SetDataSet(&ds);
    f.SetFiltroInativo(QStringLiteral("STATUS"), QStringLiteral("1"), 2);
    f.FormShow();
    EXPECT_EQ(Descricoes(f), (QStringList{"Caixa Geral", "Banco Itaú", "Ações em tesouraria"}));
    // the panel's box and its shortcut switch them
    TnCaixaConfig* caixa = f.CaixaConfig(QString::fromLatin1(TnFrmConGridInativo::kCaixa));
    // A fatal check, because the pointer is dereferenced right after it.
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->Valor(), QStringLiteral("Não"));
    // TeclaAtalho answers true when the form handles the key, here whatever its case. The Ctrl+F
    // at the end of the test is not handled and gives false.
    EXPECT_TRUE(f.TeclaAtalho(QStringLiteral("ctrl+i")));
    EXPECT_TRUE(f.ExibirInativos());
    EXPECT_EQ(f.Quantidade(), 5);
    f.SetFiltro(QStringLiteral("DESCRICAO"), QStringLiteral("caix"));
    // The text box and the inactive filter combine: with inactive rows shown, "caix" finds codes 1
    // and 3. Once the configuration box goes back to its first option, code 3, which is inactive,
    // drops out.
    EXPECT_EQ(f.Quantidade(), 2);
    f.SetIndiceCaixa(QString::fromLatin1(TnFrmConGridInativo::kCaixa), 0);
    EXPECT_EQ(Descricoes(f), QStringList{QStringLiteral("Caixa Geral")});
    EXPECT_FALSE(f.TeclaAtalho(QStringLiteral("Ctrl+F")));
}

TEST_F(ConsultaModelo, LinhasEscolhidasEOrdem)
{
    TnFrmConGrid f;
    f.SetMultiSelecao(true);
    f.SetDataSet(&ds);
    f.FormShow();
    // Neither index exists among the five rows, so nothing is chosen and the form stays
    // unconfirmed.
    EXPECT_FALSE(f.EscolherLinhas({7, -1}));
    EXPECT_FALSE(f.Confirmado());
    // The indexes are row positions from 0. The repeated 2 counts once and the result follows row
    // order, not list order: positions 0, 1 and 2, which are codes 1, 2 and 3.
    ASSERT_TRUE(f.EscolherLinhas({2, 0, 1, 2}));
    ASSERT_EQ(f.LinhasEscolhidas().size(), 3u);
    EXPECT_EQ(f.LinhasEscolhidas()[0].value(QStringLiteral("CODIGO")).toInt(), 1);
    EXPECT_EQ(f.LinhasEscolhidas()[2].value(QStringLiteral("CODIGO")).toInt(), 3);
    f.SetMultiSelecao(false);
    // With multiple selection off a single row is kept. It is position 3, code 4, and not position
    // 4, although that one is listed first.
    ASSERT_TRUE(f.EscolherLinhas({4, 3}));
    EXPECT_EQ(f.ValorEscolhido(QStringLiteral("codigo")).toInt(), 4);
    // Cancelling also drops the row already chosen, not just the confirmation.
    f.Cancelar();
    EXPECT_FALSE(f.Confirmado());
    EXPECT_TRUE(f.LinhaEscolhida().isEmpty());

    f.OrdenarPor(QStringLiteral("DESCRICAO"));
    EXPECT_EQ(Descricoes(f).first(), QStringLiteral("Ações em tesouraria"));
    // This form class ignores OrdenarPor, so the rows keep the order in which they were loaded. It
    // also shows that sorting the first form left the shared dataset's order alone.
    TnFrmConGridOrderFixo fixo;
    fixo.SetDataSet(&ds);
    fixo.FormShow();
    fixo.OrdenarPor(QStringLiteral("DESCRICAO"));
    EXPECT_EQ(Descricoes(fixo).first(), QStringLiteral("Caixa Geral"));
}

TEST(ConsultaPlanos, ClassificacaoPeloInicioENivel)
{
    TnClientDataSetMem ds;
    ds.AddField(QStringLiteral("CLASSIFCONTA"), ftString, 20);
    ds.AddField(QStringLiteral("TIPOCONTA"), ftSmallint);
    ds.AddField(QStringLiteral("DESCRCONTA"), ftString, 40);
    ds.CreateDataSet();
    // The first element names std::tuple so that the list's element type is deduced from it; the
    // plain braces after it convert to that type.
    for (const auto& [c, t, n] : {std::tuple{"1", 1, "Ativo"}, {"1.1", 1, "Circulante"}, {"1.1.01", 2, "Caixa 1.1"},
                                  {"1.10", 2, "Outros"}, {"2.1", 1, "Passivo 1.1"}}) {
        ds.Append();
        ds.FieldByName(QStringLiteral("CLASSIFCONTA"))->SetAsString(QString::fromLatin1(c));
        ds.FieldByName(QStringLiteral("TIPOCONTA"))->SetAsInteger(t);
        ds.FieldByName(QStringLiteral("DESCRCONTA"))->SetAsString(QString::fromLatin1(n));
        ds.Post();
    }
    TnFrmConGridPlanos f;
    // The classification and type columns are named before the dataset is given to the form.
    f.SetCampoClassif(QStringLiteral("CLASSIFCONTA"));
    f.SetCampoTipo(QStringLiteral("TIPOCONTA"));
    f.SetDataSet(&ds);
    f.FormShow();
    f.SetFiltro(QStringLiteral("CLASSIFCONTA"), QStringLiteral("1.1"));
    // The match is on the text's start, not on whole levels, which is why 1.10 counts although it
    // is not below 1.1.
    EXPECT_EQ(f.Quantidade(), 3);   // 1.1, 1.1.01 and 1.10; never 2.1, whatever the matching setting
    f.SetFiltro(QStringLiteral("CLASSIFCONTA"), QString());
    f.SetFiltro(QStringLiteral("DESCRCONTA"), QStringLiteral("1.1"));
    EXPECT_EQ(f.Quantidade(), 2);   // other columns match anywhere
    f.Cursor()->First();
    // The filter left "Caixa 1.1" and "Passivo 1.1". The first has classification 1.1.01, whose
    // three parts separated by dots give level 3.
    EXPECT_EQ(f.NivelLinha(), 3);
    // TIPOCONTA 2 is not a summary row; the last row, 2.1, has TIPOCONTA 1 and is one.
    EXPECT_FALSE(f.LinhaSintetica());
    f.Cursor()->Last();
    EXPECT_TRUE(f.LinhaSintetica());
}

// A consultation whose description names its form class.
class TTesteDCConsulta : public TnDMClientDataSet
{
public:
    // Fills three rows in memory, of which only code 2 has STATUS 1. A form that hides inactive
    // rows therefore shows 2 and any other form 3.
    TTesteDCConsulta()
    {
        nClientDataSet->AddField(QStringLiteral("CODIGO"), ftInteger);
        nClientDataSet->AddField(QStringLiteral("STATUS"), ftSmallint);
        nClientDataSet->CreateDataSet();
        for (int i = 1; i <= 3; ++i) {
            nClientDataSet->Append();
            nClientDataSet->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(i);
            nClientDataSet->FieldByName(QStringLiteral("STATUS"))->SetAsInteger(i == 2 ? 1 : 0);
            nClientDataSet->Post();
        }
        Descricao.consulta = true;
        Descricao.caption = QStringLiteral("Consulta de teste");
    }
    // Counts the calls of the hook below; the test expects exactly one for each form created.
    int configurados = 0;
    void ConfigurarFormConsulta(TnFrmConGrid* form) override
    {
        ++configurados;
        // The hook receives whichever form class was created, so the inactive filter is set only
        // when the cast succeeds. The other classes keep all three rows.
        if (auto* inativo = dynamic_cast<TnFrmConGridInativo*>(form))
            inativo->SetFiltroInativo(QStringLiteral("STATUS"), QStringLiteral("1"), 2);
    }
};

class TTesteFCConsulta : public TnFrmConGridOrderFixo
{
public:
    // Lets the test tell which class was really built. The names it is created under are different
    // ones, so an echoed name would not pass.
    QString ClassName() const override { return QStringLiteral("TTesteFCConsulta"); }
};

TEST(ConsultaFormPeloNome, CriadorNomeRegistradoOuPadraoComAviso)
{
    // The registration outlives this test's objects, so it is removed again at the end.
    Nutilform::RegistrarFormConsulta(QStringLiteral("TTesteFCRegistrado"), [] { return new TTesteFCConsulta; });
    struct Caso { const char* nome; bool criador; const char* classe; int linhas; bool aviso; };
    const Caso casos[] = {
        {"", false, "TnFrmConGrid", 3, false},
        {"TnFrmConGridInativo", false, "TnFrmConGridInativo", 2, false},   // inactive row hidden by the set-up
        {"tnfrmcongridplanos", false, "TnFrmConGridPlanos", 3, false},
        {"TTesteFCRegistrado", false, "TTesteFCConsulta", 3, false},
        {"TTesteFCPorReferencia", true, "TTesteFCConsulta", 3, false},
        {"TTesteFCNaoRegistrado", false, "TnFrmConGrid", 3, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Warnings accumulate between calls; without this a warning from an earlier case would be
        // counted in the next.
        Nutilform::LimparAvisosFormConsulta();
        TTesteDCConsulta dc;
        // SetFormConsulta gives the description a way to create the class itself, so its name
        // needs no registration and raises no warning. The other branch sets only the name, which
        // has to be looked up.
        if (c.criador)
            SetFormConsulta<TTesteFCConsulta>(dc.Descricao, QString::fromLatin1(c.nome));
        else
            dc.Descricao.formConsulta = QString::fromLatin1(c.nome);
        // Declared after dc, so the form is destroyed before the consultation it was created for.
        std::unique_ptr<TnFrmConGrid> f = Nutilform::CriarFormConsulta(&dc, true);
        EXPECT_EQ(f->ClassName(), QString::fromLatin1(c.classe));
        EXPECT_EQ(f->Caption(), QStringLiteral("Consulta de teste"));
        EXPECT_TRUE(f->MultiSelecao());
        EXPECT_EQ(f->Quantidade(), c.linhas);
        EXPECT_EQ(dc.configurados, 1);
        const QStringList avisos = Nutilform::AvisosFormConsulta();
        // Fatal on a wrong count, so front() is never called on an empty list.
        ASSERT_EQ(avisos.size(), c.aviso ? 1 : 0);
        if (c.aviso)
            EXPECT_TRUE(avisos.front().contains(QStringLiteral("TTesteFCNaoRegistrado")));
    }
    Nutilform::RemoverFormConsulta(QStringLiteral("TTesteFCRegistrado"));
    EXPECT_FALSE(Nutilform::FormConsultaRegistrado(QStringLiteral("TTesteFCRegistrado")));
    EXPECT_TRUE(Nutilform::FormConsultaRegistrado(QStringLiteral("TnFrmConGridOrderFixo")));
}

TEST(FisFraMsgInfo, TextoECaminhoDoMenu)
{
    // The menu's action list is shared, not local to the test, so the action added here is removed
    // at the end.
    TnActionList& menu = Nutilaction::AcoesMenu();
    TnAction* acao = menu.Add(QStringLiteral("actTTesteDPRecalcular"));
    // Backslashes separate the menu levels and the leading numbers do not appear in the path. "02
    // Movimentos\08 Saldos" plus the caption reads "Movimentos > Saldos > Recálculo dos Saldos por
    // Histórico".
    acao->Category = QStringLiteral("02 Movimentos\\08 Saldos");
    acao->Caption = QStringLiteral("Recálculo dos Saldos por Histórico");
    TnDMClientDataSet dm;
    Nutilform::TnForm form(&dm);
    TnFisFraMsgInfo* info = TnFisFraMsgInfo::Criar(&form, QStringLiteral("FFraMsgInfo"));
    // The lookup goes by another type than the one created, and it ignores case: the frame was
    // created as FFraMsgInfo.
    EXPECT_EQ(form.Find<Nutilform::TnBarraInformacao>(QStringLiteral("ffraMsgInfo")), info);
    EXPECT_EQ(info->Layout(QStringLiteral("top")).toInt(), 1);
    EXPECT_EQ(info->Layout(QStringLiteral("height")).toInt(), 35);
    struct Caso { const char* texto; const char* acao; const char* caminho; };
    const Caso casos[] = {
        {"Recalcule os saldos, acesse o menu: ", "actTTesteDPRecalcular", "Movimentos > Saldos > Recálculo dos Saldos por Histórico"},
        {"Sem caminho.", "", ""},
        {"Ação fora do menu: ", "actNaoExiste", ""},
    };
    // The same frame is reused, so each case sets both values. An empty or unknown action must
    // clear the path left by the first case, leaving just the text.
    for (const Caso& c : casos) {
        info->SetTextoInfo(QString::fromUtf8(c.texto));
        info->SetMenuAction(QString::fromLatin1(c.acao));
        EXPECT_EQ(info->MenuPath(), QString::fromUtf8(c.caminho));
        EXPECT_EQ(info->Texto(), QString::fromUtf8(c.texto) + QString::fromUtf8(c.caminho));
    }
    menu.Remove(QStringLiteral("actTTesteDPRecalcular"));
}

TEST_F(ConsultaModelo, DialogoScrollBoxDigitaEConfirma)
{
    // The dialog works on the dataset's current row, here Caixa Geral.
    ds.First();
    TnFrmDlgScrollBox dlg(&ds, QStringLiteral("Histórico"));
    EXPECT_EQ(dlg.Largura(), 700);
    EXPECT_EQ(dlg.Altura(), 260);
    // The second argument makes the field read-only, which is why typing in CODIGO throws below.
    dlg.AddCampo(QStringLiteral("CODIGO"), true);
    dlg.AddCampo(QStringLiteral("DESCRICAO"));
    EXPECT_THROW(dlg.AddCampo(QStringLiteral("NAOEXISTE")), Exception);
    EXPECT_EQ(dlg.Campos(), (QStringList{"CODIGO", "DESCRICAO"}));
    EXPECT_THROW(dlg.Digitar(QStringLiteral("CODIGO"), QStringLiteral("9")), Exception);
    // headless and without a handler: not confirmed
    EXPECT_FALSE(dlg.ShowModal());
    // Stands in for the user: it types, confirms, and its return value becomes the result of
    // ShowModal. The handler is shared by all dialogs of the class, so the previous one is kept
    // and put back at the end.
    const auto anterior = TnFrmDlgScrollBox::SetExibidor([](TnFrmDlgScrollBox& d) {
        d.Digitar(QStringLiteral("DESCRICAO"), QStringLiteral("Caixa matriz"));
        d.Confirmar();
        return d.Confirmado();
    });
    EXPECT_TRUE(dlg.ShowModal());
    // Confirming does not post. The row stays in edit with the typed text, and the caller decides
    // between Post and Cancel.
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(dlg.Texto(QStringLiteral("DESCRICAO")), QStringLiteral("Caixa matriz"));
    ds.Cancel();
    TnFrmDlgScrollBox::SetExibidor(anterior);
}

TEST(PainelParametros, ValoresSomenteLeituraAcompanhamOComponente)
{
    // Lives outside the block below, because the test goes on using it after the panel and its
    // form are destroyed.
    TnpqPowerParam total;
    total.Add({TnDefParam(QStringLiteral("pTotalLcto"), QStringLiteral("Lançamentos"), TnTipoParam::SomenteLeitura, "0"),
               TnDefParam(QStringLiteral("pTotalDeb"), QStringLiteral("Total Débitos"), TnTipoParam::SomenteLeitura, "0"),
               TnDefParam(QStringLiteral("pOculto"), QString(), TnTipoParam::SomenteLeitura).Oculto()});
    total.RestaurarPadroes();
    int avisos = 0;
    {
        TnDMClientDataSet dm;
        Nutilform::TnForm form(&dm);
        TnPainelParametros* painel = TnPainelParametros::Criar(&form, QStringLiteral("pnlTotal"), &total);
        painel->SetDaDireita(true);
        // pOculto is left out because it is marked hidden; the other two keep the order in which
        // they were added.
        EXPECT_EQ(painel->Aliases(), (QStringList{"pTotalLcto", "pTotalDeb"}));
        // The comparison adds 1 for this panel and 0 for any other control, so a single SetValue
        // must leave the count at 1.
        form.Observar([&](Nutilform::TnForm&, Nutilform::TnControleForm* c) { avisos += c == painel; });
        total.Param(QStringLiteral("pTotalDeb")).SetValue(QStringLiteral("1.250,00"));
        EXPECT_EQ(avisos, 1);
        const auto itens = painel->Itens();
        ASSERT_EQ(itens.size(), 2u);
        EXPECT_EQ(itens[1].caption, QStringLiteral("Total Débitos"));
        EXPECT_EQ(itens[1].texto, QStringLiteral("1.250,00"));
        EXPECT_EQ(form.Find<TnPainelParametros>(QStringLiteral("pnlTotal")), painel);
    }
    // the form gone, the component still takes values
    total.Param(QStringLiteral("pTotalLcto")).SetValue(QStringLiteral("3"));
    // The count is unchanged, so setting a value no longer notifies the panel or the form's
    // observer.
    EXPECT_EQ(avisos, 1);
}

} // namespace

namespace {

// Style of the cursor's row holding a description.
TnEstilo EstiloDe(TnFrmConGrid& f, const QString& descricao)
{
    // Stops at the first row with that description and leaves the cursor there.
    TnClientDataSet* c = f.Cursor();
    for (c->First(); !c->Eof(); c->Next())
        if (c->FieldByName(QStringLiteral("DESCRICAO"))->AsString() == descricao)
            return Nutilestilo::EstiloLinha(*c);
    // ADD_FAILURE marks the test as failed but lets it run on, so an empty style is returned for a
    // row that was not found.
    ADD_FAILURE() << "sem a linha " << descricao.toStdString();
    return {};
}

} // namespace

TEST_F(ConsultaModelo, CursorGuardaOsEstilosDaConsulta)
{
    // status 1 red and bold, as the consultation's dataset declares
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("STATUS"));
    // Declared on the dataset before the form takes it; the checks below then read the styles from
    // the form's cursor.
    Nutilestilo::AddEstiloValor(ds, QStringLiteral("1"), Nutilestilo::Estilo(true, Nutilestilo::clVermelho));
    TnFrmConGrid f;
    f.SetDataSet(&ds);
    f.FormShow();
    EXPECT_EQ(EstiloDe(f, QStringLiteral("Caixinha")), Nutilestilo::Estilo(true, Nutilestilo::clVermelho));
    EXPECT_TRUE(EstiloDe(f, QStringLiteral("Caixa Geral")).Vazio());
    // filtered and sorted, the rows keep their look
    f.SetFiltro(QStringLiteral("DESCRICAO"), QStringLiteral("banco"));
    // Filtering and sorting move rows to other positions, so the style has to follow the row's
    // STATUS and not its place.
    f.OrdenarPor(QStringLiteral("DESCRICAO"));
    EXPECT_EQ(Descricoes(f), QStringList({QStringLiteral("Banco Itaú"), QStringLiteral("Bancos conta movimento")}));
    EXPECT_EQ(EstiloDe(f, QStringLiteral("Bancos conta movimento")), Nutilestilo::Estilo(true, Nutilestilo::clVermelho));
    // a dataset without styles gives a cursor without them
    Nutilestilo::LimparEstilos(ds);
    // The dataset is given to the form again after its styles are cleared, and the cursor must not
    // keep those from the first time.
    f.SetDataSet(&ds);
    EXPECT_FALSE(Nutilestilo::TemEstilos(*f.Cursor()));
}
