// Stored balances of a bulk write: while a TnSaldosEmLote is alive, the entries its connection
// writes are only listed, and Aplicar() adds them to the daily, monthly, by-history and currency
// balances in a few grouped statements (the same rows and sums the row-by-row upkeep gives).
#pragma once

#include <QString>

class TnDMConexao;

class TnSaldosEmLote
{
public:
    // What the mode lists: the entries inserted (value "1"), or on PostgreSQL also what updates and
    // deletes of entries remove and add (value "2": a long run of updates in one transaction then
    // never reads the balance rows and entries it changed before). SQLite keeps its updates and
    // deletes row by row, where they stay linear: there `Alteracoes` leaves the mode off.
    enum class Abrangencia { Insercoes, Alteracoes };

    // Session parameter that switches the database's upkeep of LCTOCTB to the list.
    static const QString& NomeParametro();

    // Turns the mode on for the connection's open transaction (outside a transaction the entries
    // keep the row-by-row upkeep).
    explicit TnSaldosEmLote(TnDMConexao& conexao, Abrangencia abrangencia = Abrangencia::Insercoes);
    // When it turned the mode on: adds what is still listed (when the transaction allows it) and
    // restores the mode it found. Never throws.
    ~TnSaldosEmLote();
    TnSaldosEmLote(const TnSaldosEmLote&) = delete;
    TnSaldosEmLote& operator=(const TnSaldosEmLote&) = delete;

    bool Ativo() const { return m_ativo; }
    // Counts `entradas` more entries written; true when the list is worth adding now. On SQLite
    // the list keeps a row per balance key and is looked at every kEntradasEntreContagens
    // entries: more than kMaxPendentes rows are added (the addition sorts them in this program's
    // memory). PostgreSQL adds once, at the end of the run.
    bool Listados(int entradas);
    // Adds the listed entries to the stored balances and empties the list.
    void Aplicar();

    static constexpr int kEntradasEntreContagens = 10000;
    static constexpr int kMaxPendentes = 200000;

private:
    TnDMConexao& m_con;
    bool m_suportado;
    QString m_anterior;
    bool m_ativo = false;
    int m_listados = 0;
};
