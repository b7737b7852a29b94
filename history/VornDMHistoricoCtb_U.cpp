// Register of standard entry descriptions.
#include "history/VornDMHistoricoCtb_U.h"

#include "history/VornHistoricoVariaveis_U.h"
#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilsessao_U.h"

namespace {
// Defines the fields of the register and checks the data of a row. ValidarDado runs the base
// checks, then the description rules, then the status rules, and the first exception ends the
// chain. The description check freezes the variables of a code that movement already cites, and
// the status check refuses to inactivate a code still referred to. HistoricoEmUso, ValidarStatus
// and AdicionarBotaoAtualizar are virtual, so a derived register can replace those steps and keep
// the rest.
constexpr int kProdutoContabil = 0;
constexpr int kProdutoFinanceiro = 2;
// Compared with PegarModuloAtual, while the two product numbers above are compared with
// PegarProduto; the numberings are separate.
constexpr int kModuloContabil = 1;
constexpr int kInativo = 1;
const QString kAtualizar = QStringLiteral("Atualizar Históricos Contábeis");
} // namespace

TnDescricaoCadastro TVornDMHistoricoCtb::DescricaoHistorico()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("HISTORICOCTB");
    d.chave = QStringLiteral("CODIGOHISTCTB");
    d.ordem = QStringLiteral("CODIGOHISTCTB");
    TLookupCadastro dicionarios;
    dicionarios.Cadastro = QStringLiteral("TVornDCDicHistoricoCtb");
    dicionarios.LookupKeyFields = QStringLiteral("DICIONARIO");
    // Codes run from 0 to 32767, the top of a signed 16-bit field. Code 0 is valid here, but in
    // the accounting product ValidarStatus keeps it from becoming inactive. The group is optional.
    d.campos = {
        TnCampoCadastro("CODIGOHISTCTB", ftSmallint, 0, "Código").Requerido().AutoNumerar()
            .Dicionario("CODIGOHISTCTB")
            .Restricao("CODIGOHISTCTB > -1 AND CODIGOHISTCTB < 32768", "Código do histórico contábil inválido!"),
        TnCampoCadastro("DESCRHISTCTB", ftString, 100, "Descrição").Requerido().Lookup(dicionarios),
        TnCampoCadastro("CODIGOGRUPOHISTCTB", ftSmallint, 0, "Grupo").Dicionario("CODIGOGRUPOHISTCTB"),
        TnCampoCadastro("STATUS", ftSmallint, 0, "Status").Requerido().Itens("Ativo=0;Inativo=1").RegraValor("0"),
    };
    return d;
}

TVornDMHistoricoCtb::TVornDMHistoricoCtb()
{
    Descricao = DescricaoHistorico();
    Descricao.caption = QStringLiteral("Históricos Contábeis");
    Descricao.cadCons = QStringLiteral("VornDCHistoricoCtb");
    Descricao.relatorios = {QStringLiteral("VornRRHistoricoCtb")};
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\23 Históricos Contábeis");
    Descricao.menu.caption = QStringLiteral("Históricos Contábeis");
    Descricao.menu.indice = Nutil::EhCloud() ? 2 : 1;
    Descricao.menu.atalho = QStringLiteral("Shift+Ctrl+H");
    Descricao.menu.imagem = 115;
}

// Only the list chosen by lista is replaced: 1 means novos, other values antigos. ValidarDescricao
// relies on this when its second call fills antigos and must leave novos as it was.
void TVornDMHistoricoCtb::GerarLista(const QString& descricao, int lista, QStringList& novos, QStringList& antigos)
{
    (lista == 1 ? novos : antigos) = VornHistoricoVariaveis::ExtrairVariaveis(descricao + u' ');
}

// Each listed table and column pair is queried for the current row's code, and the first hit
// answers false.
bool TVornDMHistoricoCtb::HistoricoNaoUtilizado()
{
    TnListaTabelas tabelas = Nutildb::GetListaTabelasDependentes(QStringLiteral("HISTORICOCTB"));
    Nutildb::CarregarTabelasSemRelacionamentoHISTORICOCTB(tabelas);
    const QVariantMap params{{QStringLiteral("pCodigo"), Campo(QStringLiteral("CODIGOHISTCTB"))->Value()}};
    for (const TnDadoTabela& t : tabelas)
        if (Nutildb::PegarTemRegistro(t.Tabela, t.Coluna, t.Coluna + QStringLiteral(" = :pCodigo"), params))
            return false;
    return true;
}

// Looks only at the movement table of the running product, a narrower test than
// HistoricoNaoUtilizado. Other products answer false, so there ValidarDescricao skips the
// comparison with the stored text.
bool TVornDMHistoricoCtb::HistoricoEmUso(const QVariant& codigo)
{
    const QVariantMap params{{QStringLiteral("pCodigo"), codigo}};
    const QString condicao = QStringLiteral("CODIGOHISTCTB = :pCodigo");
    switch (Nutil::PegarProduto()) {
    case kProdutoContabil:
        return Nutildb::PegarTemRegistro(QStringLiteral("LCTOCTB"), QStringLiteral("CODIGOHISTCTB"), condicao, params);
    case kProdutoFinanceiro:
        return Nutildb::PegarTemRegistro(QStringLiteral("FPRCAIXA"), QStringLiteral("CODIGOESCRIT"), condicao, params);
    default:
        return false;
    }
}

void TVornDMHistoricoCtb::ValidarDescricao()
{
    const QString descricao = Campo(QStringLiteral("DESCRHISTCTB"))->AsString();
    Vornsfuncoes_u::ValidarSintaxeHistorico(descricao);
    QStringList novos, antigos;
    GerarLista(descricao, 1, novos, antigos);
    VornHistoricoVariaveis::ValidarVariaveis(novos);
    // a new row has no stored variables to keep
    if (nClientDataSet->State() != dsEdit)
        return;
    const QVariant codigo = Campo(QStringLiteral("CODIGOHISTCTB"))->Value();
    if (!HistoricoEmUso(codigo))
        return;
    // The field already holds the edited text, so the old one is read from the table. Using
    // Descricao.tabela instead of a fixed name lets the financial variant compare with its own
    // table. With "Pago em [DICDATA]" stored, an edit to "Pago" yields one old variable and no new
    // one, and is refused.
    const QString armazenada = Nutildb::PegarValorCampo(Descricao.tabela, QStringLiteral("DESCRHISTCTB"),
                                                        QStringLiteral("CODIGOHISTCTB = :pCodigo"),
                                                        {{QStringLiteral("pCodigo"), codigo}})
                                   .toString();
    GerarLista(armazenada, 0, novos, antigos);
    if (!VornHistoricoVariaveis::VariaveisCompativeis(antigos, novos))
        throw EnField(QStringLiteral("DESCRHISTCTB"), Woconsts::VornSHistCtbDicAlterado());
}

void TVornDMHistoricoCtb::ValidarStatus()
{
    if (Nutil::PegarProduto() != kProdutoContabil)
        return;
    TField* status = Campo(QStringLiteral("STATUS"));
    if (status->IsNull() || status->AsInteger() != kInativo)
        return;
    // only the step to inactive is checked (a new row counts as one)
    if (nClientDataSet->State() == dsEdit && !status->OldValue().isNull() && status->OldValue().toInt() == kInativo)
        return;
    // Code 0 is refused before the tables are searched, even when nothing cites it.
    if (Campo(QStringLiteral("CODIGOHISTCTB"))->AsInteger() == 0)
        throw EnField(QStringLiteral("STATUS"), Woconsts::VornSHistCtbZeroInativar());
    // An unused code 12 going from status 0 to 1 passes; one row citing 12 in a listed table is
    // enough to refuse it.
    if (!HistoricoNaoUtilizado())
        throw EnField(QStringLiteral("STATUS"), Woconsts::VornSHistCtbUtilizado());
}

void TVornDMHistoricoCtb::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    ValidarDescricao();
    ValidarStatus();
}

void TVornDMHistoricoCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    // This call is virtual: the financial variant overrides it with an empty body and so gets no
    // button.
    AdicionarBotaoAtualizar(form);
}

void TVornDMHistoricoCtb::AdicionarBotaoAtualizar(Nutilform::TnForm* form)
{
    if (!form || Nutilpersonal::PegarModuloAtual() != kModuloContabil)
        return;
    auto acao = std::make_unique<TnActAbrirProcesso>();
    acao->Name = QStringLiteral("nActAtualizarHistoricoCtb");
    acao->Caption = kAtualizar;
    acao->Hint = kAtualizar;
    acao->ImageIndex = 115;
    acao->ShortCut = QStringLiteral("Ctrl+F11");
    acao->Classe = QStringLiteral("TVornDPAtualizarHistoricoCtb");
    acao->CriarMenu = false;
    acao->ControlaDireito = false;
    // Ownership of the action is handed over here, so its properties are set before. The button
    // below carries the same name as the action.
    form->Acoes().Add(std::move(acao));
    form->CriarToolButton(QStringLiteral("nActAtualizarHistoricoCtb"), kAtualizar, kAtualizar);
}
