// The configuration register opened from the program's menu on the desktop forms: saving
// "Informa Lote" refreshes the company's flags so the batch register's action follows; an
// incomplete configuration drops the company selection. The menu below stands in for the
// program's menu class, with the same steps after the configuration form closes.
#include "ConfigComum.h"

#include "host/framework/NAction_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmMenu_U.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kCancelamento = QStringLiteral("A seleção da empresa foi cancelada: configure a contabilidade da empresa.");

// Batch register of the entry processing library, as far as the menu sees it.
class TStubDMLoteCtb : public TnDMClientDataSet
{
public:
    TStubDMLoteCtb()
    {
        Descricao.tabela = QStringLiteral("CFGEMPRESACTB");
        Descricao.menu.categoria = QStringLiteral("02 Movimentos");
        Descricao.menu.caption = QStringLiteral("Lotes Contábeis");
    }
};

class MenuPrograma : public TnFrmMenu
{
public:
    void ConfigurarVisualMenu() override
    {
        TnFrmMenu::ConfigurarVisualMenu();
        EdEnabledAction(QStringLiteral("TVornDMLoteCtb"), ExternalVar(QStringLiteral("gUTILLOTE")) == QLatin1String("1"));
    }
    void actShowForm(TnAction& a) override
    {
        if (a.Name != QLatin1String("actTVornDMCfgEmpresaCtb"))
            return TnFrmMenu::actShowForm(a);
        if (!ShowFormModal(&a, QStringLiteral("TVornDMCfgEmpresaCtb")))
            return;
        if (Vornsfuncoes_u::ChecarConfiguracaoCtb(CodigoEmpresaAtiva())) {
            ConfigurarVisualMenu();
            return;
        }
        SelecaoAtual().Delete(QStringLiteral("CodigoEmpresa"));
        SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QString());
        throw Exception(kCancelamento);
    }
};

class MenuConfig : public ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        Nutilform::nRegisterClass<TStubDMLoteCtb>(QStringLiteral("TVornDMLoteCtb"));
        m_menu = std::make_unique<MenuPrograma>();
        m_menu->Inicializar();
    }
    void TearDown() override
    {
        TnDialogosQt::SetAoExibir({});
        m_menu.reset();
        Nutilaction::AcoesMenu().Clear();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDMLoteCtb"));
        ConfigFixture::TearDown();
    }
    // What the user does on the configuration form once it shows.
    static void AoAbrir(std::function<void(TnFrmCadastro*)> fn)
    {
        TnDialogosQt::SetAoExibir([fn](QDialog* d) {
            auto* cad = dynamic_cast<TnFrmCadastro*>(d);
            ASSERT_NE(cad, nullptr);
            QTimer::singleShot(0, cad, [cad, fn] {
                fn(cad);
                cad->close();
            });
        });
    }
    static TnAction* Acao(const char* nome) { return Nutilaction::AcoesMenu().Find(QString::fromLatin1(nome)); }
    std::unique_ptr<MenuPrograma> m_menu;
};

TEST_F(MenuConfig, InformaLoteHabilitaOsLotes)
{
    ProdutoTeste::Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC) values (1, ?, ?)",
                       {QDate(2026, 1, 1), QDate(2026, 12, 31)});
    ASSERT_NE(Acao("actTVornDMLoteCtb"), nullptr);
    EXPECT_FALSE(Acao("actTVornDMLoteCtb")->Enabled());
    AoAbrir([](TnFrmCadastro* cad) {
        ASSERT_TRUE(cad->ExecutarAcao(QStringLiteral("actDataSetEdit")));
        ASSERT_TRUE(cad->DigitarCampo(QStringLiteral("UTILLOTE"), QStringLiteral("1")));
        ASSERT_TRUE(cad->ExecutarAcao(QStringLiteral("actDataSetPost")));
    });
    ASSERT_NE(Acao("actTVornDMCfgEmpresaCtb"), nullptr);
    EXPECT_TRUE(Acao("actTVornDMCfgEmpresaCtb")->Execute());
    EXPECT_EQ(ExternalVar("gUTILLOTE"), QStringLiteral("1"));
    EXPECT_TRUE(Acao("actTVornDMLoteCtb")->Enabled());
}

TEST_F(MenuConfig, ConfiguracaoIncompletaDerrubaASelecao)
{
    AoAbrir([](TnFrmCadastro*) {});   // closed without configuring the company
    try {
        Acao("actTVornDMCfgEmpresaCtb")->Execute();
        ADD_FAILURE() << "a configuração incompleta passou";
    } catch (const Exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), kCancelamento);
    }
    EXPECT_FALSE(SelecaoAtual().Existe(QStringLiteral("CodigoEmpresa")));
    EXPECT_EQ(CodigoEmpresaAtiva(), -1);
}

} // namespace
