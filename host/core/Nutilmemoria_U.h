// Memory policy of every process that links the host (the desktop, vorn-cli, tests, benches):
// results of tens of megabytes are built and freed again and again (a trial balance run again,
// a ledger), so freed memory is kept for the next ones instead of going back to the system and
// coming back page by page. Applied when the host's core library loads.
#pragma once

#include <cstddef>

namespace Nutilmemoria {
// Blocks below this come from the heap (glibc otherwise maps large blocks apart and moves the
// threshold as blocks come and go).
constexpr std::size_t kLimiteBlocoMapeado = std::size_t(16) << 20;
// Freed memory at the heap's top up to this stays with the process.
constexpr std::size_t kMemoriaLiberadaMantida = std::size_t(64) << 20;
// Whether the policy was applied (false where the C library has no such settings).
bool Aplicada();
} // namespace Nutilmemoria
