// Languages and term translations: the term grid (languages as columns, blank or chosen), its
// save in one transaction (insert, update, delete per language; apostrophes kept; all or
// nothing), the translate button through the translator's caller protocol, the cost-centre
// descriptions per language and the term register reloading the host's term service.
#include "CentroCustoTeste.h"

#include "costcentre/VornDMIdiomaOrtografia_U.h"
#include "costcentre/VornDPConfigurarIdiomaSintaxeOrtografica_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"
#include "host/product/NUtilIdiomaOrtografia_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QDate>

namespace {

using ProdutoTeste::Exec;
using TProcesso = TVornDPConfigurarIdiomaSintaxeOrtografica;

// The web translator as its callers see it: the user's answer comes from `resposta`.
class TTesteTradutor : public TnDMPowerParam
{
public:
    TTesteTradutor()
    {
        npqPowerParam.Add({TnDefParam("pIdiomaOrigem", "Idioma Origem", TnTipoParam::Combo, "pt"),
                           TnDefParam("pIdiomaDestino", "Idioma Destino", TnTipoParam::Combo, "en"),
                           TnDefParam("pTermoOriginal", " ", TnTipoParam::Memo),
                           TnDefParam("pTermoTraduzido", " ", TnTipoParam::Memo)});
    }
    static inline std::function<QString(const QString&)> resposta;
    static inline QStringList pedidos;   // "origem:termo" of every call
    static inline Nutilform::TnTamanhoRelativo tamanho;   // how the last call sized the window
};

// Languages 1 English, 2 Spanish, 3 French; "Ativo" in English and Spanish, "Passivo" in French.
//
//   term       | 1 Inglês | 2 Espanhol | 3 Francês
//   Ativo      | Assets   | Activo     |
//   Passivo    |          |            | Passif
class IdiomasTest : public CentroCustoTeste::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        Nutilform::nRegisterClass<TTesteTradutor>(QStringLiteral("TnDPGoogleTradutor"), Nutilform::TnTipoClasse::Processo);
        m_modal = Nutilform::SetTratadorModal([](TnDM* dm, Nutilform::TnForm* form) {
            auto* t = static_cast<TTesteTradutor*>(dm);
            TTesteTradutor::tamanho = form ? form->Eventos().TamanhoRelativoPrincipal() : Nutilform::TnTamanhoRelativo();
            const QString termo = t->npqPowerParam.Param("pTermoOriginal").GetAsString();
            TTesteTradutor::pedidos << t->npqPowerParam.Param("pIdiomaOrigem").GetAsString() + ":" + termo;
            t->npqPowerParam.Param("pTermoTraduzido").SetValue(TTesteTradutor::resposta ? TTesteTradutor::resposta(termo) : QString());
            return true;
        });
        TTesteTradutor::pedidos.clear();
        TTesteTradutor::resposta = nullptr;
        for (const auto& [codigo, nome] : {std::pair{1, "Inglês"}, {2, "Espanhol"}, {3, "Francês"}})
            Exec("insert into IDIOMA (CODIGOIDIOMA, DESCRIDIOMA) values (?, ?)", {codigo, QString::fromUtf8(nome)});
        Termo(1, "Ativo", "Assets");
        Termo(2, "Ativo", "Activo");
        Termo(3, "Passivo", "Passif");
    }
    void TearDown() override
    {
        m_proc.reset();
        Nutilform::SetTratadorModal(m_modal);
        Nutilform::nUnRegisterClass(QStringLiteral("TnDPGoogleTradutor"));
        Fixture::TearDown();
    }
    static void Termo(int idioma, const QString& original, const QString& traduzido)
    {
        Exec("insert into IDIOMAORTOGRAFIA (CODIGOIDIOMA, TERMOORIGINAL, TERMOTRADUZIDO) values (?, ?, ?)",
             {idioma, original, traduzido});
    }
    // The table as text: "idioma|original|traduzido" ordered by the key.
    static QStringList Tabela()
    {
        QStringList l;
        for (const QVariantList& r : Nutilproduto::PegarLinhas(
                 "select CODIGOIDIOMA, TERMOORIGINAL, TERMOTRADUZIDO from IDIOMAORTOGRAFIA order by CODIGOIDIOMA, TERMOORIGINAL"))
            l << r[0].toString() + "|" + r[1].toString() + "|" + r[2].toString();
        return l;
    }
    // A run of the process with that language selection, its form built as the host does.
    TProcesso& Rodar(const QString& idiomas = QString())
    {
        m_proc.reset(Nutilform::CriarDMNovo<TProcesso>(QStringLiteral("TVornDPConfigurarIdiomaSintaxeOrtografica")));
        m_proc->CriarForm();
        m_proc->npqPowerParam.Param("pCodigoIdioma").SetValue(idiomas);
        ExecutarProcesso(*m_proc, false);
        return *m_proc;
    }
    Nutilform::TnGrade* Grade() { return m_proc->Form()->Find<Nutilform::TnGrade>(QStringLiteral("nDBGrid")); }
    // The grid as text: "term|lang1|lang2..." (and "*" first for changed rows).
    QStringList Linhas()
    {
        QStringList l;
        TnClientDataSet* ds = m_proc->nClientDataSet.get();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList c{ds->FieldByName("TERMOORIGINAL")->AsString()};
            for (const auto& i : m_proc->Idiomas())
                c << ds->FieldByName(TProcesso::ColunaIdioma(i.codigo))->AsString();
            l << (ds->FieldByName("ALTERADO")->AsInteger() == 1 ? "*" : "") + c.join("|");
        }
        return l;
    }
    int LinhaDoTermo(const QString& termo)
    {
        TnClientDataSet* ds = m_proc->nClientDataSet.get();
        return ds->Locate("TERMOORIGINAL", termo) ? ds->RecNo() : 0;
    }
    void Salvar() { m_proc->Form()->FindAction("ActSalvarProcesso")->Execute(); }

    std::unique_ptr<TProcesso> m_proc;
    Nutilform::TnTratadorModal m_modal;
};

TEST_F(IdiomasTest, ColunasDosIdiomasEscolhidos)
{
    const struct { const char* selecao; QStringList colunas; QStringList linhas; } casos[] = {
        {"", {"Termo Traduzido(Inglês)", "Termo Traduzido(Espanhol)", "Termo Traduzido(Francês)"},
         {"Ativo|Assets|Activo|", "Passivo|||Passif"}},
        {"2;3", {"Termo Traduzido(Espanhol)", "Termo Traduzido(Francês)"}, {"Ativo|Activo|", "Passivo||Passif"}},
        {"1", {"Termo Traduzido(Inglês)"}, {"Ativo|Assets"}},
        {"3..9", {"Termo Traduzido(Francês)"}, {"Passivo|Passif"}},
    };
    for (const auto& c : casos) {
        TProcesso& p = Rodar(c.selecao);
        QStringList colunas;
        for (const auto& i : p.Idiomas())
            colunas << p.nClientDataSet->FieldByName(TProcesso::ColunaIdioma(i.codigo))->Caption();
        EXPECT_EQ(colunas, c.colunas) << c.selecao;
        EXPECT_EQ(Linhas(), c.linhas) << c.selecao;
        EXPECT_FALSE(p.nClientDataSet->FieldByName("ALTERADO")->Visible);
        EXPECT_FALSE(p.TeveAlteracao());
    }
}

TEST_F(IdiomasTest, SemIdiomaNaoMostraGrade)
{
    const QString msg = "Nenhum Idioma foi cadastrado ou o idioma selecionado não existe, cadastre um idioma antes de continuar.";
    EXPECT_EQ(Erro([&] { Rodar("7"); }), msg);
    Exec("delete from IDIOMA");
    EXPECT_EQ(Erro([&] { Rodar(); }), msg);
}

TEST_F(IdiomasTest, GravaInsereAtualizaEExcluiPorIdioma)
{
    Rodar();
    Nutilform::TnGrade* g = Grade();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->ColunaEditavel("TERMOORIGINAL"));
    // the third language of "Ativo" typed, its Spanish cleared, the French of "Passivo" changed
    ASSERT_TRUE(g->Digitar(LinhaDoTermo("Ativo"), "IDIOMA3", "Actif"));
    ASSERT_TRUE(g->Digitar(LinhaDoTermo("Ativo"), "IDIOMA2", "   "));
    ASSERT_TRUE(g->Digitar(LinhaDoTermo("Passivo"), "IDIOMA3", " Passif total "));
    EXPECT_EQ(Linhas(), QStringList({"*Ativo|Assets|   |Actif", "*Passivo||| Passif total "}));
    EXPECT_TRUE(m_proc->TeveAlteracao());
    EXPECT_EQ(g->EstiloCelula(1, "TERMOORIGINAL").corFundo, Nutilestilo::clVerdeClaro);
    Salvar();
    EXPECT_EQ(Tabela(), QStringList({"1|Ativo|Assets", "3|Ativo|Actif", "3|Passivo|Passif total"}));
    // reloaded: nothing marked, nothing pending
    EXPECT_EQ(Linhas(), QStringList({"Ativo|Assets||Actif", "Passivo|||Passif total"}));
    EXPECT_FALSE(m_proc->TeveAlteracao());
    EXPECT_EQ(g->EstiloCelula(1, "TERMOORIGINAL").corFundo, -1);
    EXPECT_EQ(Nutilidiomaortografia::UtilIdiomaOrtografia().Traduzir(3, "ativo"), "Actif");
}

TEST_F(IdiomasTest, ApenasLinhasAlteradasDosIdiomasMostradosSaoGravadas)
{
    // a row written meanwhile by someone else is not touched by a save that did not change it
    Rodar("1");
    Termo(2, "Passivo", "Pasivo");
    ASSERT_TRUE(Grade()->Digitar(1, "IDIOMA1", "Asset"));
    Salvar();
    EXPECT_EQ(Tabela(), QStringList({"1|Ativo|Asset", "2|Ativo|Activo", "2|Passivo|Pasivo", "3|Passivo|Passif"}));
}

TEST_F(IdiomasTest, ApostrofoGravadoEEncontradoDeNovo)
{
    Termo(1, "Lucro d'água", "x");
    Rodar();
    ASSERT_TRUE(Grade()->Digitar(LinhaDoTermo("Lucro d'água"), "IDIOMA2", "Beneficio d'agua"));
    ASSERT_TRUE(Grade()->Digitar(LinhaDoTermo("Lucro d'água"), "IDIOMA1", "Water's profit"));
    Salvar();
    EXPECT_TRUE(Tabela().contains("1|Lucro d'água|Water's profit"));
    EXPECT_TRUE(Tabela().contains("2|Lucro d'água|Beneficio d'agua"));
    EXPECT_TRUE(Linhas().contains("Lucro d'água|Water's profit|Beneficio d'agua|"));
}

TEST_F(IdiomasTest, FalhaNoMeioDaGravacaoDeixaATabelaComoEstava)
{
    // the database refuses one translation: the statements before it are undone
    if (Con().EhSQLite())
        Exec("create trigger FALHA_TERMO before insert on IDIOMAORTOGRAFIA when NEW.TERMOTRADUZIDO = 'FALHA' "
             "begin select raise(abort, 'termo recusado'); end");
    else {
        Exec("create function FALHA_TERMO() returns trigger as $$ begin if NEW.TERMOTRADUZIDO = 'FALHA' then "
             "raise exception 'termo recusado'; end if; return NEW; end $$ language plpgsql");
        Exec("create trigger FALHA_TERMO before insert on IDIOMAORTOGRAFIA for each row execute function FALHA_TERMO()");
    }
    const QStringList antes = Tabela();
    Rodar();
    ASSERT_TRUE(Grade()->Digitar(LinhaDoTermo("Ativo"), "IDIOMA1", "Asset"));
    ASSERT_TRUE(Grade()->Digitar(LinhaDoTermo("Ativo"), "IDIOMA2", ""));
    ASSERT_TRUE(Grade()->Digitar(LinhaDoTermo("Passivo"), "IDIOMA1", "FALHA"));
    EXPECT_NE(Erro([&] { Salvar(); }), "");
    EXPECT_EQ(Tabela(), antes);
    // the edits stay on screen, still pending
    EXPECT_TRUE(m_proc->TeveAlteracao());
    EXPECT_EQ(Linhas().value(0), "*Ativo|Asset||");
    EXPECT_FALSE(Con().EmTransacao());
}

TEST_F(IdiomasTest, CancelarRecarregaSemAsAlteracoes)
{
    Rodar();
    ASSERT_TRUE(Grade()->Digitar(1, "IDIOMA1", "Asset"));
    m_proc->Form()->FindAction("ActCancelarProcesso")->Execute();
    EXPECT_EQ(Linhas(), QStringList({"Ativo|Assets|Activo|", "Passivo|||Passif"}));
    EXPECT_FALSE(m_proc->TeveAlteracao());
}

TEST_F(IdiomasTest, TraduzirApenasEmColunaDeIdioma)
{
    TTesteTradutor::resposta = [](const QString& termo) { return termo == "Passivo" ? "Liabilities" : ""; };
    Rodar();
    Nutilform::TnGrade* g = Grade();
    ASSERT_NE(m_proc->Form()->FindAction("actTraduzirTermoOriginal"), nullptr);
    const struct { const char* campo; QString termo; QString esperado; } casos[] = {
        {"TERMOORIGINAL", "Passivo", "Passivo|||Passif"},      // not a language column
        {"", "Passivo", "Passivo|||Passif"},                   // no column chosen yet
        {"IDIOMA1", "Ativo", "Ativo|Assets|Activo|"},          // nothing taken over
        {"IDIOMA1", "Passivo", "Passivo|Liabilities||Passif"},
    };
    for (const auto& c : casos) {
        g->IrPara(LinhaDoTermo(c.termo));
        g->SetCampoAtual(c.campo);
        m_proc->Form()->FindAction("actTraduzirTermoOriginal")->Execute();
        m_proc->nClientDataSet->CheckBrowseMode();
        EXPECT_TRUE(Linhas().contains(c.esperado) || Linhas().contains("*" + c.esperado)) << c.campo;
    }
    EXPECT_EQ(TTesteTradutor::pedidos, QStringList({"pt:Passivo", "pt:Passivo", "pt:Ativo", "pt:Passivo"}));
    Salvar();
    EXPECT_TRUE(Tabela().contains("1|Passivo|Liabilities"));
}

TEST_F(IdiomasTest, CadastroDeTermosTraduzEAtualizaOServico)
{
    TnUtilIdiomaOrtografia& servico = Nutilidiomaortografia::UtilIdiomaOrtografia();
    servico.Refresh();
    EXPECT_EQ(servico.Traduzir(2, "Passivo"), "Passivo");
    auto cad = Abrir<TVornDMIdiomaOrtografia>("TVornDMIdiomaOrtografia");
    cad->CriarForm();
    TnClientDataSet* ds = cad->nClientDataSet.get();
    ds->Append();
    ds->FieldByName("CODIGOIDIOMA")->SetAsInteger(2);
    ds->FieldByName("TERMOORIGINAL")->SetAsString("Passivo");
    TTesteTradutor::resposta = [](const QString&) { return QString("Pasivo"); };
    cad->Form()->FindAction("actTraduzirTermoOriginal")->Execute();
    EXPECT_EQ(ds->FieldByName("TERMOTRADUZIDO")->AsString(), "Pasivo");
    // the translator opens at the main window less 250 x 300, centred on it
    EXPECT_EQ(TTesteTradutor::tamanho.menosLargura, 250);
    EXPECT_EQ(TTesteTradutor::tamanho.menosAltura, 300);
    EXPECT_TRUE(TTesteTradutor::tamanho.centrar);
    ds->Post();
    ASSERT_EQ(cad->ApplyUpdates(0), 0);
    EXPECT_EQ(servico.Traduzir(2, "Passivo"), "Pasivo");
    // an empty answer leaves the row alone
    TTesteTradutor::resposta = nullptr;
    cad->Form()->FindAction("actTraduzirTermoOriginal")->Execute();
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->FieldByName("TERMOTRADUZIDO")->AsString(), "Pasivo");
    // the deleted term is served no more
    ASSERT_TRUE(ds->Locate("CODIGOIDIOMA;TERMOORIGINAL", QVariantList{2, "Passivo"}));
    ds->Delete();
    ASSERT_EQ(cad->ApplyUpdates(0), 0);
    EXPECT_EQ(servico.Traduzir(2, "Passivo"), "Passivo");
    EXPECT_EQ(servico.Traduzir(1, "Ativo"), "Assets");
}

TEST_F(IdiomasTest, DescricaoDoCentroPorIdiomaUnicaPorEmpresaCentroEIdioma)
{
    auto cad = Abrir<TnDMClientDataSet>("TVornDMCentroCustoIdioma");
    TnClientDataSet* ds = cad->nClientDataSet.get();
    auto gravar = [&](int empresa, qint64 centro, int idioma, const QString& descr) {
        return Erro([&] {
            ds->Append();
            ds->FieldByName("CODIGOEMPRESA")->SetAsInteger(empresa);
            ds->FieldByName("CODIGOCENTROCUSTO")->SetAsLargeInt(centro);
            ds->FieldByName("CODIGOIDIOMA")->SetAsInteger(idioma);
            ds->FieldByName("DESCRCENTROCUSTO")->SetAsString(descr);
            ds->Post();
            if (cad->ApplyUpdates(0) != 0)
                throw Exception("não gravado");
        });
    };
    EXPECT_EQ(gravar(1, 10, 1, "Factory"), "");
    EXPECT_EQ(gravar(1, 10, 2, "Fábrica"), "");
    EXPECT_EQ(gravar(1, 11, 1, "Office"), "");
    EXPECT_EQ(gravar(2, 10, 1, "Plant"), "");
    EXPECT_NE(gravar(1, 10, 1, "Plant again"), "");
    if (ds->State() != dsBrowse)
        ds->Cancel();
    ds->CancelUpdates();
    EXPECT_NE(gravar(1, 12, 9, "No such language"), "");
    EXPECT_EQ(Contar("select count(*) from CENTROCUSTOIDIOMA"), 4);
    EXPECT_EQ(Nutilproduto::PegarValor("select DESCRCENTROCUSTO from CENTROCUSTOIDIOMA where CODIGOEMPRESA = 1 "
                                       "and CODIGOCENTROCUSTO = 10 and CODIGOIDIOMA = 1").toString(), "Factory");
}

TEST_F(IdiomasTest, IdiomaEmUsoNaoEExcluido)
{
    Exec("insert into IDIOMA (CODIGOIDIOMA, DESCRIDIOMA) values (4, 'Italiano')");
    auto cad = Abrir<TnDMClientDataSet>("TVornDMIdioma");
    TnClientDataSet* ds = cad->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate("CODIGOIDIOMA", 3));
    EXPECT_EQ(Erro([&] { ds->Delete(); }),
              "Exclusão não permitida: o registro ainda é usado em traduções de termos (IDIOMAORTOGRAFIA).");
    ASSERT_TRUE(ds->Locate("CODIGOIDIOMA", 4));
    ds->Delete();
    ASSERT_EQ(cad->ApplyUpdates(0), 0);
    EXPECT_EQ(Contar("select count(*) from IDIOMA"), 3);
}

TEST_F(IdiomasTest, PaginaIdiomasDoCentroDeCusto)
{
    ConfigEmpresa();
    Mascaras();
    Centro(1, 1, "1", "Fábrica");
    Centro(2, 1, "2", "Escritório");
    Exec("insert into CENTROCUSTOIDIOMA (CODIGOEMPRESA, CODIGOCENTROCUSTO, CODIGOIDIOMA, DESCRCENTROCUSTO) values (1, 2, 1, 'Office')");
    auto* centros = Nutilform::CriarDM<TnDMClientDataSet>(QStringLiteral("TVornDMCentroCusto"));
    centros->Abrir();
    Nutilform::TnForm* form = centros->CriarForm();
    Nutilform::TnDetalhe* pagina = nullptr;
    for (auto* d : form->ControlesDe<Nutilform::TnDetalhe>())
        if (d->Classe == QStringLiteral("TVornDMCentroCustoIdioma"))
            pagina = d;
    ASSERT_NE(pagina, nullptr);
    TnDMClientDataSet* idiomas = centros->AbrirDetalhe(pagina);
    ASSERT_NE(idiomas, nullptr);
    ASSERT_TRUE(centros->nClientDataSet->Locate("CODIGOCENTROCUSTO", 1));
    EXPECT_EQ(idiomas->nClientDataSet->RecordCount(), 0);
    // a description typed on the page belongs to the centre shown
    idiomas->nClientDataSet->Append();
    idiomas->Campo("CODIGOIDIOMA")->SetAsInteger(2);
    idiomas->Campo("DESCRCENTROCUSTO")->SetAsString("Fábrica (es)");
    idiomas->nClientDataSet->Post();
    ASSERT_EQ(idiomas->ApplyUpdates(0), 0);
    EXPECT_EQ(Contar("select count(*) from CENTROCUSTOIDIOMA where CODIGOEMPRESA = 1 and CODIGOCENTROCUSTO = 1 "
                     "and CODIGOIDIOMA = 2"), 1);
    ASSERT_TRUE(centros->nClientDataSet->Locate("CODIGOCENTROCUSTO", 2));
    ASSERT_EQ(idiomas->nClientDataSet->RecordCount(), 1);
    EXPECT_EQ(idiomas->Campo("DESCRCENTROCUSTO")->AsString(), "Office");
}

} // namespace
