// Frame of the VornCoreEntry plug-in.
#include "entry/VornCoreEntry_U.h"

#include "entry/consolidation/VornDCRelacaoEmpConsolidadas_U.h"
#include "entry/consolidation/VornDPGerarSaldoPlanoConsolidado_U.h"
#include "entry/consolidation/VornFMGerarSaldoPlanoConsolidado_U.h"
#include "entry/consolidation/VornDemoGrupoEmpresas_U.h"
#include "entry/consolidation/VornDMRelacaoEmpConsolidadasDet_U.h"
#include "entry/consolidation/VornDMRelacaoEmpConsolidadas_U.h"
#include "entry/ledger/VornDPConsultaContaCtb_U.h"
#include "entry/import/VornDPImportarContabil_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include "entry/statements/VornDPGerarSaldoCtbPlanoReferencial_U.h"
#include "entry/statements/VornDPGerarSaldoDRECtb_U.h"
#include "entry/statements/VornDemoDemonstracoes_U.h"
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
    classes.push_back(TVornDPGerarSaldoDRECtb::InfoClasse());
    classes.push_back(TVornDPGerarSaldoCtbPlanoReferencial::InfoClasse());
    return classes;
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
        b->UnidadeClasses(QStringLiteral("VornDCRelacaoEmpConsolidadas_U"),
                          {Nutilform::ClassInfoConsulta<TVornDCRelacaoEmpConsolidadas>("TVornDCRelacaoEmpConsolidadas")});
        b->UnidadeClasses(QStringLiteral("VornDMRelacaoEmpConsolidadas_U"),
                          {Nutilform::ClassInfoCadastro<TVornDMRelacaoEmpConsolidadas>("TVornDMRelacaoEmpConsolidadas")});
        b->UnidadeClasses(QStringLiteral("VornDPGerarSaldoPlanoConsolidado_U"),
                          {Nutilform::ClassInfoDe<TVornDPGerarSaldoPlanoConsolidado>(QStringLiteral("TVornDPGerarSaldoPlanoConsolidado"),
                                                                                  Nutilform::TnTipoClasse::Processo)});
        b->UnidadeClasses(QStringLiteral("VornFMGerarSaldoPlanoConsolidado_U"),
                          {Nutilform::ClassInfoDe<TVornFMGerarSaldoPlanoConsolidado>(QStringLiteral("TVornFMGerarSaldoPlanoConsolidado"),
                                                                                  Nutilform::TnTipoClasse::Form)});
        b->Unidade(QStringLiteral("VornDPConsultaContaCtb_U"), TVornDPConsultaContaCtb::Registrar, TVornDPConsultaContaCtb::Remover);
        b->UnidadeClasses(QStringLiteral("VornDMRelacaoEmpConsolidadasDet_U"),
                          {Nutilform::ClassInfoCadastro<TVornDMRelacaoEmpConsolidadasDet>("TVornDMRelacaoEmpConsolidadasDet")});
        b->UnidadeClasses(QStringLiteral("VornDPImportarContabil_U"), {TVornDPImportarContabil::InfoClasse()});
        b->Unidade(QStringLiteral("VornDemoGrupoEmpresas_U"), VornDemoGrupoEmpresas::Registrar, VornDemoGrupoEmpresas::Remover);
        b->Unidade(QStringLiteral("VornDemoDemonstracoes_U"), VornDemoDemonstracoes::Registrar, VornDemoDemonstracoes::Remover);
        b->UnidadeClasses(QStringLiteral("VornCoreEntry_U"), ClassesLancamento());
        return b;
    }();
    return *biblioteca;
}
