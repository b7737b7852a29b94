// Dictionaries of datasets and the ordered list of a process's results.
#include "host/framework/NDicionarioDataSet_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDMPowerParam_U.h"

#include <algorithm>

// Keeps datasets under text keys in an ordered map and gathers a process's open datasets into one
// list for display. Numeric keys sort by value ahead of texts; "1" and "01" are equal in value, so
// text order decides and they remain two entries. Find, Item and Compartilhado read the same map
// and differ in how they report a missing key: null, an exception, or an empty shared pointer.
bool TnDicionarioDataSet::Ordem::operator()(const QString& a, const QString& b) const
{
    bool na = false, nb = false;
    const qlonglong x = a.toLongLong(&na), y = b.toLongLong(&nb);
    if (na && nb)
        return x != y ? x < y : a < b;
    if (na != nb)
        return na;   // numbers before texts
    return a < b;
}

void TnDicionarioDataSet::Add(const QString& chave, std::shared_ptr<TnClientDataSet> ds) { m_itens[chave] = std::move(ds); }

void TnDicionarioDataSet::Add(const QString& chave, TnClientDataSet* ds)
{
    // Shares ownership with an empty pointer, so the entry points at the dataset but never deletes
    // it. Copies handed out by Compartilhado do not keep such a dataset alive either.
    m_itens[chave] = std::shared_ptr<TnClientDataSet>(std::shared_ptr<TnClientDataSet>(), ds);
}

TnClientDataSet* TnDicionarioDataSet::Find(const QString& chave) const
{
    auto it = m_itens.find(chave);
    return it == m_itens.end() ? nullptr : it->second.get();
}

TnClientDataSet& TnDicionarioDataSet::Item(const QString& chave) const
{
    TnClientDataSet* ds = Find(chave);
    if (!ds)
        throw Exception(QStringLiteral("Chave \"%1\" não encontrada no dicionário.").arg(chave));
    return *ds;
}

std::shared_ptr<TnClientDataSet> TnDicionarioDataSet::Compartilhado(const QString& chave) const
{
    auto it = m_itens.find(chave);
    return it == m_itens.end() ? nullptr : it->second;
}

void TnDicionarioDataSet::Remove(const QString& chave) { m_itens.erase(chave); }

std::vector<std::pair<QString, TnClientDataSet*>> TnDicionarioDataSet::Itens() const
{
    std::vector<std::pair<QString, TnClientDataSet*>> v;
    for (const auto& [k, ds] : m_itens)
        v.emplace_back(k, ds.get());
    return v;
}

namespace Nutilresultado {

std::vector<TnConjuntoResultado> Conjuntos(TnDMPowerParam& processo)
{
    std::vector<TnConjuntoResultado> r;
    auto incluir = [&](const QString& nome, const QString& chave, TnClientDataSet* ds) {
        if (!ds || !ds->Active())
            return;
        // Compares addresses, so a dataset published twice keeps the name it was first listed
        // under.
        if (std::any_of(r.begin(), r.end(), [&](const auto& c) { return c.ds == ds; }))
            return;
        r.push_back({nome, chave, ds});
    };
    // The null key marks a dataset outside any dictionary; Titulo tests for it to leave out the
    // brackets.
    incluir(QStringLiteral("nClientDataSet"), QString(), processo.nClientDataSet.get());
    TnpqPowerParam& pq = processo.npqPowerParam;
    const QStringList nomes = pq.NomesObjetos();
    for (const QString& nome : nomes) {
        TnClientDataSet* ds = pq.Objeto<TnClientDataSet>(nome);
        if (!ds)
            ds = pq.Objeto<TnClientDataSetMem>(nome);
        incluir(nome, QString(), ds);
    }
    // A second pass, after all the named datasets: one that is published directly and also sits in
    // a dictionary is listed under its own name.
    for (const QString& nome : nomes)
        if (const auto* dic = pq.Objeto<TnDicionarioDataSet>(nome))
            for (const auto& [chave, ds] : dic->Itens())
                incluir(nome, chave, ds);
    return r;
}

} // namespace Nutilresultado
