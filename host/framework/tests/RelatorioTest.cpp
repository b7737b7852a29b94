// Report requests through the recording destination (pairs, modes, handles, templates, data
// processes, the plain listing, the forms' "Relatórios"), the run hook after a process, and
// the large-result file set.
#include "host/core/Excecoes.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NExportacaoArquivos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds an open in-memory dataset with one row per count: CONTA is the row number and VALOR is
// that number times 100, so Contas(3) holds 1/100, 2/200 and 3/300. With 0 the fields exist but
// there are no rows. The caller owns the result and must keep it alive while a handle made from
// its raw pointer is in use.
std::unique_ptr<TnClientDataSetMem> Contas(int linhas)
{
    auto ds = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsContas"));
    ds->AddField("CONTA", ftInteger);
    ds->AddField("VALOR", ftFMTBcd, 2, false, 18);
    ds->CreateDataSet();
    // Only CONTA gets a label. The tests look for "Conta" again in the copied dataset and in the
    // column captions of the plain listing.
    ds->FieldByName("CONTA")->DisplayLabel = QStringLiteral("Conta");
    for (int i = 1; i <= linhas; ++i) {
        ds->Append();
        ds->FieldByName("CONTA")->SetAsInteger(i);
        ds->FieldByName("VALOR")->SetAsDecimal(Decimal(i * 100));
        ds->Post();
    }
    return ds;
}

// A data process: rows 1..pLinhas; records the runs and the hook after each.
class TTesteDPRelatorio : public TnDMPowerParam
{
public:
    TTesteDPRelatorio()
    {
        // The default of 3 for pLinhas is what the menu and form tests count on: they pass no
        // value and expect three rows. The parameters marked NaoSalvar take their values from
        // report pairs or from the test.
        npqPowerParam.Add({TnDefParam("pLinhas", "Linhas", TnTipoParam::Inteiro, "3"),
                           TnDefParam("pFalhar", "Falhar", TnTipoParam::SimNao, "0"),
                           TnDefParam("pReferReport", "").Oculto().NaoSalvar(),
                           TnDefParam("pCodigoEmpresa", "").NaoSalvar(),
                           TnDefParam("pDataInicial", "", TnTipoParam::Data).NaoSalvar(),
                           TnDefParam("pDataFinal", "", TnTipoParam::Data).NaoSalvar()});
    }
    void Executar() override
    {
        TnDMPowerParam::Executar();
        // Counted before the failure check, so a run that throws still has its own number and the
        // hook can record it.
        ++execucoes;
        referReport = npqPowerParam.Param("pReferReport").GetAsString();
        if (npqPowerParam.Param("pFalhar").GetAsBoolean())
            throw Exception(QStringLiteral("falhou"));
        // A run that throws "falhou" never gets here, so it assigns no new result.
        nClientDataSet = Contas(npqPowerParam.Param("pLinhas").GetAsInteger());
    }
    // Stores the run number instead of a flag: {1, 2} proves one hook call after each of two runs,
    // and a value refused before the run adds nothing.
    void DepoisExecutareFecharTransacao() override { depois.push_back(execucoes); }
    // Hands out whatever the test put in relatorios, so one class can stand for a process without
    // templates and for one with several.
    QStringList PegarRelatorios() override { return relatorios; }
    int execucoes = 0;
    std::vector<int> depois;
    QString referReport;
    QStringList relatorios;
};

// A result form of the process above: no menu entry of its own.
class TTesteFMRelatorio : public TnDM
{
};

class RelatorioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before any process runs, so that ini files kept under the configuration folder land
        // in the test's temporary folder.
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-relatorio"));
        Nutilform::nRegisterClass<TTesteDPRelatorio>(QStringLiteral("TTesteDPRelatorio"));
        gravador = std::make_shared<TnServicoRelatorioGravador>();
        // The report service is shared by the whole process. The fixture keeps the one it replaces
        // so that TearDown can put it back, and keeps its own pointer to the recorder so that
        // tests can read Pedidos.
        anterior = SetServicoRelatorio(gravador);
        // With this policy a question that has no queued answer throws, so a dialog the test did
        // not foresee makes it fail.
        dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        dialogosAnteriores = SetDialogos(dialogos);
        TnModeloRelatorio m;
        m.nome = QStringLiteral("VornRRTeste");
        m.titulo = QStringLiteral("Relatório de Teste");
        m.colunas = {{"CONTA", "Conta", {}, 0, false}, {"VALOR", "Valor", "#,##0.00", 0, true}};
        Nutilrelatorio::RegistrarModelo(m);
        // The same object is changed and registered again: the second template keeps the columns
        // and differs in name, process and title. The first one keeps its own title, which
        // ParesModoEDados checks, so registering takes a copy.
        m.nome = QStringLiteral("VornRRProcesso");
        m.processo = QStringLiteral("TTesteDPRelatorio");
        m.titulo = QStringLiteral("Relatório do Processo");
        Nutilrelatorio::RegistrarModelo(m);
    }
    void TearDown() override
    {
        Nutilrelatorio::RemoverModelo(QStringLiteral("VornRRTeste"));
        Nutilrelatorio::RemoverModelo(QStringLiteral("VornRRProcesso"));
        SetServicoRelatorio(anterior);
        SetDialogos(dialogosAnteriores);
        // Data modules still alive are destroyed while their class is registered; the class goes
        // only after them.
        Nutilform::DestruirTodosDM();
        Nutilform::nUnRegisterClass<TTesteDPRelatorio>();
    }
    std::shared_ptr<TnServicoRelatorioGravador> gravador;
    std::shared_ptr<IServicoRelatorio> anterior;
    std::shared_ptr<TnDialogosRoteirizados> dialogos;
    std::shared_ptr<IDialogos> dialogosAnteriores;
};

} // namespace

// Pairs in call order (a repeated name reads as its last value), the mode, the rows copied
// before the call returns.
TEST_F(RelatorioTest, ParesModoEDados)
{
    auto ds = Contas(4);
    // Pairs carry only text, so the dataset travels as the handle's text. The handle has to live
    // until ShowReport has looked it up, since a released one is refused.
    Nutilobjeto::TnHandle<TnClientDataSet> h(ds.get());
    // A null reportFor means that the pair is left out altogether; that case expects mode 1, the
    // same as an explicit "1".
    struct Caso { QString reportFor; int modo; };
    for (const Caso& c : std::vector<Caso>{{"1", 1}, {"2", 2}, {QString(), 1}}) {
        SCOPED_TRACE(c.reportFor.toStdString());
        // The name pContasSemMov appears twice on purpose. The recorded pairs must keep both
        // entries in order, while Valor must answer "0", the later one.
        TnParesRelatorio pares{{"pContasSemMov", "1"}, {"pClientRefer", h.Texto()}, {"pContasSemMov", "0"}};
        if (!c.reportFor.isNull())
            pares.insert(pares.begin(), {"ReportFor", c.reportFor});
        // Cleared for each case so that the size check counts this call alone. The request of the
        // last case stays in the list after the loop and is read again once the source dataset has
        // been emptied.
        gravador->Pedidos.clear();
        ShowReport(QStringLiteral("VornRRTeste"), pares);
        ASSERT_EQ(gravador->Pedidos.size(), 1u);
        const TnPedidoRelatorio& p = gravador->Pedidos[0];
        EXPECT_EQ(p.modelo, "VornRRTeste");
        EXPECT_EQ(p.pares, pares);
        EXPECT_EQ(p.Valor("pContasSemMov"), "0");
        EXPECT_EQ(p.modo, c.modo);
        EXPECT_FALSE(p.listagemSimples);
        EXPECT_EQ(p.definicao->titulo, "Relatório de Teste");
        ASSERT_TRUE(p.dados);
        EXPECT_NE(p.dados.get(), ds.get());
        EXPECT_EQ(p.dados->RecordCount(), 4);
        EXPECT_EQ(p.dados->FieldByName("CONTA")->Caption(), "Conta");
        EXPECT_NE(p.report, nullptr);
    }
    ds->EmptyDataSet();   // the copy was taken at the call
    EXPECT_EQ(gravador->Pedidos[0].dados->RecordCount(), 4);
}

// A stale or unknown handle is refused; an unregistered name prints the plain listing of the
// dataset, and without a dataset it is not available.
TEST_F(RelatorioTest, HandlesEListagemSimples)
{
    // The text outlives its handle: at the end of the block the handle is destroyed first and the
    // dataset after it, leaving a number that no longer stands for an object.
    QString velho;
    {
        auto ds = Contas(1);
        Nutilobjeto::TnHandle<TnClientDataSet> h(ds.get());
        velho = h.Texto();
    }
    EXPECT_THROW(ShowReport("VornRRTeste", {{"pClientRefer", velho}}), Exception);
    // The same refusal is checked under the other pair name, pDados, with a number that no handle
    // was given. The empty Pedidos afterwards shows that neither call got as far as the service.
    EXPECT_THROW(ShowReport("VornRRTeste", {{"pDados", "999999"}}), Exception);
    EXPECT_TRUE(gravador->Pedidos.empty());

    auto ds = Contas(2);
    // Hiding VALOR leaves one of the two fields, so the listing must have exactly one column,
    // captioned with the label that Contas gave to CONTA.
    ds->FieldByName("VALOR")->Visible = false;
    Nutilobjeto::TnHandle<TnClientDataSet> h(ds.get());
    ShowReport("VornRRNaoRegistrado", {{"pDados", h.Texto()}});
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    EXPECT_TRUE(gravador->Pedidos[0].listagemSimples);
    ASSERT_EQ(gravador->Pedidos[0].definicao->colunas.size(), 1u);
    EXPECT_EQ(gravador->Pedidos[0].definicao->colunas[0].caption, "Conta");
    // Written as try and catch because the message text is checked as well. ADD_FAILURE is reached
    // only when nothing was thrown.
    try {
        ShowReport("VornRRNaoRegistrado", {{"ReportFor", "1"}});
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Relatório \"VornRRNaoRegistrado\" não está disponível.");
    }
}

// A data-process template runs its process with the pairs of the same alias and the report
// object, and prints its result; the hook after the run follows every run, a failed one too.
TEST_F(RelatorioTest, ModeloComProcessoEDepoisExecutar)
{
    // The value "5" replaces the default of 3, hence five rows. The name pNaoExiste matches no
    // parameter and must be passed over without an error, and ReportFor still sets the mode to 2.
    ShowReport("VornRRProcesso", {{"ReportFor", "2"}, {"pLinhas", "5"}, {"pNaoExiste", "x"}});
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    EXPECT_EQ(gravador->Pedidos[0].dados->RecordCount(), 5);
    EXPECT_EQ(gravador->Pedidos[0].modo, 2);

    // A separate instance from the one ShowReport ran, so its execucoes starts at 0 and the first
    // hook call records 1.
    TTesteDPRelatorio p;
    ExecutarProcesso(p, false);
    EXPECT_EQ(p.depois, std::vector<int>{1});
    // The second run raises execucoes to 2 and then throws. The hook must still be called, which
    // adds the 2 to the list.
    p.npqPowerParam.Param("pFalhar").SetValue(QStringLiteral("1"));
    EXPECT_THROW(ExecutarProcesso(p, false), Exception);
    EXPECT_EQ(p.depois, (std::vector<int>{1, 2}));
    p.npqPowerParam.Param("pLinhas").SetValue(QStringLiteral("x"));   // refused before the run
    // The parameter pFalhar is still "1", so the exact type matters: EnParam comes from the bad
    // integer, while the plain Exception would mean that the run had started and reached "falhou".
    EXPECT_THROW(ExecutarProcesso(p, false), EnParam);
    EXPECT_EQ(p.depois, (std::vector<int>{1, 2}));
}

// A template with a menu entry gives the menu action "act" + name, which prints it.
TEST_F(RelatorioTest, AcaoDeMenuDoModelo)
{
    TnModeloRelatorio m;
    m.nome = QStringLiteral("VornRRMenuTeste");
    m.titulo = QStringLiteral("Do menu");
    m.processo = QStringLiteral("TTesteDPRelatorio");
    m.menu.categoria = QStringLiteral("04 Relatórios");
    m.menu.caption = QStringLiteral("Relatório do menu");
    Nutilrelatorio::RegistrarModelo(m);
    Nutilaction::GerarAcoesMenu();
    TnAction* a = Nutilaction::AcoesMenu().Find(QStringLiteral("actVornRRMenuTeste"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Category, "04 Relatórios");
    EXPECT_TRUE(a->Execute());
    // TearDown removes only the two templates of SetUp, so this one is removed here, ahead of the
    // ASSERT_EQ that would leave the test early.
    Nutilrelatorio::RemoverModelo(m.nome);
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    EXPECT_EQ(gravador->Pedidos[0].modelo, "VornRRMenuTeste");
    // The menu action passes no pairs, so the process runs with the default of pLinhas, three
    // rows.
    EXPECT_EQ(gravador->Pedidos[0].dados->RecordCount(), 3);
    Nutilaction::AcoesMenu().Clear();
}

// The form's "Relatórios": the list when several, the print mode, the form's dataset printed.
TEST_F(RelatorioTest, BotaoRelatoriosDoForm)
{
    TTesteDPRelatorio p;
    // Run before the form is created, so that the form has a dataset of three rows to print.
    ExecutarProcesso(p, false);
    p.CriarForm();
    EXPECT_EQ(p.Form()->FindAction("actRelatorios"), nullptr);   // no templates, no button
    p.DestruirForm();
    // The list changes while no form exists. The first form was created with an empty list and has
    // no action; the next is created with two names and must have it.
    p.relatorios = QStringList{"VornRRTeste", "VornRRProcesso"};
    p.CriarForm();
    TnAction* a = p.Form()->FindAction("actRelatorios");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Caption, "Relatórios");
    // Answers are used in the order queued and must be queued before Execute: the first picks the
    // template by its title, the second the print mode. "Texto" becomes mode 2.
    dialogos->Responder(QStringLiteral("Relatório de Teste"));
    dialogos->Responder(QStringLiteral("Texto"));
    a->Execute();
    // The second round picks the first template by index and then cancels at the mode question. No
    // request may come of it, so Pedidos stays at one after two Execute calls.
    dialogos->Responder(0);
    dialogos->Responder(QStringLiteral("Cancelar"));
    a->Execute();
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    // Entry 0 of the transcript is the choice of template, so entry 1 is the mode question of the
    // first Execute.
    EXPECT_EQ(dialogos->Transcricao()[1].texto, "Informe o Modo de Impressão...");
    EXPECT_EQ(dialogos->Transcricao()[1].captions, (QStringList{"Gráfico", "Texto", "Cancelar"}));
    EXPECT_EQ(gravador->Pedidos[0].modelo, "VornRRTeste");
    EXPECT_EQ(gravador->Pedidos[0].modo, 2);
    EXPECT_EQ(gravador->Pedidos[0].dados->RecordCount(), 3);
    EXPECT_EQ(dialogos->Falhas(), 0);
}

// A window takes its menu action's caption, else its owner's; a listing printed for a template
// no module registers is titled by the form, shows the columns asked for that hold a value, and
// a result form's print carries its process's company and period.
TEST_F(RelatorioTest, TitulosEColunasDaListagemSemModelo)
{
    Nutilform::nRegisterClass<TTesteFMRelatorio>(QStringLiteral("TTesteFMRelatorio"));
    TTesteDPRelatorio p;
    EXPECT_EQ(p.CriarForm()->Caption(), "TTesteDPRelatorio");   // nothing better: the class, logged
    p.DestruirForm();
    TnAction* acao = Nutilaction::AcoesMenu().Add(QStringLiteral("actTTesteDPRelatorio"));
    // The action is tied to the process through its class name, and from then on a newly created
    // window takes "Balancete de Teste" as its caption.
    acao->Classe = QStringLiteral("TTesteDPRelatorio");
    acao->Caption = QStringLiteral("Balancete de Teste");
    // Created with p as owner and without a menu action of its own, so both its caption and its
    // header pairs must come from p. Being declared after p, it is also destroyed before p.
    std::unique_ptr<TnDM> resultado(Nutilform::CriarDMNovo(QStringLiteral("TTesteFMRelatorio"), &p));
    EXPECT_EQ(p.CriarForm()->Caption(), "Balancete de Teste");
    p.DestruirForm();
    EXPECT_EQ(resultado->CriarForm()->Caption(), "Balancete de Teste");
    EXPECT_TRUE(Nutilrelatorio::ParesCabecalho(resultado.get()).empty());
    p.npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
    p.npqPowerParam.Param("pDataInicial").SetValue(QStringLiteral("01/01/2026"));
    // The parameter pDataFinal is still empty and must be left out of the pairs; only the two
    // values just set appear.
    EXPECT_EQ(Nutilrelatorio::ParesCabecalho(resultado.get()),
              (TnParesRelatorio{{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/01/2026"}}));

    TnClientDataSetMem ds(QStringLiteral("cdsSaldos"));
    ds.AddField("CONTA", ftInteger);
    ds.AddField("VALOR", ftFMTBcd, 2, false, 18);
    // VAZIO receives a single blank in each row and NULO is never assigned. Both must count as
    // holding no value and drop out of the listing.
    ds.AddField("VAZIO", ftString, 10);
    ds.AddField("NULO", ftFMTBcd, 2, false, 18);
    ds.CreateDataSet();
    for (int i = 1; i <= 2; ++i) {
        ds.Append();
        ds.FieldByName("CONTA")->SetAsInteger(i);
        ds.FieldByName("VALOR")->SetAsDecimal(Decimal(i));
        ds.FieldByName("VAZIO")->SetAsString(QStringLiteral(" "));
        ds.Post();
    }
    Nutilobjeto::TnHandle<TnClientDataSet> h(&ds);
    struct Caso
    {
        QString colunas;
        QStringList esperadas;
    };
    // Without a list the columns follow the dataset. With "VALOR;NULO;CONTA" they follow the order
    // asked for and NULO is dropped, which leaves VALOR and CONTA.
    for (const Caso& c : {Caso{QString(), {"CONTA", "VALOR"}}, Caso{"VALOR;NULO;CONTA", {"VALOR", "CONTA"}},
                          Caso{"VALOR", {"VALOR"}}}) {
        gravador->Pedidos.clear();
        TnParesRelatorio pares{{"pDados", h.Texto()}, {"Titulo", "Balancete de Teste"}};
        if (!c.colunas.isEmpty())
            pares.emplace_back("Colunas", c.colunas);
        for (const auto& par : Nutilrelatorio::ParesCabecalho(resultado.get()))
            pares.push_back(par);
        ShowReport(QStringLiteral("Empresa 1"), pares);
        ASSERT_EQ(gravador->Pedidos.size(), 1u);
        const TnPedidoRelatorio& pedido = gravador->Pedidos[0];
        EXPECT_EQ(pedido.definicao->titulo, "Balancete de Teste");
        EXPECT_EQ(pedido.empresa, "Empresa 1");   // no connection: the code
        // Only the start date is set, so the text ends right after "a "; the trailing blank is
        // part of the expected value.
        EXPECT_EQ(pedido.periodo, "Período: 01/01/2026 a ");
        QStringList campos;
        for (const TnColunaRelatorio& col : pedido.definicao->colunas)
            campos << col.campo;
        EXPECT_EQ(campos, c.esperadas) << c.colunas.toStdString();
    }

    // the form's "Relatórios" of a template no module registers: the form's caption
    gravador->Pedidos.clear();
    p.relatorios = QStringList{"VornRRSemModelo"};
    ExecutarProcesso(p, false);
    resultado.reset();
    p.CriarForm();
    // One answer is enough: with a single template there is no choice to make, and only the print
    // mode is asked.
    dialogos->Responder(QStringLiteral("Gráfico"));
    p.Form()->FindAction("actRelatorios")->Execute();
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    EXPECT_TRUE(gravador->Pedidos[0].listagemSimples);
    EXPECT_EQ(gravador->Pedidos[0].definicao->titulo, "Balancete de Teste");
    // TearDown neither clears the menu nor unregisters this second class, so the test does both
    // itself.
    Nutilaction::AcoesMenu().Clear();
    Nutilform::nUnRegisterClass<TTesteFMRelatorio>();
}

namespace {
// Counts line ends and takes one off for the header: ten rows give eleven line ends and the answer
// 10. An empty or unreadable file gives -1, which matches no expected count.
int ContarLinhas(const QString& arquivo)
{
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    return int(f.readAll().count('\n')) - 1;   // without the header
}
} // namespace

// Threshold 10: 25 rows give three files of 10, 10 and 5 and the three messages; exactly 10 give
// one file; the keep mode one file with every row and no message.
TEST(ExportacaoArquivos, ConjuntoDeArquivos)
{
    // The limit is static and so shared by all exports in the process. Passing 0 at the end brings
    // back the normal 400000.
    TnExportacaoArquivos::SetLimiteTeste(10);
    // For each case: the rows fed in, the keep mode, the rows expected per file, the rows left in
    // the dataset and the number of message lines.
    struct Caso { int linhas; bool manter; std::vector<int> arquivos; int restam; int mensagens; };
    // With 25 rows the last 5 do not fill a file but must still be written, and the dataset ends
    // empty. With 9 the limit is never reached: no file, no message, all rows still there.
    const std::vector<Caso> casos = {
        {25, false, {10, 10, 5}, 0, 3},
        {10, false, {10}, 0, 3},
        {25, true, {25}, 25, 0},
        {9, false, {}, 9, 0},
    };
    for (const Caso& c : casos) {
        // Gives each case its own number in a failure message: 25 rows trace as 250 without the
        // keep mode and 251 with it.
        SCOPED_TRACE(c.linhas * 10 + c.manter);
        TTesteDPRelatorio p;
        TnClientDataSetMem ds;
        ds.AddField("N", ftInteger);
        ds.CreateDataSet();
        TnExportacaoArquivos exp(QStringLiteral("Teste_"), c.manter);
        for (int i = 0; i < c.linhas; ++i) {
            ds.Append();
            ds.FieldByName("N")->SetAsInteger(i);
            ds.Post();
            // Called once after each Post, so the exporter sees every row as it is added;
            // Finalizar comes once, after the last row.
            exp.RegistrarLinha(ds);
        }
        exp.Finalizar(ds, &p);
        EXPECT_EQ(ds.RecordCount(), c.restam);
        EXPECT_EQ(exp.Arquivos(), int(c.arquivos.size()));
        if (!c.arquivos.empty()) {
            EXPECT_TRUE(exp.Pasta().startsWith(Nutilarquivo::PegarDirTemp() + "/Teste_"));
            const QStringList nomes = QDir(exp.Pasta()).entryList(QDir::Files, QDir::Name);
            ASSERT_EQ(nomes.size(), int(c.arquivos.size()));
            for (size_t i = 0; i < c.arquivos.size(); ++i) {
                // The number is padded to four digits, as in exportacao_0001.txt, so sorting by
                // name also gives the order in which the rows were split.
                EXPECT_EQ(nomes[int(i)], QStringLiteral("exportacao_%1.txt").arg(i + 1, 4, 10, QLatin1Char('0')));
                EXPECT_EQ(ContarLinhas(exp.Pasta() + "/" + nomes[int(i)]), c.arquivos[i]);
            }
        }
        const QString msgs = p.ListaMensagem().Texto();
        EXPECT_EQ(p.ListaMensagem().Texto().count('\n'), c.mensagens) << msgs.toStdString();
        if (c.mensagens) {
            EXPECT_TRUE(msgs.contains("O volume de dados gerado é muito grande e não poderá ser exibido. Portanto o sistema exportou os dados para arquivos."));
            EXPECT_TRUE(msgs.contains("Arquivos gerados em " + exp.Pasta()));
            EXPECT_TRUE(msgs.contains(QStringLiteral("Número de registros exportados: %1").arg(c.linhas)));
        }
    }
    TnExportacaoArquivos::SetLimiteTeste(0);
    EXPECT_EQ(TnExportacaoArquivos::Limite(), 400000);
}
