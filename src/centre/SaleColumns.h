#pragma once

#include "GridColumn.h"

#include <QStringList>

class Dataset;

struct SaleLookups {
    const Dataset &centres;
    const Dataset &products;
    const Dataset &payWays; // ID, TEXT
};
// Sale columns in the order of `fields` (PRODUCT_SALE_SEL's fields); the footer sums
// "금액" and "결재금액".
QVector<GridColumn> saleColumns(const SaleLookups &lookups, const QStringList &fields);
// The journal's columns: hidden ID, centre, date, product, remarks, amounts, payment.
QStringList saleJournalFields();
