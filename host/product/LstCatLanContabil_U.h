// Categories of accounting entries offered by the bank-entry registers: 42 slots of the host,
// each "code - description" or blank (a free slot).
#pragma once

#include <QStringList>

namespace Woconsts {

constexpr int kSlotsCatLanContabil = 42;

// The 42 slots, blank ones included.
const QStringList& LstCatLanContabil();

} // namespace Woconsts
