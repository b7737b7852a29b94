// Demo data of the activities (its hook added while the library is loaded).
#pragma once

namespace VornDemoAtividades {
void Registrar();
void Remover();
} // namespace VornDemoAtividades
