// Register of the account definitions of a company.
#include "core/plan/VornDMDefPlanoEspec_U.h"

#include "core/plan/WoconstsCadastrosGemeos_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDMGlobal_U.h"

TVornDMDefPlanoEspec::TVornDMDefPlanoEspec() : TVornDMDefPlano(false) {}

// The four getters and ValidarContaNoPlano call this first, so their answer belongs to the company
// now in the row and not to an earlier one.
void TVornDMDefPlanoEspec::PegarDadosCfgPlano()
{
    // a followed plan without configuration still counts, with an empty band
    m_intervalo.CarregarEmpresa(Campo(CampoDono())->Value(), false);
}

bool TVornDMDefPlanoEspec::UsaPlanoPadrao()
{
    PegarDadosCfgPlano();
    return m_intervalo.UsaPlanoPadrao();
}

int TVornDMDefPlanoEspec::CodigoPadrao()
{
    PegarDadosCfgPlano();
    return m_intervalo.CodigoPadrao();
}

double TVornDMDefPlanoEspec::IntervaloMin()
{
    PegarDadosCfgPlano();
    return m_intervalo.IntervaloMin();
}

double TVornDMDefPlanoEspec::IntervaloMax()
{
    PegarDadosCfgPlano();
    return m_intervalo.IntervaloMax();
}

void TVornDMDefPlanoEspec::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TVornDMDefPlano::nClientDataSetAfterInsert(ds);
    // Runs after the inherited insert step and fills the company from the selection only if that
    // step left it null.
    if (Campo(CampoDono())->IsNull())
        TnSetValorManut(Campo(CampoDono()), SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
}

void TVornDMDefPlanoEspec::ValidarContaNoPlano()
{
    PegarDadosCfgPlano();
    // Both conditions are needed: a company without a standard plan may define any account here,
    // and one that follows a plan may define those outside the band. The base calls this from
    // ValidarDado after checking the kind of account and before checking for a repeated role.
    if (m_intervalo.UsaPlanoPadrao() && m_intervalo.Dentro(Campo(QStringLiteral("CONTACTB"))->AsFloat()))
        throw EnField(QStringLiteral("CONTACTB"), Woconsts::VornSDefPlanoEspecNaoPlanoPadrao());
}
