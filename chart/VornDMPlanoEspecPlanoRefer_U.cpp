// Register of the links of a company account to referential accounts.
#include "chart/VornDMPlanoEspecPlanoRefer_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "chart/VornDMCfgEmpresaCtbPlRefer_U.h"
#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NEventosForm_U.h"

namespace {
// Links a company account to accounts of referential plans and holds the link to two rules: the
// account must be analytic and the plan must be one the company has chosen. The rules work twice:
// FiltroLookup narrows what the form's lookups offer, and ValidarDado checks the stored values
// again, which also covers rows that never passed through a lookup. Both take the company from the
// current row.
const QString kPlano = QStringLiteral("CODIGOPLANOREFER");
const QString kConta = QStringLiteral("CODIGOCONTA");
} // namespace

TnDescricaoCadastro TVornDMPlanoEspecPlanoRefer::DescricaoLink()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("PLANOESPECPLANOREFER");
    // All four columns form the key, so an account may be linked to several plans and to several
    // accounts of one plan, but not twice to the same referential account.
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOPLANOREFER;CODIGOCONTA");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOPLANOREFER, CODIGOCONTA");
    d.caption = QStringLiteral("Plano Referencial");
    TLookupCadastro plano;
    plano.Cadastro = QStringLiteral("VornDMPlanoReferencial");
    plano.DataSetNome = QStringLiteral("VornDCPlanoReferencial");
    plano.KeyFields = kPlano;
    plano.ResultField = QStringLiteral("DESCRPLANOREFER");
    TLookupCadastro conta;
    conta.Cadastro = QStringLiteral("VornDMPlanoReferContas");
    conta.DataSetNome = QStringLiteral("VornDCPlanoReferContas");
    // The account code is looked up together with its plan, so the plan has to be filled before
    // the account can be resolved.
    conta.KeyFields = QStringLiteral("CODIGOPLANOREFER;CODIGOCONTA");
    conta.ResultField = QStringLiteral("CLASSIFCONTA;DESCRCONTA");
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint, 0, QStringLiteral("Empresa"))
            .Requerido()
            .Oculto()
            .Dicionario(QStringLiteral("CODIGOEMPRESA")),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Requerido().Oculto(),
        TnCampoCadastro(kPlano, ftInteger, 0, QStringLiteral("Plano Referencial"))
            .Requerido()
            .Dicionario(QStringLiteral("CODIGOPLANOREFER"))
            .Lookup(plano),
        TnCampoCadastro(kConta, ftLargeint, 0, QStringLiteral("Conta Referencial"))
            .Requerido()
            .Hint(QStringLiteral("Informe a conta do plano referencial"))
            .Lookup(conta),
    };
    return d;
}

TVornDMPlanoEspecPlanoRefer::TVornDMPlanoEspecPlanoRefer()
{
    // Assigned before the lines below, since it replaces Descricao as a whole.
    Descricao = DescricaoLink();
    Descricao.cadCons = QStringLiteral("VornDCPlanoEspecPlanoRefer");
    Descricao.selecao = QStringLiteral("CodigoEmpresa");
    Descricao.tipoForm = Nutilform::TnTipoForm::CadGrid;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros");
    Descricao.menu.caption = QStringLiteral("Plano Referencial");
    Descricao.menu.indice = 40;
}

void TVornDMPlanoEspecPlanoRefer::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // Marks where this register's actions start, for the Ocultar call after the base class has
    // added them.
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde, true);
}

void TVornDMPlanoEspecPlanoRefer::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    // An import gets no filter handler. The lambda keeps this register's pointer, so the register
    // has to outlive the form's use of the handler.
    if (form && !Importacao())
        form->Eventos().SetOnFiltroLookup(QString(), [this](const QString& campo, QString& filtro) {
            FiltroLookup(campo, filtro);
        });
}

void TVornDMPlanoEspecPlanoRefer::FiltroLookup(const QString& campo, QString& filtro)
{
    if (Importacao())
        return;
    // Field names are compared without regard to case. With plans 3 and 7 chosen, the filter
    // becomes " CODIGOPLANOREFER in (3, 7)".
    if (campo.compare(kPlano, Qt::CaseInsensitive) == 0) {
        QStringList codigos;
        for (int p : TVornDMCfgEmpresaCtbPlRefer::PlanosDaEmpresa(Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger()))
            codigos << QString::number(p);
        // no chosen plan: nothing to offer (an empty "in ()" is not SQL)
        filtro = codigos.isEmpty() ? QStringLiteral(" 1 = 0")
                                   : QStringLiteral(" CODIGOPLANOREFER in (") + codigos.join(QStringLiteral(", "))
                                         + QLatin1Char(')');
    } else if (campo.compare(kConta, Qt::CaseInsensitive) == 0) {
        // The account lookup may come with a condition of its own, which is kept and joined with
        // "and"; an empty filter must not start with "and".
        if (!filtro.isEmpty())
            filtro += QStringLiteral(" and ");
        filtro += QStringLiteral(" TIPOCONTA = 2");
    }
}

void TVornDMPlanoEspecPlanoRefer::ValidarDado()
{
    // The base checks run first, before the values are used in the query below.
    TnDMClientDataSet::ValidarDado();
    const int empresa = Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
    const int plano = Campo(kPlano)->AsInteger();
    const QVariant tipo = Nutildb::PegarValorCampo(
        QStringLiteral("PLANOREFERCONTAS"), QStringLiteral("TIPOCONTA"),
        QStringLiteral("CODIGOPLANOREFER = :pPlano and CODIGOCONTA = :pConta"),
        {{QStringLiteral("pPlano"), plano}, {QStringLiteral("pConta"), Campo(kConta)->AsLargeInt()}});
    // A pair of plan and account that yields no value reads as 0 here, so an unknown account is
    // refused with the same message as a synthetic one.
    if (tipo.toInt() != 2)
        throw EnField(kConta, QStringLiteral("É permitido somente contas do tipo analítica!"));
    // Checked again at this point because the lookup filter does not run in an import, and the
    // company's choice of plans is kept in another register.
    if (!TVornDMCfgEmpresaCtbPlRefer::PlanosDaEmpresa(empresa).contains(plano))
        throw EnField(kPlano, QStringLiteral("Plano referencial não configurado para esta empresa!\r\nPara configurar acesse o "
                                             "menu \"")
                                  + Wosfuncoes_u::GetMenuAction(QStringLiteral("actTVornDMCfgEmpresaCtbPlRefer"))
                                  + QLatin1Char('"'));
}
