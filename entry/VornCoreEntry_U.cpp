// Frame of the VornCoreEntry plug-in: its units' start-up table, then the posting package's
// entry registers, which this library registers on that package's behalf.
#include "entry/VornCoreEntry_U.h"

#include "entry/consolidation/VornDCRelacaoEmpConsolidadas_U.h"
#include "entry/consolidation/VornDPGerarSaldoPlanoConsolidado_U.h"
#include "entry/consolidation/VornDPGerarSaldoDREPlanoConsolidado_U.h"
#include "entry/consolidation/VornDPGrupoEmpresaConsultaBalancete_U.h"
#include "entry/consolidation/VornDPGrupoEmpresaConsultaBalanco_U.h"
#include "entry/consolidation/VornDPGrupoEmpConsultaDemonstracoes_U.h"
#include "entry/consolidation/VornFMGerarSaldoPlanoConsolidado_U.h"
#include "entry/consolidation/VornDemoGrupoEmpresas_U.h"
#include "entry/consolidation/VornDMRelacaoEmpConsolidadasDet_U.h"
#include "entry/consolidation/VornDMRelacaoEmpConsolidadas_U.h"
#include "entry/consultations/VornDCLCTOCTBVek_U.h"
#include "entry/consultations/VornDCLctoCtbEmp_U.h"
#include "entry/consultations/VornDCLctoCtbQ100_U.h"
#include "entry/consultations/VornDCLctoCtbTransacaoCtb_U.h"
#include "entry/consultations/VornDCLctoCtb_U.h"
#include "entry/consultations/VornDCLctoGer_U.h"
#include "entry/consultations/VornDCOpcaoSpedCtbData_U.h"
#include "entry/consultations/VornDCOpcaoSpedCtbTipoEscrituracao_U.h"
#include "entry/editor/VornDPLctoCtbAnalitico_U.h"
#include "entry/openingbalance/VornDPConfigImplantacaoSaldos_U.h"
#include "entry/openingbalance/VornFrmConfigImpantacaoSaldos_U.h"
#include "entry/ledger/VornDPConsultaContaCtb_U.h"
#include "entry/import/VornDPImportarContabil_U.h"
#include "entry/programmed/VornDPLancamentoProgramado_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include "entry/statements/VornDPGerarSaldoCtbPlanoReferencial_U.h"
#include "entry/statements/VornDPGerarSaldoDRECtb_U.h"
#include "entry/statements/VornDemoDemonstracoes_U.h"
#include "entry/activities/VornDPGerarSaldoCtbAtividade_U.h"
#include "entry/activities/VornDPLivroCaixaAtividadeRural_U.h"
#include "posting/VornDMLctoAtivDiferenc_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"
#include "posting/VornDMRelacLctoCtbIFRS_U.h"

namespace {
// In the order TVornDMLctoCtb, TVornDMLctoGer, TVornDMLctoAtivDiferenc, TVornDMRelacLctoCtbIFRS.
std::vector<Nutilform::TnClassInfo> ClassesLancamento()
{
    std::vector<Nutilform::TnClassInfo> classes;
    classes.push_back(TVornDMLctoCtb::InfoClasse());
    classes.push_back(TVornDMLctoGer::InfoClasse());
    classes.push_back(TVornDMLctoAtivDiferenc::InfoClasse());
    classes.push_back(TVornDMRelacLctoCtbIFRS::InfoClasse());
    return classes;
}

template<class T> Nutilform::TnClassInfo Processo(const char* nome)
{
    return Nutilform::ClassInfoDe<T>(QString::fromLatin1(nome), Nutilform::TnTipoClasse::Processo);
}
} // namespace

QStringList ClassesLancamentoRegistradas()
{
    QStringList nomes;
    for (const auto& c : ClassesLancamento())
        nomes << c.nome;
    return nomes;
}

TnBiblioteca& BibliotecaVornCoreEntry()
{
    static TnBiblioteca* biblioteca = [] {
        auto* b = new TnBiblioteca(QStringLiteral("VornCoreEntry"));
        b->UnidadeSchema(QStringLiteral("VornCoreEntrySchema_U"), {QStringLiteral("entry")});
        // the units in start-up order; each registers its classes once and removes them at unload
        b->UnidadeClasses(QStringLiteral("VornDCLctoCtb_U"),
                          {TVornDCLctoCtb::InfoClasse(), TVornDCLctoCtbRelacSocietario::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornDCLctoGer_U"), {TVornDCLctoGer::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornDCOpcaoSpedCtbData_U"), {TVornDCOpcaoSpedCtbData::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornDPImportarContabil_U"), {TVornDPImportarContabil::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornDPGerarSaldoDRECtb_U"), {TVornDPGerarSaldoDRECtb::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornDPLancamentoProgramado_U"), {TVornDPLancamentoProgramado::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornDPGerarSaldoCtbPlanoReferencial_U"),
                          {TVornDPGerarSaldoCtbPlanoReferencial::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornFrmConfigImpantacaoSaldos_U"),
                          {Nutilform::ClassInfoDe<TVornFrmConfigImpantacaoSaldos>(QStringLiteral("TVornFrmConfigImpantacaoSaldos"),
                                                                                   Nutilform::TnTipoClasse::Form)});
        b->UnidadeClasses(QStringLiteral("VornDPConfigImplantacaoSaldos_U"),
                          {Nutilform::ClassInfoDe<TVornDPConfigImplantacaoSaldos>(QStringLiteral("TVornDPConfigImplantacaoSaldos"),
                                                                                   Nutilform::TnTipoClasse::Processo)});
        b->UnidadeClasses(QStringLiteral("VornDCRelacaoEmpConsolidadas_U"),
                          {Nutilform::ClassInfoConsulta<TVornDCRelacaoEmpConsolidadas>("TVornDCRelacaoEmpConsolidadas")});
        b->UnidadeClasses(QStringLiteral("VornDMRelacaoEmpConsolidadas_U"),
                          {Nutilform::ClassInfoCadastro<TVornDMRelacaoEmpConsolidadas>("TVornDMRelacaoEmpConsolidadas")});
        b->UnidadeClasses(QStringLiteral("VornDCLctoCtbEmp_U"), {TVornDCLctoCtbEmp::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornDCLctoCtbQ100_U"), {TVornDCLctoCtbQ100::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornDCLCTOCTBVek_U"), {TVornDCLCTOCTBVek::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornDPGerarSaldoPlanoConsolidado_U"),
                          {Processo<TVornDPGerarSaldoPlanoConsolidado>("TVornDPGerarSaldoPlanoConsolidado")});
        b->UnidadeClasses(QStringLiteral("VornFMGerarSaldoPlanoConsolidado_U"),
                          {Nutilform::ClassInfoDe<TVornFMGerarSaldoPlanoConsolidado>(QStringLiteral("TVornFMGerarSaldoPlanoConsolidado"),
                                                                                  Nutilform::TnTipoClasse::Form)});
        b->UnidadeClasses(QStringLiteral("VornDPGrupoEmpresaConsultaBalancete_U"),
                          {Processo<TVornDPGrupoEmpConsultaBalancete>("TVornDPGrupoEmpConsultaBalancete")});
        b->UnidadeClasses(QStringLiteral("VornDPGerarSaldoDREPlanoConsolidado_U"),
                          {Processo<TVornDPGerarSaldoDREPlanoConsolidado>("TVornDPGerarSaldoDREPlanoConsolidado")});
        b->UnidadeClasses(QStringLiteral("VornDPGrupoEmpresaConsultaBalanco_U"),
                          {Processo<TVornDPGrupoEmpresaConsultaBalanco>("TVornDPGrupoEmpresaConsultaBalanco")});
        b->UnidadeClasses(QStringLiteral("VornDPGrupoEmpConsultaDemonstracoes_U"),
                          {Processo<TVornDPGrupoEmpConsultaDemonstracoes>("TVornDPGrupoEmpConsultaDemonstracoes")});
        b->UnidadeClasses(QStringLiteral("VornDPLctoCtbAnalitico_U"), {TVornDPLctoCtbAnalitico::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornDCLctoCtbTransacaoCtb_U"), {TVornDCLctoCtbTransacaoCtb::InfoClasse()});
        b->Unidade(QStringLiteral("VornDPConsultaContaCtb_U"), TVornDPConsultaContaCtb::Registrar, TVornDPConsultaContaCtb::Remover);
        b->UnidadeClasses(QStringLiteral("VornDMRelacaoEmpConsolidadasDet_U"),
                          {Nutilform::ClassInfoCadastro<TVornDMRelacaoEmpConsolidadasDet>("TVornDMRelacaoEmpConsolidadasDet")});
        b->UnidadeClasses(QStringLiteral("VornDCOpcaoSpedCtbTipoEscrituracao_U"),
                          {TVornDCOpcaoSpedCtbTipoEscrituracao::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornDPGerarSaldoCtbAtividade_U"), {TVornDPGerarSaldoCtbAtividade::InfoClasse()});
        b->UnidadeClasses(QStringLiteral("VornDPLivroCaixaAtividadeRural_U"), {TVornDPLivroCaixaAtividadeRural::InfoClasse()});
        b->Unidade(QStringLiteral("VornRRLivroCaixaAtividadeRural_U"), TVornDPLivroCaixaAtividadeRural::RegistrarModelos,
                   TVornDPLivroCaixaAtividadeRural::RemoverModelos);
        // demo data of the library (no classes)
        b->Unidade(QStringLiteral("VornDemoGrupoEmpresas_U"), VornDemoGrupoEmpresas::Registrar, VornDemoGrupoEmpresas::Remover);
        b->Unidade(QStringLiteral("VornDemoDemonstracoes_U"), VornDemoDemonstracoes::Registrar, VornDemoDemonstracoes::Remover);
        // the posting package's entry registers, after every unit
        b->UnidadeClasses(QStringLiteral("VornCoreEntry_U"), ClassesLancamento());
        return b;
    }();
    return *biblioteca;
}
