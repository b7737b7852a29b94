// A table of the small-business product filled from our registers: each product column taken
// from a column of our query or a constant (the moment of the run for the dates), then written
// to the product's database by its key, with chosen columns left as the product keeps them.
#pragma once

#include "host/data/NClientDataSet_U.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

class TnDMConexao;

namespace VornWZT {

// Constant that stands for the moment of the run.
inline const QVariant kAgora{QMetaType::fromType<QDateTime>()};

struct TnColuna
{
    QString nome;          // product column
    TFieldType tipo;
    int tamanho = 0;
    QString origem;        // column of our query; empty: the constant
    QVariant constante;
};

class TnTabelaProduto
{
public:
    TnTabelaProduto(const QList<TnColuna>& colunas, const QDateTime& agora);
    // Appends one row per row of the query on our connection, the columns `colunas` (the
    // table's, when empty) filled from it.
    void Ler(const QString& sql, const QVariantMap& params, const QList<TnColuna>& colunas = {});
    // Writes the rows into `tabela` of `destino`: new keys inserted, existing ones updated but for
    // `soNaInclusao`; refused rows are added to `erros`. Answers the rows written.
    int Gravar(TnDMConexao& destino, const QString& tabela, const QString& chave, const QSet<QString>& soNaInclusao,
               QStringList& erros);
    TnClientDataSet& Dados() { return m_dados; }

private:
    QList<TnColuna> m_colunas;
    QDateTime m_agora;
    TnClientDataSetMem m_dados;
};

} // namespace VornWZT
