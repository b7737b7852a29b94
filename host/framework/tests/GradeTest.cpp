// Grids of the form model driven headless as the desktop drives them: keys consumed or passed,
// double click, chosen rows reaching a dataset operation, the host search, a tree folded and
// unfolded, cells typed and posted, sorting, and the style hints of a dataset's style field.
#include "host/core/Excecoes.h"
#include "host/framework/NDMPowerParamGrid_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NForm_U.h"

#include <gtest/gtest.h>

using namespace Nutilform;

namespace {

struct TLinha { int id; QVariant pai; const char* conta; int natureza; QVariant estilo; };

// Accounts as a tree by ID/IDPARENT, with a nature pick list and a style field.
void Preencher(TnClientDataSet& ds)
{
    ds.AddField(QStringLiteral("ID"), ftInteger);
    ds.AddField(QStringLiteral("IDPARENT"), ftInteger);
    ds.AddField(QStringLiteral("CONTA"), ftString, 30);
    ds.AddField(QStringLiteral("NATUREZA"), ftInteger);
    ds.AddField(QStringLiteral("SELECIONADO"), ftInteger);
    ds.AddField(QStringLiteral("OCULTO"), ftString, 10);
    ds.AddField(QStringLiteral("CAMPOSTYLE"), ftInteger);
    ds.CreateDataSet();
    ds.FieldByName(QStringLiteral("OCULTO"))->Visible = false;
    ds.FieldByName(QStringLiteral("CAMPOSTYLE"))->Visible = false;
    const TLinha linhas[] = {
        {1, QVariant(), "Ativo", 1, 1},     {11, 1, "Caixa", 1, 0},   {111, 11, "Caixa pequeno", 1, QVariant()},
        {12, 1, "Bancos", 1, 7},            {2, QVariant(), "Passivo", -1, 0},
    };
    for (const TLinha& l : linhas) {
        ds.Append();
        ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(l.id);
        ds.FieldByName(QStringLiteral("IDPARENT"))->SetValue(l.pai);
        ds.FieldByName(QStringLiteral("CONTA"))->SetAsString(QString::fromUtf8(l.conta));
        ds.FieldByName(QStringLiteral("NATUREZA"))->SetAsInteger(l.natureza);
        ds.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(0);
        ds.FieldByName(QStringLiteral("OCULTO"))->SetAsString(QStringLiteral("segredo"));
        ds.FieldByName(QStringLiteral("CAMPOSTYLE"))->SetValue(l.estilo);
        ds.Post();
    }
    ds.First();
}

// A grid process: "S" on the grid marks the row (consumed), double click counts.
class TTesteDPGrade : public TnDMPowerParamGrid
{
public:
    TTesteDPGrade() { Preencher(*nClientDataSet); }
    void nDBGridKeyDown(TnGrade* grade, int& tecla, int shift) override
    {
        teclas.push_back(tecla);
        if (tecla == 'S' && shift == 0) {
            TnClientDataSet* ds = grade->DataSetGrade();
            ds->Edit();
            ds->FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(1);
            ds->Post();
            tecla = 0;
        }
    }
    void nDBGridDblClick(TnGrade* grade) override { cliques.push_back(grade->LinhaAtual()); }
    std::vector<int> teclas;
    std::vector<int> cliques;
};

class GradeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        m_form = m_dp.CriarForm();
        m_grade = m_form->Find<TnGrade>(QStringLiteral("nDBGrid"));
        ASSERT_NE(m_grade, nullptr);
        ASSERT_EQ(m_grade->DataSetGrade(), m_dp.nClientDataSet.get());
    }
    void TearDown() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        SetDialogos(m_anteriores);
    }
    TnClientDataSet& Ds() { return *m_dp.nClientDataSet; }
    QString Conta() { return Ds().FieldByName(QStringLiteral("CONTA"))->AsString(); }
    TTesteDPGrade m_dp;
    TnForm* m_form = nullptr;
    TnGrade* m_grade = nullptr;
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

TEST_F(GradeTest, TeclasConsumidasOuPassadasEDuploClique)
{
    struct Caso { int tecla; int shift; bool consumida; int selecionado; };
    const Caso casos[] = {
        {'S', 0, true, 1},              // the process's hook marks the row and consumes the key
        {'S', ssCtrl, false, 0},        // seen by the hook, left to the widget
        {vkRetorno, 0, false, 0},
        {vkMais, 0, false, 0},          // no tree: nothing of the host's
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n);
        m_grade->IrPara(n + 1);
        EXPECT_EQ(m_grade->Tecla(c.tecla, c.shift), c.consumida);
        EXPECT_EQ(m_dp.teclas.back(), c.tecla);
        EXPECT_EQ(Ds().FieldByName(QStringLiteral("SELECIONADO"))->AsInteger(), c.selecionado);
        EXPECT_EQ(Ds().State(), dsBrowse);
        ++n;
    }
    m_grade->DuploClique(3);
    m_grade->DuploClique(5);
    EXPECT_EQ(m_dp.cliques, (std::vector<int>{3, 5}));
    EXPECT_EQ(Conta(), QStringLiteral("Passivo"));
}

TEST_F(GradeTest, LinhasEscolhidasChegamAAcaoDoDataset)
{
    QStringList ids;
    std::vector<int> linhas;
    // collects the chosen ids from the last row to the first, as the notices viewer does
    TnActOperacaoDataset* acao = CriarActOperacaoDataset(
        m_form, QStringLiteral("actInvalidarGrid"), QStringLiteral("Invalidar"), QStringLiteral("nClientDataSet"),
        [&](TnActOperacaoDataset& a) {
            linhas = a.Linhas;
            ids.clear();
            for (int l = Ds().RecordCount(); l >= 1; --l) {
                Ds().SetRecNo(l);
                if (Ds().FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 1)
                    ids << Ds().FieldByName(QStringLiteral("ID"))->AsString();
            }
        },
        QStringLiteral("SELECIONADO"));
    ASSERT_EQ(m_form->FindAction(QStringLiteral("actInvalidarGrid")), acao);

    struct Caso { bool multi; std::vector<int> escolha; std::vector<int> linhas; QString ids; };
    const Caso casos[] = {
        {true, {1, 2, 3}, {1, 2, 3}, QStringLiteral("111,11,1")},
        {true, {3, 1}, {1, 3}, QStringLiteral("111,1")},
        {true, {}, {4}, QStringLiteral("111,1")},   // none chosen: the current row, the marks left as they were
        {false, {1, 2, 3}, {3}, QStringLiteral("111")},
        {false, {2, 99}, {2}, QStringLiteral("11")},    // rows outside the grid are not chosen
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n++);
        m_grade->SetMultiSelecao(c.multi);
        m_grade->IrPara(4);
        m_grade->Escolher(c.escolha);
        ASSERT_TRUE(acao->Execute());
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(ids.join(QLatin1Char(',')), c.ids);
        EXPECT_TRUE(m_grade->LinhasEscolhidas().empty());   // the choice was used
    }
}

TEST_F(GradeTest, PesquisaDoHostCtrlF3PerguntaEF3Continua)
{
    m_dialogos->ResponderTexto(QStringLiteral("CAIXA"));
    EXPECT_TRUE(m_grade->Tecla(vkF3, ssCtrl));
    EXPECT_EQ(Conta(), QStringLiteral("Caixa"));
    EXPECT_EQ(m_grade->UltimaPesquisa(), QStringLiteral("CAIXA"));
    EXPECT_TRUE(m_grade->Tecla(vkF3));
    EXPECT_EQ(Conta(), QStringLiteral("Caixa pequeno"));
    // no further match: the cursor stays and the user is told
    EXPECT_TRUE(m_grade->Tecla(vkF3));
    EXPECT_EQ(Conta(), QStringLiteral("Caixa pequeno"));
    ASSERT_FALSE(m_dialogos->Transcricao().empty());
    EXPECT_EQ(m_dialogos->Transcricao().back().texto, QStringLiteral("Texto não encontrado!"));
    // hidden columns are not searched
    EXPECT_FALSE(m_grade->PesquisarTexto(QStringLiteral("segredo"), 1));
    // the search switched off leaves F3 to the widget
    m_grade->SetPesquisaHabilitada(false);
    EXPECT_FALSE(m_grade->Tecla(vkF3));
}

TEST_F(GradeTest, ArvoreRecolhidaEExpandida)
{
    TnDM dm;
    TnForm* form = dm.CriarForm();
    TnClientDataSetMem ds(QStringLiteral("cdsArvore"));
    Preencher(ds);
    dm.AddComponent<TnClientDataSetMem>(QStringLiteral("cdsArvore"), &ds);
    TnGrade* g = form->CriarGrade(QStringLiteral("grdArvore"), QStringLiteral("cdsArvore"));
    g->SetArvore();
    int avisos = 0;
    g->ObservarGrade([&] { ++avisos; });
    EXPECT_EQ(g->LinhasVisiveis(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ((std::vector<int>{g->Nivel(1), g->Nivel(2), g->Nivel(3), g->Nivel(4), g->Nivel(5)}),
              (std::vector<int>{0, 1, 2, 1, 0}));
    EXPECT_TRUE(g->TemFilhos(2));
    EXPECT_FALSE(g->TemFilhos(3));

    struct Passo { const char* acao; int linha; std::vector<int> visiveis; };
    const Passo passos[] = {
        {"recolher", 2, {1, 2, 4, 5}},
        {"recolher", 1, {1, 5}},
        {"expandir", 1, {1, 2, 4, 5}},    // the folded child stays folded
        {"duplo", 2, {1, 2, 3, 4, 5}},    // no hook: a double click unfolds
        {"menos", 1, {1, 5}},             // the keypad minus on the current row
        {"mais", 1, {1, 2, 3, 4, 5}},
        {"recolher", 3, {1, 2, 3, 4, 5}}, // a leaf does not fold
    };
    for (const Passo& p : passos) {
        const QString acao = QString::fromLatin1(p.acao);
        SCOPED_TRACE(acao.toStdString());
        if (acao == QLatin1String("recolher"))
            g->Recolher(p.linha);
        else if (acao == QLatin1String("expandir"))
            g->Expandir(p.linha);
        else if (acao == QLatin1String("duplo"))
            g->DuploClique(p.linha);
        else {
            g->IrPara(p.linha);
            EXPECT_TRUE(g->Tecla(acao == QLatin1String("mais") ? vkMais : vkMenos));
        }
        EXPECT_EQ(g->LinhasVisiveis(), p.visiveis);
    }
    EXPECT_GT(avisos, 5);
    // folding a row above the cursor brings the cursor to it
    g->IrPara(3);
    g->Recolher(1);
    EXPECT_EQ(g->LinhaAtual(), 1);
    // the search goes over the rows shown
    EXPECT_FALSE(g->PesquisarTexto(QStringLiteral("pequeno"), 1));
}

TEST_F(GradeTest, CelulasDigitadasSaoGravadasPorColuna)
{
    m_grade->SetPickList(QStringLiteral("NATUREZA"), QStringLiteral("Débito=1;Crédito=-1"));
    EXPECT_EQ(m_grade->Texto(5, QStringLiteral("NATUREZA")), QStringLiteral("Crédito"));
    // the grid's editing setting off: nothing is typed
    EXPECT_FALSE(m_grade->Digitar(2, QStringLiteral("CONTA"), QStringLiteral("Caixa geral")));
    m_grade->SetEditavel(true);
    m_grade->SetColunaSomenteLeitura(QStringLiteral("ID"), true);
    struct Caso { const char* campo; const char* texto; bool aceito; QVariant valor; };
    const Caso casos[] = {
        {"CONTA", "Caixa geral", true, QStringLiteral("Caixa geral")},
        {"NATUREZA", "Crédito", true, -1},
        {"NATUREZA", "1", true, 1},
        {"ID", "99", false, 11},          // read-only column
        {"NAOEXISTE", "1", false, QVariant()},
    };
    for (const Caso& c : casos) {
        const QString campo = QString::fromLatin1(c.campo);
        SCOPED_TRACE(campo.toStdString());
        EXPECT_EQ(m_grade->Digitar(2, campo, QString::fromUtf8(c.texto)), c.aceito);
        EXPECT_EQ(Ds().State(), dsBrowse);   // posted
        if (c.valor.isValid())
            EXPECT_EQ(Ds().FieldByName(campo)->AsString(), c.valor.toString());
    }
    // a value outside the pick list is refused and the row keeps its value
    EXPECT_THROW(m_grade->Digitar(2, QStringLiteral("NATUREZA"), QStringLiteral("Ambas")), EnField);
    EXPECT_EQ(Ds().State(), dsBrowse);
    EXPECT_EQ(Ds().FieldByName(QStringLiteral("NATUREZA"))->AsInteger(), 1);
}

TEST_F(GradeTest, OrdenacaoPeloCabecalho)
{
    ASSERT_TRUE(m_grade->Ordenar(QStringLiteral("CONTA")));
    Ds().First();
    EXPECT_EQ(Conta(), QStringLiteral("Ativo"));
    ASSERT_TRUE(m_grade->Ordenar(QStringLiteral("CONTA")));
    EXPECT_TRUE(m_grade->OrdemDescendente());
    Ds().First();
    EXPECT_EQ(Conta(), QStringLiteral("Passivo"));
    m_grade->SetOrdenavel(false);
    EXPECT_FALSE(m_grade->Ordenar(QStringLiteral("ID")));
}

// Title clicks with and without Ctrl: the sort columns, the direction and the rows' order
// (the accounts' names from the first row; ties of one nature are not checked).
TEST_F(GradeTest, CtrlNoTituloAcrescentaOuTiraColunaDaOrdem)
{
    const auto contas = [this] {
        QStringList r;
        for (Ds().First(); !Ds().Eof(); Ds().Next())
            r << Conta();
        return r.join(u',');
    };
    const struct { const char* campo; int shift; QStringList ordem; bool descendente; const char* contas; } cliques[] = {
        {"NATUREZA", 0, {"NATUREZA"}, false, "Passivo,"},
        {"CONTA", ssCtrl, {"NATUREZA", "CONTA"}, false, "Passivo,Ativo,Bancos,Caixa,Caixa pequeno"},
        {"conta", ssCtrl, {"NATUREZA"}, false, "Passivo,"},
        {"CONTA", ssCtrl, {"NATUREZA", "CONTA"}, false, "Passivo,Ativo,Bancos,Caixa,Caixa pequeno"},
        {"CONTA", ssCtrl | ssShift, {"NATUREZA"}, false, "Passivo,"},
        {"CONTA", ssCtrl, {"NATUREZA", "CONTA"}, false, "Passivo,Ativo,Bancos,Caixa,Caixa pequeno"},
        {"NATUREZA", ssCtrl, {"CONTA"}, false, "Ativo,Bancos,Caixa,Caixa pequeno,Passivo"},
        {"CONTA", 0, {"CONTA"}, true, "Passivo,Caixa pequeno,Caixa,Bancos,Ativo"},
        {"CONTA", 0, {"CONTA"}, false, "Ativo,Bancos,Caixa,Caixa pequeno,Passivo"},
        {"CONTA", ssCtrl, {}, false, "Ativo,Caixa,Caixa pequeno,Bancos,Passivo"},   // nothing left: the rows' own order
    };
    for (const auto& c : cliques) {
        m_grade->CliqueTitulo(QLatin1String(c.campo), c.shift);
        EXPECT_EQ(m_grade->CamposOrdem(), c.ordem) << c.campo << " " << c.shift;
        EXPECT_EQ(m_grade->OrdemDescendente(), c.descendente) << c.campo << " " << c.shift;
        EXPECT_TRUE(contas().startsWith(QLatin1String(c.contas))) << contas().toStdString() << " / " << c.contas;
    }
    EXPECT_EQ(ColunasDaOrdem({"A", "B"}, QStringLiteral("c"), ssCtrl), (QStringList{"A", "B", "c"}));
    EXPECT_EQ(ColunasDaOrdem({"A", "B"}, QStringLiteral("a"), ssCtrl), (QStringList{"B"}));
    EXPECT_EQ(ColunasDaOrdem({"A", "B"}, QStringLiteral("B"), ssShift), (QStringList{"B"}));
}

// The owner's title-click handler takes the click with the keys held, in place of the host's
// sorting; title styles and title bands are the owner's too.
TEST_F(GradeTest, TitulosDoDonoEBandas)
{
    std::vector<std::pair<QString, int>> recebidos;
    m_grade->OnCliqueTitulo = [&](TnGrade& g, const QString& campo, int shift) {
        EXPECT_EQ(&g, m_grade);
        recebidos.push_back({campo, shift});
        g.SetEstiloTitulo(campo, Nutilestilo::Estilo(false, -1, 0x00FFFF));
    };
    int avisos = 0;
    const int id = m_grade->ObservarGrade([&] { ++avisos; });
    m_grade->CliqueTitulo(QStringLiteral("CONTA"), ssCtrl);
    m_grade->CliqueTitulo(QStringLiteral("CONTA"), ssCtrl);   // the same style again: no news
    EXPECT_EQ(recebidos, (std::vector<std::pair<QString, int>>{{"CONTA", ssCtrl}, {"CONTA", ssCtrl}}));
    EXPECT_TRUE(m_grade->CamposOrdem().isEmpty());
    EXPECT_EQ(Ds().IndexFieldNames(), QString());
    EXPECT_EQ(m_grade->EstiloTitulo(QStringLiteral("conta")).corFundo, 0x00FFFF);
    EXPECT_TRUE(m_grade->EstiloTitulo(QStringLiteral("ID")).Vazio());
    EXPECT_EQ(avisos, 1);
    m_grade->SetEstiloTitulo(QStringLiteral("CONTA"), TnEstilo());
    EXPECT_TRUE(m_grade->EstiloTitulo(QStringLiteral("CONTA")).Vazio());
    m_grade->DeixarDeObservarGrade(id);

    // roots are bands with their account's name; the cursor stays where it was
    EXPECT_EQ(m_grade->TextoBanda(1), QString());
    m_grade->OnBandaTitulo = [](TnGrade& g, QString& texto) {
        TnClientDataSet* ds = g.DataSetGrade();
        if (ds->FieldByName(QStringLiteral("IDPARENT"))->IsNull())
            texto = QStringLiteral("Grupo ") + ds->FieldByName(QStringLiteral("CONTA"))->AsString();
    };
    m_grade->IrPara(3);
    const struct { int linha; const char* texto; } bandas[] = {{1, "Grupo Ativo"}, {2, ""}, {4, ""}, {5, "Grupo Passivo"}, {6, ""}, {0, ""}};
    for (const auto& b : bandas)
        EXPECT_EQ(m_grade->TextoBanda(b.linha), QString::fromUtf8(b.texto)) << b.linha;
    EXPECT_EQ(m_grade->LinhaAtual(), 3);
}

TEST_F(GradeTest, CampoDeEstiloEGanchoDeCelula)
{
    Nutilestilo::AddEstiloValor(Ds(), QStringLiteral("1"), Nutilestilo::Estilo(false, Nutilestilo::clVermelho));
    // rows 1..4 hold CAMPOSTYLE 1, 0, null and 7
    struct Caso { int linha; TnEstilo estilo; };
    const Caso casos[] = {
        {1, Nutilestilo::Estilo(false, 255)},
        {2, TnEstilo()},
        {3, TnEstilo()},
        {4, TnEstilo()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        EXPECT_EQ(Nutilestilo::EstiloNaLinha(Ds(), c.linha), c.estilo);
        EXPECT_EQ(m_grade->EstiloCelula(c.linha, QStringLiteral("CONTA")), c.estilo);
    }
    // another style field, numbers by value
    Nutilestilo::LimparEstilos(Ds());
    Nutilestilo::SetCampoStyle(Ds(), QStringLiteral("NATUREZA"));
    Nutilestilo::AddEstiloValor(Ds(), QStringLiteral("-1.0"), Nutilestilo::Estilo(true, -1, Nutilestilo::RGB(192, 220, 192)));
    EXPECT_EQ(Nutilestilo::EstiloNaLinha(Ds(), 5), Nutilestilo::Estilo(true, -1, 12639424));
    EXPECT_TRUE(Nutilestilo::EstiloNaLinha(Ds(), 1).Vazio());
    // the cell hook reads the row it is asked for and lays its style over the row's
    m_grade->OnEstiloCelula = [](TnGrade&, TField* campo, TnEstilo& e) {
        if (campo->FieldName() == QLatin1String("CONTA") && campo->DataSet()->FieldByName(QStringLiteral("ID"))->AsInteger() == 2)
            e.cor = Nutilestilo::clVermelho;
    };
    EXPECT_EQ(m_grade->EstiloCelula(5, QStringLiteral("CONTA")), Nutilestilo::Estilo(true, 255, 12639424));
    EXPECT_EQ(m_grade->EstiloCelula(5, QStringLiteral("ID")), Nutilestilo::Estilo(true, -1, 12639424));
}

TEST_F(GradeTest, EstiloComFonteECoresDoSistema)
{
    // a named font and system colours travel with the row's style and the cell hook's
    Nutilestilo::AddEstiloValor(Ds(), QStringLiteral("1"),
                                Nutilestilo::EstiloFonte(QStringLiteral("Tahoma"), 8, true, Nutilestilo::clWindowText,
                                                         Nutilestilo::clVerdeClaro));
    const TnEstilo e = m_grade->EstiloCelula(1, QStringLiteral("CONTA"));
    EXPECT_EQ(e.fonte, QStringLiteral("Tahoma"));
    EXPECT_EQ(e.tamanho, 8);
    EXPECT_TRUE(e.negrito);
    EXPECT_EQ(e.cor, Nutilestilo::clWindowText);
    EXPECT_EQ(e.corFundo, Nutilestilo::clVerdeClaro);
    EXPECT_FALSE(e.Vazio());
    // a system colour is a colour set, the default is not; black (0) is a colour too
    struct Caso { int cor; bool sistema; bool tem; };
    const Caso casos[] = {{-1, false, false}, {0, false, true}, {255, false, true},
                          {Nutilestilo::clWindowText, true, true}, {Nutilestilo::clHighlight, true, true},
                          {-2, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cor);
        EXPECT_EQ(Nutilestilo::CorSistema(c.cor), c.sistema);
        EXPECT_EQ(Nutilestilo::TemCor(c.cor), c.tem);
    }
    // a font alone or a system colour alone make a style; laid over, they replace
    TnEstilo so;
    so.fonte = QStringLiteral("Arial");
    EXPECT_FALSE(so.Vazio());
    EXPECT_FALSE(Nutilestilo::Estilo(false, Nutilestilo::clGrayText).Vazio());
    TnEstilo base = e;
    base.Aplicar(so);
    EXPECT_EQ(base.fonte, QStringLiteral("Arial"));
    base.Aplicar(Nutilestilo::Estilo(false, Nutilestilo::clHighlightText, Nutilestilo::clHighlight));
    EXPECT_EQ(base.cor, Nutilestilo::clHighlightText);
    EXPECT_EQ(base.corFundo, Nutilestilo::clHighlight);
    EXPECT_EQ(base.tamanho, 8);
    // rows without the style value keep the grid's font
    EXPECT_TRUE(m_grade->EstiloCelula(2, QStringLiteral("CONTA")).fonte.isEmpty());
}

// A process that publishes a dataset before its form is built shows it under the parameters.
class TTesteDPPublicado : public TnDMPowerParam
{
public:
    TTesteDPPublicado()
    {
        Preencher(m_pendentes);
        npqPowerParam.SetObjeto(QStringLiteral("dataset"), static_cast<TnClientDataSet*>(&m_pendentes));
    }
    TnClientDataSetMem m_pendentes;
};

TEST(GradeProcesso, DataSetPublicadoGanhaGradeNoFormulario)
{
    TTesteDPPublicado dp;
    TnForm* form = dp.CriarForm();
    TnGrade* g = form->Find<TnGrade>(QStringLiteral("nDBGridDataSet"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->DataSetGrade(), &dp.m_pendentes);
    EXPECT_EQ(GradeDoDataSet(form, QStringLiteral("DATASET")), g);
    TnDMPowerParam semDataSet;
    EXPECT_TRUE(semDataSet.CriarForm()->ControlesDe<TnGrade>().empty());
}

} // namespace
