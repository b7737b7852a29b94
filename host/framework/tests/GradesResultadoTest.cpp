// Result grids of processes, headless: the close-tab form's tabs per company across runs
// (order by key, reuse by caption, position by rank), bands to a two-level header, column
// visibility and customisation, exact footer and group sums, grid settings through clones,
// layouts saved under the manager's name, the content-style hook, detail levels and the
// parameter controls' texts.
#include "host/core/Excecoes.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NControleParametro_U.h"
#include "host/framework/NDMPowerParamGrid_U.h"
#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

// A company's trial balance: account, description, hidden filters, and two months of debits
// and credits under bands: Empresa > Balancete (account, description) | Emissao > Periodo >
// one band per month (debit, credit).
std::shared_ptr<TnClientDataSetMem> Balancete(const QString& empresa, int linhas = 2)
{
    // The name carries the company code ("Cds1" for company 1), which is how the tab tests tell
    // which company's dataset a view points to.
    auto ds = std::make_shared<TnClientDataSetMem>(QStringLiteral("Cds") + empresa);
    ds->AddField(QStringLiteral("CodigoConta"), ftString, 10);
    ds->AddField(QStringLiteral("DescrConta"), ftString, 40);
    ds->AddField(QStringLiteral("Filtros"), ftString, 100);
    // Field names are joined from prefix and month, giving DEBITO012024, CREDITO012024,
    // DEBITO022024, CREDITO022024 in that order. A plain view takes its column order from here, so
    // reordering these loops changes the expected orders in the column tests.
    for (const char* m : {"012024", "022024"})
        for (const char* c : {"DEBITO", "CREDITO"})
            ds->AddField(QString::fromLatin1(c) + QString::fromLatin1(m), ftFMTBcd, 2, false, 18);
    ds->CreateDataSet();
    // Filtros is the one invisible field and also the one left out of the bands below. The
    // visibility cases and the moves of a column without a band both depend on it.
    ds->FieldByName(QStringLiteral("Filtros"))->Visible = false;
    for (int i = 1; i <= linhas; ++i) {
        ds->Append();
        ds->FieldByName(QStringLiteral("CodigoConta"))->SetAsString(QString::number(i));
        ds->FieldByName(QStringLiteral("DescrConta"))->SetAsString(QStringLiteral("Conta %1 da empresa %2").arg(i).arg(empresa));
        // Just the January debit and the February credit get a value; the other two amount fields
        // stay unset in the rows.
        ds->FieldByName(QStringLiteral("DEBITO012024"))->SetAsString(QStringLiteral("10.5"));
        ds->FieldByName(QStringLiteral("CREDITO022024"))->SetAsString(QStringLiteral("4.25"));
        ds->Post();
    }
    // The bands are kept with the dataset, not with a view, so a grid made over it later finds
    // them, and a clone can carry its own copy.
    TnGridBands& b = Nutilgrid::GridBands(*ds);
    // A parent has to be added before its children, because Add takes the parent's pointer.
    // Leaving that argument out makes a top-level band, as here and for Emissao.
    TnGridBand* emp = b.Add(QStringLiteral("Empresa"), empresa + QStringLiteral(" - Empresa ") + empresa);
    TnGridBand* bal = b.Add(QStringLiteral("BalanceteMovimento"), QStringLiteral("Balancete - Débito e Crédito"), emp);
    b.AddField(bal, QStringLiteral("CodigoConta"));
    b.AddField(bal, QStringLiteral("DescrConta"));
    TnGridBand* emi = b.Add(QStringLiteral("Emissao"), QStringLiteral("Emissão: 27/12/2026"));
    TnGridBand* per = b.Add(QStringLiteral("Periodo"), QStringLiteral("Período: 01/01/2024 a 29/02/2024"), emi);
    // The attribute shows up as the last figure of the header test's text: 1 for these two bands,
    // 2 for the months, and 0 for Empresa and BalanceteMovimento, which keep the default.
    emi->Atributo = per->Atributo = abInformacao;
    for (const char* m : {"012024", "022024"}) {
        const QString mes = QString::fromLatin1(m);
        // The band is named by the raw month and captioned with a slash: "012024" splits into "01"
        // and "2024" and reads "01/2024".
        TnGridBand* bm = b.Add(mes, mes.left(2) + QLatin1Char('/') + mes.mid(2), per);
        bm->Atributo = abPeriodo;
        b.AddField(bm, QStringLiteral("DEBITO") + mes);
        b.AddField(bm, QStringLiteral("CREDITO") + mes);
    }
    // Runs last, when the whole band tree and its fields are in place.
    Nutilgrid::AtualizarBandasGrid(*ds);
    return ds;
}

// The query: one dataset per company of pCodigoEmpresa ("3;1;2"), published as "LstCds",
// then the form's action run by name.
class TTesteDPBalanceteAbas : public TnDMPowerParam
{
public:
    TTesteDPBalanceteAbas()
    {
        // Parameters are declared at construction, so Rodar can set pCodigoEmpresa on a process
        // that has not run yet.
        npqPowerParam.Add({TnDefParam("pCodigoEmpresa", "Empresa"), TnDefParam("pDataFinal", "Data Final", TnTipoParam::Data)});
    }
    void Executar() override
    {
        // The base run comes first and the datasets are built after it. They enter the list in the
        // order the codes were typed, so "3;1;2" arrives unsorted and putting the tabs in order is
        // left to the form.
        TnDMPowerParam::Executar();
        auto lst = std::make_shared<TnDicionarioDataSet>();
        for (const QString& e : npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsString().split(QLatin1Char(';')))
            lst->Add(e, Balancete(e));
        // The list has to be published before the action runs, since the action's handler builds
        // the tabs. Each run publishes a fresh list with new datasets, so a tab kept from an
        // earlier run must be pointed at the new one.
        npqPowerParam.SetObjeto(QStringLiteral("LstCds"), lst);
        // The process reaches the form by action name alone. With no form attached there is no
        // such action and the call does nothing visible, which the last run of the first tab test
        // relies on.
        npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid"));
    }
    // Must match the name registered in SetUp, because the tests hand this text to CriarDMNovo to
    // build the form.
    QString GetFormClass() override { return QStringLiteral("TTesteFMBalanceteAbas"); }
};

// A form that counts instead of drawing: configuracoes goes up with each run of the action, novas
// with each tab reported as new, so a test can tell a reused tab from a rebuilt one.
class TTesteFMBalanceteAbas : public TnFrmPowerParamcxGridCloseTab
{
public:
    // The five trailing spaces are part of the caption, so GetDetalhes must be given them too.
    // They do not reach the tab's name, which is "Empresa_1".
    QString GetCaptionAba(const QString& chave) override { return QStringLiteral("Empresa ") + chave + QStringLiteral("     "); }
    void ConfigurarGerente() override
    {
        TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
        // The handler captures this form but is stored in the process. It must therefore be
        // removed when the form dies, or a later run would call into a destroyed object. The
        // counter rises before the tabs are built.
        AddActionProcesso(QStringLiteral("actConfigurarCxGrid"), [this](TnAction&) { ++configuracoes, MontarAbas(); });
    }
    void ConfigurarAba(TnGerentecxGrid& aba, const QString&, bool nova) override { novas += nova ? 1 : 0; }
    int configuracoes = 0;
    int novas = 0;
};

// Keeps the order of the views given, since the tests compare tab order, and trims the captions so
// the expected lists need no trailing spaces.
QStringList Captions(const std::vector<TnGerentecxGrid*>& abas)
{
    QStringList l;
    for (auto* a : abas)
        l << a->Caption().trimmed();
    return l;
}

class GradesResultadoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings go to a folder under the test kit's temporary one. The path is the same for all
        // tests of the fixture, so the INI is also cleared, or a layout saved by one test would be
        // restored in another.
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-grades-resultado"));
        Nutilarquivo::CriarINIModuloCfg()->clear();
        // Processes and forms are created from their names as text, so both classes must be
        // registered before a test calls CriarDMNovo.
        Nutilform::nRegisterClass<TTesteDPBalanceteAbas>(QStringLiteral("TTesteDPBalanceteAbas"), Nutilform::TnTipoClasse::Processo);
        Nutilform::nRegisterClass<TTesteFMBalanceteAbas>(QStringLiteral("TTesteFMBalanceteAbas"), Nutilform::TnTipoClasse::Form);
    }
    void TearDown() override
    {
        // Live modules are destroyed while their classes are still registered; the names are then
        // removed in the reverse order of SetUp.
        Nutilform::DestruirTodosDM();
        Nutilform::nUnRegisterClass(QStringLiteral("TTesteFMBalanceteAbas"));
        Nutilform::nUnRegisterClass(QStringLiteral("TTesteDPBalanceteAbas"));
    }
    // One run as a user would start it: company codes separated by semicolons go into the
    // parameter, then the process executes and triggers the form's action, if a form is there.
    void Rodar(TnDMPowerParam& p, const QString& empresas)
    {
        p.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(empresas);
        p.Executar();
    }
};

TEST_F(GradesResultadoTest, AbasPorEmpresaEmOrdemReusadasEPosicionadasPeloRank)
{
    // Declared before the form so that it outlives it: locals are destroyed in reverse order, and
    // the form's action sits in this process.
    std::unique_ptr<TnDMPowerParam> proc(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TTesteDPBalanceteAbas")));
    std::unique_ptr<TTesteFMBalanceteAbas> frm(
        Nutilform::CriarDMNovo<TTesteFMBalanceteAbas>(proc->GetFormClass(), proc.get()));
    ASSERT_NE(frm, nullptr);
    EXPECT_TRUE(frm->Construido());
    frm->CriarForm();
    EXPECT_EQ(frm->configuracoes, 0);   // no run yet

    // Codes given as 3, 1, 2 come out as tabs 1, 2, 3.
    Rodar(*proc, QStringLiteral("3;1;2"));
    TnGerentecxGrid& g = *frm->Gerente();
    EXPECT_EQ(Captions(g.AbasVisiveis()), (QStringList{"Empresa 1", "Empresa 2", "Empresa 3"}));
    // The pointer is kept to prove identity later: after the next run the same caption must give
    // the same object, not an equal new one.
    TnGerentecxGrid* aba1 = g.GetDetalhes(QStringLiteral("Empresa 1     "));
    ASSERT_NE(aba1, nullptr);
    EXPECT_EQ(aba1->Nome(), QStringLiteral("Empresa_1"));
    EXPECT_TRUE(aba1->Banded());
    EXPECT_EQ(aba1->DataSet()->Name, QStringLiteral("Cds1"));

    Rodar(*proc, QStringLiteral("1;4"));
    EXPECT_EQ(g.GetDetalhes(QStringLiteral("Empresa 1     ")), aba1);   // the same view, re-pointed
    EXPECT_EQ(aba1->DataSet()->Name, QStringLiteral("Cds1"));
    // Three tabs were new in the first run and only company 4 in the second, so 3 + 1 = 4; company
    // 1 was found by its caption and not counted again.
    EXPECT_EQ(frm->novas, 4);
    EXPECT_EQ(Captions(g.AbasVisiveis()), (QStringList{"Empresa 1", "Empresa 4"}));
    // Abas also lists the hidden tabs. The ones of the current run come first in key order, and
    // those left over from the earlier run, 2 and 3, follow.
    EXPECT_EQ(Captions(g.Abas()), (QStringList{"Empresa 1", "Empresa 4", "Empresa 2", "Empresa 3"}));
    EXPECT_FALSE(g.GetDetalhes(QStringLiteral("Empresa 2     "))->Visivel());

    // a code far beyond the tab count stands by rank, not at index 57
    Rodar(*proc, QStringLiteral("57;2;1"));
    EXPECT_EQ(Captions(g.AbasVisiveis()), (QStringList{"Empresa 1", "Empresa 2", "Empresa 57"}));
    // Positions count from zero: among 1, 2 and 57 the last one has rank 2.
    EXPECT_EQ(g.PosicaoAba(g.GetDetalhes(QStringLiteral("Empresa 57     "))), 2);

    // a closed tab comes back with the next run that names its company
    g.FecharAba(aba1);
    EXPECT_EQ(Captions(g.AbasVisiveis()), (QStringList{"Empresa 2", "Empresa 57"}));
    // The closed tab is shown again, while 2 and 57 are hidden because this run does not name
    // them.
    Rodar(*proc, QStringLiteral("1"));
    EXPECT_EQ(Captions(g.AbasVisiveis()), (QStringList{"Empresa 1"}));

    // the form's actions leave the process with the form
    frm.reset();
    // The handler holds a pointer to the form just destroyed, so the action must be gone.
    EXPECT_EQ(proc->npqPowerParam.FindAction(QStringLiteral("actConfigurarCxGrid")), nullptr);
    // Has no expectation after it: the test passes if a run without a form ends without an
    // exception or a crash.
    Rodar(*proc, QStringLiteral("2"));
}

TEST_F(GradesResultadoTest, FormFeitoDepoisDaExecucaoMontaAsAbas)
{
    std::unique_ptr<TnDMPowerParam> proc(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TTesteDPBalanceteAbas")));
    // The process runs before a form exists, so its call of the action finds no handler. The
    // datasets stay published for the form made next.
    Rodar(*proc, QStringLiteral("2;1"));
    std::unique_ptr<TTesteFMBalanceteAbas> frm(
        Nutilform::CriarDMNovo<TTesteFMBalanceteAbas>(proc->GetFormClass(), proc.get()));
    Nutilform::TnForm* form = frm->CriarForm();
    // Creating the form makes up for the missed run exactly once. Zero would leave it without
    // tabs, and two would mean they were built twice.
    EXPECT_EQ(frm->configuracoes, 1);
    EXPECT_EQ(Captions(frm->Gerente()->AbasVisiveis()), (QStringList{"Empresa 1", "Empresa 2"}));
    TnAction* xlsx = form->FindAction(QStringLiteral("ActExportarTodasAbasXlsx"));
    ASSERT_NE(xlsx, nullptr);
    EXPECT_EQ(xlsx->Hint, QStringLiteral("Exportar todas as abas para Excel(xlsx)"));
    ASSERT_NE(form->Find<Nutilform::TnPopupMenu>(QStringLiteral("nPopupExportar")), nullptr);
    EXPECT_TRUE(Nutilform::EhFrmVisual(form));
    EXPECT_FALSE(Nutilform::EhFrmVisRepPower(form));
}

TEST_F(GradesResultadoTest, TiposDeFormBarraDeStatusEPaginaDeParametros)
{
    TTesteDPBalanceteAbas p;
    Nutilform::TnForm* form = p.CriarForm();
    ASSERT_TRUE(Nutilform::EhFrmVisual(form));
    // AddPainelStatus returns the index of the new panel, counting from zero, so the first two
    // calls give 0 and 1.
    EXPECT_EQ(Nutilform::AddPainelStatus(form, 300), 0);
    EXPECT_EQ(Nutilform::AddPainelStatus(form, 0), 1);
    Nutilform::SetTextoPainelStatus(form, 1, QStringLiteral("Período: 01/2026"));
    // There is no panel 5. The text is dropped without an error and without creating panels, so
    // the count below stays at 2.
    Nutilform::SetTextoPainelStatus(form, 5, QStringLiteral("ignorado"));
    EXPECT_EQ(Nutilform::QtdPaineisStatus(form), 2);
    EXPECT_EQ(Nutilform::LarguraPainelStatus(form, 0), 300);
    EXPECT_EQ(Nutilform::TextoPainelStatus(form, 1), QStringLiteral("Período: 01/2026"));
    Nutilform::TnTabSheet* tab = Nutilform::TabSheetParam(form);
    // A second request returns the same tab, so callers can ask for the parameter page repeatedly
    // without adding pages.
    EXPECT_EQ(Nutilform::TabSheetParam(form), tab);
    EXPECT_EQ(Nutilform::AreaParametros(form)->Parent(), tab);
    EXPECT_EQ(tab->Parent()->Name(), QStringLiteral("nPageControl"));
    form->SetTipoForm(Nutilform::TnTipoForm::VisRepPower);
    EXPECT_TRUE(Nutilform::EhFrmVisRepPower(form));
    // A second process, set to run without a screen, still gives a form from CriarForm, but one
    // that does not count as visual.
    TTesteDPBalanceteAbas semTela;
    semTela.ConfigurarSemTela();
    EXPECT_FALSE(Nutilform::EhFrmVisual(semTela.CriarForm()));
}

TEST_F(GradesResultadoTest, BandasDaoCabecalhoDeDoisNiveis)
{
    auto ds = Balancete(QStringLiteral("1"));
    TnGerentecxGrid g;
    TnGerentecxGrid* v = g.CriarTabSheetBanded(QStringLiteral("Empresa 1"), ds.get());
    v->ConfigurarGridFields(true, false);
    TnCabecalhoGrid cab = v->Cabecalho();
    // Filtros is missing because it is not visible; the header lists visible columns only, in band
    // order.
    EXPECT_EQ(cab.campos, (QStringList{"CodigoConta", "DescrConta", "DEBITO012024", "CREDITO012024", "DEBITO022024",
                                       "CREDITO022024"}));
    // Three rows because the deepest chain is Emissao, Periodo, month.
    ASSERT_EQ(cab.linhasBandas, 3);
    // Writes each band as name@row,column+columnsxrows/attribute. It captures cab by reference, so
    // after cab is assigned again the same lambda describes the new header.
    auto texto = [&] {
        QStringList l;
        for (const TnCelulaCabecalho& b : cab.bandas)
            l << QStringLiteral("%1@%2,%3+%4x%5/%6").arg(b.nome).arg(b.linha).arg(b.coluna).arg(b.colunas).arg(b.linhas).arg(b.atributo);
        return l.join(QLatin1Char(' '));
    };
    // BalanceteMovimento@1,0+2x2/0 starts at row 1, column 0, and covers 2 columns and 2 rows: it
    // has no child bands, so it stretches down to the last band row. Emissao covers 4 columns, two
    // for each month.
    EXPECT_EQ(texto(), QStringLiteral("Empresa@0,0+2x1/0 BalanceteMovimento@1,0+2x2/0 Emissao@0,2+4x1/1 Periodo@1,2+4x1/1 "
                                      "012024@2,2+2x1/2 022024@2,4+2x1/2"));
    EXPECT_EQ(cab.BandaEm(2, 5)->caption, QStringLiteral("02/2024"));
    // A cell inside a span answers with the band that covers it: BalanceteMovimento starts at row
    // 1 and is two rows high, so it is also found at row 2.
    EXPECT_EQ(cab.BandaEm(2, 1)->nome, QStringLiteral("BalanceteMovimento"));

    // a hidden month drops its band; the bands above shrink to the columns left
    v->GerenteColunas().Visivel(QStringLiteral("DEBITO022024;CREDITO022024"), false);
    v->OcultarBandasSemColunasVisiveis();
    cab = v->Cabecalho();
    EXPECT_EQ(texto(), QStringLiteral("Empresa@0,0+2x1/0 BalanceteMovimento@1,0+2x2/0 Emissao@0,2+2x1/1 Periodo@1,2+2x1/1 "
                                      "012024@2,2+2x1/2"));

    // new bands are taken only after LimparBandas
    Nutilgrid::GridBands(*ds).Clear();
    v->ConfigurarGridFields(true, false);
    // The view holds bands of its own. Clearing the dataset's and configuring again still leaves
    // three rows; they go away once the view's are cleared as well.
    EXPECT_EQ(v->Cabecalho().linhasBandas, 3);
    v->LimparBandas();
    v->ConfigurarGridFields(true, false);
    EXPECT_EQ(v->Cabecalho().linhasBandas, 0);
}

TEST_F(GradesResultadoTest, ColunasMovidasSoDentroDasSuasBandas)
{
    // banded views order the columns by their bands' leaves, plain views by the fields
    struct Caso { const char* nome; bool banded; bool permitir; const char* campo; int destino; const char* ordem; };
    // Two starting orders. By bands, Filtros comes last because it belongs to none; by fields, it
    // stays third, where Balancete added it.
    const char* bandas = "CodigoConta DescrConta DEBITO012024 CREDITO012024 DEBITO022024 CREDITO022024 Filtros";
    const char* campos = "CodigoConta DescrConta Filtros DEBITO012024 CREDITO012024 DEBITO022024 CREDITO022024";
    // Targets are zero-based among seven columns, so 7 is already outside. A move is refused if it
    // would split a band: DEBITO022024 to 2 would part it from its credit at 5. Filtros, without a
    // band, may stand at 2, between the account band and January, but not at 3, between January's
    // debit and credit.
    const Caso casos[] = {
        {"dentro do mês", true, true, "CREDITO012024", 2, "CodigoConta DescrConta CREDITO012024 DEBITO012024 DEBITO022024 CREDITO022024 Filtros"},
        {"dentro da banda da conta", true, true, "DescrConta", 0, "DescrConta CodigoConta DEBITO012024 CREDITO012024 DEBITO022024 CREDITO022024 Filtros"},
        {"mês partido", true, true, "DEBITO022024", 2, bandas},
        {"banda da conta partida", true, true, "CodigoConta", 3, bandas},
        {"sem banda entre bandas", true, true, "Filtros", 2, "CodigoConta DescrConta Filtros DEBITO012024 CREDITO012024 DEBITO022024 CREDITO022024"},
        {"sem banda dentro de uma banda", true, true, "Filtros", 3, bandas},
        {"sem bandas", false, true, "CodigoConta", 3, "DescrConta Filtros DEBITO012024 CodigoConta CREDITO012024 DEBITO022024 CREDITO022024"},
        {"mover desligado", false, false, "CodigoConta", 3, campos},
        {"campo sem coluna", false, true, "Inexistente", 0, campos},
        {"fora das colunas", false, true, "CodigoConta", 7, campos},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        auto ds = Balancete(QStringLiteral("1"));
        TnGerentecxGrid g;
        TnGerentecxGrid* v = k.banded ? g.CriarTabSheetBanded(QStringLiteral("Empresa 1"), ds.get())
                                      : g.CriarTabSheet(QStringLiteral("Empresa 1"), ds.get());
        v->ConfigurarGridFields(true, true);
        v->PermitirMoverColunas(k.permitir);
        const bool movida = v->MoverColuna(QString::fromLatin1(k.campo), k.destino);
        QStringList ordem;
        for (const TnColunaGrid& c : v->Colunas())
            ordem << c.campo;
        EXPECT_EQ(ordem.join(QLatin1Char(' ')).toStdString(), k.ordem);
        // The expected result is derived from the orders: MoverColuna must return true exactly
        // when the expected order differs from the starting one, so a refused move has to report
        // false as well.
        EXPECT_EQ(movida, qstrcmp(k.ordem, k.banded ? bandas : campos) != 0);
    }
}

TEST_F(GradesResultadoTest, VisibilidadeECustomizacaoDasColunas)
{
    // An empty acao means the form changes nothing. visivel and customizavel are independent:
    // Filtros shown by the form is visible yet not offered for customisation, and DescrConta
    // hidden by the form is still offered.
    struct Caso { const char* nome; bool criarOcultas; std::function<void(TnGerenteColunas&)> acao; const char* campo; bool visivel; bool customizavel; };
    const Caso casos[] = {
        {"campo visível", false, {}, "DescrConta", true, true},
        {"campo oculto sem colunas ocultas", false, {}, "Filtros", false, false},
        {"campo oculto com colunas ocultas", true, {}, "Filtros", false, true},
        {"ocultada pelo form", false, [](TnGerenteColunas& c) { c.Visivel(QStringLiteral("descrconta"), false); }, "DescrConta", false, true},
        {"mostrada pelo form", false, [](TnGerenteColunas& c) { c.Visivel(QStringLiteral("Filtros"), true); }, "Filtros", true, false},
        {"fora da lista", false, [](TnGerenteColunas& c) { c.VisivelParaCustomizacao(QStringLiteral("CodigoConta"), false); }, "CodigoConta", true, false},
        {"as duas em lista", false, [](TnGerenteColunas& c) {
             // Visivel takes a list as well as text. Inexistente names no column, and the call
             // must still go through.
             c.Visivel(QStringList{"CodigoConta", "DescrConta", "Inexistente"}, false);
             // The same pair given as one text separated by semicolons.
             c.VisivelParaCustomizacao(QStringLiteral("CodigoConta;DescrConta"), false);
         }, "DescrConta", false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        auto ds = Balancete(QStringLiteral("1"));
        TnGerentecxGrid g;
        TnGerentecxGrid* v = g.CriarTabSheetBanded(QStringLiteral("Empresa 1"), ds.get());
        v->ConfigurarGridFields(true, k.criarOcultas);
        // Calling an empty std::function throws std::bad_function_call, so cases without an action
        // must skip it.
        if (k.acao)
            k.acao(v->GerenteColunas());
        const TnColunaGrid* c = v->Coluna(QString::fromLatin1(k.campo));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->visivel, k.visivel);
        EXPECT_EQ(c->customizavel, k.customizavel);
        // The lists must agree with the column's flags. Visible columns are listed by field name,
        // customisable ones by caption.
        EXPECT_EQ(v->CamposVisiveis().contains(QString::fromLatin1(k.campo)), k.visivel);
        EXPECT_EQ(v->CamposCustomizaveis().contains(c->caption), k.customizavel);
    }
}

TEST_F(GradesResultadoTest, SomasDeRodapeEDeGrupoExatas)
{
    TnClientDataSetMem ds;
    ds.AddField(QStringLiteral("GRUPO"), ftString, 1);
    ds.AddField(QStringLiteral("VALOR"), ftFMTBcd, 2, false, 18);
    ds.AddField(QStringLiteral("FATOR"), ftFloat);
    ds.AddField(QStringLiteral("CONTACTB"), ftFloat);   // a code: no footer sum
    ds.CreateDataSet();
    ds.FieldByName(QStringLiteral("FATOR"))->DisplayFormat = QStringLiteral("#,##0.0");
    // 5000 rows of 0.10 and 5000 of 0.20 make 500 + 1000 = 1500. Neither 0.1 nor 0.2 is exact in
    // binary, so adding thousands of doubles could drift from 1500, while the comparison below is
    // exact, even for the float field FATOR.
    for (int i = 0; i < 10000; ++i) {
        ds.Append();
        // A and B alternate from row to row, so a group has to be gathered from rows that are not
        // next to each other.
        ds.FieldByName(QStringLiteral("GRUPO"))->SetAsString(i % 2 ? QStringLiteral("B") : QStringLiteral("A"));
        ds.FieldByName(QStringLiteral("VALOR"))->SetAsString(i % 2 ? QStringLiteral("0.20") : QStringLiteral("0.10"));
        ds.FieldByName(QStringLiteral("FATOR"))->SetAsString(i % 2 ? QStringLiteral("0.2") : QStringLiteral("0.1"));
        ds.Post();
    }
    ds.FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral("#,##0.00");
    TnGerentecxGrid g;
    TnGerentecxGrid* v = g.CriarTabSheet(QStringLiteral("Lançamentos"), &ds);
    v->ConfigurarGridFields();
    v->CriarColunasSomatoriasNoRodapeParaFieldsNumericos();
    // Group sums are asked for VALOR alone, while the footer sums above cover the numeric fields
    // in general. That is why FATOR has a footer sum but an empty group text.
    v->CriarColunasSomatoriasNoRodapeDeGrupoParaFieldsNumericos({QStringLiteral("VALOR")});
    EXPECT_FALSE(v->TemSomaRodape(QStringLiteral("GRUPO")));
    EXPECT_FALSE(v->TemSomaRodape(QStringLiteral("CONTACTB")));
    EXPECT_EQ(v->SomaRodape(QStringLiteral("VALOR")), Decimal::FromText(u"1500"));
    EXPECT_EQ(v->SomaRodape(QStringLiteral("FATOR")), Decimal::FromText(u"1500"));
    // The comma and point in the mask mark the thousands and decimal places; the text itself uses
    // the Brazilian separators.
    EXPECT_EQ(v->TextoRodape(QStringLiteral("VALOR")), QStringLiteral("1.500,00"));
    v->AgruparPor(QStringLiteral("GRUPO"));
    const auto grupos = v->Grupos();
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_EQ(grupos[0].texto, QStringLiteral("A"));
    EXPECT_EQ(grupos[0].linhas.size(), 5000u);
    // Group A holds the even values of i: 5000 times 0.10 is 500. Group B has 5000 times 0.20,
    // which is 1000.
    EXPECT_EQ(v->SomaGrupo(grupos[0], QStringLiteral("VALOR")), Decimal::FromText(u"500"));
    EXPECT_EQ(v->SomaGrupo(grupos[1], QStringLiteral("VALOR")), Decimal::FromText(u"1000"));
    EXPECT_EQ(v->TextoSomaGrupo(grupos[1], QStringLiteral("FATOR")), QString());   // no group sum asked
}

TEST_F(GradesResultadoTest, CloneLevaTodasAsConfiguracoesDaGrade)
{
    auto ds = Balancete(QStringLiteral("1"));
    // A reference to the dataset's own settings, not a copy, so what is set through c is what the
    // clones are made from and compared with.
    TnConfigGrid& c = Nutilgrid::ConfigGrid(*ds);
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goPermitirMoverColuna, goTotalizarValores, goPermitePaginacao,
                          goColumnHidingEnabled, goGridReadOnly, goCriarColunasOcultas, goMostrarExpandirDetalhesVazios,
                          goCelulaAlturaAutomatica, goHeaderAulturaAutomatica, goAutoInsert, goExibirNavigator, goPermiteDeletar})
        c.Set(o);
    // Switched off again after the loop so that an option that is off is checked in the clones
    // too.
    c.Set(goPermitirFiltro, false);
    c.DataSending = dsUpdated;
    c.ActionName = QStringLiteral("ActSalvarProcesso");
    c.Companheiro = QStringLiteral("TVornDMOrcamentoCtb");
    Nutilgrid::GridBands(*ds).Find(QStringLiteral("BalanceteMovimento"))->Alinhamento = alDireita;
    // All three clones are made before the first is checked, so clearing one clone's bands in the
    // loop cannot affect how the others were built.
    std::vector<std::unique_ptr<TnClientDataSet>> clones;
    clones.push_back(Nutildb::CloneCDS(*ds));
    clones.push_back(Nutildb::CloneCDSFiltrado(*ds, QStringLiteral("CodigoConta = '1'")));
    clones.push_back(Nutildb::ClonarCDS(*ds));
    for (auto& clone : clones) {
        const TnConfigGrid* k = Nutilgrid::ConfigGridSe(*clone);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->Opcoes, c.Opcoes);
        EXPECT_FALSE(k->Tem(goPermitirFiltro));
        EXPECT_EQ(k->DataSending, dsUpdated);
        EXPECT_EQ(k->ActionName, QStringLiteral("ActSalvarProcesso"));
        EXPECT_EQ(k->Companheiro, QStringLiteral("TVornDMOrcamentoCtb"));
        EXPECT_EQ(k->Bandas.Campos(), c.Bandas.Campos());
        EXPECT_EQ(k->Bandas.Find(QStringLiteral("022024"))->Atributo, abPeriodo);
        EXPECT_EQ(k->Bandas.Find(QStringLiteral("BalanceteMovimento"))->Alinhamento, alDireita);
        // a copy: the clone's bands change alone
        Nutilgrid::GridBands(*clone).Clear();
        EXPECT_FALSE(c.Bandas.Vazia());
    }
    TnClientDataSetMem sem;
    sem.AddField(QStringLiteral("X"), ftInteger);
    sem.CreateDataSet();
    // Settings were never asked for on this dataset. Its clone must not gain an empty set, and
    // ConfigGridSe reports that with null.
    EXPECT_EQ(Nutilgrid::ConfigGridSe(*Nutildb::CloneCDS(sem)), nullptr);
}

TEST_F(GradesResultadoTest, LayoutGravadoPeloNomeDoGerenteVoltaSobreOPadrao)
{
    auto ds = Balancete(QStringLiteral("1"));
    // Sets up a manager the way a form does on opening. The order matters: the layout name comes
    // before the tab, and the form's own width and customisation rules are stored as the default
    // before the saved layout is applied. Otherwise RestaurarPadrao would return the user's 55
    // instead of 40.
    auto montar = [&](TnGerentecxGrid& g) {
        g.SetNomeLayout(QStringLiteral("TTesteFMBalanceteAbas"));
        TnGerentecxGrid* v = g.CriarTabSheetBanded(QStringLiteral("Empresa 1     "), ds.get());
        v->ConfigurarGridFields(true, false);
        v->GerenteColunas().AlterarLargura({QStringLiteral("DescrConta")}, {40});
        v->GerenteColunas().VisivelParaCustomizacao(QStringLiteral("CodigoConta"), false);
        v->SetGravarCfgGrid(true);
        v->StoreAsDefaultConfig();
        v->RestoreFormIniFile();
        return v;
    };
    {
        TnGerentecxGrid g;
        TnGerentecxGrid* v = montar(g);
        EXPECT_EQ(v->NomeLayout(), QStringLiteral("TTesteFMBalanceteAbas.Empresa_1"));
        EXPECT_EQ(v->Coluna(QStringLiteral("DescrConta"))->largura, 40);
        // the user hides a month, widens a column and tries to hide a column not offered to him
        v->Coluna(QStringLiteral("DEBITO012024"))->visivel = false;
        v->Coluna(QStringLiteral("DescrConta"))->largura = 55;
        v->Coluna(QStringLiteral("CodigoConta"))->visivel = false;
        // Called on the main manager, yet it also saves the tab's layout, under the manager's name
        // followed by the tab's.
        g.StoreToIniFile();
    }
    // A new manager stands for the form opened again; the changed month and width can reach it
    // only through what was stored.
    TnGerentecxGrid g;
    TnGerentecxGrid* v = montar(g);
    EXPECT_FALSE(v->Coluna(QStringLiteral("DEBITO012024"))->visivel);
    EXPECT_EQ(v->Coluna(QStringLiteral("DescrConta"))->largura, 55);
    // CodigoConta was saved as hidden, but the form does not offer it for customisation, so the
    // saved state is not applied to it.
    EXPECT_TRUE(v->Coluna(QStringLiteral("CodigoConta"))->visivel);
    v->RestaurarPadrao();
    EXPECT_TRUE(v->Coluna(QStringLiteral("DEBITO012024"))->visivel);
    EXPECT_EQ(v->Coluna(QStringLiteral("DescrConta"))->largura, 40);
    TnGerentecxGrid outro;
    // Restoring the default also discards the saved layout: a third manager, which reads the INI
    // in montar, shows the month again.
    EXPECT_TRUE(montar(outro)->Coluna(QStringLiteral("DEBITO012024"))->visivel);
}

TEST_F(GradesResultadoTest, EstiloDeConteudoMarcaSoAsCelulasQueDevolve)
{
    auto ds = Balancete(QStringLiteral("1"), 3);
    TnGerentecxGrid g;
    TnGerentecxGrid* v = g.CriarTabSheetBanded(QStringLiteral("Empresa 1"), ds.get());
    v->ConfigurarGridFields();
    ds->SetRecNo(1);
    // the second account's description in the synthetic highlight
    v->SetDoOnGetContentStyle([](TnGerentecxGrid& view, TField* campo, TnEstilo& e) {
        // The hook may be given no field, so campo is tested before use. It reads the account from
        // the dataset's current record, which means EstiloCelula must have moved the cursor to the
        // row asked about.
        if (campo && campo->FieldName() == QLatin1String("DescrConta")
            && view.DataSet()->FieldByName(QStringLiteral("CodigoConta"))->AsString() == QLatin1String("2"))
            e.Aplicar(nDMcxStyles().cxStyleSintetica);
    });
    for (int linha = 1; linha <= 3; ++linha)
        for (const QString& campo : v->CamposVisiveis()) {
            // One cell of the three rows is highlighted; all the others must return a default
            // style, so nothing may carry over from the cell asked before.
            const bool marcada = linha == 2 && campo == QLatin1String("DescrConta");
            EXPECT_EQ(v->EstiloCelula(linha, campo), marcada ? nDMcxStyles().cxStyleSintetica : TnEstilo()) << linha << campo.toStdString();
        }
    EXPECT_EQ(nDMcxStyles().cxStyleSintetica.corFundo, Nutilestilo::RGB(192, 220, 192));
    EXPECT_EQ(ds->RecNo(), 1);   // the cursor stays
}

TEST_F(GradesResultadoTest, DetalheDaLinhaMestreEDuploClique)
{
    auto mestre = Balancete(QStringLiteral("1"), 3);
    TnClientDataSetMem lctos;
    lctos.AddField(QStringLiteral("CONTA"), ftString, 10);
    lctos.AddField(QStringLiteral("VALOR"), ftFMTBcd, 2, false, 18);
    lctos.CreateDataSet();
    // Account 2 sits in records 1, 3 and 5, mixed with the others, so the detail rows must be
    // found by key and not as one block.
    for (const char* c : {"2", "1", "2", "3", "2"}) {
        lctos.Append();
        lctos.FieldByName(QStringLiteral("CONTA"))->SetAsString(QString::fromLatin1(c));
        lctos.Post();
    }
    TnGerentecxGrid g;
    TnGerentecxGrid* v = g.CriarTabSheetBanded(QStringLiteral("Empresa 1"), mestre.get());
    // The two key names differ: CodigoConta in the master is matched with CONTA in the detail.
    TnGerentecxGrid* d = v->CriarDetalhe(QStringLiteral("Lançamentos"), &lctos, QStringLiteral("CodigoConta"),
                                         QStringLiteral("CONTA"));
    EXPECT_EQ(v->Detalhes(), std::vector<TnGerentecxGrid*>{d});
    EXPECT_TRUE(v->Abas().empty());
    // Takes a master row number and returns detail record numbers, both counted from 1. A master
    // row past the end, such as 9, gives an empty list.
    EXPECT_EQ(d->LinhasDetalhe(2), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(d->LinhasDetalhe(9), std::vector<int>{});
    int clicada = 0;
    QString conta;
    v->SetDoubleClickCelulaGrid([&](TnGerentecxGrid& view, int linha, const QString&) {
        clicada = linha;
        // Reads the account through the dataset, so it proves that the cursor stands on the
        // clicked row while the handler runs.
        conta = view.DataSet()->FieldByName(QStringLiteral("CodigoConta"))->AsString();
    });
    v->DuploCliqueCelula(3, QStringLiteral("DescrConta"));
    EXPECT_EQ(clicada, 3);
    EXPECT_EQ(conta, QStringLiteral("3"));

    // the expansion hook sees the master row asked about: account 2 does not unfold
    d->SetDoOnPodeExpandir([](TnGerentecxGrid& detalhe) {
        // Pai() gives the master view, whose current record is the row being asked about, even
        // though the question is put to the detail.
        return detalhe.Pai()->DataSet()->FieldByName(QStringLiteral("CodigoConta"))->AsString() != QLatin1String("2");
    });
    for (int linha : {1, 2, 3}) {
        // Row 2 is asked to expand as well; the hook's refusal must leave it closed.
        d->ExpandirDetalhe(linha);
        EXPECT_EQ(d->PodeExpandir(linha), linha != 2) << linha;
        EXPECT_EQ(d->DetalheExpandido(linha), linha != 2) << linha;
    }
    // A row that does not exist cannot expand, although the hook refuses nothing but account 2.
    EXPECT_FALSE(d->PodeExpandir(9));
    EXPECT_EQ(mestre->RecNo(), 3);   // the cursor stays
}

// Two budgeted accounts, each over its cost centres, and the centres of both in one dataset:
//   master  1 | 100.00        detail  1 / 5 | 60.00    2 / 5 |  7.50
//           2 |  10.00                1 / 6 | 25.00    2 / 6 |  2.50
//           3 |   0.00                       (none of account 3)
TEST_F(GradesResultadoTest, RodapeDoDetalheSomaAsLinhasDaSuaLinhaMestre)
{
    TnClientDataSetMem contas, centros;
    for (TnClientDataSetMem* ds : {&contas, &centros}) {
        ds->AddField(QStringLiteral("CONTA"), ftString, 10);
        ds->AddField(QStringLiteral("VALOR"), ftFMTBcd, 2, false, 18);
        ds->CreateDataSet();
    }
    const auto linha = [](TnClientDataSet& ds, const char* conta, const char* valor) {
        ds.Append();
        ds.Fields(0)->SetAsString(QString::fromLatin1(conta));
        ds.Fields(1)->SetAsString(QString::fromLatin1(valor));
        ds.Post();
    };
    for (const auto& [conta, valor] : {std::pair{"1", "100.00"}, {"2", "10.00"}, {"3", "0"}})
        linha(contas, conta, valor);
    // Centres of accounts 1 and 2 alternate. Account 1 adds up to 60.00 + 25.00 = 85.00 and
    // account 2 to 7.50 + 2.50 = 10.00.
    for (const auto& [conta, valor] : {std::pair{"1", "60.00"}, {"2", "7.50"}, {"1", "25.00"}, {"2", "2.50"}})
        linha(centros, conta, valor);
    TnGerentecxGrid g;
    TnGerentecxGrid* v = g.CriarTabSheet(QStringLiteral("Contas"), &contas);
    TnGerentecxGrid* d = v->CriarDetalhe(QStringLiteral("Centros"), &centros, QStringLiteral("CONTA"));
    // A second detail over the same rows. It is never given a master row, so its behaviour can be
    // compared with that of d, which is.
    TnGerentecxGrid* seguindo = v->CriarDetalhe(QStringLiteral("Centros do cursor"), &centros, QStringLiteral("CONTA"));
    for (TnGerentecxGrid* n : {v, d, seguindo}) {
        n->ConfigurarGridFields();
        n->CriarColunasSomatoriasNoRodapeParaFieldsNumericos();
    }
    // the main level sums all its rows, a detail level the rows under one master row
    const QString valor = QStringLiteral("VALOR");
    // Row 1 gives 85,00 while its own master value is 100.00, so a footer showing the master's
    // amount would be caught. Row 3 has no centres, and row 0 is no row at all; both sum to zero.
    const std::pair<int, const char*> casos[] = {{1, "85,00"}, {2, "10,00"}, {3, "0,00"}, {0, "0,00"}};
    for (const auto& [mestre, texto] : casos) {
        // The expected text has a decimal comma, which is turned into a point before the exact
        // comparison. Here the master row is passed in; TextoRodape below uses the one set on the
        // level.
        EXPECT_EQ(d->SomaRodape(valor, mestre), Decimal::FromText(QString::fromLatin1(texto).replace(u',', u'.'))) << mestre;
        d->SetLinhaMestre(mestre);
        EXPECT_EQ(d->TextoRodape(valor), QString::fromLatin1(texto)) << mestre;
        // The main footer stays at 100.00 + 10.00 + 0 = 110.00 whichever row the detail shows.
        EXPECT_EQ(v->TextoRodape(valor), QStringLiteral("110,00"));
    }
    // a level not told which row it shows follows the master's current record
    for (int mestre : {2, 1}) {
        // Moving the master's cursor is enough: the level gives 10.00 at record 2, then 85.00 at
        // record 1.
        contas.SetRecNo(mestre);
        EXPECT_EQ(seguindo->LinhaMestre(), mestre);
        EXPECT_EQ(seguindo->SomaRodape(valor), d->SomaRodape(valor, mestre)) << mestre;
    }
}

TEST_F(GradesResultadoTest, NomesDeCaptionETextoDosControles)
{
    // Accents are dropped, " - " becomes a single underscore and trailing spaces vanish. A name
    // that would start with a digit gets an underscore in front, and a blank caption still yields
    // "_", so the result is never empty here.
    const std::pair<const char*, const char*> casos[] = {
        {"Empresa 1 - ACME     ", "Empresa_1_ACME"}, {"Empresa 12", "Empresa_12"}, {"Balanço Patrimonial", "Balanco_Patrimonial"},
        {"  ", "_"}, {"2024", "_2024"}, {"Saldo Consolidado", "Saldo_Consolidado"},
    };
    for (const auto& [caption, nome] : casos)
        EXPECT_EQ(Nutilgrid::ConvertCaptionEmNome(QString::fromUtf8(caption)), QString::fromLatin1(nome)) << caption;
    // The key is first in the list given, but its position is its rank among the sorted keys: 1,
    // 2, 57, hence 2.
    EXPECT_EQ(Nutilgrid::PosicaoPorChave({"57", "2", "1"}, QStringLiteral("57")), 2);

    TTesteDPBalanceteAbas p;
    p.npqPowerParam.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/01/2024"));
    // The parameter is found although the case differs from its declaration.
    TnControleParametro c = Nutilform::EdFindFieldControl(p.npqPowerParam, QStringLiteral("pdatafinal"));
    EXPECT_EQ(c.GetAsString(), QStringLiteral("31/01/2024"));
    // A reader supplies a control's text and returns true if it answers for that alias. This one
    // writes the text whatever the alias, so that the check on pCodigoEmpresa proves the text is
    // ignored when the reader returns false.
    const int id = Nutilform::InstalarLeitorControles(&p.npqPowerParam, [](const QString& alias, QString& texto) {
        texto = QStringLiteral("29/02/2024");
        return alias == QLatin1String("pDataFinal");
    });
    // c was obtained before the reader was installed, so the text is looked up at each call and
    // not kept from the time of the search.
    EXPECT_EQ(c.GetAsString(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(Nutilform::EdFindFieldControl(p.npqPowerParam, QStringLiteral("pCodigoEmpresa")).GetAsString(), QString());
    Nutilform::RemoverLeitorControles(&p.npqPowerParam, id);
    // Once the reader is removed, the parameter's own value is seen again; the reader's text was
    // never written into it.
    EXPECT_EQ(c.GetAsString(), QStringLiteral("31/01/2024"));
    EXPECT_THROW(Nutilform::EdFindFieldControl(p.npqPowerParam, QStringLiteral("pNada")), Exception);
}

// A grid process: totals row (branch 9999) bold on money green, Ctrl+Enter taken by the
// manager's hook, the description as the auto-size column.
class TTesteDPGradeProcesso : public TnDMPowerParamcxGrid
{
public:
    TTesteDPGradeProcesso()
    {
        nClientDataSet->AddField(QStringLiteral("CODIGOESTAB"), ftInteger);
        nClientDataSet->AddField(QStringLiteral("HISTORICO"), ftString, 60);
        nClientDataSet->CreateDataSet();
        // Two rows: an ordinary branch first and the totals row second. HISTORICO stays unset, so
        // the styles tested later depend on the branch alone.
        for (int e : {1, 9999}) {
            nClientDataSet->Append();
            nClientDataSet->FieldByName(QStringLiteral("CODIGOESTAB"))->SetAsInteger(e);
            nClientDataSet->Post();
        }
        SetAutoSizeField(QStringLiteral("HISTORICO"));
    }
    void nDBGridDrawColumnCell(Nutilform::TnGrade*, TField*, TnEstilo& estilo) override
    {
        // Decides from the current record and not from the field, so the whole totals row gets the
        // style. The grid must be on the row being drawn when it calls this.
        if (nClientDataSet->FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger() == 9999)
            estilo.Aplicar(Nutilestilo::Estilo(true, -1, Nutilestilo::RGB(192, 220, 192)));
    }
    void ConfigurarCxGrid(Nutilform::TnGrade* grade) override { grade->SetOrdenavel(false), ++configurado; }
    void KeyDownPersonalizado(Nutilform::TnGrade*, int& tecla, int shift) override
    {
        // Setting tecla to 0 marks the key as used, which keeps it from reaching nDBGridKeyDown.
        // Other keys leave it untouched and go on.
        if (tecla == Nutilform::vkRetorno && shift == Nutilform::ssCtrl)
            tecla = 0, ++abriu;
    }
    void nDBGridKeyDown(Nutilform::TnGrade*, int&, int) override { ++teclas; }
    int configurado = 0, abriu = 0, teclas = 0;
};

TEST_F(GradesResultadoTest, ProcessoDeGradeDesenhaCelulasETeclas)
{
    TTesteDPGradeProcesso p;
    Nutilform::TnForm* form = p.CriarForm();
    auto* g = form->Find<Nutilform::TnGrade>(QStringLiteral("nDBGrid"));
    ASSERT_NE(g, nullptr);
    // Creating the form calls ConfigurarCxGrid once, and the sorting it switches off must still be
    // off afterwards.
    EXPECT_EQ(p.configurado, 1);
    EXPECT_FALSE(g->Ordenavel());
    EXPECT_EQ(g->Layout(QStringLiteral("AutoSizeField")).toString(), QStringLiteral("HISTORICO"));
    EXPECT_TRUE(g->EstiloCelula(1, QStringLiteral("HISTORICO")).Vazio());
    EXPECT_EQ(g->EstiloCelula(2, QStringLiteral("HISTORICO")), Nutilestilo::Estilo(true, -1, Nutilestilo::clVerdeClaro));
    // Tecla returns true for a key the hook has taken; teclas staying at 0 shows that the ordinary
    // handler was skipped.
    EXPECT_TRUE(g->Tecla(Nutilform::vkRetorno, Nutilform::ssCtrl));
    EXPECT_EQ(p.abriu, 1);
    EXPECT_EQ(p.teclas, 0);
    // Enter without Ctrl is not taken by the hook, so it arrives at the ordinary handler.
    g->Tecla(Nutilform::vkRetorno, 0);
    EXPECT_EQ(p.teclas, 1);
}

} // namespace
