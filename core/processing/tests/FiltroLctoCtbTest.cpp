// Entry filter: the refusals (posting window only for users without the right), the values
// written and their encoded copy in the configuration section, cancel, and the origin list.
#include "PeriodoCtbTeste.h"

#include "core/processing/VornDPFiltroLctoCtb_U.h"

#include "host/core/Formatacao_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"

using namespace PeriodoCtbTeste;

namespace {
// Matches the class name of the filter. Salvo reads under this section, and the refusal test
// removes it before every case and then checks that it was not created again.
const QString kSecao = QStringLiteral("TVornDPFiltroLctoCtb");
// The positions matter: 0 is the start date, 1 the end date and 2 the origin list. Preencher and
// the expected parameter in the refusal cases index this array directly.
const char* const kAliases[] = {"pFiltroLctoCtbDataInicial", "pFiltroLctoCtbDataFinal", "pFiltroLctoCtb"};
// The names stand in pairs, one pair per value of the filter, in the order of kAliases. The
// expected values in the apply test are listed in this same order, so a name inserted here has to
// be matched there.
const char* const kGlobais[] = {"gFiltroLctoCtbDataInicial", "pFiltroLctoCtbDataInicial_Pad", "gFiltroLctoCtbDataFinal",
                                "pFiltroLctoCtbDataFinal_Pad", "gFiltroLctoCtb", "pFiltroLctoCtb_Pad"};

class FiltroLctoCtb : public BancoPeriodo
{
protected:
    void SetUp() override
    {
        BancoPeriodo::SetUp();
        ProdutoTeste::Exec("delete from ORIGEMLCTOCTB");
        // Only company 1 gets a posting window for ordinary users. The March periods in the cases
        // fall inside it, while company 2 serves as the company without a window.
        ProdutoTeste::Exec("update CFGEMPRESACTB set DATAINICIALLCTOUSU = ?, DATAFINALLCTOUSU = ? where CODIGOEMPRESA = 1",
                           {D("2026-01-01"), D("2026-06-30")});
    }
    // Passes the values as text, so that badly formed dates such as "3x/03/2026" reach the
    // filter's own checks instead of failing in the test.
    static void Preencher(TVornDPFiltroLctoCtb& dm, const QString& inicio, const QString& fim, const QString& origens)
    {
        dm.npqPowerParam.Param(kAliases[0]).SetValue(inicio);
        dm.npqPowerParam.Param(kAliases[1]).SetValue(fim);
        dm.npqPowerParam.Param(kAliases[2]).SetValue(origens);
    }
    // Reads the text as it lies in the configuration, still encoded, which lets a test compare the
    // stored form rather than the decoded parameter.
    static QString Salvo(const char* alias)
    {
        return Nutilarquivo::CriarINIModuloCfg()->value(kSecao + QLatin1Char('/') + QLatin1String(alias)).toString();
    }
};

// One run of the filter. A null parametro means the run must be accepted, and mensagem is then not
// looked at.
struct Caso
{
    const char* nome;
    const char* empresa;
    int usuario;                // 0 = the administrator
    QStringList direitos;
    const char* inicio;
    const char* fim;
    const char* origens;
    const char* parametro;      // nullptr = accepted
    QString mensagem;
};
} // namespace

TEST_F(FiltroLctoCtb, RecusasNaOrdemSemGravarNada)
{
    const QString exercicio = Format(Woconsts::VornSPeriodoForaExercicioSocial(), {"01/01/2026", "31/12/2026"});
    const char* ini = kAliases[0];
    const char* fim = kAliases[1];
    // The first case leaves everything blank and still expects the company message, so the company
    // has to be checked before the dates. The two cases of user 2 in company 2 differ only in the
    // right, which turns the refusal into an acceptance.
    const Caso casos[] = {
        {"sem empresa", "", 0, {}, "", "", "", ini, Woconsts::VornSEmpresaFilialNaoSelecionado()},
        {"inicial vazia", "1", 0, {}, "  ", "31/03/2026", "IP", ini, Woconsts::VornSPeriodoCtbInicialInvalido()},
        {"final inválida", "1", 0, {}, "01/03/2026", "3x/03/2026", "IP", fim, Woconsts::VornSPeriodoCtbFinalInvalido()},
        {"inicial depois da final", "1", 0, {}, "31/03/2026", "01/03/2026", "IP", ini, Woconsts::VornSPeriodoCtbFinalMenor()},
        {"sem configuração", "3", 0, {}, "01/03/2026", "31/03/2026", "IP", ini, Woconsts::VornSEmpresaSemConfiguracao()},
        {"sem janela, usuário sem direito", "2", 2, {}, "01/03/2026", "31/03/2026", "IP", ini,
         Woconsts::VornSPeriodoLancUsuNaoEspecificado()},
        {"sem janela, usuário com direito", "2", 2, {"DireitoLctoCtb"}, "01/03/2026", "31/03/2026", "IP", nullptr, {}},
        {"com janela, usuário sem direito", "1", 2, {}, "01/03/2026", "31/03/2026", "IP", nullptr, {}},
        {"fora do exercício", "1", 0, {}, "01/12/2026", "31/01/2027", "IP", ini, exercicio},
        {"nenhuma origem", "1", 0, {}, "01/03/2026", "31/03/2026", "  ", kAliases[2], Woconsts::VornSFiltroLctoInvalido()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Accepted cases stand in the table before refused ones. Without emptying the globals and
        // the saved section here, the later refusals would find the values of an earlier
        // acceptance.
        nDMGlobal().Limpar();
        Nutilarquivo::CriarINIModuloCfg()->remove(kSecao);
        // The zero in the table is only a marker: the administrator session is opened with user
        // code 1.
        if (c.usuario)
            Usuario(c.usuario, c.direitos);
        else
            Nutilsessao::SetUsuario(1, QStringLiteral("ADMIN"), true);
        SetExternalVar("gCodigoEmpresaAtiva", c.empresa);
        TVornDPFiltroLctoCtb dm;
        Preencher(dm, c.inicio, c.fim, c.origens);
        const std::optional<EnParam> erro = Rodar(dm);
        if (!c.parametro) {
            EXPECT_FALSE(erro) << (erro ? erro->Message().toStdString() : std::string());
            // The accepted cases both cover 01/03/2026 to 31/03/2026, so a day in the middle of
            // March must find the filter active.
            EXPECT_TRUE(Vornsfuncoes_u::FiltroLctoCtbAtivo(D("2026-03-15")));
            continue;
        }
        // Must stop the test when there is no refusal, because the lines below dereference the
        // optional.
        ASSERT_TRUE(erro);
        EXPECT_EQ(erro->Parametro(), c.parametro);
        EXPECT_EQ(erro->Message(), c.mensagem);
        // A refusal must leave no partial result, neither in the globals nor as a section in the
        // configuration.
        for (const char* g : kGlobais)
            EXPECT_TRUE(ExternalVar(g).isEmpty()) << g;
        EXPECT_FALSE(Nutilarquivo::CriarINIModuloCfg()->childGroups().contains(kSecao));
    }
}

TEST_F(FiltroLctoCtb, AplicarGravaGlobaisESecaoCodificadaECancelarLimpaTudo)
{
    SetExternalVar("gCodigoEmpresaAtiva", "1");
    {
        TVornDPFiltroLctoCtb dm;
        // The start date is typed without leading zeros and the origins hold a quote and a line
        // break. The globals receive the normalized date 01/03/2026 and the raw origin text,
        // whereas the section keeps the date as typed and the origins encoded.
        Preencher(dm, "1/3/2026", "31/03/2026", "IP;C'P\r\nX");
        ASSERT_FALSE(Rodar(dm));
        const QString valores[] = {"01/03/2026", "01/03/2026", "31/03/2026", "31/03/2026", "IP;C'P\r\nX", "IP;C'P\r\nX"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(ExternalVar(kGlobais[i]), valores[i]) << kGlobais[i];
        EXPECT_EQ(Salvo(kAliases[0]), "1/3/2026");
        EXPECT_EQ(Salvo(kAliases[2]), "IP;C{#39}P{#13#10}X");
    }
    {
        // reopened: the saved texts come back decoded into the parameters
        TVornDPFiltroLctoCtb dm;
        // The parameters are read after the form is created, with nothing filled in by the test,
        // so their values come from what the earlier run left behind.
        dm.CriarForm();
        EXPECT_EQ(dm.npqPowerParam.Param(kAliases[1]).GetAsString(), "31/03/2026");
        EXPECT_EQ(dm.npqPowerParam.Param(kAliases[2]).GetAsString(), "IP;C'P\r\nX");
        ASSERT_TRUE(dm.Form()->FindAction("actCancelar"));
        EXPECT_EQ(dm.Form()->FindAction("actCancelar")->ShortCut, "F6");
        EXPECT_TRUE(dm.Form()->ActionsEscondidas());
        dm.Form()->FindAction("actCancelar")->Execute();
        // Cancelling leaves a single space in the parameters, not an empty text, and the globals
        // checked below hold the same single space.
        for (const char* alias : kAliases)
            EXPECT_EQ(dm.npqPowerParam.Param(alias).GetAsString(), " ") << alias;
    }
    for (const char* g : kGlobais)
        EXPECT_EQ(ExternalVar(g), " ") << g;
    // Trimmed before the test, so a key holding only blanks and a missing key both count as
    // cleared.
    for (const char* alias : kAliases)
        EXPECT_TRUE(Salvo(alias).trimmed().isEmpty()) << alias;
    EXPECT_FALSE(Vornsfuncoes_u::FiltroLctoCtbAtivo());
    TVornDPFiltroLctoCtb reaberto;
    reaberto.CriarForm();
    for (const char* alias : kAliases)
        EXPECT_TRUE(reaberto.npqPowerParam.Param(alias).IsEmpty()) << alias;
}

TEST_F(FiltroLctoCtb, CodificacaoDoTexto)
{
    // The table is used in both directions, so encoding must be reversible. A quote becomes {#39}
    // and a CR LF pair becomes one group {#13#10}; neighbouring codes stay in separate groups, and
    // accented letters pass unchanged.
    const std::pair<QString, QString> casos[] = {
        {"", ""},
        {"IP;CP", "IP;CP"},
        {"d'água", "d{#39}água"},
        {"a\r\nb\r\n", "a{#13#10}b{#13#10}"},
        {"'\r\n'", "{#39}{#13#10}{#39}"},
    };
    for (const auto& [texto, salvo] : casos) {
        EXPECT_EQ(TVornDPFiltroLctoCtb::CodificarTextoINI(texto), salvo);
        EXPECT_EQ(TVornDPFiltroLctoCtb::DecodificarTextoINI(salvo), texto);
    }
}

TEST_F(FiltroLctoCtb, ListaDeOrigensMostraAteQuinzeLinhas)
{
    // Pairs of origins inserted and lines expected: 3 gives 3, 15 is the limit itself, and 20 is
    // cut to 15.
    for (const auto& [origens, linhas] : {std::pair{3, 3}, std::pair{15, 15}, std::pair{20, 15}}) {
        SCOPED_TRACE(origens);
        ProdutoTeste::Exec("delete from ORIGEMLCTOCTB");
        // Codes rise while descriptions fall. With 3 origins, code 00 is "ORIGEM 03" and code 02
        // is "ORIGEM 01", so ordering by code instead of description would be noticed.
        for (int i = 0; i < origens; ++i)
            ProdutoTeste::Exec("insert into ORIGEMLCTOCTB (CODIGOORIGLCTOCTB, DESCRORIGLCTOCTB) values (?, ?)",
                               {QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                                QStringLiteral("ORIGEM %1").arg(origens - i, 2, 10, QLatin1Char('0'))});
        // The blanks around the list must be gone when the value arrives in the parameter as
        // "01;02".
        SetExternalVar("gFiltroLctoCtb", " 01;02 ");
        TVornDPFiltroLctoCtb dm;
        dm.CriarForm();
        EXPECT_EQ(dm.LinhasOrigens(), linhas);
        // With a row height of 17, 3 lines give 3 * 17 + 9 = 60 and 15 lines give 264.
        EXPECT_EQ(dm.AlturaListaOrigens(17), linhas * 17 + 9);
        const auto itens = dm.npqPowerParam.Param(kAliases[2]).Itens();
        // The limit of 15 applies to the visible lines only: with 20 origins the list still holds
        // 20 items.
        ASSERT_EQ(itens.size(), origens);
        // by description: the last code first
        EXPECT_EQ(itens[0].first, QStringLiteral("ORIGEM 01 (%1)").arg(origens - 1, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(itens[0].second, QStringLiteral("%1").arg(origens - 1, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(dm.npqPowerParam.Param(kAliases[2]).GetAsString(), "01;02");
    }
}
