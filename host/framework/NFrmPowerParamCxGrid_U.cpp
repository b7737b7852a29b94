// Result form of a process with a grid manager.
#include "host/framework/NFrmPowerParamCxGrid_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"

#include <algorithm>

TnFrmPowerParamCxGrid::TnFrmPowerParamCxGrid() = default;

TnFrmPowerParamCxGrid::~TnFrmPowerParamCxGrid()
{
    // the process may outlive the form: it must not run this form's actions
    TnDM* dono = Owner();
    const auto& vivos = TnDM::Instancias();
    if (dono && std::find(vivos.begin(), vivos.end(), dono) != vivos.end())
        if (TnpqPowerParam* pq = Parametros())
            for (const QString& a : m_acoes)
                pq->Acoes().Remove(a);
}

TnDMPowerParam* TnFrmPowerParamCxGrid::Processo() const { return dynamic_cast<TnDMPowerParam*>(Owner()); }

TnpqPowerParam* TnFrmPowerParamCxGrid::Parametros() const
{
    TnDMPowerParam* p = Processo();
    return p ? &p->npqPowerParam : nullptr;
}

void TnFrmPowerParamCxGrid::DepoisConfigurar(Nutilform::TnForm* form)
{
    form->SetTipoForm(Nutilform::TnTipoForm::Visual);
    FGerente.SetNomeLayout(ClassName());
    Configurar();
}

void TnFrmPowerParamCxGrid::Configurar() { ConfigurarGerente(); }

void TnFrmPowerParamCxGrid::ConfigurarGerente()
{
    TnClientDataSet* ds = Nutilform::DataSetDoNome(this, QStringLiteral("dataset"));
    if (!ds)
        return;
    if (!m_principal) {
        m_principal = PrincipalComBandas() ? FGerente.CriarTabSheetBanded(CaptionResultado(), ds)
                                           : FGerente.CriarTabSheet(CaptionResultado(), ds);
        m_principal->SetNomeObjeto(QStringLiteral("dataset"));
    }
    const TnConfigGrid* cfg = Nutilgrid::ConfigGridSe(*ds);
    m_principal->SetDoubleClickCelulaGrid(
        [this](TnGerentecxGrid& v, int linha, const QString& campo) { nDBGridCellDblClick(v, linha, campo); });
    m_principal->SetDoOnGetContentStyle([this](TnGerentecxGrid& v, TField* f, TnEstilo& e) { DoOnGetContentStyle(v, f, e); });
    m_principal->ConfigurarGridFields(true, cfg && cfg->Tem(goCriarColunasOcultas));
    if (cfg) {
        m_principal->Zebrado(cfg->Tem(goZebrar));
        m_principal->GridReadOnly(cfg->Tem(goGridReadOnly) || cfg->DataSending == dsNenhum);
        m_principal->GridDeletar(cfg->Tem(goPermiteDeletar));
        m_principal->GridAutoInsert(cfg->Tem(goAutoInsert));
        m_principal->ExibirNavigator(cfg->Tem(goExibirNavigator));
        m_principal->PermitirMoverColunas(cfg->Tem(goPermitirMoverColuna));
        m_principal->AutoAjustarCelula(cfg->Tem(goCelulaAlturaAutomatica));
        if (cfg->Tem(goTotalizarValores))
            m_principal->CriarColunasSomatoriasNoRodapeParaFieldsNumericos();
    }
}

TnAction* TnFrmPowerParamCxGrid::AddActionProcesso(const QString& nome, const std::function<void(TnAction&)>& fn)
{
    TnpqPowerParam* pq = Parametros();
    if (!pq)
        throw Exception(QStringLiteral("O formulário \"%1\" não tem processo.").arg(ClassName()));
    pq->Acoes().Remove(nome);
    if (!m_acoes.contains(nome, Qt::CaseInsensitive))
        m_acoes << nome;
    return pq->AddAction(nome, fn);
}

TnControleParametro TnFrmPowerParamCxGrid::EdFindFieldControl(const QString& alias) const
{
    TnpqPowerParam* pq = Parametros();
    if (!pq)
        throw Exception(QStringLiteral("O formulário \"%1\" não tem processo.").arg(ClassName()));
    return Nutilform::EdFindFieldControl(*pq, alias);
}

void TnFrmPowerParamCxGrid::Fechando() { FGerente.StoreToIniFile(); }
