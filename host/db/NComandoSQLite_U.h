// A statement of a SQLite connection prepared once on the engine with positional '?' parameters,
// its values bound and the statement stepped straight on the engine (the bulk writer's path,
// around the cost of Qt's driver). Obtained from TnDMConexao::ComandoSQLite, which holds it.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class Decimal;
class TnDMConexao;

class TnComandoSQLite
{
public:
    // Prepares `sql` on the connection's engine; a refusal raises the connection's EDatabaseError.
    TnComandoSQLite(const TnDMConexao& con, const QString& sql);
    ~TnComandoSQLite();
    TnComandoSQLite(const TnComandoSQLite&) = delete;
    TnComandoSQLite& operator=(const TnComandoSQLite&) = delete;

    const QString& SQL() const { return m_sql; }
    int Parametros() const { return int(m_valores.size()); }
    // Binds the 0-based parameter `i` to `valor` as ExecuteDirect binds it: converted by the
    // connection's ValorParaBind, then null, integer, double, text or blob (other kinds as text).
    void Ligar(int i, const QVariant& valor);
    // Runs the statement with the values bound: `linha` is called for each row it answers (read it
    // with Inteiro). Answers the rows changed. A refusal raises the EDatabaseError ExecuteDirect
    // raises for it; the statement is ready for the next run either way.
    int Executar(const std::function<void()>& linha = {});
    // Reads the rows inside the engine, without a step per row (a long read costs about a third
    // less): the statement is "select VORN_LINHAS(?, x, y, ...) from ..." with that '?' its first
    // parameter, bound here (bind the others from 1); `linha` is called for each row, x, y, ...
    // being columns 0, 1, ... of the readers below while it runs. An exception of `linha` stops the
    // statement and is thrown again here; a refusal raises as Executar does.
    void Percorrer(const std::function<void()>& linha);
    // Column `coluna` of the row being answered, as a whole number.
    qint64 Inteiro(int coluna) const;
    // The same column: whether it is null; as text; as an amount of `casas` places (an INTEGER, a
    // REAL or a numeric text, read as TnSQLCursor reads a NUMERIC column; false for others).
    bool Nula(int coluna) const;
    QString Texto(int coluna) const;
    // As a date: the text "yyyy-MM-dd" a date column holds (what follows the day is ignored);
    // invalid for null or any other text.
    QDate Data(int coluna) const;
    bool ValorDecimal(int coluna, int casas, Decimal& saida) const;
    // The same column as whole cents when it holds an amount of whole cents that ValorDecimal
    // reads exactly as cents/100 (an INTEGER, or a REAL of Nutilsqlite::CentavosExatos); false
    // for anything else, to be read with ValorDecimal.
    bool Centavos(int coluna, qint64& centavos) const;

private:
    [[noreturn]] void Falhou(int codigo) const;
    // the value of a column: of the row Percorrer is handing over, or of the statement's row
    void* Valor(int coluna) const;

    const TnDMConexao& m_con;
    void* m_db;
    void* m_stmt = nullptr;
    void* const* m_linha = nullptr;
    int m_colunasLinha = 0;
    QString m_sql;
    // the bound values, alive while the engine reads them
    std::vector<QVariant> m_valores;
};
