// Test plug-in: processes of other libraries that key their menu actions to the holding and
// rural-producer work areas, as the rural cash book and the company groups will, and a stand-in
// of the bank-reconciliation workspace.
#include "VornTesteConciliacaoBancaria.h"

#include "host/framework/NAction_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

namespace {

// Publishes a table of menu actions as a plug-in library. Each row becomes a registered process
// class, all backed by the same C++ type, which finds its own row again by comparing its
// registered name with the table. The action built from that row is tied to a work area and kept
// out of the ordinary menu. The library also carries the bank-reconciliation class.
struct AcaoArea
{
    const char* classe;
    const char* categoria;   // below the area's own category
    const char* caption;
    int posicao;
    const char* area;
};

const char* const kRural = "TVornDPAreaTrabalhoProdutorRural";
const char* const kHolding = "TVornDPAreaTrabalhoMoedaFuncional";

// Names must be unique: GerarPrincAction does not stop at the first match, so a repeated name
// would make each of its classes generate both rows' actions.
const AcaoArea kAcoes[] = {
    {"TVornDMImovel", "01 Cadastros", "Imóveis", 3, kRural},
    {"TVornDMContratoExploracao", "01 Cadastros", "Contrato de Exploração", 5, kRural},
    {"TVornDMOperacaoLCDPR", "01 Cadastros", "Operações do Produtor Rural", 12, kRural},
    {"TVornDPRelacionamentoContasLCDPR", "01 Cadastros", "Relacionamento Conta Contábil X Origem do Recurso", 15, kRural},
    {"TVornDMRelacContaPadraoOperLCDPR", "01 Cadastros",
     "Relacionamento Operações do Produtor Rural x Conta Contábil Padrão", 20, kRural},
    {"TVornDMRelacContaOperacaoLCDPR", "01 Cadastros",
     "Relacionamento Operações do Produtor Rural x Conta Contábil por Empresa", 21, kRural},
    {"TVornDPAuditoriaCadastralLCDPR", "02 Auditoria", "Auditoria Cadastral LCDPR", 5, kRural},
    {"TVornDPLancamentoManualLCDPR", "03 Lançamentos", "Lançamentos Manuais", 3, kRural},
    {"TVornDPRateioLancamentoLCDPR", "03 Lançamentos", "Rateio de Lançamentos", 5, kRural},
    {"TVornDPImportacaoNFeLCDPR", "03 Lançamentos", "Importação NF-e", 7, kRural},
    {"TVornDPConsultaLCDPR", "20 Consultas", "Livro Caixa Rural", 20, kRural},
    {"TVornDPApuracaoResultadoLCDPR", "", "Apuração do Resultado", 30, kRural},
    {"TVornDMPlanoGrupoEmpresaCfg", "01 Cadastros", "Plano de Contas", 5, kHolding},
    {"TVornDMValorEliminadoEmpDetentora", "", "Valores de Eliminação", 10, kHolding},
    {"TVornDMEventosSocietarios", "", "Eventos Societários", 20, kHolding},
};

// The order matters: GerarPrincAction takes index 0 for kRural and index 1 for any other area.
const QString kCategorias[] = {QStringLiteral("00 Áreas de Trabalho\\05 Produtor Rural"),
                               QStringLiteral("00 Áreas de Trabalho\\02 Grupo de Empresas - Holding")};

// One process class behind every name above: its action comes from the row of its name.
class TTesteDPAcaoArea : public TnDMPowerParam
{
public:
    // Relies on ClassName returning the name given at registration. A name without a row adds no
    // action.
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override
    {
        for (const AcaoArea& l : kAcoes) {
            if (ClassName().compare(QString::fromUtf8(l.classe), Qt::CaseInsensitive) != 0)
                continue;
            const QString area = QString::fromLatin1(l.area);
            TnMenuClasse m;
            m.categoria = kCategorias[area == QLatin1String(kRural) ? 0 : 1];
            // An empty category leaves the action directly under its area. "01 Cadastros" in the
            // rural area gives "00 Áreas de Trabalho\05 Produtor Rural\01 Cadastros".
            if (*l.categoria)
                m.categoria += QLatin1Char('\\') + QString::fromUtf8(l.categoria);
            m.caption = QString::fromUtf8(l.caption);
            m.indice = l.posicao;
            m.pacote = QStringLiteral("TesteAreas");
            // No action may come back, hence the test before the area is set.
            if (TnAction* a = GerarActionMenu(lista, m, onExecute)) {
                a->ClasseAreaTrabalho = area;
                a->CriarMenu = false;
            }
        }
    }
};

TnBiblioteca& Biblioteca()
{
    // Built once, on the first call; later calls return the same object, so the reference stays
    // valid.
    static TnBiblioteca b = [] {
        TnBiblioteca x(QStringLiteral("VornTestePacoteAreas"));
        std::vector<Nutilform::TnClassInfo> classes;
        // A new table row is registered here without further code.
        for (const AcaoArea& l : kAcoes)
            classes.push_back(Nutilform::ClassInfoDe<TTesteDPAcaoArea>(QString::fromUtf8(l.classe),
                                                                      Nutilform::TnTipoClasse::Processo));
        x.UnidadeClasses(QStringLiteral("TesteAcoesAreas_U"), classes);
        x.UnidadeClasses(QStringLiteral("TesteConciliacaoBancaria_U"), {VornTesteConciliacao::InfoClasse()});
        return x;
    }();
    return b;
}

} // namespace

// Hands the function itself to the macro, so it must match what VORN_PACOTE expects.
VORN_PACOTE(Biblioteca)
