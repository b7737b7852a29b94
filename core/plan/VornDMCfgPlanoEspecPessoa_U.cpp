// Register of the person-account classifications by person type.
#include "core/plan/VornDMCfgPlanoEspecPessoa_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NForm_U.h"
#include "host/product/Nutilproduto_U.h"

namespace {
// Registers which analytic classification a company uses for each kind of client or supplier. The
// description is static so that it can be used without an instance, and the constructor completes
// it with the consultation and menu data. On saving, the row is checked against the company's
// chart of accounts and, when new, against the rows already stored for the same person type and
// form.
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kTipo = QStringLiteral("TIPOPESSOA");
const QString kForma = QStringLiteral("FORMAPESSOA");
const QString kClassif = QStringLiteral("CLASSIFCONTA");
constexpr int kAnalitica = 2;
// The report filter form is the one exempt from the limit of one row per person type and form.
constexpr int kFiltroRelatorio = 0;
} // namespace

TnDescricaoCadastro TVornDMCfgPlanoEspecPessoa::DescricaoCfgPessoa()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("CFGPLANOESPECPESSOA");
    d.select = QStringLiteral("select t_t.CODIGOEMPRESA, t_t.TIPOPESSOA, t_t.FORMAPESSOA, t_t.CLASSIFCONTA from CFGPLANOESPECPESSOA t_t");
    d.chave = QStringLiteral("CODIGOEMPRESA;TIPOPESSOA;FORMAPESSOA;CLASSIFCONTA");
    d.ordem = QStringLiteral("CODIGOEMPRESA, TIPOPESSOA, FORMAPESSOA, CLASSIFCONTA");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.caption = QStringLiteral("Consulta Definição para Clientes e Fornecedores");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    d.campos = {
        TnCampoCadastro(kEmpresa, ftSmallint, 0, QStringLiteral("Empresa")).Requerido().Dicionario(kEmpresa),
        TnCampoCadastro(kTipo, ftSmallint, 0, QStringLiteral("Pessoa")).Requerido()
            .Itens(QStringLiteral("Clientes=1;Fornecedores=2"))
            .Hint(QStringLiteral("Determine qual o tipo de pessoa que fará parte desta definição")),
        TnCampoCadastro(kForma, ftSmallint, 0, QStringLiteral("Tipo")).Requerido()
            .Itens(QStringLiteral("Filtro Relatório=0;Pessoa Física dentro do Estado=1;Pessoa Física fora do Estado=2;"
                                  "Pessoa Jurídica dentro do Estado=3;Pessoa Jurídica fora do Estado=4;Exterior=10"))
            .Hint(QStringLiteral("Selecione o tipo de cliente/fornecedor que fará parte desta definição")),
        TnCampoCadastro(kClassif, ftString, 30, QStringLiteral("Classificação")).Requerido()
            .Hint(QStringLiteral("Informe a classificação (conta analítica) que deve ser utilizada para esta definição")),
    };
    return d;
}

TVornDMCfgPlanoEspecPessoa::TVornDMCfgPlanoEspecPessoa()
{
    Descricao = DescricaoCfgPessoa();
    Descricao.cadCons = QStringLiteral("TVornDCCfgPlanoEspecPessoa");
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\02 Plano de Contas Específico");
    Descricao.menu.caption = QStringLiteral("Definição para Clientes e Fornecedores");
    Descricao.menu.indice = 31;
}

void TVornDMCfgPlanoEspecPessoa::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    const int empresa = Campo(kEmpresa)->AsInteger();
    const QString classif = Campo(kClassif)->AsString().trimmed();
    // The descending order puts the highest TIPOCONTA first, so where a classification appears
    // both as 1 and as 2, the analytic 2 is the one judged.
    const QVariant tipoConta = Nutilproduto::PegarValor(
        QStringLiteral("select TIPOCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CLASSIFCONTA = ? order by TIPOCONTA desc"),
        {empresa, classif});
    // Null means that the company has no account with this classification; it is tested before
    // toInt, which would turn it into 0 and give the message about the type instead.
    if (tipoConta.isNull())
        throw EnField(kClassif, QStringLiteral("A classificação da conta informada não existe!"));
    if (tipoConta.toInt() != kAnalitica)
        throw EnField(kClassif, QStringLiteral("A classificação da conta informada deve ser do tipo Analítica!"));
    const int forma = Campo(kForma)->AsInteger();
    // a row typed on the form or appended headless
    const bool inserindo = Nutilform::GetFormInsercao(this) || nClientDataSet->State() == dsInsert;
    // CLASSIFCONTA is part of the key, so the key alone would accept a second classification for
    // the same form. With company 1, type 1 and form 3 stored, another insert of 1, 1, 3 is
    // refused whatever its classification, while form 0 may repeat. Rows being edited skip the
    // query, because the stored row would match itself.
    if (inserindo && forma != kFiltroRelatorio
        && Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from CFGPLANOESPECPESSOA where CODIGOEMPRESA = ? and "
                                                         "TIPOPESSOA = ? and FORMAPESSOA = ?"),
                                          {empresa, Campo(kTipo)->AsInteger(), forma}))
        throw EnField(kForma, QStringLiteral("Não é permitido cadastrar mais de uma forma para Cliente ou Fornecedor!"));
}
