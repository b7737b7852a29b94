// Host tables: this library's schema folder registers their migrations when it loads.
#pragma once

namespace Nhostschema {
// Does nothing; programs and tests that only need the tables call it so that the
// library is linked and loaded (and its migrations registered).
void Carregar();
} // namespace Nhostschema
