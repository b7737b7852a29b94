// Results a process publishes beside nClientDataSet: datasets by name and dictionaries of
// datasets by key (one per company: "LstCds", "LstPlanoConsolidado"), and the one ordered list
// of them that result forms and the headless runner show.
#pragma once

#include "host/data/NClientDataSet_U.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

class TnDMPowerParam;

// Key -> dataset. Keys run in ascending order, numeric keys by value ("2" before "10").
class TnDicionarioDataSet
{
public:
    // Owned, or not owned (the caller keeps it alive).
    void Add(const QString& chave, std::shared_ptr<TnClientDataSet> ds);
    void Add(const QString& chave, TnClientDataSet* ds);
    void Add(qint64 chave, std::shared_ptr<TnClientDataSet> ds) { Add(QString::number(chave), std::move(ds)); }
    TnClientDataSet* Find(const QString& chave) const;
    // The dataset of a key; an Exception naming the key when it is absent.
    TnClientDataSet& Item(const QString& chave) const;
    // The dataset of a key as the dictionary holds it (a grid keeps it alive while it shows it).
    std::shared_ptr<TnClientDataSet> Compartilhado(const QString& chave) const;
    void Remove(const QString& chave);
    void Clear() { m_itens.clear(); }
    int Count() const { return int(m_itens.size()); }
    // (key, dataset) in key order.
    std::vector<std::pair<QString, TnClientDataSet*>> Itens() const;

private:
    struct Ordem { bool operator()(const QString& a, const QString& b) const; };
    std::map<QString, std::shared_ptr<TnClientDataSet>, Ordem> m_itens;
};

namespace Nutilresultado {

struct TnConjuntoResultado
{
    QString nome;        // "nClientDataSet", "dataset", "LstCds"
    QString chave;       // key inside a dictionary (empty otherwise)
    TnClientDataSet* ds;
    // "LstCds[1]" for a dictionary entry, else the name.
    QString Titulo() const { return chave.isNull() ? nome : nome + QLatin1Char('[') + chave + QLatin1Char(']'); }
};

// nClientDataSet, then every dataset published by name, then every entry of every published
// dictionary (in key order); each dataset once, open ones only.
std::vector<TnConjuntoResultado> Conjuntos(TnDMPowerParam& processo);

} // namespace Nutilresultado
