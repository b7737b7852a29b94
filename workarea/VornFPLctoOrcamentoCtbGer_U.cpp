// Result form of the monthly budget grid.
#include "workarea/VornFPLctoOrcamentoCtbGer_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NDatasource_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/NpqPowerParam_U.h"

namespace {

// Builds a two-level budget grid, accounts above and cost centres below, both banded by month from
// the same two tables. ConfigurarGerente lays the bands on the datasets, runs the base set-up and
// then makes the lower level if the company uses cost centres; Configurar adds the footer totals
// once that level exists. FGerenteLctoGer links these steps and stays null without cost centres,
// so its users test it first. Entries are not opened here: clicks and the toolbar action run
// ActLctoCtb or ActLctoGer of the process.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
// Runs parallel to kMeses: one index gives both caption and field, so index 2 pairs "Março" with
// SALDO_MARCO. Keep both at twelve items in the same order.
const char* const kColunas[] = {"SALDO_JANEIRO", "SALDO_FEVEREIRO", "SALDO_MARCO",    "SALDO_ABRIL",
                                "SALDO_MAIO",    "SALDO_JUNHO",     "SALDO_JULHO",    "SALDO_AGOSTO",
                                "SALDO_SETEMBRO", "SALDO_OUTUBRO",  "SALDO_NOVEMBRO", "SALDO_DEZEMBRO"};
const QString kCentro = QStringLiteral("CODIGOCENTROCUSTO");
// Used for both sides of the master-detail link, so the two datasets need these three fields under
// the same names.
const QString kLigacao = QStringLiteral("CODIGOEMPRESA;CONTACTB;TIPOCONTA");

// The leading bands without captions, then one band per month over its column.
void MontarBandas(TnClientDataSet& ds, const QStringList& inicio)
{
    // Starts from an empty set, so a repeated set-up does not double the bands. The accounts end
    // up with 3 + 12 = 15 bands, the cost centres with 1 + 12 = 13.
    TnGridBands& bandas = Nutilgrid::GridBands(ds);
    bandas.Clear();
    for (const QString& campo : inicio)
        bandas.AddField(bandas.Add(QStringLiteral("b") + campo, QString()), campo);
    for (int m = 0; m < 12; ++m)
        bandas.AddField(bandas.Add(QStringLiteral("b") + QString::fromLatin1(kColunas[m]), QString::fromUtf8(kMeses[m])),
                        QString::fromLatin1(kColunas[m]));
    Nutilgrid::AtualizarBandasGrid(ds);
}

// Reads the current row only. A closed or empty dataset gives false, as does a kind other than
// exactly "A", so callers need no check of their own beyond a non-null dataset.
bool Analitica(TnClientDataSet& ds)
{
    return ds.Active() && !ds.IsEmpty() && ds.FieldByName(QStringLiteral("TIPOCONTA"))->AsString() == QLatin1String("A");
}

// The cost-centre field heads the twelve months because its footer cell carries the fixed text
// "Totais".
QStringList CamposRodape()
{
    QStringList c{kCentro};
    for (const char* m : kColunas)
        c << QString::fromLatin1(m);
    return c;
}

} // namespace

void TVornFPLctoOrcamentoCtbGer::Configurar()
{
    AddActionProcesso(QStringLiteral("ActTipoLancamento"), [this](TnAction&) { ActTipoLancamento(); });
    TnFrmPowerParamcxGridCloseTab::Configurar();
    // The lower level is created in ConfigurarGerente, so its footer can only be set when that has
    // already run.
    if (FGerenteLctoGer) {
        FGerenteLctoGer->CriarColunasSomatoriasNoRodapeParaFieldsNumericos(CamposRodape());
        FGerenteLctoGer->SetTextoRodapeFixo(kCentro, QStringLiteral("Totais"));
    }
}

// Takes the company from the current account row and falls back on pCodigoEmpresa when there is no
// row or the value is null; a parameter that is not a number becomes 0. The setting is looked up
// again on every call, and only "1" counts as yes.
bool TVornFPLctoOrcamentoCtbGer::EmpresaUsaCentroCusto() const
{
    TnpqPowerParam* pq = Parametros();
    TnClientDataSet* ctb = Nutilform::DataSetDoNome(const_cast<TVornFPLctoOrcamentoCtbGer*>(this), QStringLiteral("dataset"));
    QVariant empresa = ctb && ctb->Active() && !ctb->IsEmpty() ? ctb->FieldByName(QStringLiteral("CODIGOEMPRESA"))->Value()
                                                              : QVariant();
    if (empresa.isNull() && pq)
        empresa = pq->Param(QStringLiteral("pCodigoEmpresa")).GetAsString().trimmed().toInt();
    return Nutildb::PegarValorCampo(QStringLiteral("CFGEMPRESACTB"), QStringLiteral("UTILCENTROCUSTO"),
                                    QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa"),
                                    {{QStringLiteral("pCodigoEmpresa"), empresa.toInt()}})
               .toString()
               .trimmed()
        == QLatin1String("1");
}

void TVornFPLctoOrcamentoCtbGer::ConfigurarGerente()
{
    TnClientDataSet* ctb = Nutilform::DataSetDoNome(this, QStringLiteral("dataset"));
    TnpqPowerParam* pq = Parametros();
    TnDatasource* dsGer = pq ? pq->Objeto<TnDatasource>(QStringLiteral("DSLctoGer")) : nullptr;
    TnClientDataSet* ger = dsGer ? dsGer->DataSet() : nullptr;
    if (ctb)
        MontarBandas(*ctb, {QStringLiteral("CONTACTB"), QStringLiteral("TIPOCONTA"), QStringLiteral("CLASSDESCR")});
    if (ger)
        MontarBandas(*ger, {kCentro});
    TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
    TnGerentecxGrid* mestre = ViewPrincipal();
    if (!mestre)
        return;
    mestre->GridReadOnly(false);
    mestre->GridDeletar(false);
    mestre->MostrarOcultarAgrupamento(false);
    // only analytic accounts are typed (an empty kind counts as synthetic)
    mestre->SetDoOnPodeEditar([](TnGerentecxGrid& view, TField*) { return Analitica(*view.DataSet()); });
    // Created once and kept: a repeated set-up reuses the level and only applies its options
    // again, even if the company no longer uses cost centres.
    if (!FGerenteLctoGer && ger && EmpresaUsaCentroCusto())
        FGerenteLctoGer = mestre->CriarDetalheBanded(QStringLiteral("ORCAMENTOGER"), ger, kLigacao, kLigacao);
    if (FGerenteLctoGer) {
        // an analytic account of a company that uses cost centres unfolds into its cost centres
        FGerenteLctoGer->SetDoOnPodeExpandir([this](TnGerentecxGrid& detalhe) {
            // The company setting is asked again at each unfolding, since the level may outlive
            // the company it was made for.
            return Analitica(*detalhe.Pai()->DataSet()) && EmpresaUsaCentroCusto();
        });
        FGerenteLctoGer->ConfigurarGridFields(true, false);
        FGerenteLctoGer->GridReadOnly(false);
        FGerenteLctoGer->GridDeletar(true);
        FGerenteLctoGer->MostrarOcultarAgrupamento(false);
        FGerenteLctoGer->ExibirNavigator(true);
        FGerenteLctoGer->SetDoubleClickCelulaGrid([this](TnGerentecxGrid&, int, const QString&) {
            if (TnpqPowerParam* p = Parametros())
                p->ExecutarAction(QStringLiteral("ActLctoGer"));
        });
    }
}

void TVornFPLctoOrcamentoCtbGer::nDBGridCellDblClick(TnGerentecxGrid&, int, const QString&)
{
    if (TnpqPowerParam* p = Parametros())
        p->ExecutarAction(QStringLiteral("ActLctoCtb"));
}

void TVornFPLctoOrcamentoCtbGer::DoOnGetContentStyle(TnGerentecxGrid& view, TField*, TnEstilo& estilo)
{
    // Analitica is also false for an empty dataset, so emptiness is ruled out first; otherwise a
    // grid without rows would get the synthetic style.
    TnClientDataSet* ds = view.DataSet();
    if (ds && ds->Active() && !ds->IsEmpty() && !Analitica(*ds))
        estilo.Aplicar(nDMcxStyles().cxStyleSintetica);
}

void TVornFPLctoOrcamentoCtbGer::ActTipoLancamento()
{
    TnpqPowerParam* p = Parametros();
    if (!p)
        return;
    // the cost-centre level when it holds the current row being worked on, else the accounts
    TnClientDataSet* ger = FGerenteLctoGer ? FGerenteLctoGer->DataSet() : nullptr;
    // A cost-centre row in edit or insert wins even when the accounts' tab is active, so the
    // dialog opens for the row still being typed.
    const bool detalhe = ger && (ger->State() == dsEdit || ger->State() == dsInsert
                                 || (FGerenteLctoGer->Raiz()->AbaAtiva() == FGerenteLctoGer));
    p->ExecutarAction(detalhe ? QStringLiteral("ActLctoGer") : QStringLiteral("ActLctoCtb"));
}
