// Dataset stage of the trial balance.
#include "core/queries/VornConsultaBalanceteMovimentoDataSetSaldo_U.h"

#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NEstilo_U.h"

namespace {
// The sections are positive, negative and zero: negatives go in parentheses without a minus sign,
// and zero looks like a positive.
const QString kFormatoValor = QStringLiteral("#,##0.00;(#,##0.00);#,##0.00");

struct Campo { const char* nome; TFieldType tipo; int tamanho; const char* label; bool oculto; };
// The fields before the value columns, in order.
const Campo kCampos[] = {
    {"Filtros", ftString, 500, "", true},
    {"CodigoEstab", ftInteger, 0, "", true},
    {"Filial", ftString, 10, "Filial", false},
    {"RelacionarFilial", ftInteger, 0, "", true},
    {"CodigoConta", ftLargeint, 0, "Conta Contábil", false},
    {"TipoConta", ftString, 10, "S/A", false},
    {"ClassifConta", ftString, 50, "Classificação Conta", false},
    {"DescrConta", ftString, 500, "Descrição", false},
    {"CodigoCentroCusto", ftLargeint, 0, "Centro de Custo", false},
    {"DescrCentroCusto", ftString, 50, "Descrição", false},
};
// Field name prefix and label. DefinirCampos and SetarDefinicaoFields both build names from the
// prefix plus the month, so they must stay in step.
const char* const kPeriodo[][2] = {{"DEBITO", "Débito"}, {"CREDITO", "Crédito"}, {"MOVIMENTO", "Movimento"}};

void AdicionarValor(TnClientDataSet& ds, const QString& nome) { ds.AddField(nome, ftFMTBcd, 2, false, 18); }

void Valor(TField* f, const QString& label)
{
    // Lets callers pass FindField's result directly, even when the field is absent.
    if (!f)
        return;
    f->DisplayLabel = label;
    f->DisplayFormat = kFormatoValor;
    f->Dicionario = QStringLiteral("DICVALORCONTABIL");
}
} // namespace

std::shared_ptr<IDataSetSaldo> TVornConsultaBalanceteMovimentoDataSetSaldo::New()
{
    // Inicializar calls shared_from_this, which throws unless a shared_ptr already owns the
    // object, so instances should be made here.
    return std::make_shared<TVornConsultaBalanceteMovimentoDataSetSaldo>();
}

void* TVornConsultaBalanceteMovimentoDataSetSaldo::QueryInterface(const QString& iid)
{
    // The cast comes before the conversion to void* because, with several bases, the interface's
    // address may differ from the object's. The raw pointer does not extend the object's life.
    return iid == QLatin1String(IDataSetSaldo::IID) ? static_cast<IDataSetSaldo*>(this) : nullptr;
}

std::shared_ptr<IDataSetSaldo> TVornConsultaBalanceteMovimentoDataSetSaldo::Inicializar(const TnParametroConf& param)
{
    // Must come before CriarDataSet: both the field list and the visible columns are read from
    // this copy.
    FParam = param;
    return shared_from_this();
}

std::shared_ptr<TnClientDataSet> TVornConsultaBalanceteMovimentoDataSetSaldo::CriarDataSet()
{
    // Each call makes a new dataset, so one handed out earlier is not refilled.
    FDataSet = std::make_shared<TnClientDataSetMem>(QStringLiteral("CdsBalancete"));
    DefinirCampos();
    SetarDefinicaoFields(*FDataSet);
    return FDataSet;
}

void TVornConsultaBalanceteMovimentoDataSetSaldo::DefinirCampos()
{
    if (!FDataSet)
        FDataSet = std::make_shared<TnClientDataSetMem>(QStringLiteral("CdsBalancete"));
    TnClientDataSet& ds = *FDataSet;
    for (const Campo& c : kCampos)
        ds.AddField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    AdicionarValor(ds, QStringLiteral("SaldoAnterior"));
    // Without the monthly split, the single empty suffix gives plain DEBITO, CREDITO and
    // MOVIMENTO. January to February 2024 gives six columns, DEBITO012024 to MOVIMENTO022024,
    // grouped by month between the two balances. A period with no months adds none.
    const QStringList sufixos = FParam.QuebrarMovPeriodo ? FParam.Meses() : QStringList{QString()};
    for (const QString& s : sufixos)
        for (const auto& p : kPeriodo)
            AdicionarValor(ds, QString::fromLatin1(p[0]) + s);
    AdicionarValor(ds, QStringLiteral("SaldoAtual"));
    ds.CreateDataSet();
    // a result, never applied: no change log
    ds.SetLogChanges(false);
    // Set once the fields exist; each name in kIndice has to be in kCampos.
    ds.SetIndexFieldNames(kIndice);
}

void TVornConsultaBalanceteMovimentoDataSetSaldo::SetarDefinicaoFields(TnClientDataSet& ds)
{
    // Looks each field up and skips those absent, so `ds` need not be the dataset built here.
    for (const Campo& c : kCampos)
        if (TField* f = ds.FindField(QString::fromLatin1(c.nome))) {
            f->DisplayLabel = QString::fromUtf8(c.label);
            f->Visible = !c.oculto;
        }
    Valor(ds.FindField(QStringLiteral("SaldoAnterior")), QStringLiteral("Saldo Anterior"));
    Valor(ds.FindField(QStringLiteral("SaldoAtual")), QStringLiteral("Saldo Atual"));
    const QStringList sufixos = FParam.QuebrarMovPeriodo ? FParam.Meses() : QStringList{QString()};
    for (const QString& s : sufixos)
        for (const auto& p : kPeriodo) {
            TField* f = ds.FindField(QString::fromLatin1(p[0]) + s);
            if (!f)
                continue;
            // The label carries no month, so DEBITO012024 and DEBITO022024 both read "Débito".
            Valor(f, QString::fromUtf8(p[1]));
            const bool movimento = qstrcmp(p[0], "MOVIMENTO") == 0;
            // tpConDebCred shows debit and credit, tpConMov only the movement, and tpConMovDebCred
            // all three. Hidden columns still exist and can be filled.
            f->Visible = movimento ? FParam.TipoConsultaBalancete != TnTipoConsultaBalancete::tpConDebCred
                                   : FParam.TipoConsultaBalancete != TnTipoConsultaBalancete::tpConMov;
        }
    // Cleared first so that a second call on the same dataset does not add the "S" style twice.
    Nutilestilo::LimparEstilos(ds);
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("TipoConta"));
    Nutilestilo::AddEstiloValor(ds, QStringLiteral("S"), Nutilestilo::EstiloFonte(QStringLiteral("Tahoma"), 8, true, -1, Nutilestilo::clVerdeClaro));
}
