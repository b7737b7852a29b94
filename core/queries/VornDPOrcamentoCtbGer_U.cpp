// Monthly budget grid: load, synthetic totals, entry dialog and the save in one transaction.
#include "core/queries/VornDPOrcamentoCtbGer_U.h"

#include "core/queries/VornFrmOrcamentoLctoCtbGer_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/data/NConfigGrid_U.h"
#include "host/db/BlockCommand_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <array>
#include <optional>

namespace {

const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kConta = QStringLiteral("CONTACTB");
const QString kTipoConta = QStringLiteral("TIPOCONTA");
const QString kCentro = QStringLiteral("CODIGOCENTROCUSTO");
// Cost centre as it was loaded. It is null on a row added in the grid, which is how saving and
// deleting tell new rows from stored ones.
const QString kCentroOriginal = QStringLiteral("ORIG_CENTROCUSTO");
const QString kTeveAlteracao = QStringLiteral("pTeveAlteracao");
constexpr int kMeses = 12;

using TnMeses = std::array<std::optional<Decimal>, kMeses>;

// Adds a field with its grid properties; decimal fields also get the money format and dictionary
// entry, so callers need not set them.
TField* Criar(TnClientDataSet& ds, const QString& nome, TFieldType tipo, int tamanho, const QString& caption,
              bool visivel, bool somenteLeitura)
{
    TField* f = ds.AddField(nome, tipo, tamanho);
    f->DisplayLabel = caption;
    f->Visible = visivel;
    f->ReadOnly = somenteLeitura;
    if (tipo == ftFMTBcd) {
        f->DisplayFormat = QStringLiteral("#,##0.00");
        f->Dicionario = QStringLiteral("DICVALOR");
    }
    return f;
}

// Each month has two columns: the one the user edits and a hidden copy of the loaded value.
// GravarAlteracoes compares the two to find what must be written.
void CriarMeses(TnClientDataSet& ds)
{
    for (int m = 0; m < kMeses; ++m)
        Criar(ds, TVornDPOrcamentoCtbGer::ColunasMes()[m], ftFMTBcd, 2, QStringLiteral("Valor Saldo R$"), true, false);
    for (int m = 0; m < kMeses; ++m)
        Criar(ds, TVornDPOrcamentoCtbGer::ColunaOriginal(m), ftFMTBcd, 2, QStringLiteral("Valor Carregado"), false, true);
}

// Writes the same value to both columns, so a freshly loaded row compares as unchanged. A month
// without a value is left null in both, which is different from zero.
void GravarMeses(TnClientDataSet& ds, const TnMeses& v)
{
    for (int m = 0; m < kMeses; ++m) {
        if (!v[size_t(m)])
            continue;
        ds.FieldByName(TVornDPOrcamentoCtbGer::ColunasMes()[m])->SetAsDecimal(*v[size_t(m)]);
        ds.FieldByName(TVornDPOrcamentoCtbGer::ColunaOriginal(m))->SetAsDecimal(*v[size_t(m)]);
    }
}

// A cell's value: none when empty.
std::optional<Decimal> Celula(TField* f)
{
    if (f->IsNull())
        return std::nullopt;
    return Decimal::FromVariant(f->Value());
}

// Empty and zero count as different: an empty cell where 0 is typed has changed, while 100 against
// 100 has not. The values are compared only when both exist, so neither empty optional is read.
bool Mudou(const std::optional<Decimal>& atual, const std::optional<Decimal>& carregado)
{
    return atual.has_value() != carregado.has_value() || (atual && *atual != *carregado);
}

// Taken from the calendar, so February 2024 ends on day 29.
QDate FimDoMes(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

} // namespace

// The list is in calendar order and indexed from 0, January being 0 and December 11; the rest of
// the code turns a date into a column with month minus 1.
const QStringList& TVornDPOrcamentoCtbGer::ColunasMes()
{
    static const QStringList c{"SALDO_JANEIRO", "SALDO_FEVEREIRO", "SALDO_MARCO",   "SALDO_ABRIL",
                               "SALDO_MAIO",    "SALDO_JUNHO",     "SALDO_JULHO",   "SALDO_AGOSTO",
                               "SALDO_SETEMBRO", "SALDO_OUTUBRO",  "SALDO_NOVEMBRO", "SALDO_DEZEMBRO"};
    return c;
}

QString TVornDPOrcamentoCtbGer::ColunaOriginal(int mes) { return QStringLiteral("ORIG_") + ColunasMes()[mes]; }

// Builds the two in-memory grids, accounts and their cost centres, then ties their events, data
// sources and actions to this object. The fields must exist before CreateDataSet, and the events
// come last, when both datasets are ready.
TVornDPOrcamentoCtbGer::TVornDPOrcamentoCtbGer()
    : FCdsLctoCtb(std::make_shared<TnClientDataSetMem>(QStringLiteral("CDSLctoCtb"))),
      FCdsLctoGer(std::make_shared<TnClientDataSetMem>(QStringLiteral("CDSLctoGer")))
{
    Menu.categoria = QStringLiteral("01 Cadastros\\31 Orçamento");
    // the menu tree reads a backslash as a submenu
    Menu.caption = QStringLiteral("Orçamento Contábil/Gerencial");
    Menu.indice = 20;
    Menu.imagem = 123;
    CaptionProcesso = QStringLiteral("Orçamento Contábil/Gerencial");
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QStringLiteral("Empresa"), T::Inteiro)
            .Dicionario(QStringLiteral("CODIGOEMPRESA")).Requerido(),
        TnDefParam(QStringLiteral("pCodigoEstab"), QStringLiteral("Filial"), T::Inteiro)
            .Dicionario(QStringLiteral("CODIGOESTAB")).Requerido(),
        TnDefParam(QStringLiteral("pMoeda"), QStringLiteral("Moeda"), T::Inteiro).Dicionario(QStringLiteral("CODIGOMOEDA")).Requerido(),
        TnDefParam(QStringLiteral("pCompet"), QStringLiteral("Competência"), T::Texto).Dicionario(QStringLiteral("DICANO")).Requerido(),
        TnDefParam(QStringLiteral("pCodigoTipoOrca"), QStringLiteral("Tipo do Orçamento"), T::Inteiro)
            .Dicionario(QStringLiteral("CODIGOTIPOORCAM")).Requerido(),
        TnDefParam(kTeveAlteracao, QString(), T::SimNao, QStringLiteral("0")).Oculto().NaoSalvar(),
    });

    TnClientDataSet& ctb = *FCdsLctoCtb;
    Criar(ctb, kEmpresa, ftInteger, 0, QStringLiteral("Empresa"), false, true);
    Criar(ctb, kConta, ftLargeint, 0, QStringLiteral("Conta Contábil"), true, true);
    Criar(ctb, kTipoConta, ftString, 1, QStringLiteral("S/A"), true, true);
    Criar(ctb, QStringLiteral("CLASSDESCR"), ftString, 100, QStringLiteral("Classificação/Descrição"), true, true);
    CriarMeses(ctb);
    ctb.CreateDataSet();
    ctb.SetLogChanges(false);
    TnClientDataSet& ger = *FCdsLctoGer;
    Criar(ger, kEmpresa, ftInteger, 0, QStringLiteral("Empresa"), false, true);
    Criar(ger, kConta, ftLargeint, 0, QStringLiteral("Conta Contábil"), false, true);
    Criar(ger, kTipoConta, ftString, 1, QStringLiteral("S/A"), false, true);
    Criar(ger, kCentro, ftLargeint, 0, QStringLiteral("Centro de Custo"), true, false)->Dicionario = kCentro;
    Criar(ger, kCentroOriginal, ftLargeint, 0, QStringLiteral("Centro de Custo Carregado"), false, true);
    CriarMeses(ger);
    ger.CreateDataSet();
    ger.SetLogChanges(false);

    // editing grids: the updated rows go to the save action; only cost-centre rows are deleted
    for (TnClientDataSet* ds : {&ctb, &ger}) {
        TnConfigGrid& cfg = Nutilgrid::ConfigGrid(*ds);
        // The grids send their updated rows to ActSalvarProcesso, the action that DepoisConfigurar
        // adds to the form and ties to ActGravar; the name must be the same in both places.
        cfg.DataSending = dsUpdated;
        cfg.ActionName = QStringLiteral("ActSalvarProcesso");
        for (TnOpcaoGrid o : {goPermitirFiltro, goPermitirMoverColuna, goTotalizarValores, goPermitePaginacao,
                              goColumnHidingEnabled, goCelulaAlturaAutomatica, goHeaderAulturaAutomatica})
            cfg.Set(o);
    }
    Nutilgrid::ConfigGrid(ger).Set(goPermiteDeletar);
    Nutilgrid::ConfigGrid(ger).Set(goExibirNavigator);

    ctb.BeforeEdit = [this](TnClientDataSet* ds) { AntesEditarCtb(*ds); };
    ctb.AfterEdit = [this](TnClientDataSet*) { SetTeveAlteracao(); };
    ctb.AfterPost = [this](TnClientDataSet*) { SetTeveAlteracao(); };
    // A cost-centre row typed by the user takes company, account and account type from the current
    // accounting row, since those columns are hidden or read-only in this grid. During a load
    // Carregar fills them itself, and with no accounting row there is nothing to copy.
    ger.AfterInsert = [this](TnClientDataSet* ds) {
        if (FEstaEmEdicao || FCdsLctoCtb->IsEmpty())
            return;
        for (const QString& c : {kEmpresa, kConta, kTipoConta})
            ds->FieldByName(c)->SetValue(FCdsLctoCtb->FieldByName(c)->Value());
    };
    ger.BeforePost = [this](TnClientDataSet* ds) { AntesPostGer(*ds); };
    ger.AfterEdit = [this](TnClientDataSet*) { SetTeveAlteracao(); };
    ger.AfterPost = [this](TnClientDataSet*) { SetTeveAlteracao(); };
    ger.BeforeDelete = [this](TnClientDataSet* ds) { AntesExcluirGer(*ds); };

    FDsLctoCtb.SetDataSet(FCdsLctoCtb.get());
    FDsLctoGer.SetDataSet(FCdsLctoGer.get());
    npqPowerParam.SetObjeto(QStringLiteral("dataset"), std::static_pointer_cast<TnClientDataSet>(FCdsLctoCtb));
    npqPowerParam.SetObjeto(QStringLiteral("DSLctoCtb"), &FDsLctoCtb);
    npqPowerParam.SetObjeto(QStringLiteral("DSLctoGer"), &FDsLctoGer);
    npqPowerParam.AddAction(QStringLiteral("ActLctoCtb"), [this](TnAction&) { ActLctoCtb(); });
    npqPowerParam.AddAction(QStringLiteral("ActLctoGer"), [this](TnAction&) { ActLctoGer(); });
    npqPowerParam.AddAction(QStringLiteral("ActAppendDetail"), [this](TnAction&) { ActAppendDetail(); });
}

// The handlers capture this object, while the datasets are shared pointers that others may still
// hold, as the parameter object does. Clearing the handlers keeps a later edit from calling into a
// destroyed object; a handler added in the constructor must be cleared here too.
TVornDPOrcamentoCtbGer::~TVornDPOrcamentoCtbGer()
{
    for (TnClientDataSet* ds : {static_cast<TnClientDataSet*>(FCdsLctoCtb.get()), static_cast<TnClientDataSet*>(FCdsLctoGer.get())}) {
        ds->BeforeEdit = nullptr;
        ds->AfterEdit = nullptr;
        ds->AfterPost = nullptr;
        ds->AfterInsert = nullptr;
        ds->BeforePost = nullptr;
        ds->BeforeDelete = nullptr;
    }
}

// ---- parameters and form

void TVornDPOrcamentoCtbGer::LerParametros()
{
    auto inteiro = [this](const char* alias) {
        // Empty or non-numeric text becomes 0 instead of an error.
        return StrToIntDef(npqPowerParam.Param(QString::fromLatin1(alias)).GetAsString().trimmed(), 0);
    };
    FCodigoEmpresa = inteiro("pCodigoEmpresa");
    FCodigoEstab = inteiro("pCodigoEstab");
    FCodigoMoeda = inteiro("pMoeda");
    FCodigoTipoOrca = inteiro("pCodigoTipoOrca");
    const QString compet = npqPowerParam.Param(QStringLiteral("pCompet")).GetAsString().trimmed();
    bool ok = false;
    const int ano = compet.toInt(&ok);
    // Four digits are taken as a year, so 2024 becomes 1 January 2024; other text has to be a
    // date. Text that is neither leaves the date invalid, which ValidarDado reports.
    FDataCompet = ok && compet.size() == 4 ? QDate(ano, 1, 1) : StrToDateDef(compet);
    // Whatever day was given, the range covers the whole year, because the grid has twelve month
    // columns. An invalid date gives two null limits.
    FCompetIni = FDataCompet.isValid() ? QDate(FDataCompet.year(), 1, 1) : QDate();
    FCompetFim = FDataCompet.isValid() ? QDate(FDataCompet.year(), 12, 31) : QDate();
}

void TVornDPOrcamentoCtbGer::ValidarDado()
{
    // The base class checks first; the parameters are then read again, so that the test below sees
    // the current text and not what an earlier call left in the fields.
    TnDMPowerParam::ValidarDado();
    LerParametros();
    if (!FDataCompet.isValid())
        throw EnParam(QStringLiteral("pCompet"), QStringLiteral("Competência inválida: informe o ano do orçamento."));
}

void TVornDPOrcamentoCtbGer::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    // Done with or without a form, so the fields are filled and the change flag is 0 in both
    // cases.
    LerParametros();
    if (form) {
        form->AddAcao(QStringLiteral("ActSalvarProcesso"), QStringLiteral("Salvar"), [this](TnAction&) { ActGravar(); });
        form->AddAcao(QStringLiteral("ActCancelarProcesso"), QStringLiteral("Cancelar"), [this](TnAction&) { ActCancelar(); });
        // The toolbar button is added just to visual forms; the save and cancel actions above are
        // registered on whatever form is given.
        if (Nutilform::EhFrmVisual(form))
            Nutilform::CriarToolButtonAcao(form, QStringLiteral("actLancamentoOrcamento"),
                                           QStringLiteral("Lançamento de Orçamento"),
                                           QStringLiteral("Abrir tela de lançamento"), QStringLiteral("Ctrl+Return"), 154,
                                           [this](TnAction&) { npqPowerParam.ExecutarAction(QStringLiteral("ActTipoLancamento")); });
    }
    npqPowerParam.Param(kTeveAlteracao).SetValue(QStringLiteral("0"));
}

bool TVornDPOrcamentoCtbGer::EmpresaUsaCentroCusto() const
{
    const QVariant v = Nutildb::PegarValorCampo(QStringLiteral("CFGEMPRESACTB"), QStringLiteral("UTILCENTROCUSTO"),
                                                QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa"),
                                                {{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa}});
    // Anything but 1, including a null value, means the company does not use cost centres, and
    // ActLctoGer then does nothing.
    return v.toString().trimmed() == QLatin1String("1");
}

void TVornDPOrcamentoCtbGer::SetTeveAlteracao()
{
    // The edit and post events also fire while Carregar fills the grids. FEstaEmEdicao is true
    // then, so the loading itself is not taken for a user's change.
    npqPowerParam.Param(kTeveAlteracao).SetValue(FEstaEmEdicao ? QStringLiteral("0") : QStringLiteral("1"));
}

// ---- load

void TVornDPOrcamentoCtbGer::Executar()
{
    TnDMPowerParam::Executar();
    LerParametros();
    Carregar();
}

// Rebuilds both grids from the database in this order: budgets by account, budgets by account and
// cost centre, the chart of accounts, the synthetic totals in memory, and last the rows. Edits not
// yet saved are lost.
void TVornDPOrcamentoCtbGer::Carregar()
{
    TnClientDataSet& ctb = *FCdsLctoCtb;
    TnClientDataSet& ger = *FCdsLctoGer;
    // Silences the handlers during the load: no blocking of synthetic rows, no cost-centre lookup
    // for each row and no change flag.
    FEstaEmEdicao = true;
    ctb.DisableControls();
    ger.DisableControls();
    // Runs on every way out, so a failing query cannot leave the grids disabled or the handlers
    // silenced. The change flag is set to 0 at the end, after the moves and the enabling of the
    // controls.
    const auto fim = qScopeGuard([&] {
        FEstaEmEdicao = false;
        ctb.First();
        ger.First();
        ctb.EnableControls();
        ger.EnableControls();
        npqPowerParam.Param(kTeveAlteracao).SetValue(QStringLiteral("0"));
    });
    // An unfinished edit is dropped before the rows are emptied.
    ctb.Cancel();
    ger.Cancel();
    ctb.EmptyDataSet();
    ger.EmptyDataSet();
    // Deletions noted earlier belong to the rows just discarded; kept, they would remove budgets
    // at the next save.
    FExcluidos.clear();

    // Both budget queries share these parameters and the condition below, which differs only in
    // the name of the date column put in place of %1.
    const QVariantMap chave{{QStringLiteral("pEmpresa"), FCodigoEmpresa}, {QStringLiteral("pEstab"), FCodigoEstab},
                            {QStringLiteral("pTipo"), FCodigoTipoOrca}, {QStringLiteral("pMoeda"), FCodigoMoeda},
                            {QStringLiteral("pIni"), FCompetIni}, {QStringLiteral("pFim"), FCompetFim}};
    const QString onde = QStringLiteral(" where CODIGOEMPRESA = :pEmpresa and CODIGOESTAB = :pEstab and "
                                        "CODIGOTIPOORCAM = :pTipo and CODIGOMOEDA = :pMoeda and %1 between :pIni and :pFim");
    // each month's rows summed once, whatever their day
    QHash<qint64, TnMeses> porConta;
    {
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select CONTACTB, DATAORCAM, VALORORCAM from ORCAMENTOCTB") + onde.arg(QStringLiteral("DATAORCAM")),
            chave);
        while (cur->Next()) {
            auto& v = porConta[cur->Value(0).toLongLong()][size_t(cur->Value(1).toDate().month() - 1)];
            // Each stored row is rounded to two places before it is added. Rows of 10.00 on day 1
            // and 5.50 on day 20 show as 15.50, and a month with rows that sum to zero holds 0,
            // not empty.
            v = v.value_or(Decimal()) + Nutil::RoundValor(Decimal::FromVariant(cur->Value(2)), 2);
        }
    }
    struct TnLinhaCentro
    {
        qint64 conta, centro;
        TnMeses meses;
    };
    std::vector<TnLinhaCentro> centros;
    {
        // Maps account and cost centre to a position in centros. The positions hold while the
        // vector grows, but not after the sort below, by which time the map is no longer used.
        QHash<QPair<qint64, qint64>, size_t> indice;
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select CONTACTB, CODIGOCENTROCUSTO, DATAORCAMGER, VALORORCAMGER from ORCAMENTOGER")
                + onde.arg(QStringLiteral("DATAORCAMGER")),
            chave);
        while (cur->Next()) {
            const QPair<qint64, qint64> k(cur->Value(0).toLongLong(), cur->Value(1).toLongLong());
            auto it = indice.find(k);
            if (it == indice.end()) {
                it = indice.insert(k, centros.size());
                centros.push_back({k.first, k.second, {}});
            }
            auto& v = centros[*it].meses[size_t(cur->Value(2).toDate().month() - 1)];
            v = v.value_or(Decimal()) + Nutil::RoundValor(Decimal::FromVariant(cur->Value(3)), 2);
        }
        std::sort(centros.begin(), centros.end(), [](const TnLinhaCentro& a, const TnLinhaCentro& b) {
            return a.conta != b.conta ? a.conta < b.conta : a.centro < b.centro;
        });
    }

    struct TnLinhaConta
    {
        qint64 conta;
        bool sintetica;
        QString classif, descr;
        TnMeses meses;
    };
    std::vector<TnLinhaConta> contas;
    {
        // The chart of accounts decides which rows appear: an account without a budget is listed
        // with empty months, and the classification order puts parents before the accounts beneath
        // them.
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = "
                           ":pEmpresa order by CLASSIFCONTA, CONTACTB"),
            {{QStringLiteral("pEmpresa"), FCodigoEmpresa}});
        while (cur->Next()) {
            const qint64 conta = cur->Value(0).toLongLong();
            contas.push_back({conta, cur->Value(1).toInt() == 1, cur->Value(2).toString().trimmed(),
                              cur->Value(3).toString(), porConta.value(conta)});
        }
    }
    // synthetic totals: the analytic accounts under each synthetic one by classification
    QHash<QString, size_t> sinteticas;
    // If two synthetic accounts share a classification, the first one receives the totals.
    for (size_t i = 0; i < contas.size(); ++i)
        if (contas[i].sintetica && !sinteticas.contains(contas[i].classif))
            sinteticas.insert(contas[i].classif, i);
    // One total per account, at the same position as in contas; those of analytic accounts stay at
    // zero and are not read.
    std::vector<std::array<Decimal, kMeses>> totais(contas.size());
    for (const TnLinhaConta& c : contas) {
        if (c.sintetica)
            continue;
        // Climbs from the account's parent to the top level. A level without a synthetic account
        // is skipped, but the climb goes on, so the levels above it still get the value: 100 in
        // March on an analytic account is added at month index 2 of each synthetic ancestor.
        for (QString pai = Wosfuncoes_u::RetirarUltimoNivelClassificacao(c.classif); !pai.isEmpty();
             pai = Wosfuncoes_u::RetirarUltimoNivelClassificacao(pai)) {
            const auto it = sinteticas.constFind(pai);
            if (it == sinteticas.constEnd())
                continue;
            for (int m = 0; m < kMeses; ++m)
                if (c.meses[size_t(m)])
                    totais[*it][size_t(m)] += *c.meses[size_t(m)];
        }
    }

    QSet<qint64> analiticas;
    for (size_t i = 0; i < contas.size(); ++i) {
        TnLinhaConta& c = contas[i];
        ctb.Append();
        ctb.FieldByName(kEmpresa)->SetValue(FCodigoEmpresa);
        ctb.FieldByName(kConta)->SetValue(c.conta);
        ctb.FieldByName(kTipoConta)->SetValue(c.sintetica ? QStringLiteral("S") : QStringLiteral("A"));
        ctb.FieldByName(QStringLiteral("CLASSDESCR"))->SetValue(c.classif + QStringLiteral("  ") + c.descr);
        // A zero total is not written, so the month keeps what was read for the account itself,
        // and stays empty when nothing was.
        if (c.sintetica)
            for (int m = 0; m < kMeses; ++m)
                if (!totais[i][size_t(m)].IsZero())
                    c.meses[size_t(m)] = totais[i][size_t(m)];
        GravarMeses(ctb, c.meses);
        ctb.Post();
        if (!c.sintetica)
            analiticas.insert(c.conta);
    }
    for (const TnLinhaCentro& l : centros) {
        // Cost-centre budgets are shown for analytic accounts of the chart; rows stored under
        // another account are left out of the grid and so are not touched by a save.
        if (!analiticas.contains(l.conta))
            continue;
        ger.Append();
        ger.FieldByName(kEmpresa)->SetValue(FCodigoEmpresa);
        ger.FieldByName(kConta)->SetValue(l.conta);
        ger.FieldByName(kTipoConta)->SetValue(QStringLiteral("A"));
        ger.FieldByName(kCentro)->SetValue(l.centro);
        // With both columns equal the row counts as not moved; changing the visible cost centre
        // later makes the two differ.
        ger.FieldByName(kCentroOriginal)->SetValue(l.centro);
        GravarMeses(ger, l.meses);
        ger.Post();
    }
}

// ---- edits

void TVornDPOrcamentoCtbGer::AntesEditarCtb(TnClientDataSet& ds)
{
    // the totals of synthetic accounts are not typed
    if (!FEstaEmEdicao && ds.FieldByName(kTipoConta)->AsString() != QLatin1String("A"))
        Abort();
}

// Checks a cost centre typed by the user before the row is posted. An exception here keeps the row
// from being posted, so the grid takes no unknown or synthetic centre.
void TVornDPOrcamentoCtbGer::AntesPostGer(TnClientDataSet& ds)
{
    if (FEstaEmEdicao)
        return;
    const QVariant centro = ds.FieldByName(kCentro)->Value();
    const QVariant tipo = Nutildb::PegarValorCampo(
        QStringLiteral("CENTROCUSTO"), QStringLiteral("TIPOCENTROCUSTO"),
        QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa and CODIGOCENTROCUSTO = :pCentro"),
        {{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa}, {QStringLiteral("pCentro"), centro.toLongLong()}});
    // An empty cell was looked up as centre 0 above, which is why the cell itself is tested for
    // null as well as the lookup's result.
    if (centro.isNull() || tipo.isNull())
        throw EnField(kCentro, QStringLiteral("Código do Centro de Custo inválido!"));
    if (tipo.toInt() == 1)
        throw EnField(kCentro, QStringLiteral("Código do Centro de Custo não pode ser do Tipo Sintético!"));
}

// Deleting in the grid does not touch the database; the row is noted here and removed by
// GravarAlteracoes.
void TVornDPOrcamentoCtbGer::AntesExcluirGer(TnClientDataSet& ds)
{
    if (FEstaEmEdicao)
        return;
    TField* original = ds.FieldByName(kCentroOriginal);
    if (!original->IsNull()) {
        // Notes the centre and months as loaded, not as edited. A row loaded under centre 10 with
        // January and March, changed to 20 and then deleted, is noted as centre 10 with months 0
        // and 2. A row added in the grid has no loaded centre and leaves nothing to remove.
        TnExcluido e{ds.FieldByName(kConta)->AsLargeInt(), original->AsLargeInt(), {}};
        for (int m = 0; m < kMeses; ++m)
            if (!ds.FieldByName(ColunaOriginal(m))->IsNull())
                e.meses.push_back(m);
        FExcluidos.push_back(std::move(e));
    }
    npqPowerParam.Param(kTeveAlteracao).SetValue(QStringLiteral("1"));
}

// Starts a new cost-centre row unless one is already being edited. The current account must be
// analytic; the insert event then copies its keys into the new row.
void TVornDPOrcamentoCtbGer::ActAppendDetail()
{
    TnClientDataSet& ger = *FCdsLctoGer;
    if (ger.State() == dsEdit || ger.State() == dsInsert)
        return;
    if (FCdsLctoCtb->IsEmpty() || FCdsLctoCtb->FieldByName(kTipoConta)->AsString() != QLatin1String("A"))
        return;
    ger.Append();
}

// ---- entry dialog

bool TVornDPOrcamentoCtbGer::AbrirLancamento(int tipo)
{
    // Cleared before the dialog opens, so a cancelled entry cannot leave the previous value and
    // dates behind.
    FValorLcto = Decimal();
    FDataIni = FDataFim = QDate();
    std::unique_ptr<TVornFrmOrcamentoLctoCtbGer> dlg = TVornFrmOrcamentoLctoCtbGer::Criar();
    dlg->FTipoLancamento = tipo;
    dlg->FDataBase = FDataCompet;
    dlg->CriarForm();
    const auto fechar = qScopeGuard([&dlg] { dlg->DestruirForm(); });
    if (!Nutilform::ShowFormModal(dlg.get()))
        return false;
    // The entry is verified after the dialog is accepted and before its values are copied; if the
    // check throws, the fields stay cleared and the guard still destroys the form.
    dlg->Verificar();
    FValorLcto = dlg->ValorLcto();
    FDataIni = dlg->DataIni();
    FDataFim = dlg->DataFim();
    return true;
}

void TVornDPOrcamentoCtbGer::AplicarLancamento(TnClientDataSet& ds)
{
    // A row already being edited or inserted keeps what was typed in it; otherwise editing starts
    // here.
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
    // The full value goes into each month, it is not divided: 1200 from March to May puts 1200 in
    // columns 2, 3 and 4. Months outside the interval keep their values, and just the month
    // numbers of the dates count.
    for (int m = FDataIni.month(); m <= FDataFim.month(); ++m)
        ds.FieldByName(ColunasMes()[m - 1])->SetAsDecimal(FValorLcto);
    ds.Post();
}

void TVornDPOrcamentoCtbGer::ActLctoCtb()
{
    TnClientDataSet& ctb = *FCdsLctoCtb;
    if (ctb.IsEmpty() || ctb.FieldByName(kTipoConta)->AsString() != QLatin1String("A"))
        return;
    // Settles any pending cost-centre row first, so a failing check shows up before the dialog is
    // opened.
    FCdsLctoGer->CheckBrowseMode();
    if (!AbrirLancamento(1))
        return;
    AplicarLancamento(ctb);
}

void TVornDPOrcamentoCtbGer::ActLctoGer()
{
    TnClientDataSet& ctb = *FCdsLctoCtb;
    TnClientDataSet& ger = *FCdsLctoGer;
    if (ctb.IsEmpty() || ctb.FieldByName(kTipoConta)->AsString() != QLatin1String("A") || !EmpresaUsaCentroCusto())
        return;
    // A row still being edited is accepted as the target. Otherwise the current cost-centre row
    // must belong to the current account, or the value would go to another account's row.
    const bool editando = ger.State() == dsEdit || ger.State() == dsInsert;
    if (!editando && (ger.IsEmpty() || ger.FieldByName(kConta)->AsLargeInt() != ctb.FieldByName(kConta)->AsLargeInt()))
        return;
    ctb.CheckBrowseMode();
    if (!AbrirLancamento(2))
        return;
    AplicarLancamento(ger);
}

// ---- save and cancel

void TVornDPOrcamentoCtbGer::GravarAlteracoes()
{
    // Pending edits are settled first, so that the cloned cursors below see them.
    FCdsLctoCtb->CheckBrowseMode();
    FCdsLctoGer->CheckBrowseMode();
    struct TnCelula
    {
        qint64 conta, centro;   // centro 0: an accounting row
        int mes;
        Decimal valor;
    };
    std::vector<TnCelula> apagar, inserir;
    // Compares one row month by month. From 100 to 150 gives a deletion and an insertion; from 100
    // to empty or 0, just a deletion. A row moved from centre 10 to 20 is rewritten even where its
    // value is the same: 10 is deleted, 20 is cleared and the value is inserted under 20.
    auto comparar = [&](TnClientDataSet& ds, qint64 conta, qint64 centroAntes, qint64 centro) {
        for (int m = 0; m < kMeses; ++m) {
            const std::optional<Decimal> atual = Celula(ds.FieldByName(ColunasMes()[m]));
            const std::optional<Decimal> carregado = Celula(ds.FieldByName(ColunaOriginal(m)));
            if (centroAntes == centro && !Mudou(atual, carregado))
                continue;
            // the month is rewritten whole: its rows of any day go, one row on day 1 stays
            if (carregado)
                apagar.push_back({conta, centroAntes, m, Decimal()});
            if (atual && !atual->IsZero()) {
                // Nothing was loaded for this target month, yet rows may have been stored there
                // since or may belong to a row moved away; clearing it keeps the new value from
                // being added to them.
                if (centroAntes != centro || !carregado)
                    apagar.push_back({conta, centro, m, Decimal()});
                inserir.push_back({conta, centro, m, *atual});
            }
        }
    };
    {
        // Walks a clone, so the user's current row in the grid does not move.
        std::unique_ptr<TnClientDataSet> c = FCdsLctoCtb->CloneCursor(false);
        for (c->First(); !c->Eof(); c->Next())
            if (c->FieldByName(kTipoConta)->AsString() == QLatin1String("A")) {
                const qint64 conta = c->FieldByName(kConta)->AsLargeInt();
                // Accounting rows have no cost centre; 0 for both means not moved, and later
                // selects the ORCAMENTOCTB table. Synthetic rows are skipped because their totals
                // are calculated at each load.
                comparar(*c, conta, 0, 0);
            }
    }
    {
        QSet<QPair<qint64, qint64>> vistos;
        std::unique_ptr<TnClientDataSet> c = FCdsLctoGer->CloneCursor(false);
        for (c->First(); !c->Eof(); c->Next()) {
            const qint64 conta = c->FieldByName(kConta)->AsLargeInt();
            const qint64 centro = c->FieldByName(kCentro)->AsLargeInt();
            // Two rows with the same centre would each insert their months, and the next load
            // would sum them into one. The save stops here, before any command is run.
            if (vistos.contains({conta, centro}))
                throw Exception(QStringLiteral("O centro de custo %1 está informado mais de uma vez na conta %2!")
                                    .arg(centro)
                                    .arg(conta));
            vistos.insert({conta, centro});
            TField* original = c->FieldByName(kCentroOriginal);
            // A row added in the grid has no loaded values to compare, so its non-zero months are
            // written, each after clearing what is stored for that month.
            if (original->IsNull()) {
                for (int m = 0; m < kMeses; ++m)
                    if (const auto v = Celula(c->FieldByName(ColunasMes()[m])); v && !v->IsZero()) {
                        apagar.push_back({conta, centro, m, Decimal()});
                        inserir.push_back({conta, centro, m, *v});
                    }
            } else {
                comparar(*c, conta, original->AsLargeInt(), centro);
            }
        }
    }
    // Rows deleted in the grid join the same deletion list, so a centre that was deleted and then
    // typed again is removed first and inserted afterwards.
    for (const TnExcluido& e : FExcluidos)
        for (int m : e.meses)
            apagar.push_back({e.conta, e.centro, m, Decimal()});

    TBlockCommand bloco;
    const QString chaveCtb = QStringLiteral(" where CODIGOEMPRESA = :pEmpresa and CODIGOESTAB = :pEstab and CODIGOTIPOORCAM = "
                                            ":pTipo and CODIGOMOEDA = :pMoeda and CONTACTB = :pConta");
    // Common parameters of both kinds of command. The month index counts from 0, hence the plus 1,
    // and pIni is always day 1 of that month in the budget year. The cost centre is bound just
    // when there is one, as the accounting statements do not use it.
    auto parametros = [this](const TnCelula& c) {
        QVariantMap p{{QStringLiteral("pEmpresa"), FCodigoEmpresa}, {QStringLiteral("pEstab"), FCodigoEstab},
                      {QStringLiteral("pTipo"), FCodigoTipoOrca},   {QStringLiteral("pMoeda"), FCodigoMoeda},
                      {QStringLiteral("pConta"), c.conta},          {QStringLiteral("pIni"), QDate(FDataCompet.year(), c.mes + 1, 1)}};
        if (c.centro)
            p.insert(QStringLiteral("pCentro"), c.centro);
        return p;
    };
    // every deletion first, so that a cost centre moved from one row to another is written after it went
    for (const TnCelula& c : apagar) {
        QVariantMap p = parametros(c);
        // The last day makes the deletion cover the whole month: index 1 in 2024 removes
        // everything dated from 1 to 29 February.
        p.insert(QStringLiteral("pFim"), FimDoMes(p.value(QStringLiteral("pIni")).toDate()));
        bloco.Adicionar(c.centro ? QStringLiteral("delete from ORCAMENTOGER") + chaveCtb
                                       + QStringLiteral(" and CODIGOCENTROCUSTO = :pCentro and DATAORCAMGER between :pIni and :pFim")
                                 : QStringLiteral("delete from ORCAMENTOCTB") + chaveCtb
                                       + QStringLiteral(" and DATAORCAM between :pIni and :pFim"),
                        p);
    }
    for (const TnCelula& c : inserir) {
        QVariantMap p = parametros(c);
        p.insert(QStringLiteral("pValor"), c.valor);
        bloco.Adicionar(c.centro ? QStringLiteral("insert into ORCAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, "
                                                  "CODIGOMOEDA, CONTACTB, CODIGOCENTROCUSTO, DATAORCAMGER, VALORORCAMGER) "
                                                  "values (:pEmpresa, :pEstab, :pTipo, :pMoeda, :pConta, :pCentro, :pIni, :pValor)")
                                 : QStringLiteral("insert into ORCAMENTOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, "
                                                  "CODIGOMOEDA, CONTACTB, DATAORCAM, VALORORCAM) values (:pEmpresa, :pEstab, "
                                                  ":pTipo, :pMoeda, :pConta, :pIni, :pValor)"),
                        p);
    }
    // With no change no transaction is opened.
    if (bloco.Quantidade() == 0)
        return;
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction(1);
    try {
        bloco.Executar();
        con.Commit(1);
    } catch (const std::exception& e) {
        // The transaction may already have ended when the error arrives, so it is rolled back only
        // if still open.
        if (con.InTransaction(1))
            con.RollBack(1);
        // The error goes on to the caller, so ActGravar does not reach its reload and the user's
        // edits stay in the grids for another try.
        throw Exception(QStringLiteral("Erro ao gravar os lançamentos!\r\n") + QString::fromUtf8(e.what()));
    }
}

void TVornDPOrcamentoCtbGer::ActGravar()
{
    // The result is the position of the chosen button: 0 is Sim, and any other answer leaves the
    // edits as they are, unsaved.
    if (nMessageDlg(QStringLiteral("Deseja Salvar as Alterações?"), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")})
        != 0)
        return;
    GravarAlteracoes();
    // Reloading makes the saved values the new loaded ones and clears the noted deletions; without
    // it a second save would compare against outdated values.
    Executar();
}

void TVornDPOrcamentoCtbGer::ActCancelar()
{
    // Cancel drops just the row being edited; rows already posted to the grids are undone by the
    // reload at the end, which reads the stored values again.
    FCdsLctoCtb->Cancel();
    FCdsLctoGer->Cancel();
    FExcluidos.clear();
    npqPowerParam.Param(kTeveAlteracao).SetValue(QStringLiteral("0"));
    Executar();
}
