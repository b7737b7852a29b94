// Second lookup of a company's chart of accounts, with the composed account line.
#include "core/plan/VornDCPlanoEspecLumo_U.h"

#include "host/framework/NAction_U.h"

// Describes a read-only grid over a company's chart of accounts in which the description column is
// a line composed by the select. The constructor fills the inherited Descricao, AfterConstruction
// hooks the alias field, and opening the dataset adds the named orders. The action is created from
// the menu data but stays off the menu.
TVornDCPlanoEspecLumo::TVornDCPlanoEspecLumo()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOESPEC");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB");
    d.caption = QStringLiteral("Plano de Contas Específico");
    d.cadCons = QStringLiteral("TVornDMPlanoEspec");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    // For classification 1.01 and description CAIXA, an analytic account (type 2) gives "1.01  .
    // CAIXA"; a synthetic one has a space in place of the dot. The text is cut at
    // LarguraDescricao, the same constant that sizes the DESCRCONTA field below, so the two widths
    // stay equal.
    d.select = QStringLiteral("select t_t.CODIGOEMPRESA, t_t.CONTACTB, t_t.TIPOCONTA, "
                              "substr(t_t.CLASSIFCONTA || '  ' || case t_t.TIPOCONTA when 2 then '.' else ' ' end "
                              "|| '  ' || t_t.DESCRCONTA, 1, %1) as DESCRCONTA, "
                              "t_t.APELIDOCONTA, t_t.CLASSIFCONTA, t_t.CONTAIMOB, t_t.TIPOCONTROLECONTABIL "
                              "from PLANOESPEC t_t")
                   .arg(LarguraDescricao);
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint).Requerido(),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint, 0, QStringLiteral("Código da Conta"))
            .Hint(QStringLiteral("Informe um código para a conta"))
            .Restricao(QStringLiteral("CONTACTB >= 1 AND CONTACTB <= 9999999999"), QStringLiteral("Conta contábil inválida!")),
        TnCampoCadastro(QStringLiteral("TIPOCONTA"), ftSmallint, 0, QStringLiteral("Tipo"))
            .Itens(QStringLiteral("Sintética=1;Analítica=2")),
        TnCampoCadastro(QStringLiteral("DESCRCONTA"), ftString, LarguraDescricao, QStringLiteral("Descrição")),
        TnCampoCadastro(QStringLiteral("APELIDOCONTA"), ftString, 30, QStringLiteral("Apelido Conta"))
            .Hint(QStringLiteral("Informe um apelido para a conta")),
        TnCampoCadastro(QStringLiteral("CLASSIFCONTA"), ftString, 30, QStringLiteral("Classificação")),
        TnCampoCadastro(QStringLiteral("CONTAIMOB"), ftString, 1, QStringLiteral("Controle Patrimonial"))
            .Itens(QStringLiteral("Sim=1;Não=0;Ativo Biológico=2")),
        TnCampoCadastro(QStringLiteral("TIPOCONTROLECONTABIL"), ftFixedChar, 2, QStringLiteral("Tipo de Controle Contábil"))
            .Itens(QStringLiteral("Ambos=LN;Societário=LS;Fiscal=LF")),
    };
    d.menu.categoria = QStringLiteral("01 Cadastros\\02 Plano de Contas Específico\\00 Consultas");
    d.menu.caption = QStringLiteral("Plano de Contas Específico Lumo");
    d.menu.indice = 6;
    d.menu.pacote = QStringLiteral("Chart");
}

void TVornDCPlanoEspecLumo::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    // Typed aliases are stored in capitals: caixa becomes CAIXA. The field is fetched by name and
    // used at once, so APELIDOCONTA must remain in the field list.
    Campo(QStringLiteral("APELIDOCONTA"))->OnSetText = [](TField* f, const QString& texto) { f->SetValue(texto.toUpper()); };
}

void TVornDCPlanoEspecLumo::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // opened by the forms and lookups that name it
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

void TVornDCPlanoEspecLumo::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterOpen(ds);
    // DESCRCONTA begins with the classification here, so sorting on it orders a company's accounts
    // by classification text first, then by the rest of the line.
    ds->AddIndex(QStringLiteral("Classificação / Descrição"), QStringLiteral("CODIGOEMPRESA;DESCRCONTA"));
    ds->AddIndex(QStringLiteral("Conta Contábil"), QStringLiteral("CONTACTB"));
}
