// Register of the origins of journal entries.
#include "chart/VornDMOrigemLctoCtb_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/product/Woconsts_U.h"

namespace {
// Tells users' origins from system ones by the code alone: CodigoNumerico tries to convert it to
// an integer, and both saving and deleting depend on the answer. The code is the table's whole
// key, so ConfigurarCampo opens it for typing only while a row is being inserted. Refusals are
// raised as field errors on the code.
const QString kCodigo = QStringLiteral("CODIGOORIGLCTOCTB");
constexpr int kFalhaConversao = -1;
} // namespace

TVornDMOrigemLctoCtb::TVornDMOrigemLctoCtb()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("ORIGEMLCTOCTB");
    d.chave = kCodigo;
    d.ordem = kCodigo;
    d.caption = QStringLiteral("Origem de Lançamento");
    d.cadCons = QStringLiteral("VornDCOrigemLctoCtb");
    d.relatorios = {QStringLiteral("VornRROrigemLctoCtb")};
    d.campos = {
        TnCampoCadastro(kCodigo, ftString, 2).Requerido().Dicionario(kCodigo),
        TnCampoCadastro(QStringLiteral("DESCRORIGLCTOCTB"), ftString, 100, QStringLiteral("Descrição"))
            .Requerido()
            .Hint(QStringLiteral("Informe uma descrição que identifica a origem dos lançamentos contábeis")),
    };
    d.menu.categoria = QStringLiteral("01 Cadastros");
    d.menu.caption = QStringLiteral("Origem de Lançamento");
    d.menu.indice = 4;
    d.menu.pacote = QStringLiteral("Entry");
    d.menu.atalho = QStringLiteral("Shift+Ctrl+G");
    d.menu.imagem = 113;
    d.menu.separador = true;
}

bool TVornDMOrigemLctoCtb::CodigoNumerico(const QString& codigo)
{
    // The failure value doubles as the default: "12" converts to 12 and counts as numeric, while
    // "AB" falls back to -1 and does not.
    return StrToIntDef(codigo, kFalhaConversao) != kFalhaConversao;
}

void TVornDMOrigemLctoCtb::ConfigurarCampo(TField* campo)
{
    TnDMClientDataSet::ConfigurarCampo(campo);
    // The state is read each time the field is configured, so the same field is open on a new row
    // and locked on an existing one.
    if (campo && campo->FieldName().compare(kCodigo, Qt::CaseInsensitive) == 0)
        EdEnabledField(kCodigo, nClientDataSet->State() == dsInsert);
}

void TVornDMOrigemLctoCtb::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    const QString codigo = Campo(kCodigo)->AsString();
    // The numeric test comes first, so "ABC" gets the invalid-code message and only a number such
    // as "123" reaches the length message.
    if (!CodigoNumerico(codigo))
        throw EnField(kCodigo, Woconsts::VornSCodigoOrigemUsuarioInvalido());
    if (codigo.size() != 2)
        throw EnField(kCodigo, Woconsts::VornSCodigoOrigemUsuarioTamInvalido());
}

void TVornDMOrigemLctoCtb::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetBeforeDelete(ds);
    // Throwing before the delete leaves the row in place.
    if (!CodigoNumerico(ds->FieldByName(kCodigo)->AsString()))
        throw EnField(kCodigo, Woconsts::VornSNaoApagarOrigemOrvane());
}
