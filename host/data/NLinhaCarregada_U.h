// A result row being built by a query before it is appended to its dataset: each cell is set
// through its field, already converted to the dataset's storage, and the row goes in whole with
// TnClientDataSet::AdicionarLinhaCarregada (a ledger's lines, balances and headers).
#pragma once

#include "host/core/Decimal.h"
#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

struct TnLinhaCarregada
{
    explicit TnLinhaCarregada(int colunas) : v(size_t(colunas)) {}
    void Set(const TField* f, const QVariant& valor) { v[size_t(f->Coluna())] = TnClientDataSet::ArmazenarCarregado(*f, valor); }
    void Set(const TField* f, const QString& valor) { Set(f, QVariant(valor)); }
    void Set(const TField* f, qint64 valor) { Set(f, QVariant(qlonglong(valor))); }
    void Set(const TField* f, int valor) { Set(f, QVariant(qlonglong(valor))); }
    void Set(const TField* f, const QDate& valor) { Set(f, QVariant(valor)); }
    void Set(const TField* f, const Decimal& valor) { v[size_t(f->Coluna())] = TnClientDataSet::ArmazenarDecimal(*f, valor); }
    std::vector<QVariant> v;
};
