// Anchor of the host schema library.
#include "host/schema/HostSchema_U.h"

namespace Nhostschema {
void Carregar() {}
} // namespace Nhostschema
