// The entry list of one day, the drill-down of the debit/credit difference checks.
#include "workarea/VornDPListaLctoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/NPainelParametros_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/VornAbrirLctoCtbIndividual_U.h"

#include <QScopeGuard>

namespace {
// One row describes one dataset field. For ftFMTBcd, tamanho is the number of decimals; a null
// dicionario leaves the field without a dictionary entry.
struct Campo { const char* nome; TFieldType tipo; int tamanho; const char* rotulo; const char* dicionario; bool visivel, requerido; };
// CopiarLinha finds these fields by name, so a rename here must be made there too. COMPLHIST and
// DESCRHISTCTB stay hidden and feed the calculated HISTORICO column.
const Campo kCampos[] = {
    {"CODIGOEMPRESA", ftSmallint, 0, "", nullptr, false, true},
    {"CHAVELCTOCTB", ftInteger, 0, "Sequência", "CHAVELCTOCTB", true, false},
    {"CODIGOESTAB", ftSmallint, 0, "", "CODIGOESTAB", false, false},
    {"DATALCTOCTB", ftDate, 0, "Data", "DICDATA", true, false},
    {"CONTACTBDEB", ftLargeint, 0, "Débito", nullptr, true, false},
    {"CONTACTBCRED", ftLargeint, 0, "Crédito", nullptr, true, false},
    {"COMPLHIST", ftString, 300, "", nullptr, false, false},
    {"DESCRHISTCTB", ftString, 70, "", nullptr, false, false},
    {"VALORLCTOCTB", ftFMTBcd, 2, "Valor", nullptr, true, true},
};
// Names the columns the user can't type in, for the dataset fields and for the grid. It covers
// every visible column, HISTORICO included, and each name must exist in the dataset.
const char* const kLeitura = "CODIGOEMPRESA;CHAVELCTOCTB;CODIGOESTAB;DATALCTOCTB;CONTACTBDEB;CONTACTBCRED;HISTORICO;VALORLCTOCTB";
const QString kHistorico = QStringLiteral("HISTORICO");
const QString kValor = QStringLiteral("#,##0.00");
} // namespace

// Declares the hidden parameters a caller fills, the totals shown beside the grid, the dataset in
// memory and the action that opens an entry. Nothing is read from the database here; that waits
// for Executar.
TVornDPListaLctoCtb::TVornDPListaLctoCtb()
{
    Menu.caption = QStringLiteral("Lista de Lançamentos Contábeis");
    Menu.controlaDireito = false;
    CaptionProcesso = Menu.caption;
    const std::pair<const char*, const char*> parametros[] = {
        {"pCodigoEmpresa", "Empresa"}, {"pCodigoEstab", "Filial"},   {"pDataSaldo", "Data"},
        {"pCodigoUsuario", "Usuário"}, {"pCodigoLoteCtb", "Lote"},   {"pLoginUsuario", "Login do Usuário"},
        {"pTransacao", "Transação"}};
    // Hidden and not saved, so the filters of one opening don't come back in the next.
    for (const auto& [alias, caption] : parametros)
        npqPowerParam.Add(TnDefParam(QLatin1String(alias), QString::fromUtf8(caption)).Oculto().NaoSalvar());
    using T = TnTipoParam;
    npqPowerParamTotal.Add({
        TnDefParam("pTotalLcto", "Lançamentos", T::SomenteLeitura, "0").Dicionario("DICINTEIRO5").Hint("Número total de lançamentos").NaoSalvar(),
        TnDefParam("pTotalDeb", "Total Débitos", T::SomenteLeitura, "0,00").Dicionario("DICVALOR").Hint("Valor total dos débitos").NaoSalvar(),
        TnDefParam("pTotalCred", "Total Créditos", T::SomenteLeitura, "0,00").Dicionario("DICVALOR").Hint("Valor total dos créditos").NaoSalvar(),
        TnDefParam("pDiferenca", "Diferença", T::SomenteLeitura, "0,00").Dicionario("DICVALOR").Hint("Valor da direfença restante").NaoSalvar(),
    });
    npqPowerParamTotal.RestaurarPadroes();

    TnClientDataSet& ds = *nClientDataSet;
    for (const Campo& c : kCampos) {
        // The last argument gives the money field 18 digits of precision, with the 2 decimals
        // coming from tamanho; the other types pass 0.
        TField* f = ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho, c.requerido, c.tipo == ftFMTBcd ? 18 : 0);
        f->DisplayLabel = QString::fromUtf8(c.rotulo);
        f->Visible = c.visivel;
        if (c.dicionario)
            f->Dicionario = QLatin1String(c.dicionario);
    }
    ds.AddCalcField(kHistorico, ftString, 300)->DisplayLabel = QStringLiteral("Histórico");
    ds.CreateDataSet();
    // Rows here are only a picture of LCTOCTB and are never written back from this dataset, so no
    // change log is needed.
    ds.SetLogChanges(false);
    ds.FieldByName(QStringLiteral("VALORLCTOCTB"))->DisplayFormat = kValor;
    ds.FieldByName(QStringLiteral("DATALCTOCTB"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // Sorting by key keeps a row in its place when its accounts or value are refreshed after a
    // correction.
    ds.SetIndexFieldNames(QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"));
    ds.OnCalcFields = [this](TnClientDataSet*) { nClientDataSetCalcFields(); };
    for (const QString& nome : QString::fromLatin1(kLeitura).split(QLatin1Char(';')))
        ds.FieldByName(nome)->ReadOnly = true;
    TnConfigGrid& grade = Nutilgrid::ConfigGrid(ds);
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goPermitirMoverColuna, goPermiteDeletar, goTotalizarValores,
                          goPermitePaginacao, goColumnHidingEnabled, goExibirNavigator, goCelulaAlturaAutomatica,
                          goHeaderAulturaAutomatica})
        grade.Set(o);

    auto abrir = std::make_unique<TnActAbrirCadastro>();
    abrir->Name = QStringLiteral("nActAbrirLctCtb");
    abrir->Caption = abrir->Hint = QStringLiteral("Editar Lançamento");
    abrir->ShortCut = QStringLiteral("F6");
    abrir->Classe = QStringLiteral("TVornDMLctoCtb");
    // The same two fields identify the entry on both sides, the list and the register.
    abrir->CamposMestre = abrir->CamposDetalhe = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB");
    abrir->CriarMenu = false;
    abrir->ControlaDireito = false;
    // Double click, Ctrl+Enter and the tool button all execute this action, so they share the
    // checks in nActAbrirLctCtbExecute.
    abrir->OnExecute = [this](TnAction&) { nActAbrirLctCtbExecute(); };
    // The action list takes ownership; the member keeps a plain pointer, used later by the form's
    // button and the grid's keys.
    nActAbrirLctCtb = static_cast<TnActAbrirCadastro*>(npqPowerParam.Acoes().Add(std::move(abrir)));
    npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("dataset"), nClientDataSet.get());
}

Nutilform::TnClassInfo TVornDPListaLctoCtb::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPListaLctoCtb>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPListaLctoCtb::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // known by name, with no menu item: its callers open it on their own rows
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->CriarMenu = false;
}

// Adapts the form when there is one: the parameter area is hidden, the run becomes a refresh on
// F5, and the totals get their own panel.
void TVornDPListaLctoCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamcxGrid::DepoisConfigurar(form);
    if (form) {
        using namespace Nutilform;
        AreaParametros(form)->SetVisible(false);
        RenomearAcao(form, QStringLiteral("actExecutar"), QStringLiteral("Atualizar lançamentos"), 11, QStringLiteral("F5"));
        TnPainelParametros::Criar(form, QStringLiteral("nPainelTotal"), &npqPowerParamTotal)->SetDaDireita(true);
        CriarToolButtonAcao(form, QStringLiteral("actFiltrarLctos"), QStringLiteral("Filtrar Lcto"),
                            QStringLiteral("Mostrar/Filtrar lançamentos de dupla partida"), QStringLiteral("Ctrl+L"), 31,
                            [this](TnAction& a) {
                                // The flag changes first, because actFiltrarLctos reads it to
                                // decide between applying and removing the filter.
                                FFiltro = !FFiltro;
                                a.Checked = FFiltro;
                                actFiltrarLctos();
                            });
        // The list starts filtered. The button's mark and FFiltro are set together so the first
        // click turns the filter off.
        form->FindAction(QStringLiteral("actFiltrarLctos"))->Checked = FFiltro = true;
        actFiltrarLctos();
        CriarToolButtonAcao(form, QStringLiteral("actEditarLctCtb"), nActAbrirLctCtb->Caption, nActAbrirLctCtb->Hint,
                            nActAbrirLctCtb->ShortCut, 160, [this](TnAction&) { nActAbrirLctCtb->Execute(); });
        form->EsconderActions();
        // the run stays on the tool bar under its new caption
        form->CriarToolButton(QStringLiteral("actExecutar"), QStringLiteral("Atualizar lançamentos"));
    }
    // Stands outside the form block, so an instance with a suffix loads its entries even without a
    // form.
    if (!Sufixo().isEmpty())
        Executar();
}

// The grid itself is editable, but each visible column is locked again; corrections are made in
// the entry's register.
void TVornDPListaLctoCtb::ConfigurarCxGrid(Nutilform::TnGrade* grade)
{
    if (!grade)
        return;
    grade->SetEditavel(true);
    for (const QString& nome : QString::fromLatin1(kLeitura).split(QLatin1Char(';')))
        grade->SetColunaSomenteLeitura(nome, true);
}

// The filter text is in place before filtering is turned on, and filtering is off before the text
// is cleared, so the dataset isn't filtered by a leftover or empty expression.
void TVornDPListaLctoCtb::actFiltrarLctos()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (FFiltro) {
        ds.SetFilter(kFiltroUmLado);
        ds.SetFiltered(true);
    } else {
        ds.SetFiltered(false);
        ds.SetFilter(QString());
    }
}

void TVornDPListaLctoCtb::nDBGridDblClick(Nutilform::TnGrade*)
{
    nActAbrirLctCtb->Execute();
}

void TVornDPListaLctoCtb::KeyDownPersonalizado(Nutilform::TnGrade*, int& tecla, int shift)
{
    if (tecla == Nutilform::vkRetorno && (shift & Nutilform::ssCtrl)) {
        // Clearing the key marks it as handled, so the grid doesn't also act on it. Enter without
        // Ctrl goes through untouched.
        tecla = 0;
        nActAbrirLctCtb->Execute();
    }
}

// Builds HISTORICO from the standard description and the entry's complement. Neither part is shown
// by itself, so both must be filled in the row for the column to be right.
void TVornDPListaLctoCtb::nClientDataSetCalcFields()
{
    TnClientDataSet& ds = *nClientDataSet;
    ds.FieldByName(kHistorico)->SetAsString(Nutil::MontarHist(ds.FieldByName(QStringLiteral("DESCRHISTCTB"))->AsString(),
                                                              ds.FieldByName(QStringLiteral("COMPLHIST"))->AsString()));
}

// Stores a single space rather than an empty text. LerParametros trims it, so the parameter counts
// as not given.
void TVornDPListaLctoCtb::LimparListaParam()
{
    for (TnParam* p : npqPowerParam.Params())
        p->SetValue(QStringLiteral(" "));
}

QJsonObject TVornDPListaLctoCtb::PegarHistorico(const QString& descricao, const QString& complemento)
{
    return QJsonObject{{QStringLiteral("Historico"), Nutil::MontarHist(descricao, complemento)}};
}

QString TVornDPListaLctoCtb::LoginSemUsuario(const QString& login)
{
    return QStringLiteral("Nenhum usuário com o nome \"%1\" foi encontrado: a lista fica vazia.").arg(login);
}

// ---------------------------------------------------------------- the run

TVornDPListaLctoCtb::Filtro TVornDPListaLctoCtb::LerParametros()
{
    using Nutilproduto::TextoParaInt64;
    // Trimmed so that the blanks left by LimparListaParam read as empty.
    const auto texto = [this](const char* alias) { return npqPowerParam.Param(QLatin1String(alias)).GetAsString().trimmed(); };
    Filtro f;
    f.empresa = int(TextoParaInt64(texto("pCodigoEmpresa")));
    f.estab = int(TextoParaInt64(texto("pCodigoEstab")));
    f.lote = int(TextoParaInt64(texto("pCodigoLoteCtb")));
    f.usuario = int(TextoParaInt64(texto("pCodigoUsuario")));
    f.login = texto("pLoginUsuario");
    f.transacao = TextoParaInt64(texto("pTransacao"));
    f.data = Nutilproduto::TextoParaData(texto("pDataSaldo"));
    // A missing or unreadable date falls back to the session's current day, so the query is always
    // bound to one day.
    if (!f.data.isValid())
        f.data = Nutilsessao::Agora().date();
    return f;
}

// Turns the login into a user code, with 0 for no match. The name is tried first: "15" finds a
// user named 15 if there is one, and only otherwise the user whose code is 15. Text that is no
// number becomes -1 and skips the second search.
int TVornDPListaLctoCtb::UsuarioDoLogin(const QString& login)
{
    using namespace Nutilproduto;
    const QVariant nome = PegarValor(QStringLiteral("select CODIGOUSUARIO from USUARIO where NOMEUSUARIO = ?"), {login});
    if (nome.isValid() && !nome.isNull())
        return int(ParaInt64(nome));
    const qint64 codigo = TextoParaInt64(login, -1);
    if (codigo > 0 && PegarTemRegistro(QStringLiteral("select 1 from USUARIO where CODIGOUSUARIO = ?"), {codigo}))
        return int(codigo);
    return 0;
}

// Reads the parameters, fetches the day's entries, copies them to the grid's dataset and sums both
// sides on the way. It is also the refresh action, so it starts from an empty list and zero totals
// each time.
void TVornDPListaLctoCtb::Executar()
{
    TnDMPowerParamcxGrid::Executar();
    TnClientDataSet& ds = *nClientDataSet;
    ds.EmptyDataSet();
    FTotalDebito = FTotalCredito = Decimal();
    // Reads the sums when called, not when defined, so it must run after the loop. Debits of 150
    // and credits of 100 give a difference of 50.
    const auto totais = [this](int n) {
        npqPowerParamTotal.Param(QStringLiteral("pTotalLcto")).SetValue(QString::number(n));
        npqPowerParamTotal.Param(QStringLiteral("pTotalDeb")).SetValue(FormatFloat(kValor, FTotalDebito));
        npqPowerParamTotal.Param(QStringLiteral("pTotalCred")).SetValue(FormatFloat(kValor, FTotalCredito));
        npqPowerParamTotal.Param(QStringLiteral("pDiferenca")).SetValue(FormatFloat(kValor, FTotalDebito - FTotalCredito));
    };
    Filtro f = LerParametros();
    // When a login is given, the user found by it replaces the code from pCodigoUsuario.
    if (!f.login.isEmpty()) {
        // a login that names no user lists nothing, rather than the entries of every user
        f.usuario = UsuarioDoLogin(f.login);
        if (f.usuario == 0) {
            totais(0);
            nMessageDlg(LoginSemUsuario(f.login), TnTipoDlg::Informacao, {QStringLiteral("Ok")});
            return;
        }
    }

    // The left joins keep entries whose history code or user has no match. Company and date are
    // always part of the condition; the other filters are appended below.
    QString sql = QStringLiteral(
        "select L.CHAVELCTOCTB, L.CODIGOESTAB, L.DATALCTOCTB, L.CONTACTBDEB, L.CONTACTBCRED, L.COMPLHIST, H.DESCRHISTCTB, "
        "L.VALORLCTOCTB, L.CODIGOEMPRESA from LCTOCTB L left join HISTORICOCTB H on H.CODIGOHISTCTB = L.CODIGOHISTCTB "
        "left join USUARIO U on U.CODIGOUSUARIO = L.CODIGOUSUARIO where L.CODIGOEMPRESA = :empresa and L.DATALCTOCTB = :data");
    QVariantMap params{{QStringLiteral("empresa"), f.empresa}, {QStringLiteral("data"), f.data}};
    // A value of 0 means no restriction. With branch 3, batch 0 and user 7, only the branch and
    // user conditions are added, each with its parameter.
    const struct { const char* condicao; const char* nome; qint64 valor; } opcionais[] = {
        {" and L.CODIGOESTAB = :estab", "estab", f.estab},
        {" and L.CODIGOLOTECTB = :lote", "lote", f.lote},
        {" and U.CODIGOUSUARIO = :usuario", "usuario", f.usuario},
        {" and L.TRANSCTB = :transacao", "transacao", f.transacao},
    };
    for (const auto& o : opcionais)
        if (o.valor != 0) {
            sql += QLatin1String(o.condicao);
            // The parameter goes in together with its condition, so the statement and the bound
            // names stay in step.
            params.insert(QLatin1String(o.nome), o.valor);
        }
    sql += QStringLiteral(" order by L.CHAVELCTOCTB");

    TnDMConexao* con = nDMConexao();
    Nutildb::TnResultadoSQL lctos;
    // The read-only transaction covers just the query. Commit comes before the rows are walked,
    // and a failure rolls back and is passed on to the caller.
    con->StartTransactionRO(1);
    try {
        lctos = Nutildb::AbrirSQL(sql, params);
        con->CommitRO(1);
    } catch (...) {
        con->RollBack(1);
        throw;
    }
    ds.DisableControls();
    // Runs on the way out even if copying a row throws, so the grid is never left disconnected.
    auto religar = qScopeGuard([&ds] {
        ds.First();
        ds.EnableControls();
    });
    int n = 0;
    // Counts and sums come from the query rows, so they cover the whole selection even while the
    // filter hides part of it in the grid.
    for (lctos->First(); !lctos->Eof(); lctos->Next(), ++n) {
        ds.Append();
        CopiarLinha(*lctos);
        ds.Post();
        const Decimal valor = lctos->FieldByName(QStringLiteral("VALORLCTOCTB"))->AsDecimal();
        // An entry with both accounts adds its value to both sums and cancels out. One of 100 with
        // only a debit account raises the difference by 100.
        if (lctos->FieldByName(QStringLiteral("CONTACTBDEB"))->AsLargeInt() > 0)
            FTotalDebito += valor;
        if (lctos->FieldByName(QStringLiteral("CONTACTBCRED"))->AsLargeInt() > 0)
            FTotalCredito += valor;
    }
    totais(n);
}

// The current row takes the entry's values from `origem` (a query row or the register's),
// an account of 0 or less left empty.
void TVornDPListaLctoCtb::CopiarLinha(TnClientDataSet& origem)
{
    // Writes to the current row and doesn't post: the caller must have called Append or Edit
    // before and must call Post after.
    TnClientDataSet& ds = *nClientDataSet;
    const auto campo = [&ds](const char* nome) { return ds.FieldByName(QLatin1String(nome)); };
    const auto de = [&origem](const char* nome) { return origem.FieldByName(QLatin1String(nome)); };
    for (const char* nome : {"CODIGOEMPRESA", "CHAVELCTOCTB", "CODIGOESTAB", "DATALCTOCTB", "COMPLHIST", "VALORLCTOCTB"})
        campo(nome)->SetValue(de(nome)->Value());
    // A null account is read as 0 and so takes the same path as a stored 0: the field is cleared.
    for (const char* nome : {"CONTACTBDEB", "CONTACTBCRED"}) {
        const qint64 conta = de(nome)->IsNull() ? 0 : de(nome)->AsLargeInt();
        if (conta > 0)
            campo(nome)->SetAsLargeInt(conta);
        else
            campo(nome)->Clear();
    }
    // the register's description is a lookup, not always filled: then read by its code
    QString descr;
    // The fields are looked up with FindField because the two sources differ: the query brings no
    // CODIGOHISTCTB. A source with no description but code 12 has it read from HISTORICOCTB; with
    // neither, the description is empty.
    if (TField* d = origem.FindField(QStringLiteral("DESCRHISTCTB")); d && !d->IsNull())
        descr = d->AsString();
    else if (TField* h = origem.FindField(QStringLiteral("CODIGOHISTCTB")); h && !h->IsNull())
        descr = Nutilproduto::PegarValor(QStringLiteral("select DESCRHISTCTB from HISTORICOCTB where CODIGOHISTCTB = ?"),
                                         {h->AsInteger()})
                    .toString();
    campo("DESCRHISTCTB")->SetAsString(descr);
}

// ---------------------------------------------------------------- opening an entry

void TVornDPListaLctoCtb::nActAbrirLctCtbExecute()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty())
        return;
    // The key is copied out before the register opens, so the request doesn't depend on where the
    // cursor is afterwards.
    const int empresa = ds.FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
    const qint64 chave = ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
    // The function passed in receives the register's dataset and brings the row up to date without
    // another run. It works on the list's current row, so that must still be the entry that was
    // opened.
    VornAbrirLctoCtbIndividual::Abrir(empresa, chave, false, [this, &ds](TnClientDataSet& lcto) {
        ds.DisableControls();
        auto religar = qScopeGuard([&ds] { ds.EnableControls(); });
        const bool filtrado = ds.Filtered();
        const TBookmark marca = ds.GetBookmark();
        // A corrected entry may stop matching the filter and would leave the view in the middle of
        // the update. The filter is lifted first, and the bookmark returns to the same row.
        if (filtrado) {
            ds.SetFiltered(false);
            ds.GotoBookmark(marca);
        }
        // Declared after religar, so it is destroyed before it: the filter is back on before the
        // controls are, and the grid redraws only the final state.
        auto refiltrar = qScopeGuard([&ds, filtrado] {
            if (filtrado)
                ds.SetFiltered(true);
        });
        if (!lcto.Active() || lcto.IsEmpty()) {
            ds.Delete();   // the entry was deleted in the register
            return;
        }
        // The refreshed row is judged by the filter when that returns, so an entry corrected to no
        // longer match it disappears from the filtered list.
        ds.Edit();
        CopiarLinha(lcto);
        ds.Post();
    });
}
