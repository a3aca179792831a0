#pragma once

#include <QString>

class TdmDBCommon;

// Writes to the data module's centre table (REGISTED_CENTER) and re-reads it, so every
// centre box and lookup sees the change.
namespace CenterTable {
void append(TdmDBCommon &dm, const QString &name); // the server assigns the ID
void rename(TdmDBCommon &dm, int id, const QString &name);
void remove(TdmDBCommon &dm, int id);
} // namespace CenterTable
