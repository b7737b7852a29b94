// Managerial closing rows register: the columns, the positive amount and the origin of a row.
#include "core/processing/VornDMZeramentoGer_U.h"

#include "core/processing/VornDMImplSaldoCtb_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/product/Woconsts_U.h"

namespace {

// Defines the ZERAMENTOGER register and the rules a row must meet. The constructor fills the
// description with key, order, menu entry and columns. On validation the base checks run first and
// then the amount must be positive, while the automatic values end with ImplSaldo setting up the
// row's origin. The key text is shared by the description and ChavePrimaria, so the two cannot
// drift apart.
const QString kChave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;DATAZERAGER;CODIGOCENTROCUSTO;CONTACTB");

// Column names are read as Latin-1 and captions as UTF-8, because the captions carry accents.
TnCampoCadastro Def(const char* nome, TFieldType tipo, int tamanho = 0, const char* caption = "")
{
    return TnCampoCadastro(QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(caption));
}

} // namespace

TVornDMZeramentoGer::TVornDMZeramentoGer()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("ZERAMENTOGER");
    d.chave = kChave;
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB");
    d.caption = QStringLiteral("Zeramento dos Saldos Gerenciais");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    d.menu.categoria = QStringLiteral("05 Utilitários\\105 Zeramento");
    d.menu.caption = QStringLiteral("Zeramento dos Saldos Gerenciais - Importador Padrão");
    auto& c = d.campos;
    c.push_back(Def("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido().Oculto()
                    .Vinculo(QStringLiteral("EMPRESA"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("Empresa")));
    c.push_back(Def("CODIGOESTAB", ftSmallint, 0, "Filial").Requerido().Dicionario(QStringLiteral("CODIGOESTAB"))
                    .Vinculo(QStringLiteral("ESTAB"), QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"), QStringLiteral("Filial")));
    c.push_back(Def("DATAZERAGER", ftDate, 0, "Data Zeramento").Requerido()
                    .Hint(QStringLiteral("Informe a data do zeramento gerencial")));
    c.push_back(Def("CODIGOCENTROCUSTO", ftLargeint, 0, "Centro de Custo").Requerido()
                    .Dicionario(QStringLiteral("CODIGOCENTROCUSTO"))
                    .Vinculo(QStringLiteral("CENTROCUSTO"), QStringLiteral("CODIGOEMPRESA;CODIGOCENTROCUSTO"),
                             QStringLiteral("Centro de Custo")));
    c.push_back(Def("CONTACTB", ftLargeint, 0, "Conta Contábil").Requerido().Dicionario(QStringLiteral("CONTACTB"))
                    .Vinculo(QStringLiteral("PLANOESPEC"), QStringLiteral("CODIGOEMPRESA;CONTACTB"),
                             QStringLiteral("Conta Contábil")));
    // The side of the entry lives here and not in the amount: a credit of 150,00 is stored as
    // nature -1 with VALORZERAGER 150,00.
    c.push_back(Def("NATURLCTOGER", ftSmallint, 0, "Natureza").Requerido().Itens(QStringLiteral("Débito=1;Crédito=-1"))
                    .Hint(QStringLiteral("Informe a natureza do zeramento gerencial")));
    // Here 2 is the number of decimals and 18 the total precision.
    c.push_back(Def("VALORZERAGER", ftFMTBcd, 2, "Valor").Precisao(18).Requerido().Formato(QStringLiteral("#,##0.00"))
                    .Hint(QStringLiteral("Informe o valor do zeramento gerencial")));
    // Read-only for the user; the value is left to ConfigurarAutoValor.
    c.push_back(Def("ORIGEMDADO", ftSmallint, 0, "Origem").Requerido().SomenteLeitura()
                    .Itens(QStringLiteral("Automático=1;Digitado=2;Importado=3")));
}

void TVornDMZeramentoGer::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // reached through the standard importer, not the menu
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

QString TVornDMZeramentoGer::ChavePrimaria() { return kChave; }

void TVornDMZeramentoGer::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    // Zero is refused as well as negatives: 0,00 throws and 0,01 passes. The sign belongs to
    // NATURLCTOGER, so a negative amount would state the side twice.
    if (Decimal::FromVariant(Campo(QStringLiteral("VALORZERAGER"))->Value()) <= Decimal())
        throw EnField(QStringLiteral("VALORZERAGER"), Woconsts::VornSValorZeramentoGerInvalido());
}

void TVornDMZeramentoGer::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    // Runs after the base has set its own automatic values.
    ImplSaldo::DefinirOrigemDado(*this);
}
