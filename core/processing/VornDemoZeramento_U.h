// Demo data of the year-end closing (its hook added while the library is loaded).
#pragma once

namespace VornDemoZeramento {
void Registrar();
void Remover();
} // namespace VornDemoZeramento
