// Questions that stop a slip of the keyboard before it is stored, on a real company
// database with the windows driven by keys and clicks: a sale paid above its total, and a
// bulk creation of more than a hundred lockers, which also runs all or nothing with its
// progress shown.
#include "../members/WidgetLookup.h"
#include "CentreFixture.h"
#include "ProductSale.h"
#include "ProductStore.h"
#include "TfmLockerManager.h"
#include "TfmProductSale.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {
const QString kOverpaid = u"결재금액이 합계금액보다 많습니다.\r\n그래도 저장할까요?"_s;
} // namespace

class TestReceptionGuards : public QObject {
    Q_OBJECT

    CentreFixture f;

    // Clicks into a field and types over its text, as a person does.
    static void retype(QWidget *window, QWidget *field, const QString &text)
    {
        // Spin boxes keep their text in an inner QLineEdit, so the click goes there when there is
        // one; a plain line edit has no such child and is clicked itself.
        QLineEdit *edit = field->findChild<QLineEdit *>();
        QTest::mouseClick(edit ? edit : field, Qt::LeftButton);
        // Ctrl+A selects the whole text so the typed characters replace it instead of being added
        // to it; the keys go to the window handle, so they reach whichever widget the click
        // focused.
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        // Each character is sent through toLatin1, so only Latin-1 text can be typed this way;
        // every caller here passes digits.
        for (QChar c : text)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
        // Tab leaves the field, so the widget takes the typed value as it does when a person moves
        // on.
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    }
    // Counts how often one exact text is among the recorded prompts; a text never shown gives 0,
    // which is what the rows without a question compare against.
    int askedTimes(const QString &text) const
    {
        int n = 0;
        for (const auto &shown : f.prompt->shown)
            n += shown.text == text ? 1 : 0;
        return n;
    }

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // The body always types 3 x 5000 = 15000 as the total, so the rows pay exactly that, less than
    // it, and more than it; only "more" asks, and answering no leaves no sale stored.
    void overpaidSaleAsks_data()
    {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("sales");
        QTest::newRow("paid as total: no question") << u"15000"_s << true << false << 1;
        QTest::newRow("paid less: no question") << u"12000"_s << true << false << 1;
        QTest::newRow("paid more, yes") << u"150000"_s << true << true << 1;
        QTest::newRow("paid more, no") << u"150000"_s << false << true << 0;
    }
    void overpaidSaleAsks()
    {
        QFETCH(QString, paid);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(int, sales);
        ProductStore(f.dm->connection()).add(u"단백질쉐이크"_s, u"음료"_s);
        // The newest product has the highest ID, so max(ID) right after the add is the product
        // just stored.
        const int shake = f.query(u"select max(ID) as ID from PRODUCTS"_s).value(0, u"ID"_s).toInt();
        auto window = f.openWindow<TfmProductSale>();
        // One answer is queued for the one question an overpaid row expects.
        f.prompt->answers = {answer};
        bool open = false;
        bool paidHasFocus = false;
        // The window calls runDialog instead of running the dialog itself; the lambda fills it,
        // presses save and returns whether it was saved, and records the dialog's state before
        // returning.
        window->runDialog = [&](QDialog &dialog) {
            dialog.show();
            // Key clicks go to the active window; if the dialog never becomes active the typing
            // would land elsewhere, so the lambda stops and reports nothing saved.
            if (!QTest::qWaitForWindowActive(&dialog))
                return false;
            auto *product = child<QComboBox>(&dialog, "cbbProduct");
            product->setCurrentIndex(product->findData(shake));
            retype(&dialog, child<QSpinBox>(&dialog, "edtQty"), u"3"_s);
            retype(&dialog, child<QDoubleSpinBox>(&dialog, "edtPrice"), u"5000"_s);
            retype(&dialog, child<QDoubleSpinBox>(&dialog, "edtPayed"), paid);
            const bool saved = pressSave(dialog);
            // Read after pressing save: answering no must keep the dialog open with the cursor
            // back in the paid field.
            open = dialog.isVisible();
            paidHasFocus = child<QDoubleSpinBox>(&dialog, "edtPayed")->hasFocus();
            return saved;
        };
        // The click runs the dialog to its end before returning, so every check below sees the
        // finished outcome.
        QTest::mouseClick(child<QPushButton>(window.get(), "btnAdd"), Qt::LeftButton);
        QCOMPARE(askedTimes(kOverpaid), asked ? 1 : 0);
        QCOMPARE(f.count(u"PRODUCT_SALE"_s), sales);
        QCOMPARE(open, sales == 0); // "아니요" keeps the dialog for a correction
        // When stored, PAYED must equal the typed amount, e.g. 150000, not the 15000 total.
        if (sales == 0)
            QVERIFY(paidHasFocus);
        else
            QCOMPARE(f.query(u"select PAYED from PRODUCT_SALE"_s).value(0, u"PAYED"_s).toDouble(), paid.toDouble());
    }

    // 100 is the largest count that goes through without a question; 101 already asks, and the
    // question names the typed count.
    void manyLockersAsk_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("created");
        QTest::newRow("100: no question") << u"100"_s << true << false << 100;
        QTest::newRow("101, yes") << u"101"_s << true << true << 101;
        QTest::newRow("1000, no") << u"1000"_s << false << true << 0;
    }
    void manyLockersAsk()
    {
        QFETCH(QString, end);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(int, created);
        TfmLockerManager window(f.dm->connection());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        f.prompt->answers = {answer};
        auto *progress = child<QProgressBar>(&window, "prgCreate");
        QList<int> steps;
        // Every value the progress bar takes is collected, so the last one shows whether counting
        // reached the final locker.
        connect(progress, &QProgressBar::valueChanged, this, [&](int value) { steps << value; });
        retype(&window, child<QLineEdit>(&window, "edtEnd"), end);
        QTest::mouseClick(child<QPushButton>(&window, "btnCreate"), Qt::LeftButton);
        // The question embeds the typed end, e.g. "101" gives the text with 101 in it.
        QCOMPARE(askedTimes(u"락커 %1개를 생성합니다.\r\n계속할까요?"_s.arg(end)), asked ? 1 : 0);
        QCOMPARE(f.count(u"LOCKER_DATA"_s), created);
        // The window's own list is compared as well as the table, so the created lockers must show
        // in it.
        QCOMPARE(window.lockers().recordCount(), created);
        // Only when lockers were created: after a no the list of steps can be empty, and last() on
        // an empty QList is not allowed.
        if (created > 0) {
            QCOMPARE(steps.last(), created); // every number counted, the last one too
            QCOMPARE(progress->maximum(), created);
        }
        // The bar is hidden again once the run is over, whether lockers were made or the question
        // was refused.
        QVERIFY(!progress->isVisible());
    }

    // A failure at the 50th of 120 lockers leaves none of them.
    void bulkCreationIsAllOrNothing()
    {
        Database &db = f.dm->connection();
        // The exception and trigger make the insert of locker A050, the 50th, fail while the
        // window is creating them.
        db.exec(u"create exception E_TEST_FAULT 'test fault'"_s);
        db.exec(u"create trigger TEST_FAULT for LOCKER_DATA active before insert position 9 as "
                u"begin if (new.LOCKER_NO = 'A050') then exception E_TEST_FAULT; end"_s);
        TfmLockerManager window(db);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        retype(&window, child<QLineEdit>(&window, "edtEnd"), u"120"_s);
        QTest::mouseClick(child<QPushButton>(&window, "btnCreate"), Qt::LeftButton);
        // One error is shown, and the count of 0 shows that the 49 inserts before the failing one
        // were undone with it.
        QCOMPARE(f.prompt->errors.size(), 1);
        QCOMPARE(f.count(u"LOCKER_DATA"_s), 0);
        QCOMPARE(window.lockers().recordCount(), 0);
    }
};

// QTEST_MAIN creates the application the widgets need and runs each private slot, with init before
// and cleanup after each one.
QTEST_MAIN(TestReceptionGuards)
#include "tst_receptionguards.moc"
