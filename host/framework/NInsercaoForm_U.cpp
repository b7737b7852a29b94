// Insertion forms of registers.
#include "host/framework/NInsercaoForm_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NForm_U.h"

#include <QHash>
#include <QScopedValueRollback>
#include <memory>

namespace Nutilform {

namespace {
// An insertion in progress: the observer that ends it when a stored row is reached.
struct TnInsercaoAtiva
{
    TnClientDataSet* ds = nullptr;
    int observador = 0;
    bool emAcao = false;   // our own post/append moves the cursor
};
// One entry for each form with an insertion in progress; a form missing here has no observer that
// still acts.
QHash<TnForm*, std::shared_ptr<TnInsercaoAtiva>>& Ativas()
{
    static QHash<TnForm*, std::shared_ptr<TnInsercaoAtiva>> h;
    return h;
}
} // namespace

// Detaches the observer, drops the entry and clears the form's flag. A repeated call finds neither
// entry nor flag and does nothing.
void TerminarInsercao(TnForm* form)
{
    if (!form)
        return;
    auto it = Ativas().find(form);
    if (it != Ativas().end()) {
        (*it)->ds->RemoveObservador((*it)->observador);
        Ativas().erase(it);
    }
    if (form->Insercao()) {
        form->SetInsercao(false);
        form->Notificar(nullptr);
    }
}

void FecharInsercao(TnForm* form)
{
    if (!form || !form->Insercao())
        return;
    // Cancel moves the dataset back to browse and may already end the insertion through the
    // observer; the call below then has nothing left to do.
    auto* cad = dynamic_cast<TnDMClientDataSet*>(form->DM());
    if (cad && cad->nClientDataSet && cad->nClientDataSet->State() == dsInsert)
        cad->nClientDataSet->Cancel();
    TerminarInsercao(form);
}

void EsquecerInsercao(TnForm* form)
{
    // the dataset may be gone already: its observer stays, idle
    Ativas().remove(form);
}

void IniciarInsercao(TnDMClientDataSet* cad)
{
    TnForm* form = cad->Form();
    TnClientDataSet* ds = cad->nClientDataSet.get();
    if (!form) {
        ds->Append();
        return;
    }
    // A second insert on the same form reuses the entry, so the dataset does not collect a second
    // observer.
    std::shared_ptr<TnInsercaoAtiva> a = Ativas().value(form);
    if (!a) {
        a = std::make_shared<TnInsercaoAtiva>();
        a->ds = ds;
        // The observer holds a weak pointer: once the entry leaves the map, lock() gives null and
        // a late notification is ignored.
        std::weak_ptr<TnInsercaoAtiva> fraca = a;
        a->observador = ds->AddObservador([cad, fraca](TTipoNotificacao t, int) {
            const std::shared_ptr<TnInsercaoAtiva> ativa = fraca.lock();
            if (!ativa || ativa->emAcao || t != ntScroll || cad->nClientDataSet->State() != dsBrowse)
                return;
            TerminarInsercao(cad->Form());
        });
        Ativas().insert(form, a);
    }
    form->SetInsercao(true);
    form->Notificar(nullptr);
    try {
        // The append scrolls the cursor itself; with emAcao set, the observer does not take that
        // for a move to a stored row.
        QScopedValueRollback<bool> emAcao(a->emAcao, true);
        ds->Append();
    } catch (...) {
        TerminarInsercao(form);
        throw;
    }
}

void GravarInsercao(TnDMClientDataSet* cad)
{
    TnForm* form = cad->Form();
    TnClientDataSet* ds = cad->nClientDataSet.get();
    // This shared copy keeps the entry alive if the post ends the insertion, because the rollback
    // below still writes to it.
    std::shared_ptr<TnInsercaoAtiva> a = form && form->Insercao() ? Ativas().value(form) : nullptr;
    if (!a) {
        ds->Post();
        cad->ApplyUpdates(0);
        return;
    }
    {
        QScopedValueRollback<bool> emAcao(a->emAcao, true);
        ds->Post();
        cad->ApplyUpdates(0);
        // The map is asked again because posting or applying may have ended the insertion
        // meanwhile.
        if (cad->InsercaoContinua() && Ativas().contains(form)) {
            ds->Append();
            return;
        }
    }
    TerminarInsercao(form);
}

void CancelarInsercao(TnDMClientDataSet* cad)
{
    cad->nClientDataSet->Cancel();
    TerminarInsercao(cad->Form());
}

} // namespace Nutilform
