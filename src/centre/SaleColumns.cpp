/*
 * Maps sale field names to grid columns, so a grid gets exactly the columns asked for, in the
 * order asked. Each known field gets a caption, a width and a kind: plain text, money, or a value
 * looked up in one of the SaleLookups datasets. Every other field becomes a hidden column.
 */
#include "SaleColumns.h"

#include "ColumnKit.h"
#include "Dataset.h"

using namespace ColumnKit;

namespace {
GridColumn saleColumn(const QString &field, const SaleLookups &l)
{
    // The Latin-1 bytes are kept in a local so the pointer f stays valid while the column helpers
    // below use it.
    const QByteArray name = field.toLatin1();
    const char *f = name.constData();
    if (field == u"CENTER_ID")
        return looked(f, QStringLiteral("센터명"), 80, l.centres, QStringLiteral("ID"), QStringLiteral("C_NAME"));
    if (field == u"S_DATE")
        return text(f, QStringLiteral("판매일자"), 85);
    if (field == u"ITEM_ID")
        return looked(f, QStringLiteral("상품명"), 120, l.products, QStringLiteral("ID"), QStringLiteral("PRODUCT_NAME"));
    if (field == u"S_DESC")
        return text(f, QStringLiteral("판매비고"), 180);
    if (field == u"S_QTY")
        return money(f, QStringLiteral("수량"), false, 50);
    if (field == u"Q_PRICE")
        return money(f, QStringLiteral("단가"), false);
    // True here and for PAYED, the two columns whose totals the footer shows.
    if (field == u"T_PRICE")
        return money(f, QStringLiteral("금액"), true, 90);
    if (field == u"PAYED")
        return money(f, QStringLiteral("결재금액"), true, 90);
    if (field == u"PAY_WAY")
        return looked(f, QStringLiteral("결재방법"), 60, l.payWays);
    // ID, which saleJournalFields puts first, ends up here as a hidden column rather than being
    // dropped.
    return GridColumn::hidden(field);
}
} // namespace

QStringList saleJournalFields()
{
    return {QStringLiteral("ID"),      QStringLiteral("CENTER_ID"), QStringLiteral("S_DATE"),
            QStringLiteral("ITEM_ID"), QStringLiteral("S_DESC"),    QStringLiteral("S_QTY"),
            QStringLiteral("Q_PRICE"), QStringLiteral("T_PRICE"),   QStringLiteral("PAYED"),
            QStringLiteral("PAY_WAY")};
}

QVector<GridColumn> saleColumns(const SaleLookups &lookups, const QStringList &fields)
{
    QVector<GridColumn> columns;
    // One column per field, duplicates included, so columns.size() always equals fields.size().
    for (const QString &field : fields)
        columns << saleColumn(field, lookups);
    return columns;
}
