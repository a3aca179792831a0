/*
 * Builds the grid columns of the cash-book listing and of one day's entries. Most columns are made
 * unsortable and unfilterable, so rows stay in the server's order, and the amount columns share a
 * money format and a summed footer. The listing's received and paid-out footers skip rows without
 * a CASH_ID, while the balance footer and cells read the listing directly. The lambdas and lookups
 * hold the passed Datasets by address, so those must outlive the returned columns.
 */
#include "CashColumns.h"

#include "Dataset.h"

namespace {
const QString kMoney = QStringLiteral("#,");

// Base for the columns whose row order the user may not change by sorting or filtering.
GridColumn fixedOrder(const char *field, const QString &caption, int width)
{
    GridColumn c = GridColumn::make(QString::fromLatin1(field), caption, width);
    c.sortable = false;
    c.filterable = false;
    return c;
}

GridColumn amount(const char *field, const QString &caption)
{
    GridColumn c = fixedOrder(field, caption, 90);
    c.displayFormat = kMoney;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    c.summaryFormat = kMoney;
    c.summary = SummaryKind::Sum;
    return c;
}

// Under the account the count of rows, under the description the label "합계금액".
GridColumn accountColumn(const Dataset &accounts)
{
    GridColumn account = fixedOrder("K_CODE", QStringLiteral("계정과목"), 90);
    account.lookup = GridLookup{&accounts, QStringLiteral("ID"), QStringLiteral("K_NAME")};
    account.summary = SummaryKind::Custom;
    // The footer counts the rows it summarises; three rows show 건수:3.
    account.customSummary = [](const QVector<int> &recNos) { return QStringLiteral("건수:%1").arg(recNos.size()); };
    return account;
}

GridColumn textColumn()
{
    GridColumn text = fixedOrder("C_DESC", QStringLiteral("입출금 내역"), 220);
    text.summary = SummaryKind::Custom;
    text.customSummary = [](const QVector<int> &) { return QStringLiteral("합계금액"); };
    return text;
}

GridColumn centreColumn(const Dataset &centres)
{
    GridColumn centre = GridColumn::make(QStringLiteral("CENTER_ID"), QStringLiteral("센터명"), 90);
    centre.lookup = GridLookup{&centres, QStringLiteral("ID"), QStringLiteral("C_NAME")};
    return centre;
}

// The period's own movements: the carried-forward rows (no entry behind them) are left out.
GridColumn periodAmount(const char *field, const QString &caption, const Dataset &listing)
{
    GridColumn c = amount(field, caption);
    c.summary = SummaryKind::Custom;
    const QString name = QString::fromLatin1(field);
    // Captures the listing by reference and the field name by value. A row counts only when its
    // CASH_ID is non-blank: a CASH_IN of 1000 without a CASH_ID and 500 with one sum to 500.
    c.customSummary = [&listing, name](const QVector<int> &recNos) {
        double sum = 0;
        for (int r : recNos)
            if (!listing.value(r, QStringLiteral("CASH_ID")).toString().trimmed().isEmpty())
                sum += listing.value(r, name).toDouble();
        return sum;
    };
    return c;
}
} // namespace

// Sums CASH_IN minus CASH_OUT over the given rows, blank-id rows included: rows of 1000/0 and
// 0/300 give 700.
double cashBalance(const Dataset &listing, const QVector<int> &recNos)
{
    double balance = 0;
    for (int r : recNos)
        balance += listing.value(r, QStringLiteral("CASH_IN")).toDouble() -
                   listing.value(r, QStringLiteral("CASH_OUT")).toDouble();
    return balance;
}

QVector<GridColumn> cashColumns(const Dataset &centres, const Dataset &accounts, const Dataset &listing)
{
    GridColumn date = fixedOrder("C_DATE", QStringLiteral("날짜"), 85);
    date.alignment = Qt::AlignCenter;
    GridColumn rest = amount("CASH_REST", QStringLiteral("잔액"));
    rest.summary = SummaryKind::Custom;
    // The balance footer replaces the sum of CASH_REST with received minus paid out over the
    // summarised rows.
    rest.customSummary = [&listing](const QVector<int> &recNos) { return cashBalance(listing, recNos); };
    // The listing's only filter is the centre's: then each row shows its centre's balance.
    rest.valueOf = [&listing](int recNo) {
        // Any non-empty filter switches the cell to CENTER_REST, so this relies on the centre
        // filter being the only one ever set.
        return listing.value(recNo, listing.filter().isEmpty() ? QStringLiteral("CASH_REST")
                                                               : QStringLiteral("CENTER_REST"));
    };
    return {GridColumn::hidden(QStringLiteral("ID")),
            centreColumn(centres),
            date,
            accountColumn(accounts),
            textColumn(),
            periodAmount("CASH_IN", QStringLiteral("입금"), listing),
            periodAmount("CASH_OUT", QStringLiteral("출금"), listing),
            rest,
            GridColumn::hidden(QStringLiteral("LESSON_ID")),
            GridColumn::hidden(QStringLiteral("CASH_ID"))};
}

QVector<GridColumn> cashDayColumns(const Dataset &centres, const Dataset &accounts)
{
    // Unlike the listing, the day grid's amount footers are plain sums, and the centre column
    // comes last.
    return {GridColumn::hidden(QStringLiteral("ID")),
            accountColumn(accounts),
            textColumn(),
            amount("CASH_IN", QStringLiteral("입금")),
            amount("CASH_OUT", QStringLiteral("출금")),
            centreColumn(centres),
            GridColumn::hidden(QStringLiteral("LESSON_ID")),
            GridColumn::hidden(QStringLiteral("PRODUCT_SALE_ID"))};
}
