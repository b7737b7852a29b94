// Field of a dataset: its description (type, size, caption, formats, lookups, provider
// flags) and the typed accessors over the dataset's current row.
#pragma once

#include "host/core/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TnClientDataSet;
class TField;

enum TFieldType {
    ftUnknown,
    ftFixedChar,   // fixed text (CHAR)
    ftString,      // text (VARCHAR)
    ftMemo,        // long text
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftFloat,
    ftFMTBcd,      // decimal(p, s), held as Decimal
    ftDate,
    ftTimeStamp,
    ftBlob,
    ftBoolean,
};

enum TFieldKind { fkData, fkCalculated, fkLookup };

enum TProviderFlag : unsigned {
    pfInUpdate = 1,   // written by INSERT/UPDATE
    pfInWhere = 2,    // compared in WHERE (key fields are)
    pfInKey = 4,      // part of the key that locates the row
    pfHidden = 8,
};
using TProviderFlags = unsigned;

// Description of a column before the dataset is created. For ftFMTBcd, Size is the
// scale and Precision the total digits (18 when 0).
struct TFieldDef
{
    QString Name;
    TFieldType DataType = ftString;
    int Size = 0;
    int Precision = 0;
    bool Required = false;
    TFieldKind Kind = fkData;
};

// Lookup description of the data dictionary: register class, key fields, result field.
struct TLookupCadastro
{
    QString Cadastro;          // register class that answers the lookup
    QString DataSetNome;       // consultation dataset of that register
    QString KeyFields;         // fields of this dataset ("A;B")
    QString LookupKeyFields;   // fields of the lookup dataset (empty = KeyFields)
    QString ResultField;
    bool Vazio() const { return Cadastro.isEmpty() && ResultField.isEmpty(); }
};

using TFieldNotifyEvent = std::function<void(TField*)>;
using TFieldSetTextEvent = std::function<void(TField*, const QString&)>;
using TFieldGetTextEvent = std::function<void(TField*, QString& texto, bool displayText)>;

class TField
{
public:
    // ---- description (public like the published properties of a field)
    QString DisplayLabel;          // caption; FieldName when empty
    QString Hint;
    QString DisplayFormat;         // "#,##0.00", "dd/mm/yyyy"
    QString EditFormat;
    QString EditMask;
    QString ValidChars;            // allowed characters; empty = any
    QStringList Items;             // combo items "Normal=LN"
    QString Dicionario;            // data dictionary entry
    TLookupCadastro LookupCadastro;
    QString AutoIncrementar;       // sequence template ("DYN_GENCHAVELCTOCTB(CODIGOEMPRESA)")
    QString CustomConstraint;      // filter expression that a posted row must satisfy
    QString ConstraintErrorMessage;
    QString Pagina;                // edit page of the form
    TProviderFlags ProviderFlags = pfInUpdate | pfInWhere;
    bool Importar = true;
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;
    bool Enabled = true;
    int DisplayWidth = 0;

    // Lookup field: value of LookupResultField in LookupDataSet where LookupKeyFields
    // equal this dataset's KeyFields.
    TnClientDataSet* LookupDataSet = nullptr;
    QString KeyFields;
    QString LookupKeyFields;
    QString LookupResultField;

    TFieldNotifyEvent OnChange;
    TFieldSetTextEvent OnSetText;
    TFieldGetTextEvent OnGetText;
    TFieldNotifyEvent OnValidate;

    const QString& FieldName() const { return m_nome; }
    QString Caption() const { return DisplayLabel.isEmpty() ? m_nome : DisplayLabel; }
    TFieldType DataType() const { return m_tipo; }
    TFieldKind FieldKind() const { return m_kind; }
    int Size() const { return m_tamanho; }          // text length; scale for ftFMTBcd
    int Precision() const { return m_precisao; }
    int Scale() const { return m_tipo == ftFMTBcd ? m_tamanho : 0; }
    int Index() const { return m_indice; }
    int Coluna() const { return m_coluna; }          // slot in the stored row; -1 if none
    TnClientDataSet* DataSet() const { return m_ds; }
    bool IsNumeric() const;
    // An amount (shown with its places, summed in footers): a decimal with places, or a float
    // with a display format, and no pick list; codes and keys are neither.
    bool EhValor() const;
    // DisplayFormat, else for an amount the pt-BR mask of its places ("#,##0.00").
    QString FormatoExibicao() const;
    bool IsText() const;
    // The description, copied to clones and field lists.
    void CopiarPropriedades(const TField& outro);

    // ---- value of the current row
    QVariant Value() const;
    void SetValue(const QVariant& v);
    bool IsNull() const;
    void Clear();
    QString AsString() const;
    void SetAsString(const QString& v);
    int AsInteger() const;
    void SetAsInteger(int v);
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 v);
    double AsFloat() const;
    void SetAsFloat(double v);
    Decimal AsDecimal() const;
    void SetAsDecimal(const Decimal& v);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& v);
    QDate AsDate() const;
    void SetAsDate(const QDate& v);
    bool AsBoolean() const;
    void SetAsBoolean(bool v);
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& v);
    // Value before the pending change (row being edited, or the change log's original).
    QVariant OldValue() const;
    // Value being written (null when the field was not changed).
    QVariant NewValue() const;
    // Text for editing (EditFormat) and for display (DisplayFormat), through OnGetText.
    QString Text() const;
    QString DisplayText() const;
    // Sets the value from typed text, through OnSetText when assigned. Typed text is refused
    // (EnField) on a read-only field, outside the combo's items, longer than the field, or as a
    // number that is not pt-BR ("1.234,56") or has more places than the field keeps.
    void SetText(const QString& texto);
    // Combo: the description of the stored value ("Normal" for "LN") and back.
    QString DescricaoItem(const QString& valor) const;
    QString ValorItem(const QString& descricao) const;

    // Converts a value to what this field stores (Decimal, QDate, qint64...); null for
    // null/empty. Throws Exception when the value does not fit.
    QVariant Converter(const QVariant& v) const;
    // What SetValue(v) stores in the row: converted, checked and rounded as the field's type
    // asks (raises on a value the field refuses).
    QVariant Armazenar(const QVariant& v) const;
    // What SetAsDecimal(v) stores in the row: in a decimal field rounded to its places, in any
    // other what SetValue stores for it.
    QVariant CelulaDecimal(const Decimal& v) const;
    // What this field stores for a cell that `origem` (a field of another dataset) stores: the
    // cell itself when both fields store values alike, else what SetValue stores for its value.
    QVariant CelulaDe(const TField& origem, const QVariant& celula) const;
    // Decimal fields bound to a column their provider writes hold amounts of the money range of
    // both engines (Decimal::LimiteMonetario); throws Exception beyond it. Results held only in
    // memory take any Decimal.
    void VerificarLimiteMonetario(const Decimal& d) const;

private:
    friend class TnClientDataSet;
    TField(TnClientDataSet* ds, const TFieldDef& def, int indice, int coluna);
    QVariant Interno() const;
    void GravarInterno(QVariant v);
    // The storage of v when it needs no conversion (false: convert it first).
    bool ArmazenarDireto(const QVariant& v, QVariant& celula) const;
    QString FormatarTexto(const QString& formato) const;
    // What SetText stores for the typed text, checked as SetText says.
    QVariant ValorDigitado(const QString& texto) const;

    TnClientDataSet* m_ds;
    QString m_nome;
    TFieldType m_tipo;
    TFieldKind m_kind;
    int m_tamanho;
    int m_precisao;
    int m_indice;
    int m_coluna;        // slot in the row; -1 for calculated and lookup fields
    bool m_decimal64;    // ftFMTBcd stored as qint64 scaled by Size
};

namespace Nutildata {
// Field names of a list "A;B" (or "A,B"), trimmed.
QStringList ListaCampos(const QString& campos);
// Portuguese name of a field type, for messages.
QString NomeTipo(TFieldType t);
// Type of a declared SQL column ("NUMERIC", "VARCHAR", "INTEGER", ...).
TFieldType TipoDeclarado(const QString& tipo, int precisao, int escala);
} // namespace Nutildata
