// Report of entries beside their managerial lines over a period: per entry its value, and
// under it each cost-centre line of each side, so a redistribution can be checked by eye.
#pragma once

namespace VornRRLctoCtbXLctoGer {
void Registrar();
void Remover();
} // namespace VornRRLctoCtbXLctoGer
