// Forward cursor over a query result, with the columns' declared types and scales:
// the raw result the dataset layer builds its datasets from. Values come out typed:
// amounts as Decimal (rounded to the column's scale), dates as QDate, timestamps as QDateTime.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Decimal;
class TnDMConexao;
struct ComandoSQL;

enum class TipoColuna { Desconhecido, Inteiro, Decimal, Real, Texto, Data, DataHora, Binario };

struct ColunaInfo
{
    QString nome;             // upper case
    TipoColuna tipo = TipoColuna::Desconhecido;
    int tamanho = -1;         // text size or numeric precision; -1 when unknown
    int escala = -1;          // numeric scale; -1 when unknown
    QString tipoDeclarado;    // as the schema declares it, when known
};

// Declared type text ("NUMERIC(18,2)", "VARCHAR(60)", "DATE"...) to column info.
ColunaInfo InterpretarTipoDeclarado(const QString& tipo);

class TnSQLCursor
{
public:
    ~TnSQLCursor();
    TnSQLCursor(const TnSQLCursor&) = delete;
    TnSQLCursor& operator=(const TnSQLCursor&) = delete;

    // Moves to the next row; false at the end (the statement is then released).
    bool Next();
    bool Eof() const { return m_fim; }
    int ColumnCount() const { return m_colunas.size(); }
    const QList<ColunaInfo>& Colunas() const { return m_colunas; }
    QStringList FieldNames() const;
    int IndexOf(const QString& nome) const;          // case-insensitive; -1 when absent
    QVariant Value(int i) const;
    QVariant Value(const QString& nome) const;       // throws Exception for an unknown column
    QVariantList Row() const;
    // The value of a NUMERIC column as Value gives it, without the QVariant around it; false
    // when the column is not NUMERIC or the value is null or not a number (Value answers then).
    bool ValorDecimal(int i, Decimal& saida) const;
    // The column as an exact amount: ValorDecimal where it answers, else the value's text read
    // as a decimal, null as 0.
    Decimal LerDecimal(int i) const;
    // Reads the rest of the rows (values only).
    QList<QVariantList> FetchAll();

private:
    friend class TnDMConexao;
    TnSQLCursor(TnDMConexao* con, ComandoSQL* comando);
    void LerColunas();
    void Liberar();
    QVariant Converter(int i) const;
    static bool ParaDecimal(const QVariant& v, const ColunaInfo& c, Decimal& saida);

    TnDMConexao* m_con;
    ComandoSQL* m_comando;
    QList<ColunaInfo> m_colunas;
    bool m_fim = false;
};
