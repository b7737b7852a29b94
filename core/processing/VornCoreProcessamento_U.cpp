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
#include "core/processing/VornDPLimpezaLctoCtb_U.h"
#include "core/processing/VornDPLimpezaLctoGer_U.h"
#include "core/processing/VornDPTransferirLctoCtbContaCtb_U.h"
#include "core/processing/VornDPTransferirLctoGer_U.h"

#include "host/framework/Nutilpacote_U.h"

void AdicionarUnidadesProcessamento(TnBiblioteca& biblioteca)
{
    biblioteca.Classe<TVornDPPeriodoMovimento>(QStringLiteral("VornDPPeriodoMovimento_U"),
                                               QStringLiteral("TVornDPPeriodoMovimento"),
                                               Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPFiltroLctoCtb>(QStringLiteral("VornDPFiltroLctoCtb_U"), QStringLiteral("TVornDPFiltroLctoCtb"),
                                            Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPRecalcularSaldoCtb>(QStringLiteral("VornDPRecalcularSaldoCtb_U"),
                                                 QStringLiteral("TVornDPRecalcularSaldoCtb"),
                                                 Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPRecalcularSaldoCtbHistorico>(QStringLiteral("VornDPRecalcularSaldoCtbHistorico_U"),
                                                          QStringLiteral("TVornDPRecalcularSaldoCtbHistorico"),
                                                          Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPAumentarPeriodoExercSocial>(QStringLiteral("VornDPAumentarPeriodoExercSocial_U"),
                                                         QStringLiteral("TVornDPAumentarPeriodoExercSocial"),
                                                         Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPNovoPeriodoExercSocial>(QStringLiteral("VornDPNovoPeriodoExercSocial_U"),
                                                    QStringLiteral("TVornDPNovoPeriodoExercSocial"),
                                                    Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDMImplSaldoCtb>(QStringLiteral("VornDMImplSaldoCtb_U"), QStringLiteral("TVornDMImplSaldoCtb"),
                                           Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDMImplSaldoGer>(QStringLiteral("VornDMImplSaldoGer_U"), QStringLiteral("TVornDMImplSaldoGer"),
                                           Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCImplSaldoCtb>(QStringLiteral("VornDCImplSaldoCtb_U"), QStringLiteral("TVornDCImplSaldoCtb"),
                                           Nutilform::TnTipoClasse::Consulta);
    biblioteca.Classe<TVornDCImplSaldoGer>(QStringLiteral("VornDCImplSaldoGer_U"), QStringLiteral("TVornDCImplSaldoGer"),
                                           Nutilform::TnTipoClasse::Consulta);
    biblioteca.Classe<TVornDPGerarTransCtbAuto>(QStringLiteral("VornDPGerarTransCtbAuto_U"),
                                                QStringLiteral("TVornDPGerarTransCtbAuto"),
                                                Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPLimparTransCtb>(QStringLiteral("VornDPLimparTransCtb_U"), QStringLiteral("TVornDPLimparTransCtb"),
                                             Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPRenumerarTransCtb>(QStringLiteral("VornDPRenumerarTransCtb_U"),
                                                QStringLiteral("TVornDPRenumerarTransCtb"),
                                                Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPDuplicarImpSaldoCtb>(QStringLiteral("VornDPDuplicarImpSaldoCtb_U"),
                                                  QStringLiteral("TVornDPDuplicarImpSaldoCtb"),
                                                  Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDMLoteCtb>(QStringLiteral("VornDMLoteCtb_U"), QStringLiteral("TVornDMLoteCtb"),
                                      Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCLoteCtb>(QStringLiteral("VornDCLoteCtb_U"), QStringLiteral("TVornDCLoteCtb"),
                                      Nutilform::TnTipoClasse::Consulta);
    biblioteca.Classe<TVornDPLoteCtbLctos>(QStringLiteral("VornDPLoteCtbLctos_U"), QStringLiteral("TVornDPLoteCtbLctos"),
                                           Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPZeramentoLctoCtb>(QStringLiteral("VornDPZeramentoLctoCtb_U"),
                                               QStringLiteral("TVornDPZeramentoLctoCtb"),
                                               Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPCancelaZeramentoCtb>(QStringLiteral("VornDPCancelaZeramentoCtb_U"),
                                                  QStringLiteral("TVornDPCancelaZeramentoCtb"),
                                                  Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDMZeramentoGer>(QStringLiteral("VornDMZeramentoGer_U"), QStringLiteral("TVornDMZeramentoGer"),
                                           Nutilform::TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDPZeramentoLctoGer>(QStringLiteral("VornDPZeramentoLctoGer_U"),
                                               QStringLiteral("TVornDPZeramentoLctoGer"),
                                               Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPCancelaZeramentoGer>(QStringLiteral("VornDPCancelaZeramentoGer_U"),
                                                  QStringLiteral("TVornDPCancelaZeramentoGer"),
                                                  Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConsultaZeramentosContabeis>(QStringLiteral("VornDPConsultaZeramentosContabeis_U"),
                                                          QStringLiteral("TVornDPConsultaZeramentosContabeis"),
                                                          Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPExportaLctoCtb>(QStringLiteral("VornDPExportaLctoCtb_U"),
                                             QStringLiteral("TVornDPExportaLctoCtb"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPIntegracaoFPA>(QStringLiteral("VornDPIntegracaoFPA_U"), QStringLiteral("TVornDPIntegracaoFPA"),
                                            Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPIntegracaoLogix>(QStringLiteral("VornDPIntegracaoLogix_U"),
                                              QStringLiteral("TVornDPIntegracaoLogix"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TnArqDPIntegracaoTindraCTB>(QStringLiteral("nArqDPIntegracaoTindraCTB_U"),
                                                  QStringLiteral("TnArqDPIntegracaoTindraCTB"),
                                                  Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPLimpezaLctoCtb>(QStringLiteral("VornDPLimpezaLctoCtb_U"),
                                             QStringLiteral("TVornDPLimpezaLctoCtb"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPLimpezaLctoGer>(QStringLiteral("VornDPLimpezaLctoGer_U"),
                                             QStringLiteral("TVornDPLimpezaLctoGer"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPTransferirLctoCtbContaCtb>(QStringLiteral("VornDPTransferirLctoCtbContaCtb_U"),
                                                        QStringLiteral("TVornDPTransferirLctoCtbContaCtb"),
                                                        Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPTransferirLctoGer>(QStringLiteral("VornDPTransferirLctoGer_U"),
                                                QStringLiteral("TVornDPTransferirLctoGer"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Unidade(QStringLiteral("VornDemoZeramento_U"), VornDemoZeramento::Registrar, VornDemoZeramento::Remover);
    biblioteca.Unidade(QStringLiteral("VornDemoLoteCtb_U"), VornDemoLoteCtb::Registrar, VornDemoLoteCtb::Remover);
    biblioteca.Unidade(QStringLiteral("VornDemoImplSaldo_U"), VornDemoImplSaldo::Registrar, VornDemoImplSaldo::Remover);
}
