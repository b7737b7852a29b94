// Relation of a chart's accounts to the accounts of one referential plan.
#include "core/plan/VornDPRelacPlanoReferBase_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/db/BlockCommand_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <QScopeGuard>

namespace {
// The dataset's own field names; the columns read from the database are spelled differently
// (CONTACTB, TIPOCONTA) and reach these fields one by one in the load.
const QString kConta = QStringLiteral("ContaCtb");
const QString kTipo = QStringLiteral("TipoContaCtb");
const QString kDescricao = QStringLiteral("Descricao");
const QString kClassif = QStringLiteral("Classif");
const QString kPlanoRefer = QStringLiteral("CodigoPlanoRefer");
const QString kContaRefer = QStringLiteral("CodigoConta");
const QString kParamPlanoRefer = QStringLiteral("pCodigoPlanoRefer");
const QString kParamSemCfg = QStringLiteral("pListarSomenteSemCfg");
// Descricao starts with the classification, so sorting by it follows the chart; the type only
// decides between equal descriptions.
const QString kOrdemGrade = QStringLiteral("Descricao;TipoContaCtb");
// Statements run per batch of the save.
constexpr int kBlocoGravacao = 1000;
// The same two values are compared on both sides, in the chart's TIPOCONTA and in that of
// PLANOREFERCONTAS.
constexpr int kSintetica = 1;
constexpr int kAnalitica = 2;

QString MenuEntreAspas(const char* acao)
{
    return QStringLiteral("\"") + Wosfuncoes_u::GetMenuAction(QString::fromLatin1(acao)) + QStringLiteral("\"");
}
} // namespace

// Keeps the alias of the chart parameter so that CodigoDaChave can read it for whichever variant
// is built. The table and key names come from pure virtual methods, which cannot be called during
// this constructor, so they are asked for only at load and save.
TVornDPRelacPlanoReferBase::TVornDPRelacPlanoReferBase(const TnDefParam& chave, const QString& caption)
    : m_paramChave(chave.alias)
{
    CaptionProcesso = caption;
    Menu.caption = caption;
    npqPowerParam.Add(chave);
    npqPowerParam.Add(TnDefParam(kParamPlanoRefer, QStringLiteral("Plano Referencial"))
                          .Requerido()
                          .Dicionario(QStringLiteral("CODIGOPLANOREFER")));
    npqPowerParam.Add(TnDefParam(kParamSemCfg, QStringLiteral("Listar Somente Sem Configuração"), TnTipoParam::SimNao,
                                 QStringLiteral("0"))
                          .Requerido()
                          .Dicionario(QStringLiteral("DICSIMNAO")));
    Menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros");
    Menu.indice = 50;
    CriarPlano();
}

TVornDPRelacPlanoReferBase::~TVornDPRelacPlanoReferBase() = default;

// Creates the in-memory structure once; each later load empties and refills it, so the field
// handlers set here stay in force.
void TVornDPRelacPlanoReferBase::CriarPlano()
{
    cdsPlano = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsPlano"));
    TnClientDataSet& ds = *cdsPlano;
    // accounts as 64-bit integers: codes reach 9999999999
    ds.AddField(kConta, ftLargeint);
    ds.AddField(kTipo, ftSmallint);
    // classification (30), four blanks and description (50)
    ds.AddField(kDescricao, ftString, 84);
    // Kept apart from the joined description so that ReplicarParaContasIrmas can compare
    // classifications exactly; hidden because the description already shows it.
    ds.AddField(kClassif, ftString, 30);
    ds.AddField(kPlanoRefer, ftInteger);
    ds.AddField(kContaRefer, ftLargeint);
    ds.CreateDataSet();
    ds.FieldByName(kPlanoRefer)->Dicionario = QStringLiteral("CODIGOPLANOREFER");
    Nutildicionario::AplicarDicionario(ds);
    const struct { const QString& campo; const char* rotulo; } rotulos[] = {
        {kConta, "Conta"}, {kTipo, "S/A"}, {kDescricao, "Descrição"}, {kContaRefer, "Conta Referencial"}};
    // Set after the dictionary is applied, so these labels are the ones that stand.
    for (const auto& r : rotulos)
        ds.FieldByName(r.campo)->DisplayLabel = QString::fromUtf8(r.rotulo);
    ds.FieldByName(kClassif)->Visible = false;
    ds.FieldByName(kPlanoRefer)->Visible = false;
    for (const QString& c : {kConta, kTipo, kDescricao})
        ds.FieldByName(c)->ReadOnly = !Nutil::EhCloud();
    // Changes only the displayed text: type 1 reads "S" and other values read blank, while the
    // field keeps its integer for the comparisons elsewhere.
    ds.FieldByName(kTipo)->OnGetText = [](TField* f, QString& texto, bool) {
        texto = f->AsInteger() == kSintetica ? QStringLiteral("S") : QString();
    };
    TLookupCadastro conta;
    conta.Cadastro = QStringLiteral("TVornDMPlanoReferContas");
    conta.DataSetNome = QStringLiteral("TVornDCPlanoReferContas");
    // The two key lists pair up by position. The plan half comes from the row itself, which is why
    // every loaded row carries the hidden plan code.
    conta.KeyFields = kPlanoRefer + QLatin1Char(';') + kContaRefer;
    conta.LookupKeyFields = QStringLiteral("CODIGOPLANOREFER;CODIGOCONTA");
    conta.ResultField = QStringLiteral("TIPOCONTA;DESCRCONTA;DATAINICIAL;DATAFINAL");
    ds.FieldByName(kContaRefer)->LookupCadastro = conta;
    ds.SetIndexFieldNames(kOrdemGrade);
    // During a load the rows come from the database, so the check is skipped; otherwise each post
    // could cost a query and would mark the data as changed. Posts made by the user or by
    // ReplicarParaContasIrmas go through it.
    ds.BeforePost = [this](TnClientDataSet* d) {
        if (!FCarregandoDados)
            ValidarLinha(*d);
    };
    // rows are the chart's: none is deleted here
    ds.BeforeDelete = [](TnClientDataSet*) { Abort(); };
    // Only a plain pointer is handed over; the dataset still belongs to the unique_ptr member and
    // dies with this object.
    npqPowerParam.SetObjeto<TnClientDataSetMem>(QStringLiteral("cdsPlano"), cdsPlano.get());
}

// Surrounding blanks are ignored: " 12 " gives 12. A missing parameter, empty text, "12a" or a
// number too large for int gives 0, so callers cannot tell these cases from a typed 0.
int TVornDPRelacPlanoReferBase::ParametroInteiro(const QString& alias) const
{
    bool ok = false;
    const TnParam* p = npqPowerParam.VerificaParametro(alias);
    const int v = p ? p->GetAsString().trimmed().toInt(&ok) : 0;
    return ok ? v : 0;
}

int TVornDPRelacPlanoReferBase::CodigoDaChave(const QString& mensagem) const
{
    const int codigo = ParametroInteiro(m_paramChave);
    // The error carries the alias of the chart parameter, so it points to the field of the variant
    // in use. Missing or non-numeric text arrives here as 0 too.
    if (codigo == 0)
        throw EnParam(m_paramChave, mensagem);
    return codigo;
}

// The result is glued to the end of a where clause, so an override must start with " and "; the
// empty default adds no condition.
QString TVornDPRelacPlanoReferBase::FiltroRelac(const QString&, QVariantMap&) const { return QString(); }

QString TVornDPRelacPlanoReferBase::FiltroPlanoRefer(const QString& coluna, QVariantMap& params) const
{
    // Load, "only without configuration" list and delete share this filter, so they agree on which
    // relations belong to the chosen plan. The filter's values go into `params`, which must then
    // accompany the statement.
    return Nutilinclusao::FilterInterval(FCodigoPlanoReferencial, coluna, params);
}

// ---- parameters

void TVornDPRelacPlanoReferBase::ValidarDado()
{
    TnDMPowerParamTab::ValidarDado();
    // Both chart codes are cleared first; a variant fills its own after calling this method, so no
    // code from an earlier run is left behind.
    FCodigoPlanoPadrao = 0;
    FCodigoEmpresaPlanoEspec = 0;
    // Kept as text because the interval filter takes text; the existence check below parses the
    // parameter separately as an integer.
    FCodigoPlanoReferencial = npqPowerParam.Param(kParamPlanoRefer).GetAsString().trimmed();
    FExibeSemCfg = npqPowerParam.Param(kParamSemCfg).GetAsString().trimmed() == QLatin1String("1");
    if (!Nutildb::PegarTemRegistro(QStringLiteral("PLANOREFERENCIAL"), QStringLiteral("CODIGOPLANOREFER"),
                                   QStringLiteral("CODIGOPLANOREFER = :plano"),
                                   {{QStringLiteral("plano"), ParametroInteiro(kParamPlanoRefer)}}))
        throw EnParam(kParamPlanoRefer, QStringLiteral("Valor inválido para Plano Referencial"));
}

// ---- load

void TVornDPRelacPlanoReferBase::Executar()
{
    TnDMPowerParamTab::Executar();
    // Must be on before the first Post, or ValidarLinha would run for the rows being loaded; the
    // guard below turns it off even when the load throws.
    FCarregandoDados = true;
    TnClientDataSet& ds = *cdsPlano;
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(2);
    ds.DisableControls();
    // Runs on success and on exceptions alike: a half-filled row is dropped, the controls come
    // back and the changed flag is cleared.
    auto fim = qScopeGuard([&] {
        if (ds.State() != dsBrowse)
            ds.Cancel();
        // Makes the loaded rows the unchanged state. From here Delta holds only later edits, and
        // the original value read by the save is the referential account as loaded.
        ds.MergeChangeLog();
        ds.First();
        ds.EnableControls();
        progresso->SetProgressoVisivel(0);
        FCarregandoDados = false;
        SetTeveAlteracao(false);
    });
    ds.EmptyDataSet();
    m_linhaDaConta.clear();
    // Accounts come first because CarregarRelacoes only fills rows that already exist.
    CarregarContas();
    CarregarRelacoes();
    // Numbered after the relations are loaded, when the grid order is back in place. Rows count
    // from 1 while NaLinha counts from 0, which leaves 0 free to mean an account not in the map.
    for (int linha = 1; linha <= ds.RecordCount(); ++linha)
        ds.NaLinha(linha - 1, [&] { m_linhaDaConta.insert(ds.FieldByName(kConta)->AsLargeInt(), linha); });
}

void TVornDPRelacPlanoReferBase::CarregarContas()
{
    QVariantMap params{{QStringLiteral("chave"), ValorChave()}};
    const QString chave = CampoChaveRelac();
    // The description is joined in the query: classification "1.1" and description "Caixa" become
    // "1.1    Caixa".
    QString sql = QStringLiteral("select P.CONTACTB, P.TIPOCONTA, P.CLASSIFCONTA || '    ' || P.DESCRCONTA as DESCRCONTA, "
                                 "P.CLASSIFCONTA from %1 P where P.%2 = :chave")
                      .arg(TabelaPlanoContas(), chave);
    // Drops accounts that already have a relation in the chosen referential plan; one related only
    // to another plan is still listed.
    if (FExibeSemCfg)
        sql += QStringLiteral(" and not exists (select 1 from %1 PR where PR.%2 = P.%2 and PR.CONTACTB = P.CONTACTB%3)")
                   .arg(TabelaRelac(), chave, FiltroPlanoRefer(QStringLiteral("PR.CODIGOPLANOREFER"), params));
    sql += QStringLiteral(" order by P.CLASSIFCONTA, P.DESCRCONTA, P.TIPOCONTA");
    Nutildb::TnResultadoSQL cursor = Nutildb::AbrirSQL(sql, params);
    const TMapPlano& m = TnFieldMapper::MapearFields<TMapPlano>(*cursor);
    TnClientDataSet& ds = *cdsPlano;
    TnFraProgresso* progresso = Progresso();
    progresso->SetProgressoTotal(cursor->RecordCount());
    progresso->SetTextoParcial(QStringLiteral("Carregando dados, Aguarde..."));
    const int planoRefer = FCodigoPlanoReferencial.toInt();
    for (cursor->First(); !cursor->Eof(); cursor->Next()) {
        progresso->IncProgressoTotal(QStringLiteral("Carregando plano de contas..."));
        ds.Append();
        ds.FieldByName(kConta)->SetAsLargeInt(m.CONTACTB->AsLargeInt());
        ds.FieldByName(kTipo)->SetAsInteger(m.TIPOCONTA->AsInteger());
        ds.FieldByName(kDescricao)->SetAsString(m.DESCRCONTA->AsString());
        ds.FieldByName(kClassif)->SetAsString(m.CLASSIFCONTA->AsString());
        // The plan code is set even without a relation, since lookup, validation and insert read
        // it from the row. The referential account stays null here and counts as 0 in the save.
        ds.FieldByName(kPlanoRefer)->SetAsInteger(planoRefer);
        ds.Post();
    }
}

void TVornDPRelacPlanoReferBase::CarregarRelacoes()
{
    QVariantMap params{{QStringLiteral("chave"), ValorChave()}};
    // The order decides which relation stays visible: with accounts 10 and 25 in the same plan, 25
    // is read last and shown.
    const QString sql = QStringLiteral("select R.CONTACTB, R.CODIGOCONTA from %1 R where R.%2 = :chave")
                            .arg(TabelaRelac(), CampoChaveRelac())
                        + FiltroRelac(QStringLiteral("R."), params)
                        + FiltroPlanoRefer(QStringLiteral("R.CODIGOPLANOREFER"), params)
                        + QStringLiteral(" order by R.CODIGOPLANOREFER, R.CODIGOCONTA");
    Nutildb::TnResultadoSQL cursor = Nutildb::AbrirSQL(sql, params);
    const TMapRelac& m = TnFieldMapper::MapearFields<TMapRelac>(*cursor);
    TnClientDataSet& ds = *cdsPlano;
    // FindKey searches by the current index, so the account must lead it; the guard restores the
    // grid order even when reading fails.
    ds.SetIndexFieldNames(kConta);
    auto volta = qScopeGuard([&] { ds.SetIndexFieldNames(kOrdemGrade); });
    // an account with several relations in the plan shows the last one read
    for (cursor->First(); !cursor->Eof(); cursor->Next()) {
        // A relation may belong to an account that was not listed, for example when only accounts
        // without configuration are shown.
        if (!ds.FindKey({m.CONTACTB->AsLargeInt()}))
            continue;
        ds.Edit();
        ds.FieldByName(kContaRefer)->SetAsLargeInt(m.CODIGOCONTA->AsLargeInt());
        ds.Post();
    }
}

// ---- form

void TVornDPRelacPlanoReferBase::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    // Remembered so that DepoisConfigurar can move the grid to its tab; that works only if this
    // method has run before.
    m_grade = grade;
    grade->DataSet = QStringLiteral("cdsPlano");
    // The shading relies on the row numbers taken at load, so the user may not reorder the rows.
    grade->SetOrdenavel(false);
    grade->SetEditavel(true);
}

void TVornDPRelacPlanoReferBase::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamTab::DepoisConfigurar(form);
    if (!form)
        return;
    auto* aba = form->CriarTabSheet(QStringLiteral("Relacionar"), QStringLiteral("tsRelacionar"));
    if (m_grade)
        m_grade->SetParent(aba);
    Nutilform::CriarToolButtonAcao(form, QStringLiteral("nActReplicarParaContasIrmas"),
                                   QStringLiteral("Replicar configuração para contas irmãs"),
                                   QStringLiteral("Replicar a configuração da conta referencial para as contas irmãs"),
                                   QStringLiteral("Ctrl+Alt+R"), 201, [this](TnAction&) { ReplicarParaContasIrmas(); });
    if (TnAction* a = form->FindAction(QStringLiteral("nActReplicarParaContasIrmas")))
        a->ControlaDireito = false;
    SetTeveAlteracao(false);
}

void TVornDPRelacPlanoReferBase::nDBGridDrawColumnCell(Nutilform::TnGrade* grade, TField*, TnEstilo& estilo)
{
    TnClientDataSet& ds = *cdsPlano;
    const bool sintetica = ds.FieldByName(kTipo)->AsInteger() == kSintetica;
    // Gives 0 for an account not in the map; the test below keeps such a row from passing for the
    // current one.
    const int linha = m_linhaDaConta.value(ds.FieldByName(kConta)->AsLargeInt());
    // The first match wins: current row, then synthetic account, then even row. Row 4 turns grey
    // if analytic but green and bold if synthetic; an analytic row 5 keeps the default style.
    if (linha != 0 && linha == grade->LinhaAtual()) {
        estilo.corFundo = Nutilestilo::RGB(160, 172, 254);
        estilo.negrito = sintetica;
    } else if (sintetica) {
        estilo.corFundo = Nutilestilo::clVerdeClaro;
        estilo.negrito = true;
    } else if (linha % 2 == 0) {
        estilo.corFundo = Nutilestilo::RGB(226, 226, 226);
    }
}

// ---- editing

void TVornDPRelacPlanoReferBase::ValidarLinha(TnClientDataSet& ds)
{
    const qint64 contaRefer = ds.FieldByName(kContaRefer)->AsLargeInt();
    // An empty or zero account is accepted without a query: it means no relation, and the save
    // then removes the one shown before.
    if (contaRefer != 0) {
        const QVariant tipo = Nutildb::PegarValorCampo(
            QStringLiteral("PLANOREFERCONTAS"), QStringLiteral("TIPOCONTA"),
            QStringLiteral("CODIGOPLANOREFER = :plano and CODIGOCONTA = :conta"),
            {{QStringLiteral("plano"), ds.FieldByName(kPlanoRefer)->AsInteger()}, {QStringLiteral("conta"), contaRefer}});
        if (tipo.isNull())
            throw EnField(kPlanoRefer, QStringLiteral("Conta não cadastrada no plano referencial!\r\nPara cadastrar acesse o menu ")
                                           + MenuEntreAspas("actTVornDMPlanoReferencial"));
        // Only analytic rows are restricted; a synthetic account may point to a referential
        // account of either type.
        if (ds.FieldByName(kTipo)->AsInteger() == kAnalitica && tipo.toInt() != kAnalitica)
            throw EnField(kPlanoRefer, QStringLiteral("Informe uma conta do tipo analítica!"));
    }
    // Reached only when the row is accepted, as a throw stops the post. The flag is set even if
    // the value is unchanged; the save compares the values again.
    SetTeveAlteracao(true);
}

void TVornDPRelacPlanoReferBase::ReplicarParaContasIrmas()
{
    TnClientDataSet& ds = *cdsPlano;
    if (!ds.Active() || ds.IsEmpty())
        return;
    // Settles a pending edit first, so the value copied is one that has passed ValidarLinha.
    ds.CheckBrowseMode();
    if (ds.FieldByName(kTipo)->AsInteger() != kAnalitica) {
        nShowMessage(QStringLiteral("Favor selecionar uma Conta Analítica!"));
        return;
    }
    // The answer is the button's position: 0 is "Sim", and any other result leaves the rows
    // untouched.
    if (nMessageDlg(QStringLiteral("Deseja replicar a configuração desta conta para as contas irmãs?"),
                    TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        != 0)
        return;
    const int atual = ds.RecNo();
    // Both values are read before the loop moves the cursor. The account is held as a variant, so
    // an empty one is copied as empty and clears the sisters.
    const QString classif = ds.FieldByName(kClassif)->AsString();
    const QVariant contaRefer = ds.FieldByName(kContaRefer)->Value();
    ds.DisableControls();
    // If a row is refused midway, its edit is cancelled and the cursor returns to the starting
    // row; rows already posted keep the new value until saved or cancelled.
    auto volta = qScopeGuard([&] {
        if (ds.State() != dsBrowse)
            ds.Cancel();
        ds.SetRecNo(atual);
        ds.EnableControls();
    });
    // Sisters are the rows with exactly the same classification, the selected one included. The
    // edit does not touch the fields of the sort order, so rows do not move while the loop walks
    // them.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (ds.FieldByName(kClassif)->AsString() != classif)
            continue;
        ds.Edit();
        ds.FieldByName(kContaRefer)->SetValue(contaRefer);
        ds.Post();
    }
}

// ---- save and cancel

void TVornDPRelacPlanoReferBase::actGravarExecute()
{
    TnClientDataSet& ds = *cdsPlano;
    if (!ds.Active())
        return;
    // Must come before the flag is tested: posting the row still being edited is what sets the
    // flag, so the other order could miss the last typed account.
    ds.CheckBrowseMode();
    if (!TeveAlteracao())
        return;
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(2);
    ds.DisableControls();
    {
        // The inner block ends the guard before the reload, because Executar disables the controls
        // and shows the progress again by itself.
        auto fim = qScopeGuard([&] {
            ds.EnableControls();
            progresso->SetProgressoVisivel(0);
        });
        GravarAlteracoes();
    }
    // Not reached when the save throws, so the edits and the changed flag remain and the user can
    // try again.
    SetTeveAlteracao(false);
    Executar();
}

void TVornDPRelacPlanoReferBase::GravarAlteracoes()
{
    TnClientDataSet& ds = *cdsPlano;
    TnDMConexao& con = ConexaoHost();
    TField* conta = ds.FieldByName(kConta);
    TField* plano = ds.FieldByName(kPlanoRefer);
    TField* contaRefer = ds.FieldByName(kContaRefer);
    const std::vector<nhdata::Registro*> alterados = ds.Delta();
    TnFraProgresso* progresso = Progresso();
    progresso->SetProgressoTotal(qint64(alterados.size()));
    progresso->SetTextoParcial(QStringLiteral("Gravando dados, Aguarde..."));
    const QString tabela = TabelaRelac();
    const QString chave = CampoChaveRelac();
    TAutoExecBlockCommand bloco(&con, kBlocoGravacao);
    try {
        GuardaTransacao transacao(con);
        // only the rows whose referential account changed; a changed row replaces the relation
        // it showed, and the account's other relations in the plan stay
        for (nhdata::Registro* r : alterados) {
            progresso->IncProgressoTotal();
            // A null original reads as 0, the same value an emptied field gives, so "no relation"
            // compares equal on both sides.
            const qint64 antes = ds.ValorOriginal(r, *contaRefer).toLongLong();
            ds.NoRegistro(r, [&] {
                const qint64 agora = contaRefer->AsLargeInt();
                // Skips rows posted without a real change, such as an account typed over and then
                // typed back.
                if (agora == antes)
                    return;
                QVariantMap params{{QStringLiteral("chave"), ValorChave()},
                                   {QStringLiteral("conta"), conta->AsLargeInt()},
                                   {QStringLiteral("antes"), antes},
                                   {QStringLiteral("agora"), agora}};
                // The new account is deleted too, so the insert cannot duplicate a relation the
                // account already had. With 10 and 25 stored and 25 shown, changing to 10 deletes
                // both and inserts 10; changing to 30 deletes 25, inserts 30 and keeps 10. The
                // delete has no alias, so the filters get the table name as prefix.
                bloco.Adicionar(QStringLiteral(" delete from %1 where %2 = :chave and CONTACTB = :conta and CODIGOCONTA in "
                                               "(:antes, :agora)")
                                        .arg(tabela, chave)
                                    + FiltroRelac(tabela + QLatin1Char('.'), params)
                                    + FiltroPlanoRefer(tabela + QStringLiteral(".CODIGOPLANOREFER"), params),
                                params);
                // A cleared account needs only the delete.
                if (agora != 0)
                    bloco.Adicionar(QStringLiteral("insert into %1 (%2, CONTACTB, CODIGOPLANOREFER, CODIGOCONTA) values "
                                                   "(:chave, :conta, :plano, :agora)")
                                        .arg(tabela, chave),
                                    {{QStringLiteral("chave"), ValorChave()},
                                     {QStringLiteral("conta"), conta->AsLargeInt()},
                                     {QStringLiteral("plano"), plano->AsInteger()},
                                     {QStringLiteral("agora"), agora}});
            });
        }
        // Sends the statements still queued below the batch size; they must run before the commit
        // to be part of the transaction.
        bloco.Executar();
        transacao.Commit();
    } catch (const Exception& e) {
        // The batch was declared outside the try and outlives the transaction, so what is still
        // queued is discarded rather than left to run outside it.
        bloco.Limpar();
        throw Exception(QStringLiteral("Encontrado problema ao salvar os dados: \r\n") + e.Message());
    }
}

void TVornDPRelacPlanoReferBase::actCancelarExecute()
{
    // Drops the row being edited first, then the posted changes; the reload afterwards also brings
    // in what is now in the database.
    cdsPlano->Cancel();
    cdsPlano->CancelUpdates();
    SetTeveAlteracao(false);
    Executar();
}
