// Demo data of the entry batches (its hook added while the library is loaded).
#pragma once

namespace VornDemoLoteCtb {
void Registrar();
void Remover();
} // namespace VornDemoLoteCtb
