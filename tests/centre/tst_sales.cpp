// Products and sales on a real company database: the sale dialog's total and paid amount,
// its checks, cash sales in the cash book (card -> cash -> card -> cash -> delete), the
// sale and its posting committed together, the reserved products, the product windows,
// the journal's footer, centre filter and xlsx export, and the menu's window classes.
#include "../members/WidgetLookup.h"
#include "CentreFixture.h"
#include "CentreWindows.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "ProductStore.h"
#include "SaleStore.h"
#include "TfmProductSale.h"
#include "TfmProductSaleEdit.h"
#include "TfmProductsEdit.h"
#include "TfmProductsIN.h"
#include "WindowRegistry.h"
#include "XlsxReader.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

// Each test gets a fresh database from init plus one product of its own; prompts are recorded by
// f.prompt instead of blocking, and answers or file names are scripted there.
class TestSales : public QObject {
    Q_OBJECT

    CentreFixture f;
    // Kept as a member so cleanup can destroy it even when a failed check leaves the test early.
    std::unique_ptr<TfmProductSale> window;
    const QDate today = QDate::currentDate();
    int shake = 0; // a product of our own (ID above the reserved ones)

    // Assigning replaces, and so destroys, any window opened before.
    void open() { window = f.openWindow<TfmProductSale>(); }
    // Replaces a field's text by typing, as a person does; Korean arrives as the input
    // method's committed text.
    static void type(QWidget *field, const QString &text)
    {
        // Ctrl+A then Delete empties the field first, so an empty text leaves the field empty.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        // Text is typed key by key only if every character is below 0x80; otherwise, e.g. "설명",
        // the whole text arrives as one input method commit, which key clicks cannot produce.
        bool latin = true;
        for (QChar c : text)
            latin = latin && c.unicode() < 0x80;
        if (latin) {
            QTest::keyClicks(field, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
    }
    // findData gives -1 for a value not in the list, and index -1 leaves the box with no current
    // item.
    static void choose(QComboBox *box, const QVariant &value) { box->setCurrentIndex(box->findData(value)); }
    // Stores a sale straight through SaleStore, not the dialog, and returns its ID; total is qty x
    // price, and a negative paid means "paid in full", so 0 can still be passed for a gift, e.g.
    // sell(3, 5000, ...) pays 15000.
    QString sell(double qty, double price, int payWay, int centre, const QString &remarks = QString(), double paid = -1)
    {
        ProductSale s;
        s.date = today;
        s.item = shake;
        s.quantity = qty;
        s.unitPrice = price;
        s.total = qty * price;
        s.paid = paid < 0 ? s.total : paid;
        s.payWay = payWay;
        s.centre = centre;
        s.remarks = remarks;
        return SaleStore(f.dm->connection()).add(s);
    }
    // Ordered by ID so row 0 is the oldest posting.
    Dataset postings() { return f.query(u"select * from CASH_INOUT order by ID"_s); }
    // Edit and Delete act on the grid's current row, so the sale is located in the journal and the
    // grid is moved to that record.
    void focusSale(const QString &id)
    {
        QVERIFY(window->journal().locate(u"ID"_s, id));
        window->grid()->setCurrentRecNo(window->journal().recNo());
    }
    QString footer(const QString &field) { return f.footerOf(window->grid(), field); }

private slots:
    void init()
    {
        f.setUp();
        ProductStore(f.dm->connection()).add(u"단백질쉐이크"_s, u"음료"_s);
        // The newest product has the highest ID, so max(ID) is the product just added, above the
        // reserved ones.
        shake = f.query(u"select max(ID) as ID from PRODUCTS"_s).value(0, u"ID"_s).toInt();
    }
    void cleanup()
    {
        // The window goes first, so it no longer exists when the database is torn down.
        window.reset();
        f.tearDown();
    }

    // 3 x 5,000 gives 15,000 in both amounts; paid lowered to 12,000 posts 12,000; the
    // quantity changed afterwards recomputes both again; empty remarks post an empty text.
    void cashSaleFromTheDialog()
    {
        open();
        // The first run lowers the paid amount; the second leaves it and changes the quantity
        // instead.
        bool lowerPaid = true;
        QStringList seen; // total / paid / total editable / payment, after typing
        window->runDialog = [&](QDialog &dialog) {
            choose(child<QComboBox>(&dialog, "cbbProduct"), shake);
            type(child<QSpinBox>(&dialog, "edtQty"), u"3"_s);
            type(child<QDoubleSpinBox>(&dialog, "edtPrice"), u"5000"_s);
            auto *total = child<QDoubleSpinBox>(&dialog, "edtTotal");
            auto *paid = child<QDoubleSpinBox>(&dialog, "edtPayed");
            // Records total, paid, whether total can be edited and the payment way, right after
            // quantity and price are typed.
            const auto note = [&] {
                seen << u"%1/%2/%3/%4"_s.arg(total->value()).arg(paid->value()).arg(total->isEnabled() ? u"editable"_s : u"fixed"_s)
                            .arg(child<QComboBox>(&dialog, "cbbPayWay")->currentText());
            };
            note();
            if (lowerPaid) {
                type(paid, u"12000"_s);
            } else {
                // A quantity of 4 at 5000 must recompute both amounts to 20000, noted a second
                // time.
                type(child<QSpinBox>(&dialog, "edtQty"), u"4"_s);
                note();
            }
            // The payment way and centre are chosen last, after the amounts are recorded.
            choose(child<QComboBox>(&dialog, "cbbPayWay"), ProductSale::kCash);
            choose(child<QComboBox>(&dialog, "cbbCenter"), 2);
            return pressSave(dialog);
        };
        QTest::mouseClick(child<QPushButton>(window.get(), "btnAdd"), Qt::LeftButton);
        Dataset sale = f.query(u"select * from PRODUCT_SALE"_s);
        QCOMPARE(sale.recordCount(), 1);
        QCOMPARE(sale.value(0, u"T_PRICE"_s).toDouble(), 15000.0);
        QCOMPARE(sale.value(0, u"PAYED"_s).toDouble(), 12000.0);
        QCOMPARE(sale.value(0, u"S_QTY"_s).toDouble(), 3.0);
        QCOMPARE(sale.value(0, u"CENTER_ID"_s).toInt(), 2);
        Dataset cash = postings();
        QCOMPARE(cash.recordCount(), 1);
        QCOMPARE(cash.value(0, u"K_CODE"_s).toInt(), 3);
        QCOMPARE(cash.value(0, u"CASH_IN"_s).toDouble(), 12000.0);
        QCOMPARE(cash.value(0, u"CASH_OUT"_s).toDouble(), 0.0);
        QCOMPARE(cash.value(0, u"CENTER_ID"_s).toInt(), 2);
        QCOMPARE(cash.value(0, u"PRODUCT_SALE_ID"_s).toString(), sale.value(0, u"ID"_s).toString());
        // Empty remarks must reach the cash book as an empty text, not as NULL.
        QVERIFY(!cash.value(0, u"C_DESC"_s).isNull());
        QCOMPARE(cash.value(0, u"C_DESC"_s).toString(), QString());
        // Only one note on the first run: total fixed, card offered first, paid equal to total
        // until changed.
        QCOMPARE(seen, QStringList{u"15000/15000/fixed/카드"_s});
        QCOMPARE(window->journal().recordCount(), 1);
        // The new sale becomes the grid's current row.
        QCOMPARE(window->grid()->currentRecNo(), 0);

        lowerPaid = false;
        QTest::mouseClick(child<QPushButton>(window.get(), "btnAdd"), Qt::LeftButton);
        // mid(1) skips the first run's note; the second run notes 15000 before and 20000 after the
        // quantity change.
        QCOMPARE(seen.mid(1), (QStringList{u"15000/15000/fixed/카드"_s, u"20000/20000/fixed/카드"_s}));
        // Both cash sales are posted: 12000 + 20000 = 32000.
        QCOMPARE(f.query(u"select sum(CASH_IN) as S from CASH_INOUT"_s).value(0, u"S"_s).toDouble(), 32000.0);
    }

    void dialogChecks_data()
    {
        QTest::addColumn<bool>("product");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        // The checks come in order product, quantity, unit price; each row makes the earlier
        // fields valid, so just one check fails and names its field.
        QTest::newRow("no product") << false << u"1"_s << u"100"_s << u"상품명을 선택하세요."_s << u"cbbProduct"_s;
        QTest::newRow("no quantity") << true << u"0"_s << u"100"_s << u"수량을 입력하세요."_s << u"edtQty"_s;
        QTest::newRow("no unit price") << true << u"2"_s << u"0"_s << u"단가를 입력하세요."_s << u"edtPrice"_s;
    }
    void dialogChecks()
    {
        QFETCH(bool, product);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        // The dialog fills its product list from this lookup, so it is refreshed before the dialog
        // is built.
        ProductStore(f.dm->connection()).refreshLookup(f.dm->PRODUCTS_SEL_LOOK);
        TfmProductSaleEdit dialog(f.dm->connection(), f.dm->PRODUCTS_SEL_LOOK, f.dm->t_center);
        auto *products = child<QComboBox>(&dialog, "cbbProduct");
        QCOMPARE(products->count(), 4); // the reserved three are offered too
        // Nothing is chosen in advance, so the "no product" row only has to leave the box alone.
        QCOMPARE(products->currentIndex(), -1);
        if (product)
            choose(products, shake);
        type(child<QSpinBox>(&dialog, "edtQty"), qty);
        type(child<QDoubleSpinBox>(&dialog, "edtPrice"), price);
        // A refused save returns false; the message and the focused field show which check stopped
        // it.
        QVERIFY(!pressSave(dialog));
        QCOMPARE(f.prompt->lastText(), message);
        QCOMPARE(dialog.focusWidget()->objectName(), focused);
        QCOMPARE(f.count(u"PRODUCT_SALE"_s), 0);
    }

    // Card posts nothing; cash creates the entry on the sale date; card removes it; cash
    // again re-creates it; deleting the sale removes it. The paid amount is never reset by
    // showing the sale.
    void paymentKindMovesThePosting()
    {
        // Paid 12000 of 15000 by card (way 1): a card sale posts nothing to the cash book.
        const QString id = sell(3, 5000, 1, 1, u"카드판매"_s, 12000);
        QCOMPARE(postings().recordCount(), 0);
        open();
        focusSale(id);
        int payWay = ProductSale::kCash;
        // The edit moves the sale to yesterday, and the posting has to follow the sale date.
        const QDate saleDay = today.addDays(-1);
        QList<double> shownPaid;
        window->runDialog = [&](QDialog &dialog) {
            shownPaid << child<QDoubleSpinBox>(&dialog, "edtPayed")->value();
            child<QDateEdit>(&dialog, "dtpDate")->setDate(saleDay);
            choose(child<QComboBox>(&dialog, "cbbPayWay"), payWay);
            return pressSave(dialog);
        };
        // The default start is the month's first day, so on the 1st yesterday's sale would drop
        // out of the journal and no longer be found.
        child<QDateEdit>(window.get(), "dtpStart")->setDate(saleDay);
        // The journal is read again after each save, so the sale is located anew before every Edit
        // click.
        const auto edit = [&](int way) {
            payWay = way;
            focusSale(id);
            QTest::mouseClick(child<QPushButton>(window.get(), "btnEdit"), Qt::LeftButton);
        };
        edit(ProductSale::kCash);
        Dataset cash = postings();
        QCOMPARE(cash.recordCount(), 1);
        QCOMPARE(cash.value(0, u"C_DATE"_s).toDate(), saleDay);
        QCOMPARE(cash.value(0, u"CASH_IN"_s).toDouble(), 12000.0);
        QCOMPARE(cash.value(0, u"C_DESC"_s).toString(), u"카드판매"_s);
        // Editing a cash sale again still leaves exactly one posting, not a second one.
        edit(ProductSale::kCash); // an edit in cash rewrites the one entry
        QCOMPARE(postings().recordCount(), 1);
        edit(1);
        QCOMPARE(postings().recordCount(), 0);
        edit(ProductSale::kCash);
        QCOMPARE(postings().recordCount(), 1);
        for (int way : {3, 4}) { // on credit, gift
            edit(way);
            QCOMPARE(postings().recordCount(), 0);
            edit(ProductSale::kCash);
        }

        // Eight edits ran (four single ones and two pairs in the loop), and each showed the 12000
        // paid, not the total.
        QCOMPARE(shownPaid, QList<double>(8, 12000.0));
        focusSale(id);
        QTest::mouseClick(child<QPushButton>(window.get(), "btnDelete"), Qt::LeftButton);
        QCOMPARE(f.prompt->lastText(), CommonTexts::deleteQuestion);
        QCOMPARE(f.count(u"PRODUCT_SALE"_s), 0);
        QCOMPARE(postings().recordCount(), 0);
        QCOMPARE(window->journal().recordCount(), 0);
    }

    // A sale whose posting fails is not stored either.
    void saleAndPostingCommitTogether()
    {
        // Writes to CASH_INOUT now fail, so storing a cash sale throws, and the sale row goes back
        // out with its posting.
        f.failWrites(u"CASH_INOUT"_s);
        QVERIFY_THROWS_EXCEPTION(DbError, sell(1, 1000, ProductSale::kCash, 1));
        QCOMPARE(f.count(u"PRODUCT_SALE"_s), 0);
        // A card sale never writes to CASH_INOUT, so it is stored under the same failure.
        sell(1, 1000, 1, 1); // by card nothing is posted
        QCOMPARE(f.count(u"PRODUCT_SALE"_s), 1);
    }

    // A stale edit is refused: the other workstation's change stays.
    void staleEditIsRefused()
    {
        const QString id = sell(1, 1000, 1, 1);
        SaleStore store(f.dm->connection());
        // Both copies are read before either edit, so the second one rests on a state the first
        // edit has already changed.
        ProductSale first = *store.read(id);
        ProductSale second = first;
        first.remarks = u"먼저"_s;
        store.edit(id, first);
        second.remarks = u"나중"_s;
        // The later edit of the stale copy throws, and the first remarks stay in the row.
        QVERIFY_THROWS_EXCEPTION(DbError, store.edit(id, second));
        QCOMPARE(store.read(id)->remarks, u"먼저"_s);
    }

    void reservedProducts()
    {
        TfmProductsEdit admin(f.dm->connection(), f.dm->PRODUCTS_SEL_LOOK);
        // The administration list hides the reserved IDs 1 to 3 and shows only the own product.
        QCOMPARE(admin.products().recordCount(), 1);
        QCOMPARE(admin.products().value(0, u"ID"_s).toInt(), shake);
        QCOMPARE(f.dm->PRODUCTS_SEL_LOOK.recordCount(), 4); // the lookup keeps them
        // The store itself refuses to remove or rename a reserved product, not only the window.
        for (int id : {1, 2, 3}) {
            QVERIFY(ProductStore::isReserved(id));
            QVERIFY_THROWS_EXCEPTION(DbError, ProductStore(f.dm->connection()).remove(id));
            QVERIFY_THROWS_EXCEPTION(DbError, ProductStore(f.dm->connection()).edit(id, u"x"_s, QString()));
        }
        QVERIFY(!ProductStore::isReserved(4));
        // The three reserved rows are still there after the refused attempts.
        QCOMPARE(f.query(u"select count(*) as N from PRODUCTS where ID < 4"_s).value(0, u"N"_s).toInt(), 3);
        // Sold products are kept too, so no sale loses its name.
        sell(1, 1000, 1, 1);
        // Row 0 is the only listed product, the one just sold; deleting it is refused and all 4
        // products remain.
        admin.grid()->setCurrentRecNo(0);
        QTest::mouseClick(child<QPushButton>(&admin, "btnDelete"), Qt::LeftButton);
        QCOMPARE(f.prompt->lastText(), u"판매 기록이 있는 상품은 삭제할 수 없습니다."_s);
        QCOMPARE(f.count(u"PRODUCTS"_s), 4);
    }

    void productAdministration()
    {
        TfmProductsEdit admin(f.dm->connection(), f.dm->PRODUCTS_SEL_LOOK);
        QString typedName;
        // One lambda serves both Add and Edit; typedName is set before each click.
        admin.runDialog = [&](QDialog &dialog) {
            auto *name = child<QLineEdit>(&dialog, "edtName");
            type(name, typedName);
            type(child<QLineEdit>(&dialog, "edtDesc"), u"설명"_s);
            return pressSave(dialog);
        };
        typedName = u"요가매트"_s;
        QTest::mouseClick(child<QPushButton>(&admin, "btnAdd"), Qt::LeftButton);
        QCOMPARE(admin.products().recordCount(), 2);
        // The lookup is updated too, so the sale dialog offers the new name at once.
        QVERIFY(f.dm->PRODUCTS_SEL_LOOK.locate(u"PRODUCT_NAME"_s, typedName));

        QVERIFY(admin.products().locate(u"PRODUCT_NAME"_s, typedName));
        // The grid is moved to the new product so Edit and Delete act on it.
        admin.grid()->setCurrentRecNo(admin.products().recNo());
        typedName = u"요가매트(대)"_s;
        QTest::mouseClick(child<QPushButton>(&admin, "btnEdit"), Qt::LeftButton);
        QCOMPARE(admin.products().value(admin.grid()->currentRecNo(), u"PRODUCT_NAME"_s).toString(), typedName);
        QVERIFY(f.dm->PRODUCTS_SEL_LOOK.locate(u"PRODUCT_NAME"_s, typedName));

        // The renamed product has no sales, so its delete goes through and the lookup loses it as
        // well.
        QTest::mouseClick(child<QPushButton>(&admin, "btnDelete"), Qt::LeftButton);
        QCOMPARE(f.prompt->lastText(), CommonTexts::deleteQuestion);
        QCOMPARE(admin.products().recordCount(), 1);
        QVERIFY(!f.dm->PRODUCTS_SEL_LOOK.locate(u"PRODUCT_NAME"_s, typedName));
    }

    // "제품등록" in the sale dialog adds the product and offers it at once.
    void registerProductWhileSelling()
    {
        ProductStore(f.dm->connection()).refreshLookup(f.dm->PRODUCTS_SEL_LOOK);
        TfmProductSaleEdit dialog(f.dm->connection(), f.dm->PRODUCTS_SEL_LOOK, f.dm->t_center);
        QString title;
        dialog.runDialog = [&](QDialog &in) {
            title = in.windowTitle();
            type(child<QLineEdit>(&in, "edtName"), u"수건"_s);
            return pressSave(in);
        };
        QTest::mouseClick(child<QPushButton>(&dialog, "btnProductAdd"), Qt::LeftButton);
        QCOMPARE(title, u"상품등록"_s);
        auto *products = child<QComboBox>(&dialog, "cbbProduct");
        // Four products before, five after: the registered one is added to the list and chosen.
        QCOMPARE(products->count(), 5);
        QCOMPARE(products->currentText(), u"수건"_s);
        // The sale being edited takes the chosen product's ID from the combo's data.
        QCOMPARE(dialog.sale().item, products->currentData().toInt());
    }

    void journalFooterFilterAndExport()
    {
        sell(3, 5000, ProductSale::kCash, 1, u"현금"_s, 12000);
        sell(2, 10000, 1, 2, u"카드"_s);
        // A gift with paid 0; centre 0 matches no centre filter, only the unfiltered view.
        sell(1, 7000, 4, 0, u"증정"_s, 0);
        sell(1, 9999, 1, 1, u"지난달"_s);
        // sell always uses today, so this sale is moved by SQL to last month, outside the default
        // date range.
        f.dm->connection().exec(u"update PRODUCT_SALE set S_DATE = ? where S_DESC = ?"_s,
                                {today.addMonths(-1).addDays(-today.day() + 1), u"지난달"_s});
        open();
        QCOMPARE(child<QDateEdit>(window.get(), "dtpStart")->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(child<QDateEdit>(window.get(), "dtpEnd")->date(), today);
        // Only three rows: the moved sale lies before the month's first day.
        QCOMPARE(window->journal().recordCount(), 3);
        // Totals 15000 + 20000 + 7000 = 42000; paid 12000 + 20000 + 0 = 32000, shown with
        // thousands separators.
        QCOMPARE(footer(u"T_PRICE"_s), u"42,000"_s);
        QCOMPARE(footer(u"PAYED"_s), u"32,000"_s);

        auto *centre = child<QComboBox>(window.get(), "cbbCenter");
        centre->setCurrentIndex(centre->findData(2));
        // setCurrentIndex alone never emits activated, which Qt sends only for a user's choice, so
        // the test emits it.
        emit centre->activated(centre->currentIndex()); // the list closes with a choice
        // Centre 2 leaves only the card sale of 2 x 10000.
        QCOMPARE(window->journal().filter(), u"CENTER_ID = 2"_s);
        QCOMPARE(footer(u"T_PRICE"_s), u"20,000"_s);
        // Choosing the entry with data 0 clears the filter and brings back all three rows.
        centre->setCurrentIndex(centre->findData(0));
        emit centre->activated(centre->currentIndex());
        QCOMPARE(window->journal().recordCount(), 3);

        // The prompt answers the save-file question with this path.
        f.prompt->fileName = f.folder->appFolder() + u"상품판매.xlsx"_s;
        QTest::mouseClick(child<QPushButton>(window.get(), "btnExcel"), Qt::LeftButton);
        QCOMPARE(f.prompt->lastText(), u"파일:"_s + f.prompt->fileName + u"이(가) 저장되었습니다."_s);
        XlsxReader xlsx(f.prompt->fileName);
        QVERIFY(xlsx.isValid());
        QStringList header;
        for (const char *column : {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "I1"})
            header << xlsx.cell(QString::fromLatin1(column));
        QCOMPARE(header, (QStringList{u"센터명"_s, u"판매일자"_s, u"상품명"_s, u"판매비고"_s, u"수량"_s, u"단가"_s,
                                      u"금액"_s, u"결재금액"_s, u"결재방법"_s}));
        QStringList rows;
        // Rows 2 to 4 hold the three sales: remarks, product name, payment way and paid amount;
        // they are sorted since the export order is not checked.
        for (int r = 2; r <= 4; ++r)
            rows << xlsx.cell(u"D%1"_s.arg(r)) + u'/' + xlsx.cell(u"C%1"_s.arg(r)) + u'/' +
                        xlsx.cell(u"I%1"_s.arg(r)) + u'/' + xlsx.cell(u"H%1"_s.arg(r));
        rows.sort();
        QCOMPARE(rows, (QStringList{u"증정/단백질쉐이크/증정/0"_s, u"카드/단백질쉐이크/카드/20000"_s,
                                    u"현금/단백질쉐이크/현금/12000"_s}));
    }

    void menuOpensTheWindows()
    {
        // The windows the registry creates reach the data module through dmDBCommon, so it points
        // at this test's module while they are created and is cleared afterwards.
        dmDBCommon = f.dm.get();
        WindowRegistry registry;
        registerCentreWindows(registry);
        for (const QString &name : {u"TfmProductSale"_s, u"TfmToday"_s}) {
            // Each name must give a widget whose objectName is that same name; unique_ptr destroys
            // it at the end of the loop pass.
            std::unique_ptr<QWidget> created(registry.create(name, nullptr));
            QVERIFY(created);
            QCOMPARE(created->objectName(), name);
        }
        dmDBCommon = nullptr;
    }
};

// QTEST_MAIN creates the application and runs each private slot between init and cleanup.
QTEST_MAIN(TestSales)
#include "tst_sales.moc"
