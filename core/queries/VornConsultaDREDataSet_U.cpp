// Income statement: fields, labels, formats and row style of the result.
#include "core/queries/VornConsultaDREDataSet_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/Nutilsessao_U.h"

namespace queries::dre {

namespace {
// Builds the empty dataset that receives one company's income statement, and sets how it is shown.
// CriarDataSet runs the whole sequence: DefinirCampos adds the fields listed in kCampos, the
// dataset is created, and SetarDefinicaoFields then finds those fields by name to set labels,
// visibility and formats. The balance captions come from the record's dates, so Inicializar must
// come before CriarDataSet.
const QString kFormatoValor = QStringLiteral("#,##0.00;(#,##0.00);#,##0.00");

// An empty label leaves the field's display label untouched; tamanho is handed to AddField as the
// size.
struct Campo
{
    const char* nome;
    TFieldType tipo;
    int tamanho;
    const char* label;
};
const Campo kCampos[] = {
    {"CODIGOEMPRESA", ftFloat, 0, ""},
    {"CODIGODRE", ftSmallint, 0, ""},
    {"TIPOCLASSIFDRE", ftString, 1, "S/A"},
    {"TIPOCLASSIFDREAS", ftString, 1, "S/A"},
    {"CLASSIFCONTADRE", ftString, 30, "Classificação Conta"},
    {"CLASSIFCONTA", ftString, 30, ""},
    {"CONTADRE", ftString, 50, "Conta"},
    {"TIPOCONTADRE", ftSmallint, 0, ""},
    {"DESCRCONTADRE", ftString, 100, "Descrição"},
    {"SALDOATUAL", ftFMTBcd, 2, ""},
    {"SALDOANTERIOR", ftFMTBcd, 2, ""},
    {"STYLE", ftSmallint, 0, ""},
    {"NIVEL", ftString, 30, "Nível Conta"},
    {"NIVELCONTASUPERIOR", ftString, 250, "Nível Superior"},
    {"CLASSIFCONTAPAI", ftString, 250, "Classificação Superior"},
};
} // namespace

QString TVornConsultaDREDataSet::CaptionPeriodo(const QDate& inicial, const QDate& final)
{
    const QString f = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Período de ") + inicial.toString(f) + QStringLiteral(" a ") + final.toString(f);
}

std::shared_ptr<IDataSetSaldo> TVornConsultaDREDataSet::Inicializar(const TnParametroConf& param)
{
    FParam = param;
    return shared_from_this();
}

std::shared_ptr<TnClientDataSet> TVornConsultaDREDataSet::CriarDataSet()
{
    auto ds = std::make_shared<TnClientDataSetMem>(QStringLiteral("Cds") + FParam.CodigoEmpresa);
    DefinirCampos(*ds);
    ds->CreateDataSet();
    // With the change log off, rows appended later are not also recorded as pending changes.
    ds->SetLogChanges(false);
    ds->SetIndexFieldNames(kIndice);
    SetarDefinicaoFields(*ds);
    return ds;
}

void TVornConsultaDREDataSet::DefinirCampos(TnClientDataSet& ds)
{
    for (const Campo& c : kCampos) {
        if (c.tipo == ftFMTBcd)
            ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho, false, 18);
        else
            ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho);
    }
}

void TVornConsultaDREDataSet::SetarDefinicaoFields(TnClientDataSet& ds)
{
    // A field that is not found is passed over, so a dataset lacking some of them is accepted.
    // Labels go through fromUtf8 because they hold accented letters, which the Latin-1 conversion
    // used for the names would garble.
    for (const Campo& c : kCampos)
        if (TField* f = ds.FindField(QLatin1String(c.nome)); f && *c.label)
            f->DisplayLabel = QString::fromUtf8(c.label);
    // The two balance columns have empty labels in kCampos because their captions depend on the
    // record: January 2024 gives "Período de 01/01/2024 a 31/01/2024".
    const std::pair<const char*, QString> valores[] = {
        {"SALDOATUAL", CaptionPeriodo(FParam.DataInicial, FParam.DataFinal)},
        {"SALDOANTERIOR", CaptionPeriodo(FParam.DataInicialPeriodoAnterior, FParam.DataFinalPeriodoAnterior)},
    };
    for (const auto& [nome, label] : valores)
        if (TField* f = ds.FindField(QLatin1String(nome))) {
            f->DisplayLabel = label;
            // Sections for positive, negative and zero values; a negative amount appears in
            // parentheses instead of with a minus sign.
            f->DisplayFormat = kFormatoValor;
            f->Dicionario = QStringLiteral("DICVALORCONTABIL");
        }
    for (const char* oculto : {"CODIGOEMPRESA", "CODIGODRE", "CLASSIFCONTA", "TIPOCONTADRE"})
        if (TField* f = ds.FindField(QLatin1String(oculto)))
            f->Visible = false;
    for (const char* visivel : {"TIPOCLASSIFDRE", "TIPOCLASSIFDREAS"})
        if (TField* f = ds.FindField(QLatin1String(visivel)))
            f->Visible = true;
    if (TField* f = ds.FindField(QStringLiteral("STYLE")))
        f->Visible = !Nutil::EhCloud();
    // top-level rows (one-level classification) on light green, bold
    Nutilestilo::LimparEstilos(ds);
    // Earlier styles are cleared first, so a second call on the same dataset does not stack them.
    // The style is chosen by the row's STYLE value, so only rows filled with 1 are highlighted.
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("STYLE"));
    Nutilestilo::AddEstiloValor(ds, QStringLiteral("1"),
                                Nutilestilo::EstiloFonte(QStringLiteral("Tahoma"), 8, true, -1, Nutilestilo::clVerdeClaro));
}

} // namespace queries::dre
