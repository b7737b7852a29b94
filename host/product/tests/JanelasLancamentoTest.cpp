// Posting windows, fiscal-year status, the movement period and the entry filter.
#include "BancoProdutoTeste.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/NControleCtbLimiteUsuario_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"

#include <QDateTime>

using namespace ProdutoTeste;

namespace {
QDate D(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

void Configuracao(int empresa, const QVariant& iniUsu, const QVariant& fimUsu)
{
    Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, DATAINICIALLCTOUSU, "
         "DATAFINALLCTOUSU) values (?, ?, ?, ?, ?)",
         {empresa, D("2026-01-01"), D("2026-12-31"), iniUsu, fimUsu});
}

class JanelaLancamento : public BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        Usuario(7);
    }
};
} // namespace

TEST_F(JanelaLancamento, VerificarPeriodoUsuarioRecusaDatasForaDaJanela)
{
    Configuracao(1, D("2026-03-01"), D("2026-03-31"));
    Configuracao(2, QVariant(QMetaType(QMetaType::QDate)), QVariant(QMetaType(QMetaType::QDate)));
    // User 9 has its own window in company 1; the others take the company window.
    Exec("insert into LIMITELCTOUSUARIO (CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO, DATAINICIAL, DATAFINAL) "
         "values (1, 0, 9, ?, ?)",
         {D("2026-05-01"), D("2026-05-31")});
    const QString fora = Format(Woconsts::VornSDataLctoForaDoLimiteUsu(), {"01/03/2026", "31/03/2026"});
    struct Caso { const char* nome; int empresa; int usuario; QDate ini, fim; bool direito; QString esperado; };
    const Caso casos[] = {
        {"dentro", 1, 7, D("2026-03-01"), D("2026-03-31"), false, ""},
        {"um dia antes", 1, 7, D("2026-02-28"), D("2026-03-10"), false, fora},
        {"um dia depois", 1, 7, D("2026-03-10"), D("2026-04-01"), false, fora},
        {"com direito", 1, 7, D("2025-01-01"), D("2027-01-01"), true, ""},
        {"janela propria", 1, 9, D("2026-05-10"), D("2026-05-10"), false, ""},
        {"fora da janela propria", 1, 9, D("2026-03-10"), D("2026-03-10"), false,
         Format(Woconsts::VornSDataLctoForaDoLimiteUsu(), {"01/05/2026", "31/05/2026"})},
        {"sem janela", 2, 7, D("2026-03-10"), D("2026-03-10"), false, Woconsts::VornSPeriodoLancUsuNaoEspecificado()},
        {"sem configuracao", 3, 7, D("2026-03-10"), D("2026-03-10"), false,
         Woconsts::VornSPeriodoLancUsuNaoEspecificado()},
    };
    for (const Caso& c : casos) {
        Usuario(c.usuario, c.direito ? QStringList{"DireitoLctoCtb"} : QStringList{});
        EXPECT_EQ(Vornsfuncoes_u::VerificarPeriodoUsuario(c.empresa, c.ini, c.fim), c.esperado) << c.nome;
    }
}

TEST_F(JanelaLancamento, TextoDoChamadorAntecedeARecusa)
{
    Configuracao(1, D("2026-03-01"), D("2026-03-31"));
    const QString msg = Vornsfuncoes_u::VerificarPeriodoUsuario(1, D("2026-04-01"), D("2026-04-01"), "Empresa 1");
    EXPECT_TRUE(msg.startsWith("Empresa 1\n")) << msg.toStdString();
    EXPECT_TRUE(Vornsfuncoes_u::VerificarPeriodoUsuario(1, D("2026-03-05"), D("2026-03-06"), "Empresa 1").isEmpty());
}

TEST_F(JanelaLancamento, AdministradorNaoELimitado)
{
    Configuracao(1, D("2026-03-01"), D("2026-03-31"));
    EXPECT_TRUE(Vornsfuncoes_u::UsuarioLimitado());
    Nutilsessao::SetUsuario(1, "ADMIN", true);
    EXPECT_FALSE(Vornsfuncoes_u::UsuarioLimitado());
    EXPECT_TRUE(Vornsfuncoes_u::VerificarPeriodoUsuario(1, D("2020-01-01"), D("2020-01-01")).isEmpty());
}

TEST_F(JanelaLancamento, LimitePorUsuarioEEstabelecimento)
{
    Configuracao(1, D("2026-01-01"), D("2026-01-31"));
    Exec("insert into LIMITELCTOUSUARIO (CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO, DATAINICIAL, DATAFINAL) "
         "values (1, 0, 7, ?, ?)", {D("2026-02-01"), D("2026-02-28")});
    Exec("insert into LIMITELCTOUSUARIO (CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO, DATAINICIAL, DATAFINAL) "
         "values (1, 3, 7, ?, ?)", {D("2026-06-01"), D("2026-06-30")});
    struct Caso { int estab; int usuario; QDate data; bool dentro; QDate ini, fim; };
    const Caso casos[] = {
        {3, 7, D("2026-06-30"), true, D("2026-06-01"), D("2026-06-30")},   // the establishment's own
        {3, 7, D("2026-02-10"), false, D("2026-06-01"), D("2026-06-30")},
        {5, 7, D("2026-02-01"), true, D("2026-02-01"), D("2026-02-28")},   // every establishment
        {5, 8, D("2026-01-31"), true, D("2026-01-01"), D("2026-01-31")},   // company window
        {5, 8, D("2026-02-01"), false, D("2026-01-01"), D("2026-01-31")},
    };
    TnControleCtbLimiteUsuario& limite = ControleCtbLimiteUsuario();
    for (const Caso& c : casos) {
        EXPECT_EQ(limite.VerificarLimiteUsuario(1, c.estab, c.data, c.usuario), c.dentro)
            << c.estab << " " << c.usuario << " " << c.data.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(limite.DataInicial(), c.ini);
        EXPECT_EQ(limite.DataFinal(), c.fim);
    }
}

namespace {
class ExercicioSocial : public BancoProduto
{
protected:
    void Periodo(const char* ini, const QVariant& fim, int situacao)
    {
        Exec("insert into STATUSEXERCSOCIALCTB (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, SITUACAO, CODIGOUSUARIO, "
             "DATAHORALCTO) values (1, ?, ?, ?, 1, ?)",
             {D(ini), fim, situacao, QDateTime::currentDateTime()});
    }
};
} // namespace

TEST_F(ExercicioSocial, SituacaoPorData)
{
    Periodo("2024-01-01", D("2024-12-31"), nseFechado);
    Periodo("2025-01-01", D("2025-12-31"), nseReelaborado);
    Periodo("2026-01-01", QVariant(QMetaType(QMetaType::QDate)), nseAberto);
    struct Caso { const char* data; int situacao; };
    const Caso casos[] = {
        {"2023-12-31", nseSemPeriodo}, {"2024-01-01", nseFechado}, {"2024-12-31", nseFechado},
        {"2025-06-15", nseReelaborado}, {"2026-01-01", nseAberto}, {"2031-05-05", nseAberto},
    };
    TControleExercicioSocialCtb& ex = ControleExercicioSocialCtb();
    ex.SetCodigoEmpresa(1);
    for (const Caso& c : casos) {
        ex.SetData(D(c.data));
        EXPECT_EQ(ex.SituacaoExercicio(), c.situacao) << c.data;
    }
    ex.SetData(D("2024-05-05"));
    EXPECT_TRUE(ex.PeriodoFechado());
    ex.SetCodigoEmpresa(2);
    EXPECT_EQ(ex.SituacaoExercicio(), nseSemPeriodo);
}

TEST_F(ExercicioSocial, PeriodoEmAbertoUnico)
{
    TControleExercicioSocialCtb& ex = ControleExercicioSocialCtb();
    Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC) values (1, ?, ?)",
         {D("2025-07-01"), D("2026-06-30")});
    ex.SetCodigoEmpresa(1);
    ex.SetData(D("2026-03-01"));
    EXPECT_FALSE(ex.ExistePeriodoEmAberto());
    ASSERT_TRUE(ex.CriarPeriodoEmAberto(4, D("2026-03-01")));
    EXPECT_EQ(ex.SituacaoExercicio(), nseAberto);
    ex.SetData(D("2026-06-30"));
    EXPECT_EQ(ex.SituacaoExercicio(), nseAberto);    // up to the fiscal year's end
    ex.SetData(D("2026-07-01"));
    EXPECT_EQ(ex.SituacaoExercicio(), nseSemPeriodo);
    // The open period itself does not count as another one; a new start does.
    ex.SetData(D("2026-03-01"));
    EXPECT_FALSE(ex.ExistePeriodoEmAberto());
    ex.SetData(D("2026-07-01"));
    EXPECT_TRUE(ex.ExistePeriodoEmAberto());
    EXPECT_FALSE(ex.CriarPeriodoEmAberto(4, D("2026-07-01")));
}

namespace {
class PeriodoMovimento : public BancoProduto {};
} // namespace

TEST_F(PeriodoMovimento, DataForaDoPeriodoSelecionado)
{
    EXPECT_NO_THROW(Vornsfuncoes_u::VerificarPeriodoSelecionado(D("1999-01-01")));   // nothing selected
    SetExternalVar("gDATALCTOCTB_MAIORIGUAL", "01/02/2026");
    SetExternalVar("gDATALCTOCTB_MENORIGUAL", "28/02/2026");
    EXPECT_NO_THROW(Vornsfuncoes_u::VerificarPeriodoSelecionado(D("2026-02-01")));
    EXPECT_NO_THROW(Vornsfuncoes_u::VerificarPeriodoSelecionado(D("2026-02-28")));
    try {
        Vornsfuncoes_u::VerificarPeriodoSelecionado(D("2026-03-01"));
        FAIL() << "aceitou data fora do período";
    } catch (const EnField& e) {
        EXPECT_EQ(e.Campo(), "DATALCTOCTB");
        EXPECT_EQ(e.Message(), Format(Woconsts::VornSDataLctoForaSelecao(), {"01/02/2026", "28/02/2026"}));
    }
}

TEST_F(PeriodoMovimento, PeriodoAutomaticoAtivadoELimpo)
{
    const QDate hoje = QDate::currentDate();
    EXPECT_TRUE(Vornsfuncoes_u::ChecarPeriodoAtivo(hoje, hoje));
    EXPECT_EQ(ExternalVar("gDATALCTOCTB_MAIORIGUAL"), hoje.toString("dd/MM/yyyy"));
    EXPECT_TRUE(Vornsfuncoes_u::ChecarPeriodoAtivo(hoje, hoje));     // still the automatic one
    Vornsfuncoes_u::LimparPeriodoAtivo();
    EXPECT_TRUE(ExternalVar("gDATALCTOCTB_MAIORIGUAL").isEmpty());
    // A period the user chose is kept.
    SetExternalVar("gDATALCTOCTB_MAIORIGUAL", "01/01/2026");
    SetExternalVar("gDATALCTOCTB_MENORIGUAL", "31/01/2026");
    EXPECT_FALSE(Vornsfuncoes_u::ChecarPeriodoAtivo(hoje, hoje));
    Vornsfuncoes_u::LimparPeriodoAtivo();
    EXPECT_EQ(ExternalVar("gDATALCTOCTB_MAIORIGUAL"), "01/01/2026");
}

TEST_F(PeriodoMovimento, FiltroDeLancamentosAtivo)
{
    struct Caso { const char* nome; const char* ini; const char* fim; const char* origens; QDate data; bool ativo; };
    const Caso casos[] = {
        {"inativo (brancos)", " ", " ", " ", QDate(), false},
        {"sem origens", "01/01/2026", "31/01/2026", " ", QDate(), false},
        {"datas invalidas", "xx", "31/01/2026", "FP", QDate(), false},
        {"invertido", "31/01/2026", "01/01/2026", "FP", QDate(), false},
        {"ativo", "01/01/2026", "31/01/2026", "FP;CT", QDate(), true},
        {"data dentro", "01/01/2026", "31/01/2026", "FP", D("2026-01-31"), true},
        {"data fora", "01/01/2026", "31/01/2026", "FP", D("2026-02-01"), false},
    };
    for (const Caso& c : casos) {
        SetExternalVar("gFiltroLctoCtbDataInicial", c.ini);
        SetExternalVar("gFiltroLctoCtbDataFinal", c.fim);
        SetExternalVar("gFiltroLctoCtb", c.origens);
        EXPECT_EQ(Vornsfuncoes_u::FiltroLctoCtbAtivo(c.data), c.ativo) << c.nome;
    }
    QDate ini, fim;
    QString origens;
    ASSERT_TRUE(Vornsfuncoes_u::CarregarFiltroLctoCtbAtivo(ini, fim, origens));
    EXPECT_EQ(ini, D("2026-01-01"));
    EXPECT_EQ(fim, D("2026-01-31"));
    EXPECT_EQ(origens, "FP");
}
