#pragma once

#include "GridColumn.h"

class Dataset;

// The column kinds the centre grids are built from.
namespace ColumnKit {
GridColumn text(const char *field, const QString &caption, int width);
// A key shown through `source` (key field -> shown field).
GridColumn looked(const char *field, const QString &caption, int width, const Dataset &source,
                  const QString &key = QStringLiteral("ID"), const QString &shown = QStringLiteral("TEXT"));
// Whole won with thousands separators, summed in the footer when `summed`.
GridColumn money(const char *field, const QString &caption, bool summed, int width = 80);
// Counts the rows in the footer as "n 명" ("0 명" when none).
GridColumn counted(GridColumn column);
} // namespace ColumnKit
