/*
 * Reads and writes product sales through stored procedures and keeps each cash sale's cash-book
 * entry in step with it. add, edit and remove each open a TransactionGuard, write the sale, then
 * insert, update or delete the entry keyed by the sale ID, and commit only after both steps.
 * saleValues lays out the parameters that insert and update share.
 */
#include "SaleStore.h"

#include "CentreCodes.h"
#include "Database.h"
#include "RowId.h"

namespace {
// A centre of 0 or below is sent as a typed Int null instead of a number: centre 0 gives null, and
// centre 5 gives 5.
QVariant centreOrNull(int centre) { return centre > 0 ? QVariant(centre) : QVariant(QMetaType(QMetaType::Int)); }

// Empty remarks are stored as empty text, not as none.
QString textOf(const QString &remarks) { return remarks.isNull() ? QStringLiteral("") : remarks; }

// The parameter order follows PRODUCT_SALE_INS, and edit appends changeNo for PRODUCT_SALE_UPD.
// Remarks are cut to 125 characters before textOf.
QVariantList saleValues(const QString &id, const ProductSale &s)
{
    return {id,          s.date,   s.item, textOf(s.remarks.left(125)), s.quantity, s.unitPrice, s.total, s.payWay,
            s.paid, centreOrNull(s.centre)};
}
} // namespace

const QStringList &ProductSale::payWays()
{
    // Indexed by PAY_WAY: 0 is 현금, which matches kCash, and ProductSale's default of 1 is 카드.
    static const QStringList texts = {QStringLiteral("현금"), QStringLiteral("카드"), QStringLiteral("이체"),
                                      QStringLiteral("외상"), QStringLiteral("증정")};
    return texts;
}

Dataset SaleStore::journal(const QDate &from, const QDate &to)
{
    return m_db.selectProc(QStringLiteral("PRODUCT_SALE_SEL"), {from, to});
}

std::optional<ProductSale> SaleStore::read(const QString &id)
{
    const Dataset row = m_db.selectProc(QStringLiteral("PRODUCT_SALE_SEL_ONE"), {id});
    // An unknown id gives nullopt rather than a sale filled with zeros.
    if (row.isEmpty())
        return std::nullopt;
    const auto v = [&](const char *field) { return row.value(0, QString::fromLatin1(field)); };
    // The fields follow ProductSale's declaration order. CHANGE_NO is read here so that edit can
    // send it back.
    return ProductSale{v("S_DATE").toDate(),   v("ITEM_ID").toInt(), v("S_DESC").toString(),
                       v("S_QTY").toDouble(),  v("Q_PRICE").toDouble(), v("T_PRICE").toDouble(),
                       v("PAY_WAY").toInt(),   v("PAYED").toDouble(),   v("CENTER_ID").toInt(),
                       v("CHANGE_NO").toInt()};
}

QString SaleStore::add(const ProductSale &sale)
{
    const QString id = newRowId();
    TransactionGuard transaction(m_db);
    m_db.execProc(QStringLiteral("PRODUCT_SALE_INS"), saleValues(id, sale));
    // Only cash sales get a cash-book entry; any other pay way writes the sale alone.
    if (sale.payWay == ProductSale::kCash)
        postCash(id, sale);
    // Reached only when both procedures above returned without throwing.
    transaction.commit();
    return id;
}

void SaleStore::edit(const QString &id, const ProductSale &sale)
{
    TransactionGuard transaction(m_db);
    m_db.execProc(QStringLiteral("PRODUCT_SALE_UPD"), saleValues(id, sale) << sale.changeNo);
    // A sale moved off cash loses its entry. The delete runs whatever the previous pay way was.
    if (sale.payWay != ProductSale::kCash) {
        m_db.execProc(QStringLiteral("CASH_INOUT_DEL_BY_SALE"), {id});
    } else {
        const Dataset entry = m_db.selectProc(QStringLiteral("GET_CASH_INOUT_SALEID"), {id});
        // An entry found for the sale is updated in place with the new date, paid amount and
        // centre. A blank entry ID means there is none yet, so one is posted.
        if (!entry.value(0, QStringLiteral("CASH_INOUT_ID")).toString().trimmed().isEmpty())
            m_db.execProc(QStringLiteral("CASH_INOUT_UPD_BY_SALE"),
                          {id, sale.date, sale.paid, 0, centreOrNull(sale.centre)});
        else
            postCash(id, sale);
    }
    transaction.commit();
}

void SaleStore::remove(const QString &id)
{
    TransactionGuard transaction(m_db);
    m_db.execProc(QStringLiteral("PRODUCT_SALE_DEL"), {id});
    // The entry is deleted along with the sale whatever the pay way.
    m_db.execProc(QStringLiteral("CASH_INOUT_DEL_BY_SALE"), {id});
    transaction.commit();
}

void SaleStore::postCash(const QString &saleId, const ProductSale &sale)
{
    // Posts the paid amount, not the total, to the sales account under a fresh row ID, linked by
    // saleId. Remarks are not cut to 125 characters here.
    m_db.execProc(QStringLiteral("CASH_INOUT_INS"), {newRowId(), sale.date, CentreCodes::kAccountSales, textOf(sale.remarks),
                                                     sale.paid, 0, QString(), saleId, centreOrNull(sale.centre)});
}
