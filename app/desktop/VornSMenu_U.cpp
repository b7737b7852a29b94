// Main menu of the accounting program.
#include "VornSMenu_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NDMPowerAtualizaPlanilha_U.h"
#include "host/product/NDMPowerParamCompilar_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"
#include "host/ui/Nutilselecao_U.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace {
const QString kSecaoCaminhos = QStringLiteral("PowerCaminhos");
const QString kLancamentoCTB = QStringLiteral("LancamentoCTB");
const QString kProcessos = QStringLiteral("Processos");
const QString kUsuProcessos = QStringLiteral("UsuProcessos");

// Entry-filter keys saved by the filter process, restored as g<name> and p<name>_Pad.
const char* const kChavesFiltro[] = {"pFiltroLctoCtbDataInicial", "pFiltroLctoCtbDataFinal", "pFiltroLctoCtb"};

const char* const kClassesCentroCusto[] = {
    "TVornDMCentroCusto",         "TVornDMCfgCentroCusto",        "TVornDMRatCentroCusto",
    "TVornDMPlEspecCencus",       "TVornDPRedistribuicaoLctoGer", "TVornDPDuplicarOrcamentoGer",
    "TVornDMOrcamentoGer",        "TVornDPZeramentoLctoGer",      "TVornDPCancelaZeramentoGer",
    "TVornDPConsultaLctoGer",     "TVornDPConsultaSaldoGer",      "TVornDPConsultaRazaoGer",
    "TVornDPLimpezaLctoGer",      "TVornDPAlterarClassifPlanoCentroCusto",
};

struct TBotao
{
    const char* classe;
    const char* hint;
    bool novoGrupo;
    const char* caption;
};
const TBotao kBotoes[] = {
    {"TVornDPPeriodoMovimento", "Selecionar Período Movimento", false, "Período"},
    {"TVornDMPlanoPadrao", "Cadastro do Plano Contas Padrão", true, "Padrão"},
    {"TVornDMPlanoEspec", "Cadastro do Plano de Contas Específico", false, "Plano"},
    {"TVornDPAtualizarEmpresaPlano", "Atualizar Empresas", false, "Atualizar"},
    {"TVornDMHistoricoCtb", "Históricos Contábeis", true, "Históricos"},
    {"TVornDMLoteCtb", "Lotes Contábeis", false, "Lotes"},
    {"TVornDMLctoCtb", "Lançamentos Contábeis", true, "Lançamentos"},
    {"TVornDPLctoCtbAnalitico", "Lançamentos Contábeis - Analítico", false, "Analitico"},
    {"TnBrkDPBriskAgenda", "Agenda Tributária", true, "Agenda Tributária"},
};

const QString kPeriodoMovimento = QStringLiteral("TVornDPPeriodoMovimento");

QString U(const char* s) { return QString::fromUtf8(s); }

int InteiroGlobal(const char* nome) { return nDMGlobal().ExternalVarInt(U(nome), 0); }
} // namespace

TVornSMenu::TVornSMenu(QWidget* parent) : TnFrmMenuOrvane(parent)
{
    setObjectName(QStringLiteral("VornSMenu"));
    setWindowTitle(QStringLiteral("Contabilidade - Orvane"));
    SetPaineis({70, 100, 50, 230, 190});
    // a register that asks for the period opens the same dialog as the menu
    Nutilselecao::RegistrarDialogoPeriodo(QStringLiteral("DATALCTOCTB;DATALCTOBANC"), kPeriodoMovimento);
}

void TVornSMenu::actShowForm(TnAction& sender)
{
    const auto eh = [&](const char* nome) { return sender.Name.compare(U(nome), Qt::CaseInsensitive) == 0; };
    // the user's process files listed under "Lançamentos Automáticos" need the process runner
    if (sender.Classe.endsWith(QLatin1String(".nll"), Qt::CaseInsensitive)
        || sender.Classe.endsWith(QLatin1String(".ndl"), Qt::CaseInsensitive))
        throw Exception(QStringLiteral("Este programa não executa arquivos de processo (\"%1\").")
                            .arg(QFileInfo(sender.Classe).fileName()));
    if (eh("actTVornDMCfgEmpresaCtb"))
        MostrarCfgEmpresaCtb(sender);
    else if (eh("actTVornDPPeriodoMovimento"))
        MostrarPeriodoMovimento(sender);
    else if (eh("actTVornDPFiltroLctoCtb"))
        MostrarFiltroLctoCtb(sender);
    else
        TnFrmMenuOrvane::actShowForm(sender);
}

void TVornSMenu::MostrarCfgEmpresaCtb(TnAction& sender)
{
    if (!ShowFormModal(&sender, QStringLiteral("TVornDMCfgEmpresaCtb")))
        return;
    if (Vornsfuncoes_u::ChecarConfiguracaoCtb(InteiroGlobal("gCodigoEmpresaAtiva"))) {
        ConfigurarVisualMenu();
        return;
    }
    // the company may not be used as it stands: drop it and offer the choice again
    Nutilselecao::CancelarSelecaoEmpresa();
    if (TnAction* selecao = nActionList().Find(QStringLiteral("actTnDMSelecao")))
        selecao->Execute();
    throw Exception(Woconsts::VornSCancelamentoSelecaoEmpresa());
}

void TVornSMenu::MostrarPeriodoMovimento(TnAction& sender)
{
    if (ShowFormModal(&sender, QStringLiteral("TVornDPPeriodoMovimento")))
        ConfigurarVisualMenu();
}

void TVornSMenu::MostrarFiltroLctoCtb(TnAction& sender)
{
    if (ShowFormModal(&sender, QStringLiteral("TVornDPFiltroLctoCtb")))
        ConfigurarVisualMenu();
}

QString TVornSMenu::ArquivoConfiguracao()
{
    const QString produto = Nutil::PegarVersionInfo(QStringLiteral("ProductName"));
    return QDir(Nutilarquivo::PastaPrograma()).filePath(produto + QStringLiteral(".ini"));
}

void TVornSMenu::EncontrarForms()
{
    TnFrmMenuOrvane::EncontrarForms();
    const QString pasta = Nutilarquivo::PastaPrograma();
    const QString padraoProcessos = pasta + kProcessos;
    const QString padraoUsuario = QDir(pasta).filePath(QStringLiteral("Usuario/Processos"));
    QString pastas;
    {
        QSettings ini(ArquivoConfiguracao(), QSettings::IniFormat);
        ini.beginGroup(kSecaoCaminhos);
        // keys of the old folder name carry over to the new ones; the old keys stay
        const auto migrar = [&](const QString& antiga, const QString& nova) {
            QString valor = ini.value(antiga).toString();
            if (!valor.isEmpty())
                ini.setValue(nova, valor.replace(kLancamentoCTB, kProcessos, Qt::CaseSensitive));
        };
        migrar(kLancamentoCTB, kProcessos);
        migrar(QStringLiteral("Usu") + kLancamentoCTB, kUsuProcessos);
        if (!ini.contains(kProcessos))
            ini.setValue(kProcessos, padraoProcessos);
        if (!ini.contains(kUsuProcessos))
            ini.setValue(kUsuProcessos, padraoUsuario);
        pastas = ini.value(kProcessos, padraoProcessos).toString() + QLatin1Char('|')
            + ini.value(kUsuProcessos, padraoUsuario).toString();
        ini.endGroup();
        ini.sync();
        // a read-only program folder keeps the values for this run only
        if (ini.status() != QSettings::NoError)
            qWarning("Não foi possível gravar %s", qUtf8Printable(ini.fileName()));
    }
    Nutilaction::GerarActionPower(pastas, Nutilaction::AcoesMenu(), [this](TnAction& a) { actShowForm(a); }, 255,
                                  QStringLiteral("02 Movimentos\\03 Lançamentos Automáticos"),
                                  {QStringLiteral("ndl"), QStringLiteral("nll")});
}

void TVornSMenu::CarregarFiltroLctoCtb()
{
    std::unique_ptr<QSettings> ini = Nutilarquivo::CriarINIModuloCfg();
    ini->beginGroup(QStringLiteral("TVornDPFiltroLctoCtb"));
    for (const char* chave : kChavesFiltro) {
        QString valor = ini->value(U(chave)).toString().trimmed();
        if (valor.isEmpty())
            valor = QStringLiteral(" ");
        const QString nome = U(chave).mid(1);
        SetExternalVar(QLatin1Char('g') + nome, valor);
        SetExternalVar(QLatin1Char('p') + nome + QStringLiteral("_Pad"), valor);
    }
}

// The period dialog keeps its dates in the module ini: once a company is active and no period
// is chosen, they are applied again through the dialog's own checks (a refusal leaves none).
void TVornSMenu::RestaurarPeriodoMovimento()
{
    const int empresa = InteiroGlobal("gCodigoEmpresaAtiva");
    if (empresa <= 0 || empresa == m_empresaPeriodo || SelecaoAtual().Existe(QStringLiteral("DataLctoCtb_MAIORIGUAL"))
        || !Nutilform::ClasseRegistrada(kPeriodoMovimento))
        return;
    m_empresaPeriodo = empresa;
    try {
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(kPeriodoMovimento));
        auto* periodo = dynamic_cast<TnDMPowerParam*>(dm.get());
        if (!periodo)
            return;
        for (TnParam* p : periodo->npqPowerParam.Params())
            if (p->IsEmpty())
                return;
        ExecutarProcesso(*periodo, false);
    } catch (const std::exception& e) {
        qWarning("Período salvo não restaurado: %s", e.what());
    }
}

QString TVornSMenu::PegarParametroSelecao(const QString& nome)
{
    return SelecaoAtual().Texto(nome, QStringLiteral("Não Definido"));
}

bool TVornSMenu::EhEstabProdutorRural()
{
    bool ok = false;
    const int caepf = Nutildb::PegarValorCampo(QStringLiteral("ESTAB"), QStringLiteral("CAEPF"),
                                               QStringLiteral("CODIGOEMPRESA = :pEmpresa and CODIGOESTAB = :pEstab"),
                                               {{QStringLiteral("pEmpresa"), InteiroGlobal("gCodigoEmpresaAtiva")},
                                                {QStringLiteral("pEstab"), InteiroGlobal("gCodigoEstabAtiva")}})
                          .toString()
                          .trimmed()
                          .toInt(&ok);
    return (ok ? caepf : -1) == 2;
}

void TVornSMenu::ConfigurarVisualMenu()
{
    TnFrmMenuOrvane::ConfigurarVisualMenu();
    RestaurarPeriodoMovimento();
    SetTextoPainel(4, QStringLiteral("Período: ") + PegarParametroSelecao(QStringLiteral("DataLctoCtb_MAIORIGUAL"))
                          + QStringLiteral(" a ") + PegarParametroSelecao(QStringLiteral("DataLctoCtb_MENORIGUAL")));

    EdEnabledAction(QStringLiteral("TVornDMLoteCtb"), ExternalVar(QStringLiteral("gUTILLOTE")) == QLatin1String("1"),
                    QStringLiteral("Esta empresa não utiliza lotes de lançamento (Configurações da Empresa)."));

    const bool centroCusto = ExternalVar(QStringLiteral("gUTILCENTROCUSTO")) == QLatin1String("1");
    for (const char* classe : kClassesCentroCusto)
        EdEnabledAction(U(classe), centroCusto,
                        QStringLiteral("Esta empresa não utiliza centros de custo (Configurações da Empresa)."));
    EdEnabledMenu(QStringLiteral("Centro de Custos"), QStringLiteral("Cadastros"), centroCusto);

    const bool rural = EhEstabProdutorRural();
    EdEnabledAction(QStringLiteral("TVornDPGerarLancamentosQ100"), rural);
    EdVisibleAction(QStringLiteral("TVornDPGerarLancamentosQ100"), rural);

    SetTextoPainel(3, Vornsfuncoes_u::FiltroLctoCtbAtivo(QDate())
                          ? QStringLiteral("Filtro: ") + ExternalVar(QStringLiteral("gFiltroLctoCtbDataInicial"))
                              + QStringLiteral(" a ") + ExternalVar(QStringLiteral("gFiltroLctoCtbDataFinal"))
                              + QStringLiteral(" (") + ExternalVar(QStringLiteral("gFiltroLctoCtb")) + QLatin1Char(')')
                          : QStringLiteral("Não há filtros ativos"));
}

void TVornSMenu::CriarBtnToolBar()
{
    TnFrmMenuOrvane::CriarBtnToolBar();
    for (const TBotao& b : kBotoes)
        CriarToolButtonMain(U(b.classe), U(b.hint), b.novoGrupo, U(b.caption));
}

void TVornSMenu::ExecutarProcessoHost(TnDMPowerParam& processo) { processo.Executar(); }

void TVornSMenu::ExecutarComParametros(TnDMPowerParam& processo, const QList<QPair<QString, QString>>& parametros)
{
    for (const auto& [alias, valor] : parametros)
        processo.npqPowerParam.Param(alias).SetAsString(valor);
    ExecutarProcessoHost(processo);
}

void TVornSMenu::FormActivate()
{
    CarregarFiltroLctoCtb();
    TnFrmMenuOrvane::FormActivate();
    {
        TnDMPowerParamCompilar compilador;
        ExecutarComParametros(compilador, {{QStringLiteral("pQuais"), QStringLiteral("G")},
                                          {QStringLiteral("pForcarCompilar"), QStringLiteral("0")}});
    }
    if (Nutilpersonal::VerStrToLongWord(Nutilpersonal::PegarVersaoProduto(), 4)
        <= Nutilpersonal::VerStrToLongWord(QStringLiteral("1.1.136.0"), 4)) {
        TnDMPowerAtualizaPlanilha planilha;
        ExecutarComParametros(planilha, {{QStringLiteral("pGerarBackup"), QStringLiteral("1")},
                                        {QStringLiteral("pForcarCompilar"), QStringLiteral("0")}});
    }
}

void TVornSMenu::nStatusBarResize()
{
    TnFrmMenuOrvane::nStatusBarResize();
    int outros = 0;
    for (int i = 0; i < QuantidadePaineis(); ++i)
        if (i != 2)
            outros += LarguraPainel(i);
    SetLarguraPainel(2, LarguraBarraStatus() - outros - 2);
}
