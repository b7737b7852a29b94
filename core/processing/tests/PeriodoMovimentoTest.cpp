// Movement period: the refusals in their order, the SPED straddle, every value written and
// the open registers reloaded; the class registered by the VornCore plug-in.
#include "PeriodoCtbTeste.h"

#include "core/processing/VornDPPeriodoMovimento_U.h"

#include "host/core/Formatacao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/Woconsts_U.h"

#include <QDir>

using namespace PeriodoCtbTeste;

namespace {
// Gives the tests below their own suite name while taking the whole setup from BancoPeriodo:
// companies 1 and 2 with a 2026 fiscal year, the SPED option of company 2 and a cleared selection.
// Each test fills the parameters of a TVornDPPeriodoMovimento, runs it through Rodar and then
// reads the external variables and the selection, which are shared state and outlive the process
// object.
class PeriodoMovimento : public BancoPeriodo {};

// An open register over entries (or over something else) that counts its reloads.
class RegistroAberto : public TnDM
{
public:
    explicit RegistroAberto(QStringList nomes) : m_nomes(std::move(nomes)) {}
    // The process picks the registers to reload by these names. The tests give them in mixed case
    // while the selection is checked in upper case, so the match must ignore case.
    QStringList NomesSelecaoUsados() const override { return m_nomes; }
    // Counts only and does not call the base, so no query is needed behind the register.
    void Refresh() override { ++recargas; }
    int recargas = 0;

private:
    QStringList m_nomes;
};

// One run of the process: the active company, the two dates as typed, and the expected refusal.
struct Caso
{
    const char* nome;
    const char* empresa;
    const char* inicio;
    const char* fim;
    const char* parametro;      // refused on this parameter (nullptr = accepted)
    // Compared whole, and only when parametro is set; accepted cases leave it empty.
    QString mensagem;
};
} // namespace

TEST_F(PeriodoMovimento, RecusasEAceitesNaOrdem)
{
    // The date is the DATAOPCAO the fixture stores for company 2, so the two must change together.
    const QString sped = QStringLiteral("Esta empresa é optante do SPED em 01/07/2026.\n"
                                        "Informe um período anterior ou posterior a esta data.");
    // Built from the fiscal year the fixture stores for company 1.
    const QString exercicio = Format(Woconsts::VornSPeriodoForaExercicioSocial(), {"01/01/2026", "31/12/2026"});
    const char* ini = "pDATALCTOCTB_MAIORIGUAL";
    const char* fim = "pDATALCTOCTB_MENORIGUAL";
    // The rows also fix the order of the checks: the first has no company and two unreadable
    // dates, yet must be refused for the company. An empty initial date is refused by the fiscal
    // year rule, not as an invalid date. For SPED a period is refused when it starts before
    // 01/07/2026 and ends on or after it, so 01/06 to 30/06 and 01/07 to 31/08 pass while 01/06 to
    // 31/07 does not.
    const Caso casos[] = {
        {"sem empresa, antes das datas", "", "xx", "yy", ini, Woconsts::VornSEmpresaFilialNaoSelecionado()},
        {"empresa não numérica", "A", "01/01/2026", "31/01/2026", ini, Woconsts::VornSEmpresaFilialNaoSelecionado()},
        {"inicial inválida", "1", "32/01/2026", "31/01/2026", ini, Woconsts::VornSPeriodoCtbInicialInvalido()},
        {"final inválida", "1", "01/01/2026", "31/02/2026", fim, Woconsts::VornSPeriodoCtbFinalInvalido()},
        {"inicial depois da final", "1", "10/05/2026", "01/05/2026", ini, Woconsts::VornSPeriodoCtbFinalMenor()},
        {"sem configuração", "3", "01/01/2026", "31/01/2026", ini, Woconsts::VornSEmpresaSemConfiguracao()},
        {"atravessa o fim do exercício", "1", "15/12/2026", "15/01/2027", ini, exercicio},
        {"sem data inicial", "1", "", "31/01/2026", ini, exercicio},
        {"o ano inteiro", "1", "01/01/2026", "31/12/2026", nullptr, {}},
        {"SPED: antes da opção", "2", "01/06/2026", "30/06/2026", nullptr, {}},
        {"SPED: depois da opção", "2", "01/07/2026", "31/07/2026", nullptr, {}},
        {"SPED: atravessa a opção", "2", "01/06/2026", "31/07/2026", ini, sped},
        {"SPED: começa na opção", "2", "01/07/2026", "31/08/2026", nullptr, {}},
        {"SPED: o ano inteiro", "2", "01/01/2026", "31/12/2026", ini, sped},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An accepted case leaves its dates in the globals and in the selection; without clearing
        // both, the "nothing written" checks of a later refused case would see them. The company
        // is set after the clearing for the same reason.
        nDMGlobal().Limpar();
        SelecaoAtual().Limpar();
        SetExternalVar("gCodigoEmpresaAtiva", c.empresa);
        TVornDPPeriodoMovimento dm;
        // The dates go in as text, so that impossible ones such as 32/01/2026 reach the process
        // and are refused there.
        dm.npqPowerParam.Param(ini).SetValue(QString::fromUtf8(c.inicio));
        dm.npqPowerParam.Param(fim).SetValue(QString::fromUtf8(c.fim));
        const std::optional<EnParam> erro = Rodar(dm);
        // Accepted cases look at one global as a sign that the period was written; the next test
        // checks the full set.
        if (!c.parametro) {
            EXPECT_FALSE(erro) << (erro ? erro->Message().toStdString() : std::string());
            EXPECT_EQ(ExternalVar("gDATALCTOCTB_MAIORIGUAL"), c.inicio);
            continue;
        }
        // Must be an ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->Parametro(), c.parametro);
        EXPECT_EQ(erro->Message(), c.mensagem);
        // nothing written
        EXPECT_TRUE(ExternalVar("gDATALCTOCTB_MAIORIGUAL").isEmpty());
        EXPECT_TRUE(ExternalVar("gDataInicialAtivo").isEmpty());
        EXPECT_FALSE(SelecaoAtual().Existe("DATALCTOCTB_MAIORIGUAL"));
    }
}

TEST_F(PeriodoMovimento, GravaAsDuasFaixasEOsGlobaisERecarregaOsRegistros)
{
    // Company 1 has no SPED option, so the whole year is accepted.
    SetExternalVar("gCodigoEmpresaAtiva", "1");
    // Filled beforehand so that the check near the end proves the process empties it.
    SetExternalVar("gDATALCTOCTB_AUTOMATICO", "1");
    // The three registers must exist before the run to be found as open. The first two use the
    // entry and the bank date ranges, the third uses no date at all.
    RegistroAberto lancamentos({"CodigoEmpresa", "DataLctoCtb_MAIORIGUAL", "DataLctoCtb_MENORIGUAL"});
    RegistroAberto bancarios({"CodigoEmpresa", "DataLctoBanc_MAIORIGUAL", "DataLctoBanc_MENORIGUAL"});
    RegistroAberto outro({"CodigoEmpresa"});
    TVornDPPeriodoMovimento dm;
    dm.npqPowerParam.Param("pDATALCTOCTB_MAIORIGUAL").SetValue(QStringLiteral("01/01/2026"));
    dm.npqPowerParam.Param("pDATALCTOCTB_MENORIGUAL").SetValue(QStringLiteral("31/12/2026"));
    ASSERT_FALSE(Rodar(dm));

    // The selection holds real dates, hence the comparison with a QDate; Texto gives the same
    // value as dd/mm/yyyy.
    for (const char* nome : {"DATALCTOCTB_MAIORIGUAL", "DATALCTOBANC_MAIORIGUAL"})
        EXPECT_EQ(SelecaoAtual().Valor(nome), QVariant(D("2026-01-01"))) << nome;
    for (const char* nome : {"DATALCTOCTB_MENORIGUAL", "DATALCTOBANC_MENORIGUAL"})
        EXPECT_EQ(SelecaoAtual().Valor(nome), QVariant(D("2026-12-31"))) << nome;
    EXPECT_EQ(SelecaoAtual().Texto("DataLctoCtb_MAIORIGUAL"), "01/01/2026");
    EXPECT_EQ(ExternalVar("gDataInicialAtivo"), "01/01/2026");
    // Two date fields, two limits and four name patterns give 16 variables, all holding the date
    // as text. For example "p%1%2_Pad" with DATALCTOCTB_ and MAIORIGUAL becomes
    // pDATALCTOCTB_MAIORIGUAL_Pad and must hold 01/01/2026.
    for (const char* base : {"DATALCTOCTB_", "DATALCTOBANC_"})
        for (const auto& [limite, valor] : {std::pair{"MAIORIGUAL", "01/01/2026"}, std::pair{"MENORIGUAL", "31/12/2026"}})
            for (const char* modelo : {"g%1%2", "p%1%2", "p%1%2_Pad", "g%1%2Ativa"}) {
                const QString n = QString::fromLatin1(modelo).arg(QLatin1String(base), QLatin1String(limite));
                EXPECT_EQ(ExternalVar(n), valor) << n.toStdString();
            }
    EXPECT_TRUE(ExternalVar("gDATALCTOCTB_AUTOMATICO").isEmpty());
    // One reload although the register uses both limits of the range; reloading once per changed
    // name would give 2.
    EXPECT_EQ(lancamentos.recargas, 1);
    EXPECT_EQ(bancarios.recargas, 1);
    EXPECT_EQ(outro.recargas, 0);
}

TEST_F(PeriodoMovimento, ClassesRegistradasPeloPacote)
{
    struct Acao { const char* classe; const char* categoria; const char* caption; const char* atalho; bool direito; };
    const Acao acoes[] = {
        {"TVornDPPeriodoMovimento", "10 Configurações", "Selecionar Período Movimentos", "F8", false},
        {"TVornDPFiltroLctoCtb", "05 Utilitários", "Filtro de Lançamentos Contábeis", "Shift+Ctrl+O", true},
    };
    // The classes are looked up by name in the registry, which the plug-in fills when it is
    // loaded.
    Nutilpacote::CarregarPacote(QDir(Nutilpacote::PastaPlugins()).filePath("VornCore.so"));
    for (const Acao& a : acoes) {
        SCOPED_TRACE(a.classe);
        ASSERT_TRUE(Nutilform::ClasseRegistrada(a.classe));
        // The object belongs to this iteration. It has to be destroyed before the plug-in is
        // unloaded below, since its code lives in that library.
        std::unique_ptr<TnDMPowerParam> dm(Nutilform::CriarDMNovo<TnDMPowerParam>(a.classe));
        ASSERT_TRUE(dm);
        TnActionList lista;
        dm->GerarPrincAction(lista, {});
        // The action is found by its name, "act" followed by the class name.
        TnAction* acao = lista.Find(QStringLiteral("act") + a.classe);
        ASSERT_TRUE(acao);
        EXPECT_EQ(acao->Category, a.categoria);
        EXPECT_EQ(acao->Caption, a.caption);
        EXPECT_EQ(acao->ShortCut, a.atalho);
        EXPECT_EQ(acao->ControlaDireito, a.direito);
    }
    Nutilpacote::DescarregarPacotes();
    // Unloading must also take the classes out of the registry.
    for (const Acao& a : acoes)
        EXPECT_FALSE(Nutilform::ClasseRegistrada(a.classe));
}
