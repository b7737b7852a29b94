// Deleted journal entries: the query over the archive, the restore and the purges.
#include "workarea/VornDPConsultaLctoExcluido_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NGrade_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/NUtilJson_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/VornListaContasFiltro_U.h"
#include "posting/NServicoLctoCtbExcluido_U.h"

#include <QJsonValue>
#include <QScopeGuard>
#include <QSet>
#include <limits>

namespace {
// Queries the archive of deleted journal entries into a master dataset, with their managerial
// lines in a detail dataset, and lets the user restore marked entries, purge marked entries or
// purge all that match the filters. LerParametros fills FParams and FUtilizaGerencial, which the
// filter, the select and the key search read, so it has to run before them. The query and the full
// purge share the same filter builders. Restoring and purging marked rows use one transaction with
// a savepoint per attempt, and rows leave the grid after the commit. IDLCTOCTBEXCL ties master,
// detail and archive tables together.
struct Campo { const char* nome; TFieldType tipo; int tamanho; const char* rotulo; };
// Besides creating the master dataset, this table is walked by ConfigurarCxGrid to lock the
// columns, so a column added here is read-only without further work.
const Campo kMestre[] = {
    {"SELECIONADO", ftSmallint, 0, "Selecionado"},
    {"IDLCTOCTBEXCL", ftInteger, 0, "Chave"},
    {"DETLCTOGER", ftString, 20, "Gerencial"},
    {"DATALCTOCTB", ftDate, 0, "Data"},
    {"CONTACTBDEB", ftFloat, 0, "Débito"},
    {"CONTACTBCRED", ftFloat, 0, "Crédito"},
    {"VALORLCTOCTB", ftFMTBcd, 2, "Valor"},
    {"VALORCOTACAO", ftFMTBcd, 8, "Cotação"},
    {"VALORMOEDA", ftFMTBcd, 2, "Valor Moeda Funcional"},
    {"HISTORICO", ftString, 200, "Histórico"},
    {"CHAVELCTOCTB", ftInteger, 0, "Sequência"},
    {"TRANSCTB", ftFloat, 0, "Transação"},
    {"APELIDOESTAB", ftString, 20, "Filial"},
    {"NOMEUSUARIO", ftString, 20, "Usuário"},
    {"CODIGOORIGLCTOCTB", ftString, 20, "Origem"},
    {"TIPOLANCAMENTO", ftString, 20, "Tipo Lançamento"},
};
// Managerial lines of the entries; IDLCTOCTBEXCL repeats the master's key and has no label because
// it is hidden.
const Campo kDetalhe[] = {
    {"IDLCTOCTBEXCL", ftInteger, 0, ""},
    {"NATURLCTOCTB", ftString, 20, "Natureza"},
    {"CODIGOCENTROCUSTO", ftInteger, 0, "Centro de Custo"},
    {"DESCRCENTROCUSTO", ftString, 50, "Descrição"},
    {"VALORLCTOGER", ftFMTBcd, 2, "Valor"},
    {"VALORMOEDA", ftFMTBcd, 2, "Valor Moeda Funcional"},
    {"ORIGEMDADO", ftString, 20, "Origem Dado"},
};

const QString kRestaurar = QStringLiteral("Restaurar Selecionados");
const QString kExcluir = QStringLiteral("Excluir Selecionados");
const QString kExcluirTodos = QStringLiteral("Excluir Todos");
// Answers are compared by position, 0 being "Sim". Swapping the two texts would turn every
// confirmation here into its opposite.
const QStringList kSimNao{QStringLiteral("Sim"), QStringLiteral("Não")};

// The count is passed separately because the array arrives as a plain pointer. Fields have to be
// added before CreateDataSet, which fixes the structure.
void CriarCampos(TnClientDataSet& ds, const Campo* campos, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        TField* f = ds.AddField(QLatin1String(campos[i].nome), campos[i].tipo, campos[i].tamanho);
        f->DisplayLabel = QString::fromUtf8(campos[i].rotulo);
    }
    ds.CreateDataSet();
    ds.SetLogChanges(false);
}

QString MensagemDe(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// Reads a null column as empty text, for the optional columns that come from left joins or may be
// blank in the archive.
QString Selecao(const TField* f)
{
    return f->IsNull() ? QString() : f->AsString();
}

// A debit/credit account or a transaction: empty when none or zero.
void CopiarNumero(TField* destino, TField* origem)
{
    if (origem->IsNull() || origem->AsFloat() == 0)
        destino->Clear();
    else
        destino->SetAsFloat(origem->AsFloat());
}
} // namespace

const QString TVornDPConsultaLctoExcluido::kSemDireito = QStringLiteral(
    "Este usuário não possui direito ao controle de lançamentos excluídos! Verifique com o Administrador do Sistema...");

TVornDPConsultaLctoExcluido::TVornDPConsultaLctoExcluido()
    : FServLctoCtbExcl(std::make_unique<TnServicoLctoCtbExcluido>()), FDetalhe(std::make_unique<TnClientDataSetMem>())
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Lançamentos Contábeis Excluídos");
    Menu.indice = 50;
    CaptionProcesso = QStringLiteral("Consulta dos Lançamentos Contábeis Excluídos");
    using T = TnTipoParam;
    // These aliases are the names LerParametros reads back and the keys ExcluirTodosCloud receives
    // as JSON, so renaming one affects both. The check list of entry types yields the codes LN, LS
    // and LF, which go into the filter as they are.
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "Empresa", T::LinkConsulta).Dicionario("CodigoEmpresa").Link("VornDCEmpresa", "CodigoEmpresa").MultiSelecao(),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DicData"),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DicData"),
        TnDefParam("pContaCtb", "Contas Contábeis", T::LinkConsulta).Dicionario("ContaCtb").Link("VornDCPlanoEspec", "ContaCtb").MultiSelecao(),
        TnDefParam("pCodigoEstab", "Filiais", T::LinkConsulta).Dicionario("CodigoEstab").Link("VornDCEstab", "CodigoEstab").MultiSelecao(),
        TnDefParam("pValorMin", "Valor Mínimo", T::Numerico).Dicionario("DicValor"),
        TnDefParam("pValorMax", "Valor Máximo", T::Numerico).Dicionario("DicValor"),
        TnDefParam("pChaveInicial", "Sequência Inicial", T::Inteiro).Dicionario("DICNUMERICO"),
        TnDefParam("pChaveFinal", "Sequência Final", T::Inteiro).Dicionario("DICNUMERICO"),
        TnDefParam("pTransCtbInicial", "Transação Inicial", T::Inteiro).Dicionario("DICNUMERICO").Hint("Informe a transação inicial"),
        TnDefParam("pTransCtbFinal", "Transação Final", T::Inteiro).Dicionario("DICNUMERICO").Hint("Informe a transação final"),
        TnDefParam("pNumDocumento", "Número Documento", T::LinkConsulta).Link("VornDCLctoCtb", "NUMERODCTO"),
        TnDefParam("pTipoLancamento", "Tipo Lançamento", T::CheckList).Itens("Normal=LN;Societário=LS;Fiscal=LF")
            .Hint("Informe o tipo do lançamento para o controle dos saldos"),
        TnDefParam("pCodigoHistCtb", "Históricos", T::LinkConsulta).Dicionario("CODIGOHISTCTB").Link("VornDCHistoricoCtb", "CodigoHistCtb").MultiSelecao(),
        TnDefParam("pComplementoHist", "Complemento Histórico", T::Texto),
        TnDefParam("pCodigoOrigLctoCtb", "Origens", T::LinkConsulta).Dicionario("CodigoOrigLctoCtb")
            .Link("VornDCOrigemLctoCtb", "CodigoOrigLctoCtb").MultiSelecao(),
        TnDefParam("pCodigoLoteCtb", "Lotes", T::LinkConsulta).Dicionario("CodigoLoteCtb").Link("VornDCLoteCtb", "CodigoLoteCtb").MultiSelecao(),
        TnDefParam("pCodigoUsuario", "Usuários", T::LinkConsulta).Dicionario("CodigoUsuario").Link("VornDCUsuario", "CodigoUsuario").MultiSelecao(),
        TnDefParam("pCodigoLctoPadrao", "Lançamentos Padrão", T::LinkConsulta).Dicionario("CODIGOLCTOPROGESPEC")
            .Link("VornDCLctoProgEspec", "CODIGOLCTOPROG").MultiSelecao(),
    });
    CriarCampos(*nClientDataSet, kMestre, std::size(kMestre));
    CriarCampos(*FDetalhe, kDetalhe, std::size(kDetalhe));
    // Hidden but still needed: restore, purge and RemoverDoGrid find their rows by this key.
    nClientDataSet->FieldByName(QStringLiteral("IDLCTOCTBEXCL"))->Visible = false;
    FDetalhe->FieldByName(QStringLiteral("IDLCTOCTBEXCL"))->Visible = false;
    TnConfigGrid& grade = Nutilgrid::ConfigGrid(*nClientDataSet);
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goTotalizarValores, goColumnHidingEnabled})
        grade.Set(o);

    // Builds one action and hands its ownership to the parameter panel; the pointer returned is
    // kept in a member without owning it. Rights control is off on the action itself because each
    // handler calls VerificarDireito, the full purge through ExcluirTodos.
    auto acao = [this](const QString& nome, const QString& caption, int imagem, std::function<void()> f) {
        auto a = std::make_unique<TnAction>();
        a->Name = nome;
        a->Caption = caption;
        a->Hint = caption;
        a->ImageIndex = imagem;
        a->ControlaDireito = false;
        a->OnExecute = [f](TnAction&) { f(); };
        return npqPowerParam.Acoes().Add(std::move(a));
    };
    nActRestaurarLctoExcl = acao(QStringLiteral("nActRestaurarLctoExcl"), kRestaurar, 112, [this] { nActRestaurarLctoExclExecute(); });
    nActExcluirLctoExcl = acao(QStringLiteral("nActExcluirLctoExcl"), kExcluir, 6, [this] { nActExcluirLctoExclExecute(); });
    nActExcluirTodosLctoExcl = acao(QStringLiteral("nActExcluirTodosLctoExcl"), kExcluirTodos, 6,
                                    [this] { nActExcluirTodosLctoExclExecute(); });
    AddComponent<TnClientDataSetMem>(QStringLiteral("nClientDataSetMem"), nClientDataSet.get());
    // The detail dataset is published under a name as a plain pointer; FDetalhe remains its owner.
    npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("nClientDataSetMemDet"), FDetalhe.get());
}

TVornDPConsultaLctoExcluido::~TVornDPConsultaLctoExcluido() = default;

Nutilform::TnClassInfo TVornDPConsultaLctoExcluido::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPConsultaLctoExcluido>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPConsultaLctoExcluido::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    GerarActionMenu(lista, Menu, onExecute);
}

void TVornDPConsultaLctoExcluido::DepoisConfigurar(Nutilform::TnForm* form)
{
    // The base configuration runs even without a form; the menu and the button below need one.
    TnDMPowerParamcxGrid::DepoisConfigurar(form);
    if (!form)
        return;
    Nutilform::TnPopupMenu* menu = form->CriarPopupMenu(QStringLiteral("nPopupMenuAcao"));
    // The flag asks for a separator line above the item, which sets the two purges apart from the
    // restore and from each other.
    const std::pair<TnAction*, bool> itens[] = {
        {nActRestaurarLctoExcl, false}, {nActExcluirLctoExcl, true}, {nActExcluirTodosLctoExcl, true}};
    for (const auto& [acao, separador] : itens) {
        // The menu refers to form actions by name, so each panel action gets a forwarding twin:
        // nActRestaurarLctoExcl is reached through popnActRestaurarLctoExcl.
        const QString nome = QStringLiteral("pop") + acao->Name;
        TnAction* a = form->AddAcao(nome, acao->Caption, [acao](TnAction&) {
            if (acao->OnExecute)
                acao->OnExecute(*acao);
        });
        a->CriarMenu = false;
        a->ControlaDireito = false;
        a->SetVisible(false);   // reached through the menu only
        if (separador)
            menu->AddItem(QStringLiteral("-"), QString(), true);
        menu->AddItem(acao->Caption, nome);
    }
    const QString texto = QStringLiteral("Restaurar/Excluir Lançamentos");
    // The button's own action is empty, since its purpose is to carry the popup menu.
    Nutilform::SetPopupToolButton(
        Nutilform::CriarToolButtonAcao(form, QStringLiteral("actAcaoLctoCtbExcl"), texto, texto, QString(), 113, [](TnAction&) {}),
        menu);
}

void TVornDPConsultaLctoExcluido::ConfigurarCxGrid(Nutilform::TnGrade* grade)
{
    if (!grade)
        return;
    // The grid is editable for the sake of the selection mark alone; the loop locks the other
    // columns.
    grade->SetEditavel(true);
    for (const Campo& c : kMestre)
        if (qstrcmp(c.nome, "SELECIONADO") != 0)
            grade->SetColunaSomenteLeitura(QLatin1String(c.nome), true);
    // The user picks Sim or Não while the field holds 1 or 0, and Selecionadas looks for the 1.
    grade->SetPickList(QStringLiteral("SELECIONADO"), QStringLiteral("Sim=1;Não=0"));
}

// Puts a question between the cancel button and the actual cancelling. Query, restore and purge of
// marked rows call it before they start their progress display.
void TVornDPConsultaLctoExcluido::PerguntarAoCancelar()
{
    TnFraProgresso* p = Progresso();
    if (!p)
        return;
    // On "Sim" the cancel flag of this object is raised, which the loops test. Any other answer
    // clears the flag of the progress panel, so that the run goes on.
    p->OnCancelar = [this, p] {
        if (nMessageDlg(QStringLiteral("Deseja realmente cancelar a consulta de lançamentos excluídos?"), TnTipoDlg::Confirmacao,
                        kSimNao, 1)
            == 0)
            SetCancelado(true);
        else
            p->SetCancelado(false);
    };
}

// Reports a missing right by throwing, so callers need no test of their own. It runs in the
// validation, in the query and at the start of each restore or purge, because those actions are
// started separately from the query.
void TVornDPConsultaLctoExcluido::VerificarDireito() const
{
    TnDMDireitoUsuario* direitos = nDMDireitoUsuario();
    if (direitos && !direitos->TemDireito(QStringLiteral("DireitoControlaLancamentoExcluido")))
        throw Exception(kSemDireito);
}

// Executar repeats both steps, so it does not depend on a validation having run just before.
void TVornDPConsultaLctoExcluido::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    VerificarDireito();
    LerParametros();
}

// Turns the panel's texts into FParams. A blank number becomes 0 and a blank date an invalid date,
// and MontarFiltroParametros reads both as "no limit".
void TVornDPConsultaLctoExcluido::LerParametros()
{
    auto texto = [this](const char* alias) { return npqPowerParam.Param(QLatin1String(alias)).GetAsString().trimmed(); };
    auto numero = [&](const char* alias) { return StrToFloatDef(texto(alias), 0); };
    auto data = [&](const char* alias) { return Nutilproduto::TextoParaData(texto(alias)); };
    TnParametros p;
    p.CodigoEmpresa = StrToIntDef(texto("pCodigoEmpresa"), 0);
    p.DataInicial = data("pDataInicial");
    p.DataFinal = data("pDataFinal");
    p.ContaCtb = texto("pContaCtb");
    p.CodigoEstab = texto("pCodigoEstab");
    p.ValorMin = numero("pValorMin");
    p.ValorMax = numero("pValorMax");
    p.ChaveInicial = Nutilproduto::TextoParaInt64(texto("pChaveInicial"));
    p.ChaveFinal = Nutilproduto::TextoParaInt64(texto("pChaveFinal"));
    p.TransCtbInicial = numero("pTransCtbInicial");
    p.TransCtbFinal = numero("pTransCtbFinal");
    p.NumDocumento = texto("pNumDocumento");
    p.TipoLancamento = texto("pTipoLancamento");
    p.CodigoHistCtb = texto("pCodigoHistCtb");
    p.ComplementoHist = texto("pComplementoHist");
    p.CodigoOrigLctoCtb = texto("pCodigoOrigLctoCtb");
    p.CodigoLoteCtb = texto("pCodigoLoteCtb");
    p.CodigoUsuario = texto("pCodigoUsuario");
    p.CodigoLctoPadrao = texto("pCodigoLctoPadrao");
    FParams = p;
    // The service keeps its own company, so it has to be told whenever the parameters are read.
    FServLctoCtbExcl->SetCodigoEmpresa(p.CodigoEmpresa);
    // Managerial lines are queried when the company's setting is exactly "1"; any other value
    // counts as off.
    FUtilizaGerencial = Nutilproduto::PegarValor(QStringLiteral("select UTILCENTROCUSTO from CFGEMPRESACTB where CODIGOEMPRESA = ?"),
                                                 {p.CodigoEmpresa})
                            .toString()
                            .trimmed()
                        == QLatin1String("1");
}

// Returns a chain of conditions, each starting with " and ", to be put after a statement that ends
// in "where 1 = 1" and names the archive table L. Values go into params under generated names and
// not into the text. With a minimum of 100 and a maximum of 0, just the ">=" condition on the
// value is added.
QString TVornDPConsultaLctoExcluido::MontarFiltroParametros(QVariantMap& params) const
{
    const TnParametros& p = FParams;
    auto valor = [&params](const QVariant& v) { return Nutilinclusao::NovoParametro(params, v, QStringLiteral("pExcl")); };
    QString f = QStringLiteral(" and L.CODIGOEMPRESA = ") + valor(p.CodigoEmpresa);
    // The same map is handed over here, so the parameters of the interval conditions and those
    // made by valor end up together.
    f += Nutilinclusao::FilterInterval(p.CodigoEstab, QStringLiteral("L.CODIGOESTAB"), params);
    if (p.ValorMin != 0)
        f += QStringLiteral(" and L.VALORLCTOCTB >= ") + valor(p.ValorMin);
    if (p.ValorMax != 0)
        f += QStringLiteral(" and L.VALORLCTOCTB <= ") + valor(p.ValorMax);
    // Both sides are put in upper case, so the document number matches whatever its case; it has
    // to match as a whole.
    if (!p.NumDocumento.isEmpty())
        f += QStringLiteral(" and UPPER(L.NUMERODCTO) = ") + valor(p.NumDocumento.toUpper());
    f += Nutilinclusao::FilterInterval(p.CodigoUsuario, QStringLiteral("L.CODIGOUSUARIO"), params);
    if (p.DataInicial.isValid())
        f += QStringLiteral(" and L.DATALCTOCTB >= ") + valor(p.DataInicial);
    if (p.DataFinal.isValid())
        f += QStringLiteral(" and L.DATALCTOCTB <= ") + valor(p.DataFinal);
    f += Nutilinclusao::FilterInterval(p.CodigoHistCtb, QStringLiteral("L.CODIGOHISTCTB"), params);
    f += Nutilinclusao::FilterInterval(p.CodigoOrigLctoCtb, QStringLiteral("L.CODIGOORIGLCTOCTB"), params);
    f += Nutilinclusao::FilterInterval(p.CodigoLoteCtb, QStringLiteral("L.CODIGOLOTECTB"), params);
    if (p.ChaveInicial != 0)
        f += QStringLiteral(" and L.CHAVELCTOCTB >= ") + valor(p.ChaveInicial);
    if (p.ChaveFinal != 0)
        f += QStringLiteral(" and L.CHAVELCTOCTB <= ") + valor(p.ChaveFinal);
    if (p.TransCtbInicial != 0)
        f += QStringLiteral(" and L.TRANSCTB >= ") + valor(p.TransCtbInicial);
    if (p.TransCtbFinal != 0)
        f += QStringLiteral(" and L.TRANSCTB <= ") + valor(p.TransCtbFinal);
    if (!p.ComplementoHist.isEmpty()) {
        // contains the text as typed: its own "%" and "_" are no wildcards
        QString texto = p.ComplementoHist.toUpper();
        // The escape sign "!" has to come first, otherwise the signs put before "%" and "_" would
        // be doubled in their turn. The text 50%_A! becomes 50!%!_A!!.
        for (const char* c : {"!", "%", "_"})
            texto.replace(QLatin1String(c), QLatin1Char('!') + QLatin1String(c));
        f += QStringLiteral(" and UPPER(L.COMPLHIST) like ") + valor(QLatin1Char('%') + texto + QLatin1Char('%'))
             + QStringLiteral(" escape '!'");
    }
    f += Nutilinclusao::FilterInterval(p.CodigoLctoPadrao, QStringLiteral("L.CODIGOLCTOPROG"), params);
    // "LN;LF" gives an "in" list with two parameters. A text made of separators alone leaves the
    // list empty and adds no condition, since an empty "in ()" is not valid SQL.
    if (!p.TipoLancamento.isEmpty()) {
        QStringList tipos;
        for (const QString& t : p.TipoLancamento.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            tipos << valor(t.trimmed());
        if (!tipos.isEmpty())
            f += QStringLiteral(" and L.TIPOLANCAMENTO in (") + tipos.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return f;
}

// Adds the account filter and returns the statements to run, each with its full set of parameters.
// Callers have to run the whole list, as the accounts may be spread over several statements.
QList<QPair<QString, QVariantMap>> TVornDPConsultaLctoExcluido::MontarListaSQL(const QString& sql, QVariantMap params) const
{
    QStringList contas;
    if (!FParams.ContaCtb.isEmpty()) {
        contas = Vornsfuncoes_u::MontarListaContasParaFiltro(FParams.CodigoEmpresa, FParams.ContaCtb);
        // An empty list passed on below means that no account filter was asked for. A selection
        // that finds no account therefore has to stop here, or the query, and likewise the full
        // purge, would run over all accounts.
        if (contas.isEmpty())
            throw EnParam(QStringLiteral("pContaCtb"), QStringLiteral("Nenhuma conta contábil foi encontrada!"));
    }
    QList<QPair<QString, QVariantMap>> lista;
    // Both account columns are named, as an entry may carry a chosen account on its debit or its
    // credit side. The marker appended to the statement shows where the account condition goes.
    for (const Vornsfuncoes_u::TnSqlContas& s : Vornsfuncoes_u::MontarListaSqlContasParaFiltro(
             contas, sql + QLatin1String(Vornsfuncoes_u::kMarcaContas),
             {QStringLiteral("L.CONTACTBDEB"), QStringLiteral("L.CONTACTBCRED")})) {
        // Each statement gets its own copy of the common parameters plus the ones for its
        // accounts.
        QVariantMap todos = params;
        todos.insert(s.params);
        lista.append({s.sql, todos});
    }
    return lista;
}

// Builds the select up to "where 1 = 1", ready for the conditions of MontarFiltroParametros. Left
// joins keep entries whose description or user is no longer registered.
QString TVornDPConsultaLctoExcluido::SQLConsulta() const
{
    QString sql = QStringLiteral(
        "select L.IDLCTOCTBEXCL, L.CHAVELCTOCTB, L.CODIGOESTAB, L.DATALCTOCTB, L.CODIGOORIGLCTOCTB, L.CONTACTBDEB, "
        "L.CONTACTBCRED, L.CODIGOHISTCTB, L.COMPLHIST, L.VALORLCTOCTB, L.COTACAOMOEDA, L.VALORLCTOMOEDA, L.CODIGOUSUARIO, "
        "L.TRANSCTB, L.CODIGOLCTOPROG, L.TIPOLANCAMENTO, H.DESCRHISTCTB, "
        "case when U.NOMEUSUARIO is null then 'Desconhecido' else U.NOMEUSUARIO end NOMEUSUARIO");
    if (FUtilizaGerencial)
        sql += QStringLiteral(", LG.NATURLCTOCTB, LG.CODIGOCENTROCUSTO, C.DESCRCENTROCUSTO, LG.VALORLCTOGER, "
                              "LG.VALORLCTOGERMOEDA, LG.ORIGEMDADO");
    sql += QStringLiteral(" from LCTOCTBEXCLUIDO L left join HISTORICOCTB H on L.CODIGOHISTCTB = H.CODIGOHISTCTB "
                          "left join USUARIO U on L.CODIGOUSUARIO = U.CODIGOUSUARIO");
    // The join multiplies rows: an entry with three managerial lines comes back three times, and
    // Executar folds those into one master row. An entry without lines comes once, with nulls.
    if (FUtilizaGerencial)
        sql += QStringLiteral(" left join LCTOGEREXCLUIDO LG on L.IDLCTOCTBEXCL = LG.IDLCTOCTBEXCL "
                              "left join CENTROCUSTO C on LG.CODIGOEMPRESA = C.CODIGOEMPRESA "
                              "and LG.CODIGOCENTROCUSTO = C.CODIGOCENTROCUSTO");
    return sql + QStringLiteral(" where 1 = 1");
}

// Clears the rows but keeps the fields. The master's index is dropped for the loading, and
// Executar sets it again at the end.
void TVornDPConsultaLctoExcluido::CriarTabelas()
{
    nClientDataSet->EmptyDataSet();
    nClientDataSet->SetIndexFieldNames(QString());
    FDetalhe->EmptyDataSet();
}

// A blank start or end date is replaced by the year 1 or the end of 9999, which leaves the period
// open on that side.
void TVornDPConsultaLctoExcluido::AjustarColunasMoeda()
{
    // the functional-currency columns: only when an option of the chosen branches starts or ends in the period
    QVariantMap params{{QStringLiteral("e"), FParams.CodigoEmpresa},
                       {QStringLiteral("di"), FParams.DataInicial.isValid() ? FParams.DataInicial : QDate(1, 1, 1)},
                       {QStringLiteral("df"), FParams.DataFinal.isValid() ? FParams.DataFinal : QDate(9999, 12, 31)}};
    // For a period from 1 to 31 March, an option that ends on 15 March matches and brings the
    // currency columns into view.
    const QString sql = QStringLiteral("select 1 from OPCAOMOEDAFUNCIONAL O where O.CODIGOEMPRESA = :e")
                        + Nutilinclusao::FilterInterval(FParams.CodigoEstab, QStringLiteral("O.CODIGOESTAB"), params)
                        + QStringLiteral(" and ((O.DATAINICIAL between :di and :df) or (O.DATAFINAL between :di and :df))");
    const bool moeda = !Nutildb::AbrirSQL(sql, params)->IsEmpty();
    nClientDataSet->FieldByName(QStringLiteral("DETLCTOGER"))->Visible = FUtilizaGerencial;
    nClientDataSet->FieldByName(QStringLiteral("VALORCOTACAO"))->Visible = moeda;
    nClientDataSet->FieldByName(QStringLiteral("VALORMOEDA"))->Visible = moeda;
    FDetalhe->FieldByName(QStringLiteral("VALORMOEDA"))->Visible = moeda;
}

// Rights, parameters and statements come before CriarTabelas, so an account selection that finds
// nothing throws before that call empties the tables. One pass then fills both datasets: a master
// row when the entry key changes, a detail row for each managerial line.
void TVornDPConsultaLctoExcluido::Executar()
{
    TnDMPowerParam::Executar();
    VerificarDireito();
    LerParametros();
    QVariantMap params;
    const QString filtro = MontarFiltroParametros(params);
    const auto lista = MontarListaSQL(SQLConsulta() + filtro, params);
    CriarTabelas();
    AjustarColunasMoeda();
    PerguntarAoCancelar();
    TnApelidoEstab apelidos(FParams.CodigoEmpresa);
    SetProgressoTotal(lista.size(), QStringLiteral("Buscando Lançamentos Contábeis Excluídos..."));
    auto m = [this](const char* nome) { return nClientDataSet->FieldByName(QLatin1String(nome)); };
    auto d = [this](const char* nome) { return FDetalhe->FieldByName(QLatin1String(nome)); };
    for (const auto& [sql, valores] : lista) {
        // Cancelling stops between statements here and between rows below; the rows loaded so far
        // stay in the grid.
        if (ProcessMessages())
            break;
        // The order brings the rows of one entry together, which the comparison with the previous
        // key relies on.
        Nutildb::TnResultadoSQL q = Nutildb::AbrirSQL(sql + QStringLiteral(" order by L.IDLCTOCTBEXCL"), valores);
        // The managerial map extends the plain one, so the entry columns are read through the same
        // reference in both cases.
        TnMapDSLctoExcl& l = FUtilizaGerencial ? TnFieldMapper::MapearFields<TnMapDSLctoExclGer>(*q)
                                               : TnFieldMapper::MapearFields<TnMapDSLctoExcl>(*q);
        // No entry seen yet. Keys 7, 7 and 9, all with managerial lines, give two master rows and
        // three detail rows.
        qint64 anterior = -1;
        for (q->First(); !q->Eof(); q->Next()) {
            if (Cancelado())
                break;
            const qint64 id = l.IDLCTOCTBEXCL->AsLargeInt();
            if (id != anterior) {
                anterior = id;
                nClientDataSet->Append();
                m("SELECIONADO")->SetAsInteger(0);
                m("IDLCTOCTBEXCL")->SetAsLargeInt(id);
                // The cost centre is null when the left join found no managerial line, so it
                // serves as the test for having any.
                const bool ger = FUtilizaGerencial && !q->FieldByName(QStringLiteral("CODIGOCENTROCUSTO"))->IsNull();
                m("DETLCTOGER")->SetAsString(ger ? QStringLiteral("Sim") : QStringLiteral("Não"));
                m("DATALCTOCTB")->SetAsDate(l.DATALCTOCTB->AsDate());
                CopiarNumero(m("CONTACTBDEB"), l.CONTACTBDEB.Campo());
                CopiarNumero(m("CONTACTBCRED"), l.CONTACTBCRED.Campo());
                m("VALORLCTOCTB")->SetAsDecimal(l.VALORLCTOCTB->AsDecimal());
                // A missing rate or currency value stays blank, so that it is not taken for a zero
                // amount.
                if (!l.COTACAOMOEDA->IsNull())
                    m("VALORCOTACAO")->SetAsDecimal(l.COTACAOMOEDA->AsDecimal());
                if (!l.VALORLCTOMOEDA->IsNull())
                    m("VALORMOEDA")->SetAsDecimal(l.VALORLCTOMOEDA->AsDecimal());
                // Cut to 200 characters, the size of the HISTORICO field.
                m("HISTORICO")->SetAsString(Nutil::MontarHist(Selecao(l.DESCRHISTCTB.Campo()), Selecao(l.COMPLHIST.Campo())).left(200));
                m("CHAVELCTOCTB")->SetAsLargeInt(l.CHAVELCTOCTB->AsLargeInt());
                CopiarNumero(m("TRANSCTB"), l.TRANSCTB.Campo());
                m("APELIDOESTAB")->SetAsString(apelidos(l.CODIGOESTAB->AsInteger()));
                m("NOMEUSUARIO")->SetAsString(l.NOMEUSUARIO->AsString().trimmed());
                m("CODIGOORIGLCTOCTB")->SetAsString(Selecao(l.CODIGOORIGLCTOCTB.Campo()).trimmed());
                // LN and LS have names of their own; the remaining codes are shown as "Fiscal".
                const QString tipo = l.TIPOLANCAMENTO->AsString().trimmed();
                m("TIPOLANCAMENTO")->SetAsString(tipo == QLatin1String("LN")   ? QStringLiteral("Normal")
                                                 : tipo == QLatin1String("LS") ? QStringLiteral("Societário")
                                                                               : QStringLiteral("Fiscal"));
                nClientDataSet->Post();
            }
            // Without managerial data the query lacks these columns and the map is the plain one,
            // so the cast below must not be reached.
            if (!FUtilizaGerencial)
                continue;
            auto& g = static_cast<TnMapDSLctoExclGer&>(l);
            if (g.CODIGOCENTROCUSTO->IsNull())
                continue;
            FDetalhe->Append();
            d("IDLCTOCTBEXCL")->SetAsLargeInt(id);
            // 1 is debit and -1 is credit; another value leaves the text blank.
            const int natureza = g.NATURLCTOCTB->AsInteger();
            d("NATURLCTOCTB")->SetAsString(natureza == 1 ? QStringLiteral("Débito") : natureza == -1 ? QStringLiteral("Crédito") : QString());
            d("CODIGOCENTROCUSTO")->SetAsInteger(g.CODIGOCENTROCUSTO->AsInteger());
            d("DESCRCENTROCUSTO")->SetAsString(Selecao(g.DESCRCENTROCUSTO.Campo()).trimmed());
            d("VALORLCTOGER")->SetAsDecimal(g.VALORLCTOGER->AsDecimal());
            if (!g.VALORLCTOGERMOEDA->IsNull())
                d("VALORMOEDA")->SetAsDecimal(g.VALORLCTOGERMOEDA->AsDecimal());
            static const char* const origens[] = {"Automático", "Digitado", "Importado"};
            const int origem = g.ORIGEMDADO->AsInteger();
            // The codes start at 1 and the array at 0, so code 2 reads origens[1], "Digitado". The
            // range test keeps other codes from reaching outside the array and leaves them blank.
            d("ORIGEMDADO")->SetAsString(origem >= 1 && origem <= 3 ? QString::fromUtf8(origens[origem - 1]) : QString());
            FDetalhe->Post();
        }
        IncProgressoTotal(QStringLiteral("Processando Lançamentos Contábeis Excluídos..."));
    }
    // Sorting after the load merges the results of the separate statements into one key order.
    nClientDataSet->SetIndexFieldNames(QStringLiteral("IDLCTOCTBEXCL"));
    nClientDataSet->First();
}

// Asks for the next journal key within the company held in FParams, so LerParametros must have
// run. The restore takes one starting key from here and counts on by itself, coming back when a
// key fails.
qint64 TVornDPConsultaLctoExcluido::PegarProximaChave()
{
    // the key column is a 32-bit INTEGER: its limit, not ten digits
    return PegarProximoCodigo(QStringLiteral("LCTOCTB"), QStringLiteral("CHAVELCTOCTB"), QStringLiteral("CODIGOEMPRESA = :e"), 1,
                              std::numeric_limits<qint32>::max(), 1, {{QStringLiteral("e"), FParams.CodigoEmpresa}});
}

// Tells why an entry may not be put back on its date, or returns an empty text when it may. A
// closed year refuses everything; a reworked year accepts origin "AA" alone. The origin is
// compared exactly, so the caller trims it.
QString TVornDPConsultaLctoExcluido::RecusaPeriodo(const QDate& data, const QString& origem) const
{
    TControleExercicioSocialCtb& controle = ControleExercicioSocialCtb();
    // The control object is obtained by reference and works on a current company and date, so both
    // are set before the situation is asked.
    controle.SetCodigoEmpresa(FParams.CodigoEmpresa);
    controle.SetData(data);
    const int situacao = controle.SituacaoExercicio();
    if (situacao == nseFechado)
        return QStringLiteral("Não são permitidos lançamentos/alterações em período já fechados.");
    if (situacao == nseReelaborado && origem != QLatin1String("AA"))
        return QStringLiteral("Em períodos Reelaborados, só são permitidos lançamentos com Origem igual a 'AA'.");
    return QString();
}

// Takes the given entries out of both datasets. Each dataset is walked to the end, since one entry
// may have several detail rows.
void TVornDPConsultaLctoExcluido::RemoverDoGrid(const QList<qint64>& ids)
{
    const QSet<qint64> removidos(ids.begin(), ids.end());
    for (TnClientDataSet* ds : {static_cast<TnClientDataSet*>(nClientDataSet.get()), static_cast<TnClientDataSet*>(FDetalhe.get())}) {
        TField* id = ds->FieldByName(QStringLiteral("IDLCTOCTBEXCL"));
        ds->First();
        // Delete already brings the following row under the cursor, so Next is called just when
        // nothing was deleted. With keys 7 and 8 both to go, an extra Next would skip 8.
        while (!ds->Eof())
            if (removidos.contains(id->AsLargeInt()))
                ds->Delete();
            else
                ds->Next();
    }
}

namespace {
// Copy of what the handlers need from a marked row, so that their loops do not depend on the
// dataset's cursor.
struct LinhaSelecionada
{
    // Key in the archive, by which the service restores or purges the entry.
    qint64 id;
    // Journal key the entry had before it was deleted. It is used in messages; a restored entry
    // gets a new key.
    qint64 chave;
    // Date and origin are what RecusaPeriodo judges.
    QDate data;
    QString origem;
};

QList<LinhaSelecionada> Selecionadas(TnClientDataSet& ds)
{
    // A mark the user has just set may still sit in the edit buffer; without the Post, moving
    // through the rows would depend on it being saved implicitly.
    if (ds.State() == dsEdit || ds.State() == dsInsert)
        ds.Post();
    QList<LinhaSelecionada> r;
    // The walk leaves the cursor at the end, which is why the handlers return it to the first row
    // when they finish.
    for (ds.First(); !ds.Eof(); ds.Next())
        if (ds.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 1)
            r.append({ds.FieldByName(QStringLiteral("IDLCTOCTBEXCL"))->AsLargeInt(),
                      ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt(),
                      ds.FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate(),
                      ds.FieldByName(QStringLiteral("CODIGOORIGLCTOCTB"))->AsString()});
    return r;
}

QString ChaveEntreAspas(qint64 chave)
{
    return QLatin1Char('"') + QString::number(chave) + QLatin1Char('"');
}
} // namespace

// Puts the marked entries back into the journal under new keys. A failing entry is reported and
// skipped without undoing the others; a failure outside the single entries undoes the whole run.
void TVornDPConsultaLctoExcluido::nActRestaurarLctoExclExecute()
{
    VerificarDireito();
    // The company read here feeds the key search, the period check and the service.
    LerParametros();
    const QList<LinhaSelecionada> linhas = Selecionadas(*nClientDataSet);
    // Runs on every way out, early returns and exceptions included.
    auto fim = qScopeGuard([this] { nClientDataSet->First(); });
    if (linhas.isEmpty())
        return;
    PerguntarAoCancelar();
    SetProgressoTotal(0, QStringLiteral("Restaurando Lançamentos Contábeis, aguarde..."));
    TnDMConexao& con = ConexaoHost();
    QList<qint64> restaurados;
    con.StartTransaction();
    try {
        // Read inside the try, so that a failure of the key search also ends in the rollback.
        qint64 chave = PegarProximaChave();
        int n = 0;
        for (const LinhaSelecionada& l : linhas) {
            // Cancelling ends the loop but not the transaction: entries already restored are
            // committed below and leave the grid.
            if (ProcessMessages())
                break;
            const QString recusa = RecusaPeriodo(l.data, l.origem.trimmed());
            if (!recusa.isEmpty()) {
                MsgTree(ntmErro, QStringLiteral("Problema ao restaurar o lançamento ") + ChaveEntreAspas(l.chave)
                                     + QStringLiteral(". Mensagem original: ") + recusa);
                // A refused entry uses up a key as well. Starting from 501 with the second of
                // three entries refused, the first gets 501 and the third 503.
                ++chave;
                continue;
            }
            // every archived child row comes back, whatever the company's settings are now
            const QVariantList id{l.id};
            const bool ger = Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from LCTOGEREXCLUIDO where IDLCTOCTBEXCL = ?"), id);
            const bool ativ = Nutilproduto::PegarTemRegistro(
                QStringLiteral("select 1 from LCTOATIVDIFERENCEXCL where IDLCTOCTBEXCL = ?"), id);
            // At most eleven tries per entry. A failure that ErroBanco reports as 1 takes a higher
            // key and goes round again; other failures, or the eleventh, are reported and the loop
            // moves to the next entry.
            for (int tentativa = 1;; ++tentativa) {
                // The counter runs over all entries and tries, so no savepoint name is used twice
                // in the transaction.
                const QString ponto = QStringLiteral("RESTAURA_%1").arg(++n);
                con.CriarSavepoint(ponto);
                try {
                    FServLctoCtbExcl->RestaurarLctoCtbExclIndividual(l.id, chave, ger, ativ);
                    con.LiberarSavepoint(ponto);
                    // Noted after the savepoint is released, so the list holds just the entries
                    // whose restore went through.
                    restaurados.append(l.id);
                    break;
                } catch (const std::exception& e) {
                    // Undoes this try alone; what earlier entries wrote stays in the transaction.
                    con.DesfazerSavepoint(ponto);
                    if (Nutilexception::ErroBanco(e) == 1 && tentativa < 11) {
                        // Taking the larger value makes the key move forward on each retry. After
                        // a failure on 501, a search that still answers 501 gives 502, and one
                        // that answers 510 gives 510.
                        chave = std::max(chave + 1, PegarProximaChave());
                        continue;
                    }
                    MsgTree(ntmErro, QStringLiteral("Problema ao restaurar o lançamento ") + ChaveEntreAspas(l.chave)
                                         + QStringLiteral(". Mensagem original: ") + MensagemDe(e));
                    break;
                }
            }
            ++chave;
        }
        con.Commit();
    } catch (const std::exception& e) {
        // Everything restored in this run is undone, so the return skips RemoverDoGrid and the
        // rows stay listed.
        con.RollBack();
        MsgTree(ntmErro, QStringLiteral("Problema ao restaurar os lançamentos! Mensagem original: ") + MensagemDe(e));
        return;
    }
    // rows leave the grid only once the restore stands
    RemoverDoGrid(restaurados);
}

// Purges the marked entries from the archive for good. It works from the keys in the grid and does
// not read the filters again.
void TVornDPConsultaLctoExcluido::nActExcluirLctoExclExecute()
{
    VerificarDireito();
    const QList<LinhaSelecionada> linhas = Selecionadas(*nClientDataSet);
    auto fim = qScopeGuard([this] { nClientDataSet->First(); });
    if (linhas.isEmpty())
        return;
    // a purge cannot be undone: asked as the purge of everything is
    if (nMessageDlg(QStringLiteral("Deseja realmente excluir os lançamentos contábeis selecionados?"), TnTipoDlg::Confirmacao,
                    kSimNao, 1)
        != 0)
        return;
    PerguntarAoCancelar();
    SetProgressoTotal(0, QStringLiteral("Deletando Lançamentos Contábeis, aguarde..."));
    TnDMConexao& con = ConexaoHost();
    QList<qint64> excluidos;
    con.StartTransaction();
    try {
        int n = 0;
        for (const LinhaSelecionada& l : linhas) {
            if (ProcessMessages())
                break;
            // One savepoint per entry keeps a failed purge from taking the others with it.
            const QString ponto = QStringLiteral("EXCLUI_%1").arg(++n);
            con.CriarSavepoint(ponto);
            try {
                FServLctoCtbExcl->ExcluirLctoCtbExclIndividual(l.id);
                con.LiberarSavepoint(ponto);
                excluidos.append(l.id);
            } catch (const std::exception& e) {
                con.DesfazerSavepoint(ponto);
                MsgTree(ntmErro, QStringLiteral("Problema ao deletar o lançamento ") + ChaveEntreAspas(l.chave)
                                     + QStringLiteral(". Mensagem original: ") + MensagemDe(e));
            }
        }
        // Reached after a cancel too: what was purged up to then is kept.
        con.Commit();
    } catch (const std::exception& e) {
        con.RollBack();
        MsgTree(ntmErro, QStringLiteral("Problema ao deletar os lançamentos! Mensagem original: ") + MensagemDe(e));
        return;
    }
    // The list holds the entries whose purge went through, and by now the commit has made it
    // final.
    RemoverDoGrid(excluidos);
}

// Purges every archived entry that matches the current filters, whether or not it is in the grid.
// With nuvem set there is nobody to ask, so the question and the progress display are left out and
// a failure is thrown instead of shown.
void TVornDPConsultaLctoExcluido::ExcluirTodos(bool nuvem)
{
    VerificarDireito();
    LerParametros();
    QVariantMap params;
    const QString filtro = MontarFiltroParametros(params);
    // These statements are not run as they stand; they carry the conditions and parameters, which
    // the loop below cuts out and uses for three tables.
    const auto lista = MontarListaSQL(QStringLiteral("delete from LCTOCTBEXCLUIDO L where 1 = 1") + filtro, params);
    if (!nuvem) {
        if (nMessageDlg(QStringLiteral("Deseja realmente excluir todos os lançamentos contábeis de acordo com os filtros "
                                       "informados nos parâmetros?"),
                        TnTipoDlg::Confirmacao, kSimNao, 1)
            != 0)
            return;
        SetProgressoTotal(0, QStringLiteral("Deletando Lançamentos Contábeis, aguarde..."));
    }
    // the archived child rows of the purged entries go first
    const QString ids = QStringLiteral("IDLCTOCTBEXCL in (select L.IDLCTOCTBEXCL from LCTOCTBEXCLUIDO L where 1 = 1");
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction();
    try {
        for (const auto& [sql, valores] : lista) {
            // The text " where 1 = 1" is 12 characters long, so what remains starts with " and
            // L.CODIGOEMPRESA = ". It continues the sub-select in ids, which ends in the same
            // words; changing that phrase means changing the number too.
            const QString condicao = sql.mid(sql.indexOf(QStringLiteral(" where 1 = 1")) + 12);
            // The sub-select finds the child rows through the entries themselves, so once those
            // were gone nothing would match.
            for (const char* filho : {"LCTOGEREXCLUIDO", "LCTOATIVDIFERENCEXCL"})
                con.ExecuteDirect(QStringLiteral("delete from %1 where ").arg(QLatin1String(filho)) + ids + condicao
                                      + QLatin1Char(')'),
                                  valores);
            // The entries go last, by the same sub-select, so the three deletes of a round cover
            // the same keys.
            con.ExecuteDirect(QStringLiteral("delete from LCTOCTBEXCLUIDO where ") + ids + condicao + QLatin1Char(')'), valores);
        }
        con.Commit();
    } catch (const std::exception& e) {
        // All statements share one transaction, so a failure in any of them leaves the archive as
        // it was.
        con.RollBack();
        const QString texto = QStringLiteral("Problema ao deletar os lançamentos! Mensagem original: ") + MensagemDe(e);
        if (nuvem)
            throw Exception(texto);
        MsgTree(ntmErro, texto);
        return;
    }
    // Runs the query again so that purged entries leave the screen; an empty grid has nothing to
    // refresh.
    if (!nuvem && !nClientDataSet->IsEmpty())
        Executar();
}

void TVornDPConsultaLctoExcluido::nActExcluirTodosLctoExclExecute()
{
    ExcluirTodos(false);
}

// Full purge for callers without a screen. The outcome is returned as JSON in resultado, with
// "Sucesso" or "Erro" as its key, and standard exceptions are turned into the latter instead of
// reaching the caller.
void TVornDPConsultaLctoExcluido::ExcluirTodosCloud(const QString& parametrosJson, QString& resultado)
{
    try {
        const std::optional<QJsonObject> objeto = TnUtilJson::Parse(parametrosJson);
        if (!objeto)
            throw Exception(QStringLiteral("Parâmetros inválidos: o texto não é um objeto JSON."));
        // Each key has to be a parameter alias, such as pDataInicial, and its value is stored as
        // text just as the panel would hold it. A number 5 arrives as "5".
        for (auto it = objeto->begin(); it != objeto->end(); ++it)
            npqPowerParam.Param(it.key()).SetValue(it.value().toVariant().toString());
        // Goes through the same rights check and parameter reading as the action on the screen.
        ExcluirTodos(true);
        resultado = TnUtilJson::GetJsonString({{QStringLiteral("Sucesso"), QStringLiteral("true")}});
    } catch (const std::exception& e) {
        resultado = TnUtilJson::GetJsonString({{QStringLiteral("Erro"), MensagemDe(e)}});
    }
}
