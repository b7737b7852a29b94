// Frame of the VornCoreEntry plug-in (journal-entry editor): its library object, whose
// start-up registers its units' classes and then the four entry registers of VornCorePosting,
// and whose finalization removes them, so they are creatable by name only while it is loaded.
#pragma once

#include <QStringList>

class TnBiblioteca;

TnBiblioteca& BibliotecaVornCoreEntry();

// Names of the posting classes this plug-in registers, in registration order.
QStringList ClassesLancamentoRegistradas();
