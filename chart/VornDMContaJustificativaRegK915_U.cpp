// Register of the justification of a consolidated account (K915, and K935 through its subclass).
#include "chart/VornDMContaJustificativaRegK915_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"

namespace {
// Builds a register whose table, caption and menu entry are all completed by the record name
// passed to the protected constructor, so a subclass gets its own table just by passing another
// name. The constructor fills Descricao, and ValidarDado later reads the table name back from it
// for the duplicate check. Saving passes through the base validation, then the text length, then
// uniqueness per company and account; an exception at any step refuses the row.
constexpr int kMinimoJustificativa = 20;
} // namespace

// Delegating with "K915" makes the table CONTAJUSTIFICATIVAREGK915.
TVornDMContaJustificativaRegK915::TVornDMContaJustificativaRegK915()
    : TVornDMContaJustificativaRegK915(QStringLiteral("K915"))
{
}

TVornDMContaJustificativaRegK915::TVornDMContaJustificativaRegK915(const QString& registro)
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("CONTAJUSTIFICATIVAREG") + registro;
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB");
    d.caption = QStringLiteral("Justificativa ") + registro;
    // the account comes from the chart page's master link; asking it of the selection would keep
    // the register from opening on its own
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    TLookupCadastro empresa;
    empresa.Cadastro = QStringLiteral("zOviVUVezodur");
    empresa.DataSetNome = QStringLiteral("vIruRUZeredad");
    empresa.KeyFields = QStringLiteral("CODIGOEMPRESA");
    empresa.ResultField = QStringLiteral("NomeEmpresa");
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint).Oculto().Lookup(empresa)
            .Restricao(QStringLiteral("CODIGOEMPRESA > 0"), QStringLiteral("Código da empresa inválido!")),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Oculto(),
        TnCampoCadastro(QStringLiteral("JUSTIFICATIVA"), ftString, 500, QStringLiteral("Justificativa")),
    };
    d.menu.categoria = QStringLiteral("01 Cadastros\\02 Justificativa ") + registro;
    d.menu.caption = QStringLiteral("Justificativa ") + registro;
    d.menu.separador = true;
    // the page inserts only when asked
    SetInsercaoContinua(false);
}

void TVornDMContaJustificativaRegK915::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // The count is taken before the base call so that it marks where this register's own actions
    // start; taken afterwards, it would already point past them.
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde, true);
}

void TVornDMContaJustificativaRegK915::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    // The length is checked on inserts and edits alike: 19 characters are refused, 20 pass, and an
    // empty text has size 0 and is refused.
    if (Campo(QStringLiteral("JUSTIFICATIVA"))->AsString().size() < kMinimoJustificativa)
        throw Exception(QStringLiteral("A justificativa não contem o mínimo exigido no layout, por favor verifique, pois o "
                                       "não ajuste da mesma ocasionara erros na validação do arquivo."));
    // An edited row is already in the table, so the query below would find the row itself and
    // refuse every change to its text.
    if (nClientDataSet->State() != dsInsert)
        return;
    // one justification per account and record kind
    if (Nutildb::PegarTemRegistro(Descricao.tabela, QStringLiteral("CONTACTB"),
                                  QStringLiteral("CODIGOEMPRESA = :pEmpresa and CONTACTB = :pConta"),
                                  {{QStringLiteral("pEmpresa"), Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger()},
                                   {QStringLiteral("pConta"), Campo(QStringLiteral("CONTACTB"))->AsLargeInt()}}))
        throw Exception(QStringLiteral("Apenas uma justificativa pode ser adicionada para a conta contábil."));
}
