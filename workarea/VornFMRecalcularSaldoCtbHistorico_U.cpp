// Recalculation-by-history result frame.
#include "workarea/VornFMRecalcularSaldoCtbHistorico_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NFisFraMsgInfo_U.h"

// Lists companies in a grid under a fixed notice and paints the heavy ones red. Configurar runs
// the host set-up first and then puts the notice on the form; while the grid paints,
// DoOnGetContentStyle compares the record's QTDLCTOCTB with kLimiteDestaque.
const QString& TVornFMRecalcularSaldoCtbHistorico::TextoInfo()
{
    static const QString texto = QStringLiteral(
        "Empresas que estão com o recálculo de saldos por históricos pendentes. \n"
        "As empresas com destaque em vermelho, sugerimos que seu recálculo seja executado separado das demais, pelo "
        "motivo da grande quantidade de movimento. \n"
        "Atenção: Ao executar esta rotina os usuários do sistema não podem estar logado a empresa que está sendo "
        "realizado o recálculo.");
    return texto;
}

void TVornFMRecalcularSaldoCtbHistorico::Configurar()
{
    TnFrmPowerParamCxGrid::Configurar();
    ConfigurarPanel();
}

void TVornFMRecalcularSaldoCtbHistorico::ConfigurarPanel()
{
    // A second configuration keeps the notice already made, and without a form there is nowhere to
    // place one.
    if (m_info || !Form())
        return;
    // at the top of the form, above the grid
    m_info = TnFisFraMsgInfo::Criar(Form(), QStringLiteral("FisFraMsgInfo"), 0, 50);
    m_info->SetTextoInfo(TextoInfo());
}

void TVornFMRecalcularSaldoCtbHistorico::DoOnGetContentStyle(TnGerentecxGrid& view, TField*, TnEstilo& estilo)
{
    TnClientDataSet* ds = view.DataSet();
    TField* qtd = ds ? ds->FindField(QStringLiteral("QTDLCTOCTB")) : nullptr;
    // The comparison is strict: 999999 stays plain and 1000000 turns red. A missing column or a
    // null count leaves the style as it was.
    if (qtd && !qtd->IsNull() && qtd->AsLargeInt() > kLimiteDestaque)
        estilo.Aplicar(nDMcxStyles().cxStyleVermelho);
}
