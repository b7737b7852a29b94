// The classes the VornCore library registers: each is one of the library's names, spelled as
// listed and found in any letter case while the library is loaded; no other library registers
// a listed name; each is created by name; a second start-up registers nothing; after unload
// no listed name is left.
#include "BancoProdutoTeste.h"

#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <QDir>
#include <QLibrary>
#include <QSet>

#include <memory>

using namespace ProdutoTeste;

namespace {

// Every class of the library, in link order; classes join the registry as they are built.
const char* const kClasses[] = {
    // standard chart of accounts, registers and plan maintenance (93)
    "TVornDMPlPadIndice", "TVornDCPlPadIndice", "TVornDMPlPadIndiceSeq", "TVornDCPlPadIndiceSeq",
    "TVornDMPlEspIndice", "TVornDCPlEspIndice", "TVornDMGruAuditoria", "TVornDCGruAuditoria",
    "TVornDMPlPadRegraAudCtb", "TVornDCPlPadRegraAudCtb", "TVornDMPlEspRegraAudCtb", "TVornDCPlEspRegraAudCtb",
    "TVornDMPlPadRegraAudCtbSeq", "TVornDCPlPadRegraAudCtbSeq", "TVornDMCfgPlanoPadrao", "TVornDMContaExcluida",
    "TVornDCContaExcluida", "TVornDMPlanoPadrao", "TVornDMPlanoPadraoDescr", "TVornDMPlEspIndiceSeq",
    "TVornDCPlEspIndiceSeq", "TVornDMDefPlanoPadrao", "TVornDCDefPlanoPadrao", "TVornDMPlEspGrHistCtb",
    "TVornDCPlEspGrHistCtb", "TVornDCRelacaoLimiteUsuario", "TVornDMGruPessoa", "TVornDMGruPessoaContaCtb",
    "TVornDCGruPessoaContaCtb", "TVornDMPlPadGrHistCtb", "TVornDCPlPadGrHistCtb", "TVornDMPlEspRegraAudCtbSeq",
    "TVornDCPlEspRegraAudCtbSeq", "TVornDMGruReceita", "TVornDCGruReceita", "TVornDMPlPadReceita",
    "TVornDCPlPadReceita", "TVornDMPlPadReceitaSeq", "TVornDCPlPadReceitaSeq", "TVornDMPlEspReceita",
    "TVornDCPlEspReceita", "TVornDMPlEspReceitaSeq", "TVornDCPlEspReceitaSeq", "TVornDMCfgPlanoEspecPessoa",
    "TVornDMPlEspecCenCusRelac", "TVornDCPlEspecCenCusRelac", "TVornDMCalcPlanoPadrao", "TVornDCCalcPlanoPadrao",
    "TVornDPAtualizarEmpresaPlano", "TVornDPDefLctoUsu", "TVornDPContaExcluida", "TVornDPTransportarContaExcluida",
    "TVornDPAlterarClassifPlanoPadrao", "TVornDPAlterarClassifPlanoEspecifico",
    "TVornDPAlterarClassifPlanoCentroCusto", "TVornDPDefPlanoVerifica", "TVornDPTransportarConfgPlanoConta",
    "TVornDPManutencaoContaCtb", "TVornDPCriarContaPessoaSaldo", "TVornDPAlterarPlanoEspec",
    "TVornDPDuplicarPlanoPadrao", "TVornDPDuplicarCfgZeramentoCtb", "TVornDPLimparContaPadraoPlanoEspec",
    "TVornDPExcluirRatCentroCusto", "TVornDPTrocaPlano", "TVornDPDuplicarPlanoEspec",
    "TVornDPArrumarContaCtbDuplicada", "TVornDPLimparContaCtbPessoa", "TVornDPManutencaoContaCtbGeral",
    "TVornDPCorrigirClassifContabil", "TVornDPCorrigirClassifContabilEspec", "TVornDPCorrigirClassifContabilPadrao",
    "TVornDPDuplicarConfContContab", "TVornDPAjustarDescrPlanoEspec", "TVornDMPlanoPadraoIdioma",
    "TVornDCPlanoPadraoIdioma", "TVornDPConfigurarIdiomaTradutor", "TVornDPConfigurarIdiomaBase",
    "TVornDPConfigurarIdiomaPlanoPadrao", "TVornDPConfigurarIdiomaPlanoEspec", "TVornDPRelacPlanoReferPlanoPadrao",
    "TVornDPRelacPlanoReferPlanoEspec", "TVornDCPlanoPadraoPlanoRefer", "TVornDMPlanoPadraoPlanoRefer",
    "TVornDMPlanoPadraoSubConta", "TVornDCPlanoEspecLumo", "TVornDMDefPlanoEspec", "TVornDCDefPlanoEspec",
    "TVornDCPlanoEspecIdioma", "TVornDCCfgPlanoEspecPessoa", "TVornDCAJUSTARAPELIDOPLANOESPECTMP",
    "TVornDPConfigurarIdiomaPlanoGrupoEmp", "TVornDPTrocaPlanoPreVisualiza",
    // entry processing, integrations and period closing (71)
    "TVornDMImplSaldoCtb", "TVornDCImplSaldoCtb", "TVornDPLoteCtbLctos", "TVornDMLoteCtb", "TVornDCLoteCtb",
    "TVornDMZeramentoGer", "TVornDPRedistribuicaoLctoGer", "TVornDPLimpezaLctoCtb",
    "TVornDPTransferirLctoCtbContaCtb", "TVornDPPeriodoMovimento", "TVornDPNovoPeriodoExercSocial",
    "TVornDPZeramentoLctoCtb", "TVornDPCancelaZeramentoCtb", "TVornDPZeramentoLctoGer",
    "TVornDPCancelaZeramentoGer", "TVornDPFiltroLctoCtb", "TVornDPDiferencaLctoCtb", "TVornDPDiferencaUsuario",
    "TVornDPDiferencaLote", "TVornDPLimpezaLctoGer", "TVornDPDuplicarImpSaldoCtb", "TVornDPIntegracaoFPA",
    "TVornDPExportaLctoCtb", "TVornDPAumentarPeriodoExercSocial", "TVornDPAlterarDataLctoCtb",
    "TVornDPAlterarHistoricoLctoCtb", "TVornDPRecalcularSaldoCtb", "TVornDPTransferirLctoGer",
    "TVornDPIntegracaoLogix", "TVornDPConferirLctoCtbDigitacao", "TVornDPGerarTransCtbAuto",
    "TVornDPGerarTransCtbManu", "TVornDPLimparTransCtb", "TVornDPDividirTransCtbManu", "TnArqDPIntegracaoTindraCTB",
    "TVornDPDiferencaTransacao", "TVornDPRenumerarTransCtb", "TVornDPAglutinarTransCtb",
    "TVornDPDuplicarLctoProgEspec", "TVornDPWZTEnviarHistPlaEspec", "TVornDPWZTReceberLctoCtb",
    "TVornDMAtivDiferenc", "TVornDPDuplicarAtividades", "TVornDPCorrigirTipoLcto", "TVornDPAlterarDadosLCTOCTB",
    "TVornDPRecalcularSaldoCtbHistorico", "TVornDPConsultaZeramentosContabeis", "TVornDCRELACHISTORICOCTB",
    "TVornDMRELACHISTORICOCTB", "TVornDCVEKREGISTROGRUPO100", "TVornDCVEKARQUIVOGRUPO100",
    "TVornDMVEKARQUIVOGRUPO100", "TVornDMVEKREGISTROGRUPO100", "TVornDCLctoCtbTrans", "TVornDMTabelaLctoProgPadrao",
    "TVornDCTabelaLctoProgPadraoDet", "TVornDCTabelaLctoProgPadrao", "TVornDMTabelaLctoProgEspec",
    "TVornDCTabelaLctoProgEspec", "TVornDMTabelaLctoProgEspecDet", "TVornDCTabelaLctoProgEspecDet",
    "TVornDMTabelaLctoProgPadraoDet", "TVornDMTabelaLctoProgEspecCentroCusto",
    "TVornDCTabelaLctoProgEspecCentroCusto", "TVornDMImplSaldoGer", "TVornDCImplSaldoGer", "TVornDCCatLanContabil",
    "TVornDPImportacaoVek", "TVornDCPLANOESPECPLANOERP", "TVornDMPLANOESPECPLANOERP", "TVornDPExportacaoVek",
    // queries, statements and budgets (25)
    "TVornDMOrcamentoCtb", "TVornDCOrcamentoCtb", "TVornDMOrcamentoGer", "TVornDCOrcamentoGer",
    "TVornDMTipoOrcamento", "TVornDCTipoOrcamento", "TVornDPGerarSaldoOrc", "TVornDPConsultaLcto",
    "TVornDPConsultaSaldoCtb", "TVornDPDuplicarOrcamentoCtb", "TVornDPDuplicarOrcamentoGer",
    "TVornDPConsultaLctoGer", "TVornDPConsultaSaldoGer", "TVornDPGerarSaldoOrcGer", "TVornDPConsultaConjLcto",
    "TVornDPConsultaRazaoGer", "TVornDPConsultaRazaoAtiv", "TVornDPDemonstrativoIndices", "TVornDPConsultaDMPL",
    "TVornDPConsultaOrcamentoContabil", "TVornDPConsultaOrcamentoGerencial", "TVornDPOrcamentoCtbGer",
    "TVornDPConsultaBalanceteMovimento", "TVornDPConsultaDRE", "TVornDPConsultaBalancoPatrimonial",
    // bank and customer/supplier reconciliation (23)
    "TVornDMConcBancLcto", "TVornDCConcBancLcto", "TVornDMConcBancDefCompl", "TVornDCConcBancDefCompl",
    "TVornDMCfgConcilHistCompl", "TVornDCCfgConcilHistCompl", "TVornDMImageBancos",
    "TVornDPConciliarBancGerarLctoCtb", "TVornDPConciliarBancAuto", "TVornDPImportExtrato",
    "TVornDPLimpezaLctoBanc", "TVornDPConciliarLctoCtbAnterior", "TVornDPConciliarLctoCtb",
    "TVornDPConcBancLctoManual", "TVornDPDuplCfgConcBancDefCompl", "TVornDPConcilClienteFornec",
    "TvornDMBANCOCONTA", "TVornDCBANCOCONTA", "TVornDMRELACAOEXTRATOLCTO", "TVornDCRELACAOEXTRATOLCTO",
    "TVornDMCONFIGURACAOVAN", "TVornDMBANCOCONTASALDO", "TVornDPRelacaoExtratoLcto",
    // statutory books, government files and accounting audit (73)
    "TVornDMCfgDRE", "TVornDMDRE", "TVornDMDREIdioma", "TVornDCDREIdioma", "TVornDMDREDetalhe", "TVornDCDREDetalhe",
    "TVornDMNotaExplicaPeriodo", "TVornDCNotaExplicaPeriodo", "TVornDMNotaExplica", "TVornDCNotaExplica",
    "TVornDMOpcaoFCONT", "TVornDMOpcaoSpedCtb", "TVornDCOpcaoSpedCtb", "TVornDMOpcaoSpedCtbDet",
    "TVornDCOpcaoSpedCtbDet", "TVornDPArqModeloSINCO", "TVornDPTransportarNotaExplica",
    "TVornDPTransportarNotaExplicaPeriodo", "TVornDPGerarArqMagnetico", "TVornDPPlEspConfigurarDRE",
    "TVornDPImportarDRE", "TVornDPPlPadConfigurarDRE", "TVornDPAuditoriaContabil",
    "TVornDPDuplicarSincronCfgContasEspecifDMPL", "TVornDMNotaExplicaIndice", "TVornDCNotaExplicaIndice",
    "TVornDMNotaExplicaIndiceDet", "TVornDCNotaExplicaIndiceDet", "TVornDMRelacNotaExplicaIndiceContaCtb",
    "TVornDCRelacNotaExplicaIndiceContaCtb", "TVornDPRelacionarLctoFiscalSocietario",
    "TVornDPConfigurarValoresIFRS", "TVornDPEncerFiscalFCONT", "TVornDPCancelarEncerFiscalFCONT",
    "TVornDMAbreviacaoCtb", "TVornDCAbreviacaoCtb", "TVornDMRelacContaEscrResumida",
    "TVornDCRelacContaEscrResumida", "TVornDMRelacContaEscrResumidaDet", "TVornDCRelacContaEscrResumidaDet",
    "TVornDPNotaExplicaDemonstracoesContabeis", "TVornDPDuplicarCfgNotaExplicaRef", "TVornDMCfgDescAglutinacao",
    "TvornDCCfgDescAglutinacao", "TVornDMDeclaracaoNBCTG1002", "TVornDCDeclaracaoNBCTG1002",
    "TVornDCCONFIGIBGECOLUNAS", "TVornDMCONFIGIBGE", "TVornDMCONFIGIBGEDET", "TVornDCCFGDMPL", "TVornDMCFGDMPL",
    "TVornDPImportarECD", "TVornDMTipoContaDMPLItem", "TVornDMTipoContaDMPL", "TVornDCTipoContaDMPL",
    "TVornDCTipoContaDMPLItem", "TVornDCCFGDMPLCONTA", "TVornDMCFGDMPLCONTA", "TVornDCAjustarApelidoPlanoEspec",
    "TVornDPAjustarApelidoPlanoEspec", "TVornDCDicRegraDREDOAR", "TVornDPDuplicarPlanoDRE",
    "TVornDPImportacaoECDParams", "TVornDPImportacaoECDRelacConta", "TVornDPWizardImportacaoECD",
    "TVornDPImportacaoECDResult", "TVornDMAjustarApelidoPlanoEspecDet", "TVornDPAjustarApelidoPlanoEspecExcluir",
    "TVornDPWizardGerarDadosPesquisaIBGE", "TVornDPGerarDadosPesquisaIBGEParams",
    "TVornDPGerarDadosPesquisaIBGEGrid", "TVornDPGerarDadosPesquisaIBGEResult", "TVornDPDuplicarFormulaIBGE",
    // rural producer cash book (29)
    "TVornDCImovelRuralPessoaFisica", "TVornDMImovelRuralPessoaFisica", "TVornDMExploracaoMedianteContrato",
    "TVornDCExploracaoMedianteContrato", "TVornDMImovelRuralEstab", "TVornDMContratoExploracao",
    "TVornDCContratoExploracao", "TVornDMContratoExploracaoDet", "TVornDCContratoExploracaoDet",
    "TVornDMOperacaoLCDPR", "TVornDCOperacaoLCDPR", "TVornDMImovel", "TVornDCImovel", "TVornDMOperacaoLCDPRRateio",
    "TVornDCOperacaoLCDPRRateio", "TVornDCRelacContaOperacaoLCDPR", "TVornDMRelacContaOperacaoLCDPR",
    "TVornDMRelacContaPadraoOperLCDPR", "TVornDCRelacContaPadraoOperLCDPR", "TVornDPGerarLancamentosQ100",
    "TVornDPRelacionamentoContasLCDPR", "TVornDPLancamentoManualLCDPR", "TVornDPAuditoriaCadastralLCDPR",
    "TVornDPManutencaoContraparteLCDPR", "TVornDPManutencaoImoveisDuplicadosLCDPR", "TVornDPRateioLancamentoLCDPR",
    "TVornDPImportacaoNFeLCDPR", "TVornDPConsultaLCDPR", "TVornDPApuracaoResultadoLCDPR",
    // company groups and foreign currency (30)
    "TVornDPGerarMoedaFuncional", "TVornDMPlanoGrupoEmpresaCfg", "TVornDMPlanoGrupoEmpresaContas",
    "TVornDMPlanoGrupoEmpRelacPadraoScrool", "TVornDMPlanoGrupoEmpRelacPadrao", "TVornDCPlanoGrupoEmpRelacPadrao",
    "TVornDCRelacaoEmpConsolidadasDet", "TVornDMValorEliminadoEmpDetentora", "TVornDCValorEliminadoEmpDetentora",
    "TVornDMValorEliminadoEmpContraparte", "TVornDCValorEliminadoEmpContraparte", "TVornDMDefPlanoGrupoEmp",
    "TVornDCDefPlanoGrupoEmp", "TVornDMEventosSocietarios", "TVornDMEventosSocietariosEmpPart",
    "TVornDCEventosSocietarios", "TVornDCEventosSocietariosEmpPart", "TVornDMCfgVariacaoCambialEspec",
    "TVornDCCfgVariacaoCambialEspec", "TVornDMCfgVariacaoCambialPadrao", "TVornDCCfgVariacaoCambialPadrao",
    "TVornDMGrupoEmpCfgDemonstracoes", "TVornDPGrupoEmpresaRelacionarPlanoEspecifico",
    "TVornDPGrupoEmpresaRelacionarPlanoPadrao", "TVornDPCfgDemonstracoesPlanoGrupoEmp",
    "TVornDPLancamentoVariacaoCambial", "TVornDPWizardGrupoEmpHolding", "TVornDPDuplicarCfgVariacaoCambialEspec",
    "TVornDPImportarPlanoPadraoParaGrupoEmpresa", "TVornDPImportarPlanoEspecificoParaGrupoEmpresa",
};

// Registered by the chart library until the statutory books take it.
const QString kExcecaoOutraBiblioteca = QStringLiteral("TVornDMNotaExplicaPeriodo");
// Must equal the biblioteca value the registry stores for these classes, character for character.
// Both the filter in DaBiblioteca and the ownership check in the first test compare against it, so
// a mismatch would leave the filtered list empty and stop both tests at their non-empty checks.
const QString kBiblioteca = QStringLiteral("VornCore");

// Turns the array into a set for quick membership tests. A name listed twice collapses into one
// entry, which is how the size check in the first test notices duplicates. Comparison is
// case-sensitive, so two spellings of one name would count as two entries.
QSet<QString> Lista()
{
    QSet<QString> l;
    for (const char* c : kClasses)
        l.insert(QString::fromLatin1(c));
    return l;
}

// Full path of the plug-in file inside the plug-in folder. The second test uses it both for the
// package loader and for its own QLibrary, so that both reach the same file and therefore the same
// registration state.
QString ArquivoVornCore() { return QDir(Nutilpacote::PastaPlugins()).filePath(QStringLiteral("VornCore.so")); }

// Fixture shared by both tests. It adds to the base fixture the unloading of packages after each
// test, so that classes registered by one test are not carried into the next, and a helper that
// narrows the registry to this library's classes.
class ClassesVornCore : public BancoProduto
{
protected:
    // GoogleTest runs this even when a failed ASSERT has left the test body early, so packages are
    // unloaded on that path too.
    void TearDown() override
    {
        // Comes before the base teardown so that plug-in shutdown code runs while whatever the
        // base fixture holds is still in place. The second test has already unloaded by this
        // point, so the call must also accept having nothing left to unload.
        Nutilpacote::DescarregarPacotes();
        BancoProduto::TearDown();
    }
    // Names of the registered classes whose recorded owner is this library, in the order the
    // registry lists them. It reads the live registry, so the result depends on what is loaded at
    // the moment of the call.
    static QStringList DaBiblioteca()
    {
        QStringList l;
        // Each name the registry lists is expected to resolve through FindClassInfo, since the
        // result is dereferenced directly.
        for (const QString& c : Nutilform::ClassesRegistradas())
            if (Nutilform::FindClassInfo(c)->biblioteca == kBiblioteca)
                l << c;
        return l;
    }
};

} // namespace

// Checks the list against the registry in both directions: whatever the library registers must be
// listed, and whatever is listed and registered must have the right spelling and owner, be found
// in other letter cases and be creatable.
TEST_F(ClassesVornCore, RegistradasSaoDaListaComAGrafiaDela)
{
    const QSet<QString> lista = Lista();
    // The group counts in the array's comments add up to this: 93 + 71 + 25 + 23 + 73 + 29 + 30 =
    // 344. Adding or removing a class means changing the group's count and this number together; a
    // repeated name would give 343 and stop the test here.
    ASSERT_EQ(lista.size(), 344);
    QStringList erros;
    // Loads from the whole plug-in folder, not just this library, because the owner check below
    // can only notice another library claiming a listed name if that library is loaded as well.
    Nutilpacote::CarregarPacotes(Nutilpacote::PastaPlugins(), &erros);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    const QStringList registradas = DaBiblioteca();
    // Without this stop, a load that registered nothing would pass: the first loop would have
    // nothing to visit and the second would skip each name it did not find.
    ASSERT_FALSE(registradas.isEmpty());
    // From registry to list. The lookup is case-sensitive, so a class registered with a different
    // capital letter fails here as if it were unknown.
    for (const QString& c : registradas)
        EXPECT_TRUE(lista.contains(c)) << c.toStdString() << " não é uma classe de " << kBiblioteca.toStdString();
    // From list to registry. A QSet has no fixed order, so failure messages carry the class name
    // rather than rely on position.
    for (const QString& c : lista) {
        const Nutilform::TnClassInfo* info = Nutilform::FindClassInfo(c);
        if (!info)
            continue;   // not built yet
        // The lookup accepts other letter cases, so finding an entry does not prove its spelling;
        // this compares the stored name exactly. For example, TvornDMBANCOCONTA is listed with a
        // small v, and an entry stored as TVornDMBANCOCONTA would fail.
        EXPECT_EQ(info->nome, c);
        // Only the owner check is waived for this name; spelling, lookup and creation are still
        // tested.
        if (c != kExcecaoOutraBiblioteca) {
            EXPECT_EQ(info->biblioteca, kBiblioteca) << c.toStdString();
        }
        // Two variants per class: TVornDMDRE is looked up as tvorndmdre and as TVORNDMDRE.
        for (const QString& grafia : {c.toLower(), c.toUpper()}) {
            const Nutilform::TnClassInfo* achada = Nutilform::FindClassInfo(grafia);
            // The pointer is tested first, so a failed lookup is reported instead of dereferenced.
            // Comparing the name as well proves that the altered spelling leads back to this class
            // and not to another entry.
            EXPECT_TRUE(achada && achada->nome == c) << grafia.toStdString();
        }
        // Creating from the lower-case name shows that creation ignores case just as lookup does.
        // The unique_ptr destroys the object at the end of each pass, which matters because its
        // code lives in a plug-in that TearDown unloads later.
        std::unique_ptr<TnDM> criada(Nutilform::CriarDMNovo(c.toLower()));
        EXPECT_TRUE(criada) << c.toStdString();
    }
}

// Follows one library through load, repeated start-up, matching shutdown and final unload. The
// steps depend on each other: the extra shutdown must come after the extra start-up and before the
// unload, or the comparisons would no longer describe a balanced pair.
TEST_F(ClassesVornCore, SegundoInicioNadaRegistraEDescarregarTiraTodas)
{
    Nutilpacote::CarregarPacote(ArquivoVornCore());
    // Snapshot of the whole registry, not only this library's part, so that a name added under any
    // owner shows up in the comparisons below. QStringList equality also covers order and repeats.
    const QStringList antes = Nutilform::ClassesRegistradas();
    // An empty registry would make the later before-and-after comparisons meaningless.
    ASSERT_FALSE(DaBiblioteca().isEmpty());
    // the plug-in's start-up run again, as a second plug-in linking it would
    QLibrary lib(ArquivoVornCore());
    // The file is already loaded, so this yields the same image with the same static data, not a
    // fresh copy. No unload() is called on this object, so the file stays mapped after the
    // packages are unloaded.
    ASSERT_TRUE(lib.load());
    // resolve() returns an untyped pointer, so the compiler cannot check these signatures. They
    // must be kept in step with the functions the plug-in exports under the two macro names.
    auto iniciar = reinterpret_cast<const char* (*)()>(lib.resolve(VORN_PACOTE_INICIAR));
    auto finalizar = reinterpret_cast<void (*)()>(lib.resolve(VORN_PACOTE_FINALIZAR));
    // Either pointer is null if its symbol is not exported; stopping here avoids calling through
    // it.
    ASSERT_TRUE(iniciar && finalizar);
    EXPECT_EQ(iniciar(), nullptr);
    EXPECT_EQ(Nutilform::ClassesRegistradas(), antes);
    finalizar();   // balances the second start-up only
    // One start-up, from the package loader, is still outstanding, so this shutdown must leave the
    // names in place. A plug-in that cleared its classes at the first shutdown would fail here.
    EXPECT_EQ(Nutilform::ClassesRegistradas(), antes);

    Nutilpacote::DescarregarPacotes();
    // Walks the full list, including the name exempted from the owner check. Names that were never
    // registered pass trivially; for the others this shows that the unload removed them.
    for (const char* c : kClasses)
        EXPECT_FALSE(Nutilform::ClasseRegistrada(QString::fromLatin1(c))) << c;
}
