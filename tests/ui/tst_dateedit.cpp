// The date box every window uses, driven by keys and clicks sent to its window: typed dates
// with or without separators, a typed text that is no date, and where the calendar opens
// (at the box's date, or at today's month while the box is empty, never at its lowest date).
#include "DateEdit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
const QDate kEmpty(1900, 1, 1);
} // namespace

class TestDateEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    DateEdit *box = nullptr;
    QLineEdit *next = nullptr;

    // A box that may be empty, as the enrolment and member dialogs have it.
    void open(const QDate &shown)
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        box = new DateEdit;
        box->setMinimumDate(kEmpty);
        box->setSpecialValueText(u" "_s);
        box->setDate(shown);
        next = new QLineEdit;
        layout->addWidget(box);
        layout->addWidget(next);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
    }
    void clickArrow()
    {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    }

private slots:
    void cleanup() { window.reset(); }

    void typedDates_data()
    {
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("after");
        const QDate june14(2027, 6, 14);
        QTest::newRow("digits into an empty box") << kEmpty << u"20270614"_s << june14;
        QTest::newRow("dashes into an empty box") << kEmpty << u"2027-06-14"_s << june14;
        QTest::newRow("digits over a date") << QDate(2026, 1, 31) << u"20270614"_s << june14;
        QTest::newRow("dashes over a date") << QDate(2026, 1, 31) << u"2027-06-14"_s << june14;
        QTest::newRow("dots") << kEmpty << u"2027.06.14"_s << june14;
        QTest::newRow("slashes") << kEmpty << u"2027/06/14"_s << june14;
        QTest::newRow("no such day keeps the box") << QDate(2026, 1, 31) << u"20270231"_s << QDate(2026, 1, 31);
    }
    void typedDates()
    {
        QFETCH(QDate, before);
        QFETCH(QString, typed);
        QFETCH(QDate, after);
        open(before);
        box->setFocus();
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        type(typed);
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        QCOMPARE(box->date(), after);
        QCOMPARE(box->findChild<QLineEdit *>()->text(), after.toString(u"yyyy-MM-dd"_s));
    }

    void calendarOpensAtTheDateOrToday_data()
    {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QDate>("page");
        QTest::newRow("empty box: today") << kEmpty << QDate::currentDate();
        QTest::newRow("a date: its month") << QDate(2027, 6, 14) << QDate(2027, 6, 14);
    }
    void calendarOpensAtTheDateOrToday()
    {
        QFETCH(QDate, shown);
        QFETCH(QDate, page);
        open(shown);
        clickArrow();
        QCalendarWidget *calendar = box->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->yearShown(), page.year());
        QCOMPARE(calendar->monthShown(), page.month());
        QCOMPARE(box->date(), shown); // opening chooses nothing
    }
};

QTEST_MAIN(TestDateEdit)
#include "tst_dateedit.moc"
