#pragma once

#include "GridColumn.h"

class Dataset;

// The cash-book grid: the columns from "날짜" to "잔액" keep the server's order (no
// sorting, grouping or filtering by the user). The footers of "입금" and "출금" sum the
// period's entries; the footer's "잔액" is received minus paid out over the rows shown,
// carried-forward rows included. Under a centre filter each row's "잔액" is its centre's.
QVector<GridColumn> cashColumns(const Dataset &centres, const Dataset &accounts, const Dataset &listing);
double cashBalance(const Dataset &listing, const QVector<int> &recNos);
// One day's entries (CASH_INOUT_SELDATE): account, description, received, paid out, centre,
// with the same footer but no balance.
QVector<GridColumn> cashDayColumns(const Dataset &centres, const Dataset &accounts);
