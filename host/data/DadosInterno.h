// Shared row storage of a dataset and its clones, and the comparison of stored cells.
// Private to host/data.
#pragma once

#include "host/data/NClientDataSet_U.h"

#include <deque>
#include <vector>

namespace nhdata {

struct SavePoint
{
    std::deque<Registro> regs;
    std::vector<quint32> ordem;
    quint64 seqLog = 0;
    TBookmark posicao = 0;
    TnClientDataSet* dono = nullptr;
};

struct Dados
{
    std::deque<Registro> regs;           // ids are positions; dead rows stay as holes
    std::vector<quint32> ordem;          // natural order of the live rows
    quint64 versao = 1;                  // bumped on every change of rows or values
    quint64 seqLog = 0;
    bool logChanges = true;
    std::vector<TnClientDataSet*> cursores;
    std::deque<SavePoint> savePoints;
    int alteracoes = 0;                  // live rows with a logged change

    void Recontar()
    {
        alteracoes = 0;
        for (const Registro& r : regs)
            alteracoes += r.vivo && r.status != usUnmodified;
    }
};

// Keeps Dados::alteracoes right across a change of one row's status.
struct ContaAlteracao
{
    Dados& d;
    const Registro& r;
    bool antes;
    ContaAlteracao(Dados& dados, const Registro& reg)
        : d(dados), r(reg), antes(reg.vivo && reg.status != usUnmodified)
    {
    }
    ~ContaAlteracao() { d.alteracoes += int(r.vivo && r.status != usUnmodified) - int(antes); }
};

// Compares two stored cells of one field type; nulls sort first.
int CompararCelulas(const QVariant& a, const QVariant& b, TFieldType tipo, bool ci);
// Whether `texto` starts with `prefixo` (partial keys).
bool ComecaCom(const QVariant& celula, const QVariant& prefixo, bool ci);

} // namespace nhdata
