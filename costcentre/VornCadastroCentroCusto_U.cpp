// Base of the cost-centre registers and lookups.
#include "costcentre/VornCadastroCentroCusto_U.h"

#include "costcentre/HostCentroCusto_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"

std::vector<TnCampoCadastro> TVornCadastroCentroCusto::CamposEmpresaConta()
{
    TLookupCadastro conta;
    conta.Cadastro = QStringLiteral("TVornDCPlanoEspec");
    conta.KeyFields = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    conta.ResultField = QStringLiteral("DESCRCONTA");
    return {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido()
            .Restricao("CODIGOEMPRESA > 0 AND CODIGOEMPRESA < 10000", "Empresa inválida!"),
        TnCampoCadastro("CONTACTB", ftLargeint, 0, QStringLiteral("Conta Contábil")).Requerido().Lookup(conta)
            .Restricao("CONTACTB > 0 AND CONTACTB < 100000000000000", QStringLiteral("Conta contábil inválida!")),
    };
}

void TVornCadastroCentroCusto::DescreverClasse(Nutilform::TnClassInfo& info)
{
    info.propriedades.push_back({QStringLiteral("UsaCentroCusto"),
                                 [](TnDM& dm) { return QVariant(static_cast<TVornCadastroCentroCusto&>(dm).UsaCentroCusto()); },
                                 {}});
}

void TVornCadastroCentroCusto::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    for (const TnEntradaMenuCentroCusto& e : Menus) {
        TnMenuClasse m;
        m.categoria = e.categoria;
        m.caption = e.caption;
        m.indice = e.indice;
        m.imagem = e.imagem;
        m.separador = e.separador;
        m.controlaDireito = e.controlaDireito;
        m.pacote = QStringLiteral("CostCentre");
        if (TnAction* a = GerarActionMenu(lista, m, onExecute); a && !e.listado)
            a->CriarMenu = false;
    }
}

int TVornCadastroCentroCusto::EmpresaDaLinha() const
{
    TField* f = nClientDataSet->FindField(QStringLiteral("CODIGOEMPRESA"));
    if (f && nClientDataSet->Active() && !f->IsNull())
        return f->AsInteger();
    const QVariant sel = SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa"));
    return sel.isNull() || sel.toString().trimmed().isEmpty() ? 0 : sel.toInt();
}

bool TVornCadastroCentroCusto::UsaCentroCusto()
{
    const int empresa = EmpresaDaLinha();
    if (empresa != m_empresaUsa) {
        m_usa = VornCentroCusto::UsaCentroCusto(empresa);
        m_empresaUsa = empresa;
    }
    return m_usa;
}

void TVornCadastroCentroCusto::Refresh()
{
    LimparCache();
    TnDMClientDataSet::Refresh();
}

void TVornCadastroCentroCusto::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TField* empresa = ds->FindField(QStringLiteral("CODIGOEMPRESA"));
    if (empresa && empresa->IsNull() && SelecaoAtual().Existe(QStringLiteral("CodigoEmpresa")))
        TnSetValorManut(empresa, SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
    NumerarChave();
}

void TVornCadastroCentroCusto::NumerarChave()
{
    if (nClientDataSet->State() != dsInsert)
        return;
    for (int i = 0; i < nClientDataSet->FieldCount(); ++i) {
        TField* f = nClientDataSet->Fields(i);
        if (f->IsNull() && PegarAutoIncrementar(f))
            DMAutoIncrementarCheck(f);
    }
}
