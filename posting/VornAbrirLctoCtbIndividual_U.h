// Opening one posted entry from a query: the journal-entry register created by name with the
// suffix "Individual" on that entry's key, shown modally, as it is or as the base of a new
// entry (origin "CB", no key, transaction or batch), then freed with its selection key.
#pragma once

#include <QtGlobal>
#include <functional>

class TnClientDataSet;

namespace VornAbrirLctoCtbIndividual {

// The register opens the entries of the logged company only: true when `empresa` is that one,
// else the user is told ("A empresa logada difere ...") and false.
bool EmpresaLogadaConfere(int empresa);

// Shows the entry `chave` of `empresa`, the logged company (else refused as above: false); with
// `novo` a new row based on it, the register closing its form after the first saved entry.
// `depois` reads the register's rows after the form closed (empty: the entry was deleted),
// before the register is freed.
bool Abrir(int empresa, qint64 chave, bool novo, const std::function<void(TnClientDataSet& lcto)>& depois = {});

} // namespace VornAbrirLctoCtbIndividual
