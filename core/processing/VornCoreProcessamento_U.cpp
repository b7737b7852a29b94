// Units of subsystem 7 in the VornCore plug-in: the classes it registers by name.
#include "core/plan/VornCore_U.h"
#include "core/processing/VornDPAumentarPeriodoExercSocial_U.h"
#include "core/processing/VornDPNovoPeriodoExercSocial_U.h"
#include "core/processing/VornDPFiltroLctoCtb_U.h"
#include "core/processing/VornDPPeriodoMovimento_U.h"
#include "core/processing/VornDPRecalcularSaldoCtb_U.h"
#include "core/processing/VornDPRecalcularSaldoCtbHistorico_U.h"
#include "core/processing/VornDMImplSaldoCtb_U.h"
#include "core/processing/VornDMImplSaldoGer_U.h"
#include "core/processing/VornDCImplSaldoCtb_U.h"
#include "core/processing/VornDCImplSaldoGer_U.h"
#include "core/processing/VornDPGerarTransCtbAuto_U.h"
#include "core/processing/VornDPLimparTransCtb_U.h"
#include "core/processing/VornDPRenumerarTransCtb_U.h"
#include "core/processing/VornDPDuplicarImpSaldoCtb_U.h"
#include "core/processing/VornDMLoteCtb_U.h"
#include "core/processing/VornDCLoteCtb_U.h"
#include "core/processing/VornDPLoteCtbLctos_U.h"
#include "core/processing/VornDPZeramentoLctoCtb_U.h"
#include "core/processing/VornDemoAtividades_U.h"
#include "core/processing/VornDemoZeramento_U.h"
#include "core/processing/VornDemoLoteCtb_U.h"
#include "core/processing/VornDemoImplSaldo_U.h"
#include "core/processing/VornDPCancelaZeramentoCtb_U.h"
#include "core/processing/VornDMZeramentoGer_U.h"
#include "core/processing/VornDPZeramentoLctoGer_U.h"
#include "core/processing/VornDPCancelaZeramentoGer_U.h"
#include "core/processing/VornDPConsultaZeramentosContabeis_U.h"
#include "core/processing/VornDPExportaLctoCtb_U.h"
#include "core/processing/VornDPIntegracaoFPA_U.h"
#include "core/processing/VornDPIntegracaoLogix_U.h"
#include "core/processing/nArqDPIntegracaoTindraCTB_U.h"
#include "core/processing/VornDPWZTEnviarHistPlaEspec_U.h"
#include "core/processing/VornDPWZTReceberLctoCtb_U.h"
#include "core/processing/VornDPImportacaoVek_U.h"
#include "core/processing/VornDPExportacaoVek_U.h"
#include "core/processing/VornDPLimpezaLctoCtb_U.h"
#include "core/processing/VornDPLimpezaLctoGer_U.h"
#include "core/processing/VornDPTransferirLctoCtbContaCtb_U.h"
#include "core/processing/VornDPAlterarDadosLCTOCTB_U.h"
#include "core/processing/VornDPRedistribuicaoLctoGer_U.h"
#include "core/processing/VornDPCorrigirTipoLcto_U.h"
#include "core/processing/VornDPAlterarDataLctoCtb_U.h"
#include "core/processing/VornDPAlterarHistoricoLctoCtb_U.h"
#include "core/processing/VornRRLctoCtbXLctoGer_U.h"
#include "core/processing/VornDPTransferirLctoGer_U.h"
#include "core/processing/VornDPConferirLctoCtbDigitacao_U.h"
#include "core/processing/VornDPDiferencaLctoCtb_U.h"
#include "core/processing/VornDPDiferencaLote_U.h"
#include "core/processing/VornDPDiferencaTransacao_U.h"
#include "core/processing/VornDPDiferencaUsuario_U.h"
#include "core/processing/VornRelatoriosLancamentos_U.h"
#include "core/processing/VornDMRELACHISTORICOCTB_U.h"
#include "core/processing/VornDCRELACHISTORICOCTB_U.h"
#include "core/processing/VornDMPLANOESPECPLANOERP_U.h"
#include "core/processing/VornDCPLANOESPECPLANOERP_U.h"
#include "core/processing/VornDMVEKARQUIVOGRUPO100_U.h"
#include "core/processing/VornDCVEKARQUIVOGRUPO100_U.h"
#include "core/processing/VornDMVEKREGISTROGRUPO100_U.h"
#include "core/processing/VornDCVEKREGISTROGRUPO100_U.h"
#include "core/processing/VornDCLctoCtbTrans_U.h"
#include "core/processing/VornDCCatLanContabil_U.h"
#include "core/processing/VornDPGerarTransCtbManu_U.h"
#include "core/processing/VornDPDividirTransCtbManu_U.h"
#include "core/processing/VornDPAglutinarTransCtb_U.h"
#include "core/processing/VornDPDuplicarLctoProgEspec_U.h"
#include "core/processing/VornLctoProgramado_U.h"
#include "core/processing/VornDCTabelaLctoProgEspecCentroCusto_U.h"
#include "core/processing/VornDCTabelaLctoProgEspecDet_U.h"
#include "core/processing/VornDCTabelaLctoProgEspec_U.h"
#include "core/processing/VornDCTabelaLctoProgPadraoDet_U.h"
#include "core/processing/VornDCTabelaLctoProgPadrao_U.h"
#include "core/processing/VornDMTabelaLctoProgEspecCentroCusto_U.h"
#include "core/processing/VornDMTabelaLctoProgEspecDet_U.h"
#include "core/processing/VornDMTabelaLctoProgEspec_U.h"
#include "core/processing/VornDMTabelaLctoProgPadraoDet_U.h"
#include "core/processing/VornDMTabelaLctoProgPadrao_U.h"
#include "core/processing/VornDMAtivDiferenc_U.h"
#include "core/processing/VornDPDuplicarAtividades_U.h"

#include "host/framework/Nutilpacote_U.h"

// Hands the library this subsystem's classes and units in one straight run of calls, without
// conditions or a result. Classe ties a C++ type to a unit name, a class name and a kind, while
// Unidade passes functions for a unit registered as a whole. The kinds follow the prefixes: DM
// classes go in as Cadastro, DC as Consulta and DP as Processo. The compiler does not compare the
// strings with the type, so a rename has to touch the include, the template argument and both
// strings. An exception in one call skips the calls after it.
void AdicionarUnidadesProcessamento(TnBiblioteca& biblioteca)
{
    // The unit string is the header's base name without folder and extension. The class string is
    // that name with a T in front and without the final _U: VornDPPeriodoMovimento_U gives
    // TVornDPPeriodoMovimento.
    biblioteca.Classe<TVornDPPeriodoMovimento>(QStringLiteral("VornDPPeriodoMovimento_U"),
                                               QStringLiteral("TVornDPPeriodoMovimento"),
                                               Nutilform::TnTipoClasse::Processo);
    // The template argument needs a declared class, so a new entry also needs its header among the
    // includes above.
    biblioteca.Classe<TVornDPFiltroLctoCtb>(QStringLiteral("VornDPFiltroLctoCtb_U"), QStringLiteral("TVornDPFiltroLctoCtb"),
                                            Nutilform::TnTipoClasse::Processo);
    // This name is the beginning of the next entry's name, so a search or a bulk rename on it
    // touches both.
    biblioteca.Classe<TVornDPRecalcularSaldoCtb>(QStringLiteral("VornDPRecalcularSaldoCtb_U"),
                                                 QStringLiteral("TVornDPRecalcularSaldoCtb"),
                                                 Nutilform::TnTipoClasse::Processo);
    // A type of its own with its own two strings. A copied entry that keeps the strings of the one
    // above still compiles, but offers a second type under the same name.
    biblioteca.Classe<TVornDPRecalcularSaldoCtbHistorico>(QStringLiteral("VornDPRecalcularSaldoCtbHistorico_U"),
                                                          QStringLiteral("TVornDPRecalcularSaldoCtbHistorico"),
                                                          Nutilform::TnTipoClasse::Processo);
    // This entry and the next share the ending PeriodoExercSocial and differ in the middle,
    // Aumentar here and Novo there. Type and strings have to be changed together when one is
    // copied from the other.
    biblioteca.Classe<TVornDPAumentarPeriodoExercSocial>(QStringLiteral("VornDPAumentarPeriodoExercSocial_U"),
                                                         QStringLiteral("TVornDPAumentarPeriodoExercSocial"),
                                                         Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPNovoPeriodoExercSocial>(QStringLiteral("VornDPNovoPeriodoExercSocial_U"),
                                                    QStringLiteral("TVornDPNovoPeriodoExercSocial"),
                                                    Nutilform::TnTipoClasse::Processo);
    // The kind changes from Processo to Cadastro with the DM prefix. It is an argument written by
    // hand, so a line copied from a DP class needs it changed as well.
    biblioteca.Classe<TVornDMImplSaldoCtb>(QStringLiteral("VornDMImplSaldoCtb_U"), QStringLiteral("TVornDMImplSaldoCtb"),
                                           Nutilform::TnTipoClasse::Cadastro);
    // The Ctb and Ger variants are two types, not one type with a setting. A change in how one is
    // registered does not carry over to the other.
    biblioteca.Classe<TVornDMImplSaldoGer>(QStringLiteral("VornDMImplSaldoGer_U"), QStringLiteral("TVornDMImplSaldoGer"),
                                           Nutilform::TnTipoClasse::Cadastro);
    // Same stem as the DM class above, entered as Consulta: ImplSaldoCtb has two entries, told
    // apart by prefix and kind.
    biblioteca.Classe<TVornDCImplSaldoCtb>(QStringLiteral("VornDCImplSaldoCtb_U"), QStringLiteral("TVornDCImplSaldoCtb"),
                                           Nutilform::TnTipoClasse::Consulta);
    // Completes a set of four, Cadastro and Consulta for each of ImplSaldoCtb and ImplSaldoGer.
    biblioteca.Classe<TVornDCImplSaldoGer>(QStringLiteral("VornDCImplSaldoGer_U"), QStringLiteral("TVornDCImplSaldoGer"),
                                           Nutilform::TnTipoClasse::Consulta);
    // The ending Auto separates this class from TVornDPGerarTransCtbManu, registered further down
    // from a unit of its own.
    biblioteca.Classe<TVornDPGerarTransCtbAuto>(QStringLiteral("VornDPGerarTransCtbAuto_U"),
                                                QStringLiteral("TVornDPGerarTransCtbAuto"),
                                                Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPLimparTransCtb>(QStringLiteral("VornDPLimparTransCtb_U"), QStringLiteral("TVornDPLimparTransCtb"),
                                             Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPRenumerarTransCtb>(QStringLiteral("VornDPRenumerarTransCtb_U"),
                                                QStringLiteral("TVornDPRenumerarTransCtb"),
                                                Nutilform::TnTipoClasse::Processo);
    // The stem is ImpSaldoCtb, without the "l" of ImplSaldoCtb in the DM and DC entries above.
    // Both strings must keep this spelling, because it is that of the header and the type.
    biblioteca.Classe<TVornDPDuplicarImpSaldoCtb>(QStringLiteral("VornDPDuplicarImpSaldoCtb_U"),
                                                  QStringLiteral("TVornDPDuplicarImpSaldoCtb"),
                                                  Nutilform::TnTipoClasse::Processo);
    // LoteCtb comes under three prefixes in a row: DM as Cadastro, DC as Consulta and, with Lctos
    // added, DP as Processo.
    biblioteca.Classe<TVornDMLoteCtb>(QStringLiteral("VornDMLoteCtb_U"), QStringLiteral("TVornDMLoteCtb"),
                                      Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCLoteCtb>(QStringLiteral("VornDCLoteCtb_U"), QStringLiteral("TVornDCLoteCtb"),
                                      Nutilform::TnTipoClasse::Consulta);
    // The longer stem LoteCtbLctos means this entry cannot be had from the two above by changing
    // the prefix alone.
    biblioteca.Classe<TVornDPLoteCtbLctos>(QStringLiteral("VornDPLoteCtbLctos_U"), QStringLiteral("TVornDPLoteCtbLctos"),
                                           Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPZeramentoLctoCtb>(QStringLiteral("VornDPZeramentoLctoCtb_U"),
                                               QStringLiteral("TVornDPZeramentoLctoCtb"),
                                               Nutilform::TnTipoClasse::Processo);
    // The name has no Lcto, unlike TVornDPZeramentoLctoCtb above. Putting Cancela in front of that
    // name would not give this class.
    biblioteca.Classe<TVornDPCancelaZeramentoCtb>(QStringLiteral("VornDPCancelaZeramentoCtb_U"),
                                                  QStringLiteral("TVornDPCancelaZeramentoCtb"),
                                                  Nutilform::TnTipoClasse::Processo);
    // A Cadastro entry among Processo ones: the kind goes with the class and not with its
    // neighbours.
    biblioteca.Classe<TVornDMZeramentoGer>(QStringLiteral("VornDMZeramentoGer_U"), QStringLiteral("TVornDMZeramentoGer"),
                                           Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDPZeramentoLctoGer>(QStringLiteral("VornDPZeramentoLctoGer_U"),
                                               QStringLiteral("TVornDPZeramentoLctoGer"),
                                               Nutilform::TnTipoClasse::Processo);
    // Spelled like its Ctb counterpart, again without the Lcto that TVornDPZeramentoLctoGer
    // carries.
    biblioteca.Classe<TVornDPCancelaZeramentoGer>(QStringLiteral("VornDPCancelaZeramentoGer_U"),
                                                  QStringLiteral("TVornDPCancelaZeramentoGer"),
                                                  Nutilform::TnTipoClasse::Processo);
    // Despite Consulta in its name this is a DP class and goes in as Processo. The prefix decides
    // the kind here, not the words after it.
    biblioteca.Classe<TVornDPConsultaZeramentosContabeis>(QStringLiteral("VornDPConsultaZeramentosContabeis_U"),
                                                          QStringLiteral("TVornDPConsultaZeramentosContabeis"),
                                                          Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPExportaLctoCtb>(QStringLiteral("VornDPExportaLctoCtb_U"),
                                             QStringLiteral("TVornDPExportaLctoCtb"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPIntegracaoFPA>(QStringLiteral("VornDPIntegracaoFPA_U"), QStringLiteral("TVornDPIntegracaoFPA"),
                                            Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPIntegracaoLogix>(QStringLiteral("VornDPIntegracaoLogix_U"),
                                              QStringLiteral("TVornDPIntegracaoLogix"), Nutilform::TnTipoClasse::Processo);
    // The prefix differs from that of the other classes, and the unit name starts with a small n.
    // The naming rule still holds: a T in front and no _U give TnArqDPIntegracaoTindraCTB.
    biblioteca.Classe<TnArqDPIntegracaoTindraCTB>(QStringLiteral("nArqDPIntegracaoTindraCTB_U"),
                                                  QStringLiteral("TnArqDPIntegracaoTindraCTB"),
                                                  Nutilform::TnTipoClasse::Processo);
    // This entry and the next share the prefix VornDPWZT but not the stem, HistPlaEspec here and
    // LctoCtb there, so neither name can be derived from the other by swapping Enviar and Receber.
    biblioteca.Classe<TVornDPWZTEnviarHistPlaEspec>(QStringLiteral("VornDPWZTEnviarHistPlaEspec_U"),
                                                    QStringLiteral("TVornDPWZTEnviarHistPlaEspec"),
                                                    Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPWZTReceberLctoCtb>(QStringLiteral("VornDPWZTReceberLctoCtb_U"),
                                                QStringLiteral("TVornDPWZTReceberLctoCtb"), Nutilform::TnTipoClasse::Processo);
    // The Importacao and Exportacao entries differ by two letters, repeated in the type and in
    // both strings. A line that mixes them still compiles, since both types are declared.
    biblioteca.Classe<TVornDPImportacaoVek>(QStringLiteral("VornDPImportacaoVek_U"), QStringLiteral("TVornDPImportacaoVek"),
                                            Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPExportacaoVek>(QStringLiteral("VornDPExportacaoVek_U"), QStringLiteral("TVornDPExportacaoVek"),
                                            Nutilform::TnTipoClasse::Processo);
    // The Ctb and Ger variants are again separate types in separate units, both of kind Processo.
    biblioteca.Classe<TVornDPLimpezaLctoCtb>(QStringLiteral("VornDPLimpezaLctoCtb_U"),
                                             QStringLiteral("TVornDPLimpezaLctoCtb"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPLimpezaLctoGer>(QStringLiteral("VornDPLimpezaLctoGer_U"),
                                             QStringLiteral("TVornDPLimpezaLctoGer"), Nutilform::TnTipoClasse::Processo);
    // The stem ends in ContaCtb, an ending the Ger entry after it does not have, so the two names
    // are not a plain swap of Ctb and Ger.
    biblioteca.Classe<TVornDPTransferirLctoCtbContaCtb>(QStringLiteral("VornDPTransferirLctoCtbContaCtb_U"),
                                                        QStringLiteral("TVornDPTransferirLctoCtbContaCtb"),
                                                        Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPTransferirLctoGer>(QStringLiteral("VornDPTransferirLctoGer_U"),
                                                QStringLiteral("TVornDPTransferirLctoGer"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConferirLctoCtbDigitacao>(QStringLiteral("VornDPConferirLctoCtbDigitacao_U"),
                                                       QStringLiteral("TVornDPConferirLctoCtbDigitacao"),
                                                       Nutilform::TnTipoClasse::Processo);
    // First of four Diferenca classes, for LctoCtb, Lote, Usuario and Transacao. They come from
    // four units, and changing the registration of one leaves the other three as they are.
    biblioteca.Classe<TVornDPDiferencaLctoCtb>(QStringLiteral("VornDPDiferencaLctoCtb_U"),
                                               QStringLiteral("TVornDPDiferencaLctoCtb"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPDiferencaLote>(QStringLiteral("VornDPDiferencaLote_U"), QStringLiteral("TVornDPDiferencaLote"),
                                            Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPDiferencaUsuario>(QStringLiteral("VornDPDiferencaUsuario_U"),
                                               QStringLiteral("TVornDPDiferencaUsuario"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPDiferencaTransacao>(QStringLiteral("VornDPDiferencaTransacao_U"),
                                                 QStringLiteral("TVornDPDiferencaTransacao"), Nutilform::TnTipoClasse::Processo);
    // A unit entry has no type and no kind. The two functions are passed by name without
    // parentheses, so they are handed over here and not called by this line.
    biblioteca.Unidade(QStringLiteral("VornRelatoriosLancamentos_U"), VornRelatoriosLancamentos::Registrar,
                       VornRelatoriosLancamentos::Remover);
    // From here some names carry a part in capitals. The strings repeat the case of the header and
    // of the type, and a string in another case would still compile.
    biblioteca.Classe<TVornDMRELACHISTORICOCTB>(QStringLiteral("VornDMRELACHISTORICOCTB_U"), QStringLiteral("TVornDMRELACHISTORICOCTB"),
                             Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCRELACHISTORICOCTB>(QStringLiteral("VornDCRELACHISTORICOCTB_U"), QStringLiteral("TVornDCRELACHISTORICOCTB"),
                             Nutilform::TnTipoClasse::Consulta);
    // The DM and DC names differ in a single letter, which appears in the type and in both
    // strings, and the kind has to change with it.
    biblioteca.Classe<TVornDMPLANOESPECPLANOERP>(QStringLiteral("VornDMPLANOESPECPLANOERP_U"), QStringLiteral("TVornDMPLANOESPECPLANOERP"),
                             Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCPLANOESPECPLANOERP>(QStringLiteral("VornDCPLANOESPECPLANOERP_U"), QStringLiteral("TVornDCPLANOESPECPLANOERP"),
                             Nutilform::TnTipoClasse::Consulta);
    // ARQUIVOGRUPO100 and REGISTROGRUPO100 have a DM and a DC class each, which makes four long
    // names that look alike. Check a changed line part by part against its template argument.
    biblioteca.Classe<TVornDMVEKARQUIVOGRUPO100>(QStringLiteral("VornDMVEKARQUIVOGRUPO100_U"), QStringLiteral("TVornDMVEKARQUIVOGRUPO100"),
                             Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCVEKARQUIVOGRUPO100>(QStringLiteral("VornDCVEKARQUIVOGRUPO100_U"), QStringLiteral("TVornDCVEKARQUIVOGRUPO100"),
                             Nutilform::TnTipoClasse::Consulta);
    biblioteca.Classe<TVornDMVEKREGISTROGRUPO100>(QStringLiteral("VornDMVEKREGISTROGRUPO100_U"), QStringLiteral("TVornDMVEKREGISTROGRUPO100"),
                             Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCVEKREGISTROGRUPO100>(QStringLiteral("VornDCVEKREGISTROGRUPO100_U"), QStringLiteral("TVornDCVEKREGISTROGRUPO100"),
                             Nutilform::TnTipoClasse::Consulta);
    // This entry and the next are Consulta classes registered here without a DM class of the same
    // stem; an entry does not depend on having such a partner.
    biblioteca.Classe<TVornDCLctoCtbTrans>(QStringLiteral("VornDCLctoCtbTrans_U"), QStringLiteral("TVornDCLctoCtbTrans"),
                             Nutilform::TnTipoClasse::Consulta);
    biblioteca.Classe<TVornDCCatLanContabil>(QStringLiteral("VornDCCatLanContabil_U"), QStringLiteral("TVornDCCatLanContabil"),
                             Nutilform::TnTipoClasse::Consulta);
    // Counterpart of the Auto class above. The next entry also ends in Manu, while
    // TVornDPAglutinarTransCtb after it has no such ending.
    biblioteca.Classe<TVornDPGerarTransCtbManu>(QStringLiteral("VornDPGerarTransCtbManu_U"), QStringLiteral("TVornDPGerarTransCtbManu"),
                             Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPDividirTransCtbManu>(QStringLiteral("VornDPDividirTransCtbManu_U"), QStringLiteral("TVornDPDividirTransCtbManu"),
                             Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPAglutinarTransCtb>(QStringLiteral("VornDPAglutinarTransCtb_U"),
                                                QStringLiteral("TVornDPAglutinarTransCtb"), Nutilform::TnTipoClasse::Processo);
    // The unit string is not the name of the included header, VornLctoProgramado_U.h, so it cannot
    // be worked out from the include. A single function is passed, with no removal function beside
    // it as the other Unidade calls have.
    biblioteca.Unidade(QStringLiteral("VornDicLctoProgramado_U"), VornLctoProgramado::RegistrarDicionario);
    // Ten table classes begin here, a DM and a DC class for each of five stems: Padrao, PadraoDet,
    // Espec, EspecDet and EspecCentroCusto.
    biblioteca.Classe<TVornDMTabelaLctoProgPadrao>(QStringLiteral("VornDMTabelaLctoProgPadrao_U"),
                                                   QStringLiteral("TVornDMTabelaLctoProgPadrao"), Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCTabelaLctoProgPadrao>(QStringLiteral("VornDCTabelaLctoProgPadrao_U"),
                                                   QStringLiteral("TVornDCTabelaLctoProgPadrao"), Nutilform::TnTipoClasse::Consulta);
    // The Det classes have their own units and entries; registering TVornDMTabelaLctoProgPadrao
    // does not bring them in.
    biblioteca.Classe<TVornDMTabelaLctoProgPadraoDet>(QStringLiteral("VornDMTabelaLctoProgPadraoDet_U"),
                                                      QStringLiteral("TVornDMTabelaLctoProgPadraoDet"),
                                                      Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCTabelaLctoProgPadraoDet>(QStringLiteral("VornDCTabelaLctoProgPadraoDet_U"),
                                                      QStringLiteral("TVornDCTabelaLctoProgPadraoDet"),
                                                      Nutilform::TnTipoClasse::Consulta);
    // The Espec stems repeat the Padrao ones, plain and with Det, and then add CentroCusto, which
    // has no Padrao entry here.
    biblioteca.Classe<TVornDMTabelaLctoProgEspec>(QStringLiteral("VornDMTabelaLctoProgEspec_U"),
                                                  QStringLiteral("TVornDMTabelaLctoProgEspec"), Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCTabelaLctoProgEspec>(QStringLiteral("VornDCTabelaLctoProgEspec_U"),
                                                  QStringLiteral("TVornDCTabelaLctoProgEspec"), Nutilform::TnTipoClasse::Consulta);
    biblioteca.Classe<TVornDMTabelaLctoProgEspecDet>(QStringLiteral("VornDMTabelaLctoProgEspecDet_U"),
                                                     QStringLiteral("TVornDMTabelaLctoProgEspecDet"),
                                                     Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCTabelaLctoProgEspecDet>(QStringLiteral("VornDCTabelaLctoProgEspecDet_U"),
                                                     QStringLiteral("TVornDCTabelaLctoProgEspecDet"),
                                                     Nutilform::TnTipoClasse::Consulta);
    // CentroCusto follows the same DM and DC pairing as the other table stems, so both entries
    // need changing if the stem is renamed.
    biblioteca.Classe<TVornDMTabelaLctoProgEspecCentroCusto>(QStringLiteral("VornDMTabelaLctoProgEspecCentroCusto_U"),
                                                             QStringLiteral("TVornDMTabelaLctoProgEspecCentroCusto"),
                                                             Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCTabelaLctoProgEspecCentroCusto>(QStringLiteral("VornDCTabelaLctoProgEspecCentroCusto_U"),
                                                             QStringLiteral("TVornDCTabelaLctoProgEspecCentroCusto"),
                                                             Nutilform::TnTipoClasse::Consulta);
    // The name says LctoProgEspec without the Tabela of the ten classes above, and the DP prefix
    // makes it a Processo.
    biblioteca.Classe<TVornDPDuplicarLctoProgEspec>(QStringLiteral("VornDPDuplicarLctoProgEspec_U"),
                                                    QStringLiteral("TVornDPDuplicarLctoProgEspec"),
                                                    Nutilform::TnTipoClasse::Processo);
    // LCTOCTB is in capitals here, while the entries for the date and history changes write
    // LctoCtb. The unit name therefore differs from VornAlterarDadosLctoCtb_U, the base of those
    // changes, by the DP and by case.
    biblioteca.Classe<TVornDPAlterarDadosLCTOCTB>(QStringLiteral("VornDPAlterarDadosLCTOCTB_U"),
                                                  QStringLiteral("TVornDPAlterarDadosLCTOCTB"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPRedistribuicaoLctoGer>(QStringLiteral("VornDPRedistribuicaoLctoGer_U"),
                                                    QStringLiteral("TVornDPRedistribuicaoLctoGer"),
                                                    Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPCorrigirTipoLcto>(QStringLiteral("VornDPCorrigirTipoLcto_U"),
                                               QStringLiteral("TVornDPCorrigirTipoLcto"), Nutilform::TnTipoClasse::Processo);
    // The class registered is the one with DP in its name. TVornAlterarDataLctoCtb, which carries
    // out the date change, is a different type and gets no entry here.
    biblioteca.Classe<TVornDPAlterarDataLctoCtb>(QStringLiteral("VornDPAlterarDataLctoCtb_U"),
                                                 QStringLiteral("TVornDPAlterarDataLctoCtb"), Nutilform::TnTipoClasse::Processo);
    // The same split as for the date: the DP class is entered by name, and
    // TVornAlterarHistoricoLctoCtb, two letters shorter, is not.
    biblioteca.Classe<TVornDPAlterarHistoricoLctoCtb>(QStringLiteral("VornDPAlterarHistoricoLctoCtb_U"),
                                                      QStringLiteral("TVornDPAlterarHistoricoLctoCtb"),
                                                      Nutilform::TnTipoClasse::Processo);
    // This Cadastro uses the stem AtivDiferenc and the Processo after it writes Atividades, so a
    // search for one does not find the other.
    biblioteca.Classe<TVornDMAtivDiferenc>(QStringLiteral("VornDMAtivDiferenc_U"), QStringLiteral("TVornDMAtivDiferenc"),
                                           Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDPDuplicarAtividades>(QStringLiteral("VornDPDuplicarAtividades_U"),
                                                 QStringLiteral("TVornDPDuplicarAtividades"), Nutilform::TnTipoClasse::Processo);
    // Registrar and Remover carry the same names in several namespaces. A wrong qualifier would
    // compile as long as that header is included, and would tie this unit name to the functions of
    // another unit.
    biblioteca.Unidade(QStringLiteral("VornRRLctoCtbXLctoGer_U"), VornRRLctoCtbXLctoGer::Registrar,
                       VornRRLctoCtbXLctoGer::Remover);
    // This call and the three after it have the same form: the unit string, then the Registrar and
    // Remover of the namespace named like the unit without _U. A copied line therefore has three
    // places to change.
    biblioteca.Unidade(QStringLiteral("VornDemoZeramento_U"), VornDemoZeramento::Registrar, VornDemoZeramento::Remover);
    biblioteca.Unidade(QStringLiteral("VornDemoLoteCtb_U"), VornDemoLoteCtb::Registrar, VornDemoLoteCtb::Remover);
    biblioteca.Unidade(QStringLiteral("VornDemoImplSaldo_U"), VornDemoImplSaldo::Registrar, VornDemoImplSaldo::Remover);
    // The namespace is the unit name without _U, VornDemoAtividades, and has no T in front, as it
    // is not a class.
    biblioteca.Unidade(QStringLiteral("VornDemoAtividades_U"), VornDemoAtividades::Registrar, VornDemoAtividades::Remover);
}
