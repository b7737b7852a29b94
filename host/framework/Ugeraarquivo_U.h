// Record layouts of the files the system writes for other programs and reads from them:
// record types (TRecord) of fields (TColuna) with their width, fill, alignment, decimals
// or date format, kept in a collection (TRecords) shared by the generator and the reader.
#pragma once

#include "host/core/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TImporterFile;

namespace Ugeraarquivo {

enum TAlinhamento { taEsquerda, taDireita };
enum class TTipoColuna { Texto, Numero, Data };

class TRecord;

class TColuna
{
public:
    TColuna(TRecord* registro, QString nome, TTipoColuna tipo, int tamanho);

    const QString& Nome() const { return m_nome; }
    TTipoColuna Tipo() const { return m_tipo; }
    int Tamanho() const { return m_tamanho; }
    int Decimais() const { return m_decimais; }
    bool IsNull() const { return m_nulo; }
    void Clear();

    void SetAsString(const QString& v);
    void SetAsInteger(qint64 v);
    void SetAsDecimal(const Decimal& v);
    void SetAsDate(const QDate& v);
    QString AsString() const;
    qint64 AsInteger() const;
    Decimal AsDecimal() const;
    QDate AsDate() const;

    // The field as it goes into the file (fixed width or delimited); throws Exception when a
    // value does not fit.
    QString Formatar(bool delimitado) const;
    void Anexar(QString& destino, bool delimitado) const;
    // Reads the field from its text in a file; false when the text is not a value of its type.
    bool LerTexto(QStringView texto);

private:
    friend class TRecord;
    QString Identificacao() const;
    // Characters the field may take in the file at most, and the field written from `o`
    // (answers the end).
    qsizetype LarguraMaxima(bool delimitado) const;
    QChar* Escrever(QChar* o, bool delimitado) const;
    TRecord* m_registro;
    QString m_nome;
    TTipoColuna m_tipo;
    int m_tamanho;
    QChar m_preenchimento = QLatin1Char(' ');
    TAlinhamento m_alinhamento = taEsquerda;
    bool m_cortar = true;
    bool m_marcador = false;
    int m_decimais = 0;
    bool m_preencher = true;
    QString m_textoNulo;
    QString m_formatoData;   // letters, upper case
    QString m_texto;
    Decimal m_numero;
    QDate m_data;
    bool m_nulo = true;
};

class TRecords;

class TRecord
{
public:
    explicit TRecord(QString nome) : m_nome(std::move(nome)) {}

    const QString& Nome() const { return m_nome; }
    // Text field: fill to `tamanho`; a longer text is cut (`cortar`) or refused; a marker
    // holds a literal (set once by SetAsString, kept by Clear) written as it stands.
    TColuna& CreateFieldToString(const QString& nome, int tamanho, QChar preenchimento = QLatin1Char(' '),
                                 TAlinhamento alinhamento = taEsquerda, bool cortar = true, bool marcador = false);
    // Number with `decimais` implied decimals (fixed width, zero-filled when `preencher`) or
    // decimal comma (delimited); `textoNulo` written for a null value (empty = zero).
    TColuna& CreateFieldToNumeric(const QString& nome, int tamanho, int decimais = 0, bool preencher = true,
                                  const QString& textoNulo = QString());
    // Date in letters "DDMMYYYY", "YYYY-MM-DD", ...
    TColuna& CreateFieldToDate(const QString& nome, const QString& formato, int tamanho);

    // Case-insensitive; throws Exception naming record and field when missing.
    TColuna& FieldByName(const QString& nome);
    TColuna* FindField(const QString& nome);
    const std::vector<std::unique_ptr<TColuna>>& Campos() const { return m_campos; }
    int Count() const { return int(m_campos.size()); }
    TColuna& Campo(int i) { return *m_campos[size_t(i)]; }
    // Empties every value (markers keep their literal).
    void Clear();

    // Identifying fields of a read layout ("REG").
    void SetFieldNamesRecord(const QStringList& nomes) { m_camposIdentificacao = nomes; }
    const QStringList& FieldNamesRecord() const { return m_camposIdentificacao; }

    // Child layouts (records that follow this one in a file).
    TRecords& Filhos();

    // Handlers of the generator: fill (false = nothing to write) and next (true = another one).
    std::function<bool(TRecord&)> OnPreencher;
    std::function<bool(TRecord&)> OnProximo;
    // Handler of the reader: reader, the filled layout, MoreData (false stops the reading).
    std::function<void(TImporterFile&, TRecord&, bool& moreData)> OnLer;

    // The record as a line of the file (or appended to one).
    QString Formatar(const QString& delimitador) const;
    void Anexar(QString& linha, const QString& delimitador) const;

private:
    friend class TRecords;
    TColuna& Adicionar(std::unique_ptr<TColuna> c);
    QString m_nome;
    std::vector<std::unique_ptr<TColuna>> m_campos;
    QStringList m_camposIdentificacao;
    std::unique_ptr<TRecords> m_filhos;
};

class TRecords
{
public:
    TRecord& CreateRecord(const QString& nome);
    // Case-insensitive; nullptr when missing (children searched too).
    TRecord* Find(const QString& nome);
    const std::vector<std::unique_ptr<TRecord>>& Itens() const { return m_itens; }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TRecord>> m_itens;
};

// A date in the letter format (DD, MM, YYYY, YY; upper case); invalid when it does not match.
QDate LerData(QStringView texto, const QString& formato);
// A number of a file, as Decimal::Parse reads it ("1.234,56", "-3", "0.5"); nullopt when not one.
std::optional<Decimal> LerNumero(QStringView texto);

} // namespace Ugeraarquivo
