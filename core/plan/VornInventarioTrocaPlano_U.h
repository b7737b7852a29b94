// The tables that store a company's account codes, in the order the plan swap rewrites them:
// five stored-balance tables (consulted only: the balances follow the rewritten entries), then
// the entries and every register, fiscal, asset, payroll and integration table. It answers each
// table's row filter, its distinct accounts per column (one query per column, cached until
// cleared) and whether an account has records anywhere.
#pragma once

#include "core/plan/VornDadoTP_U.h"

#include <memory>
#include <vector>

class TnInventarioTrocaPlano
{
public:
    // Index of the entries table, the first one the rewrite changes.
    static constexpr int kPrimeiroUpdate = 5;

    TnInventarioTrocaPlano();
    ~TnInventarioTrocaPlano();

    // The company whose rows are selected.
    void SetCodigoEmpresa(int codigo) { m_empresa = codigo; }
    int CodigoEmpresa() const { return m_empresa; }
    // Diagnostic text mode: every distinct set read is also written to "ts<table>_<column>.txt"
    // in the program's folder.
    void SetGravarTXT(bool v) { m_gravarTXT = v; }

    int Count() const { return int(FListaTabCamp.size()); }
    TnDadoTP& Item(int i) const { return *FListaTabCamp.at(size_t(i)); }
    int FListaTabCampPrimeiroUpdate = kPrimeiroUpdate;

    // " where " + the descriptor's filter (the company by default).
    QString PegarWhere(int i) const;
    // Financial integration tables: those of the company's accounting office, "0 = 1" when none.
    QString WhereTabelaCtbFin() const;
    // The distinct non-null accounts of column `campo` of table `i`, read on first use.
    const TnSumarioConta& PegarSumario(int i, int campo);
    void LimparSumarios();
    // Whether any column of any table (balances included) holds the account.
    bool ContaTemRegistro(qint64 conta);
    // Distinct queries run since the last clear (one per table column at most).
    int ConsultasDistintas() const { return m_consultas; }
    // Accounts held in the cached sets.
    qint64 ValoresEmCache() const;

private:
    std::vector<std::unique_ptr<TnDadoTP>> FListaTabCamp;
    int m_empresa = 0;
    bool m_gravarTXT = false;
    int m_consultas = 0;
};
