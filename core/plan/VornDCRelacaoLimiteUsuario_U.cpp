// List of the companies' accounting posting windows.
#include "core/plan/VornDCRelacaoLimiteUsuario_U.h"

// Fills one description that shows, per company, the first and last date open to user entries, as
// a grid consultation. The constructor is the whole class, and the inherited data set works from
// what it assigns.
TVornDCRelacaoLimiteUsuario::TVornDCRelacaoLimiteUsuario()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("CFGEMPRESACTB");
    // The three selected columns are the ones declared in d.campos below; the two lists have to
    // change together.
    d.select = QStringLiteral("select t_t.CODIGOEMPRESA, t_t.DATAINICIALLCTOUSU, t_t.DATAFINALLCTOUSU from CFGEMPRESACTB t_t");
    d.chave = QStringLiteral("CODIGOEMPRESA");
    d.ordem = QStringLiteral("CodigoEmpresa");
    d.caption = QStringLiteral("Relação de Limites para Lançamentos Contábeis");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("15 Utilitários\\01 Usuários");
    d.menu.caption = d.caption;
    d.menu.indice = 11;
    TnCampoCadastro empresa(QStringLiteral("CODIGOEMPRESA"), ftSmallint, 0, QStringLiteral("Empresa"));
    empresa.formato = QStringLiteral("0000");
    empresa.dicionario = QStringLiteral("CodigoEmpresa");
    // The company is stored as a code, and the lookup matches it to CodigoEmpresa to bring
    // NomeEmpresa.
    empresa.lookup.Cadastro = QStringLiteral("zOviVUVezodur");
    empresa.lookup.DataSetNome = QStringLiteral("vIruRUZeredad");
    empresa.lookup.KeyFields = QStringLiteral("CODIGOEMPRESA");
    empresa.lookup.LookupKeyFields = QStringLiteral("CodigoEmpresa");
    empresa.lookup.ResultField = QStringLiteral("NomeEmpresa");
    TnCampoCadastro inicio(QStringLiteral("DATAINICIALLCTOUSU"), ftDate, 0, QStringLiteral("Data Inicial para Lançamentos do usuário"));
    inicio.hint = QStringLiteral("Data Inicial do período disponível para lançamentos");
    TnCampoCadastro fim(QStringLiteral("DATAFINALLCTOUSU"), ftDate, 0, QStringLiteral("Data Final para Lançamentos do usuário"));
    fim.hint = QStringLiteral("Data Final do período disponível para lançamentos");
    d.campos = {empresa, inicio, fim};
    // Assigned last, once the local description is complete, because later changes to d would not
    // reach Descricao.
    Descricao = d;
}
