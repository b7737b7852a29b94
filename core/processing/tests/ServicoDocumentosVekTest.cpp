// The document-service processes of the accounting module on the loopback fake: the form set-up
// calls the base in order (groups, widgets, base step) with the two relation registers on tool
// buttons; a run imports and updates the cards; closing a register, or opening from a link,
// imports again with the documents already imported; the export refuses, sending nothing.
#include "RedeTeste.h"

#include "core/processing/VornDPExportacaoVek_U.h"
#include "core/processing/VornDPImportacaoVek_U.h"

#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/net/NVekAPIController_U.h"

using namespace VornTesteRede;
using VornTestKit::RespostaFalsa;
using VornTestKit::ServidorHTTPFalso;

namespace {

const QByteArray kAvisos = R"([{"grupoDados":100,"data":[{"data":{"results":[)"
                           R"({"id":7,"versao":"1","dataDocumento":"2026-03-01","dataPostagem":"2026-03-02",)"
                           R"("tipoDocumento":0,"modeloDocFiscal":0,"status":1}]}}]}])";

class ServicoDocumentosVek : public RedeFixture
{
protected:
    void SetUp() override
    {
        RedeFixture::SetUp();
        Configurar(QStringLiteral("Vek/URLBase"), falso.Base());
        qputenv("VORN_VEK_TOKEN", kToken.toUtf8());
        falso.Rota("GET", "/api/v2/dados/avisos", RespostaFalsa{200, kAvisos});
        falso.Rota("GET", "/api/v2/dados/documentos/7",
                   RespostaFalsa{200, R"({"id":7,"versao":"1","grupoDados":100,"tipoDocumento":0,"conteudo":")"
                                          + QByteArray("1;01/03/2026;11;21;150,00").toBase64() + "\"}"});
        TnVekAPIController::RegistrarImportacao(100, [this](const TnDocumentoVek& d, const TRecordParametrosVek& r) {
            importados << QStringLiteral("%1 forcar=%2").arg(d.Id).arg(r.ForcarBusca);
        });
    }
    void TearDown() override
    {
        TnVekAPIController::RemoverImportacao(100);
        RedeFixture::TearDown();
    }
    template <class P>
    static void Parametros(P& dp)
    {
        for (const auto& [alias, valor] : std::vector<std::pair<QString, QString>>{
                 {"pCodigoEmpresa", "1"}, {"pCodigoEstab", "1"}, {"pDataInicial", "01/03/2026"}, {"pDataFinal", "31/03/2026"}})
            dp.npqPowerParam.Param(alias).SetValue(valor);
    }
    ServidorHTTPFalso falso;
    QStringList importados;
};

TEST_F(ServicoDocumentosVek, ImportacaoChamaABaseNaOrdemEReimporta)
{
    TVornDPImportacaoVek dp;
    Nutilform::TnForm* form = dp.CriarForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(dp.OperacoesBase(), (QStringList{"ConfigurarGruposDeDadosContabil", "ConfigurarWidgets", "DepoisConfigurar"}));
    EXPECT_EQ(dp.GruposDados(), QStringList{"100"});
    TnAction* contas = form->Acoes().Find("nActPlanoContasPlanoERP");
    TnAction* historicos = form->Acoes().Find("nActHistoricoContabil");
    ASSERT_TRUE(contas && historicos);
    EXPECT_EQ(contas->ShortCut, "Ctrl+F10");
    EXPECT_EQ(historicos->ShortCut, "Ctrl+F11");
    EXPECT_EQ(contas->Classe, "TVornDMPLANOESPECPLANOERP");
    EXPECT_EQ(historicos->Classe, "TVornDMRELACHISTORICOCTB");

    // before a first run a register's return has nothing to import again
    contas->Execute();
    EXPECT_EQ(dp.OperacoesBase().last(), "Reimportar");
    EXPECT_TRUE(importados.isEmpty());

    Parametros(dp);
    ExecutarProcesso(dp, false);
    EXPECT_EQ(dp.OperacoesBase().mid(4), (QStringList{"Executar", "AtualizarWidgets"}));
    EXPECT_EQ(importados, QStringList{"7 forcar=0"});
    EXPECT_EQ(dp.DocumentosImportados(), 1);

    historicos->Execute();
    contas->Execute();
    dp.ExecutarAposAbrirLink();
    EXPECT_EQ(dp.OperacoesBase().mid(6), (QStringList{"Reimportar", "Reimportar", "Reimportar"}));
    EXPECT_EQ(importados, (QStringList{"7 forcar=0", "7 forcar=1", "7 forcar=1", "7 forcar=1"}));
}

TEST_F(ServicoDocumentosVek, ExportacaoConfiguraERecusaSemEnviar)
{
    TVornDPExportacaoVek dp;
    dp.CriarForm();
    EXPECT_EQ(dp.OperacoesBase(), (QStringList{"ConfigurarGruposDeDadosContabil", "ConfigurarWidgets", "DepoisConfigurar"}));
    Parametros(dp);
    falso.LimparRecebidas();
    EXPECT_EQ(ErroDe([&] { ExecutarProcesso(dp, false); }),
              "A exportação para o serviço de documentos não está disponível: o serviço não oferece o envio dos dados "
              "deste módulo.");
    EXPECT_TRUE(falso.Recebidas().empty());
}

TEST_F(ServicoDocumentosVek, AcaoDoMenuControlaDireitos)
{
    TnActionList lista;
    TVornDPImportacaoVek dp;
    dp.GerarPrincAction(lista, [](TnAction&) {});
    ASSERT_NE(TnVekDPImportacaoBase::FAction, nullptr);
    EXPECT_TRUE(TnVekDPImportacaoBase::FAction->ControlaDireito);
    EXPECT_EQ(TnVekDPImportacaoBase::FAction->Pacote, "VornCore");
}

} // namespace
