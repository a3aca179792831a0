// The application-wide keyboard rules against real widgets.
#include "NullableDateEdit.h"
#include "TAppManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

namespace {

// edtBefore, the control under test, edtAfter and a default button, in focus order.
struct Form {
    QDialog dialog;
    QLineEdit *before;
    QWidget *control;
    QLineEdit *after;
    QPushButton *button;

    // Qt's default tab order follows creation order, so building `control` between `before` and
    // `after` puts it in the middle of the focus chain: before, control, after, button.
    explicit Form(const QString &kind)
    {
        auto *layout = new QVBoxLayout(&dialog);
        before = new QLineEdit(&dialog);
        control = make(kind);
        after = new QLineEdit(&dialog);
        button = new QPushButton(QStringLiteral("확인"), &dialog);
        // The "default" expectation in keyTable counts this button's `clicked` signal, and every
        // other expectation requires that count to stay at zero.
        button->setDefault(true);
        // The casts give the braced list one element type, `QWidget *`, so the range-for can
        // deduce an initializer_list.
        for (QWidget *w : {static_cast<QWidget *>(before), control, static_cast<QWidget *>(after),
                           static_cast<QWidget *>(button)})
            layout->addWidget(w);
    }

    // Returns a fresh widget parented to the dialog, so the dialog deletes it. Any kind not
    // matched below, including "button", falls through to a plain push button. "openCombo" yields
    // an ordinary closed combo; keyTable opens its list afterwards.
    QWidget *make(const QString &kind)
    {
        if (kind == u"edit" || kind == u"wantsReturn") {
            auto *edit = new QLineEdit(&dialog);
            // The property is set to false for "edit" and to true only for "wantsReturn". The
            // table expects Ctrl+Enter to press the default button from the first and to stay in
            // the second.
            edit->setProperty(TAppManager::wantsReturnProperty(), kind == u"wantsReturn");
            return edit;
        }
        if (kind == u"check")
            return new QCheckBox(QStringLiteral("선택"), &dialog);
        if (kind == u"radio")
            return new QRadioButton(QStringLiteral("선택"), &dialog);
        if (kind == u"list") {
            auto *list = new QListWidget(&dialog);
            list->addItems({QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다")});
            return list;
        }
        if (kind == u"combo" || kind == u"openCombo" || kind == u"editableCombo") {
            auto *combo = new QComboBox(&dialog);
            combo->addItems({QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다")});
            combo->setEditable(kind == u"editableCombo");
            return combo;
        }
        if (kind == u"memo")
            return new QPlainTextEdit(&dialog);
        if (kind == u"spin") {
            auto *spin = new QSpinBox(&dialog);
            // Starting at 5 gives the "stepped" check a known value: one Down step must leave 4.
            spin->setValue(5);
            return spin;
        }
        if (kind == u"doubleSpin")
            return new QDoubleSpinBox(&dialog);
        if (kind == u"date" || kind == u"popupDate") {
            // The fixed date is the baseline that "steppedDate" compares against after Up. The
            // same kind string also chooses whether the calendar popup is on.
            auto *date = new QDateEdit(QDate(2026, 3, 4), &dialog);
            date->setCalendarPopup(kind == u"popupDate");
            return date;
        }
        if (kind == u"nullableDate")
            return new NullableDateEdit(&dialog);
        if (kind == u"time")
            return new QTimeEdit(&dialog);
        if (kind == u"dateTime")
            return new QDateTimeEdit(&dialog);
        if (kind == u"slider")
            return new QSlider(Qt::Horizontal, &dialog);
        auto *other = new QPushButton(QStringLiteral("기타"), &dialog);
        // With auto-default off, focusing this button does not make it the dialog's default.
        // `form.button` stays the only default, so "enter button" can tell a press of the focused
        // button from a default press.
        other->setAutoDefault(false);
        return other;
    }
};

// A key as the platform delivers it: to the window, which hands it to its focus widget (a
// spin box, not the spin box's inner line edit); an open list grabs the keyboard.
void press(QDialog &dialog, int key, int modifiers)
{
    QWidget *popup = QApplication::activePopupWidget();
    // The table stores the key and modifiers as plain ints, so they are turned back into Qt's enum
    // types here.
    QTest::keyClick(popup ? popup->windowHandle() : dialog.windowHandle(), Qt::Key(key),
                    Qt::KeyboardModifiers(modifiers));
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<TAppManager> manager;

private slots:
    // Runs before every test function, so each test starts with a newly built manager with both
    // flags true. The table's expectations assume that setup.
    void init() { manager = std::make_unique<TAppManager>(true, true); }
    // Destroying the manager after each test keeps its state out of the next test. Two tests
    // replace or drop it themselves before building their form.
    void cleanup() { manager.reset(); }

    // Each row gives a control kind, a key, a modifier mask as int and an outcome word. keyTable
    // interprets the word: a focus move, a default press, an edit inside the control, or focus
    // staying put.
    void keyTable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expect");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        // Enter moves on from single-line edits, check boxes, radio buttons, lists and combos.
        QTest::newRow("enter edit") << "edit" << int(Qt::Key_Return) << none << "next";
        QTest::newRow("keypad enter edit") << "edit" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "next";
        QTest::newRow("enter check box") << "check" << int(Qt::Key_Return) << none << "next";
        QTest::newRow("enter radio") << "radio" << int(Qt::Key_Return) << none << "next";
        QTest::newRow("enter list") << "list" << int(Qt::Key_Return) << none << "next";
        QTest::newRow("enter combo") << "combo" << int(Qt::Key_Return) << none << "next";
        QTest::newRow("enter editable combo") << "editableCombo" << int(Qt::Key_Return) << none << "next";
        // Spin, date and time boxes are typed into like line edits: Enter never saves from them.
        for (const char *box : {"spin", "doubleSpin", "date", "popupDate", "nullableDate", "time", "dateTime"}) {
            QTest::addRow("enter %s", box) << box << int(Qt::Key_Return) << none << "next";
            QTest::addRow("ctrl enter %s", box) << box << int(Qt::Key_Return) << ctrl << "default";
        }
        QTest::newRow("keypad enter date") << "date" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "next";
        QTest::newRow("enter slider") << "slider" << int(Qt::Key_Return) << none << "next";
        // A focused button is pressed by Enter, not the dialog's default button.
        QTest::newRow("enter button") << "button" << int(Qt::Key_Return) << none << "pressed";
        // Ctrl+Enter presses the default button unless the control keeps Enter.
        QTest::newRow("ctrl enter edit") << "edit" << int(Qt::Key_Return) << ctrl << "default";
        QTest::newRow("ctrl enter check box") << "check" << int(Qt::Key_Return) << ctrl << "default";
        QTest::newRow("ctrl enter wants return") << "wantsReturn" << int(Qt::Key_Return) << ctrl << "stay";
        QTest::newRow("shift enter edit") << "edit" << int(Qt::Key_Return) << shift << "stay";
        // Memos keep Enter and the arrows.
        QTest::newRow("enter memo") << "memo" << int(Qt::Key_Return) << none << "newline";
        QTest::newRow("down memo") << "memo" << int(Qt::Key_Down) << none << "stay";
        // Arrows move between edits and closed combos.
        QTest::newRow("down edit") << "edit" << int(Qt::Key_Down) << none << "next";
        QTest::newRow("up edit") << "edit" << int(Qt::Key_Up) << none << "prev";
        QTest::newRow("down closed combo") << "combo" << int(Qt::Key_Down) << none << "next";
        QTest::newRow("up closed combo") << "combo" << int(Qt::Key_Up) << none << "prev";
        QTest::newRow("ctrl down edit") << "edit" << int(Qt::Key_Down) << ctrl << "stay";
        QTest::newRow("down list") << "list" << int(Qt::Key_Down) << none << "stay";
        QTest::newRow("down spin box steps") << "spin" << int(Qt::Key_Down) << none << "stepped";
        QTest::newRow("up date box steps") << "date" << int(Qt::Key_Up) << none << "steppedDate";
        // In an open list the arrows move within it.
        QTest::newRow("down open list") << "openCombo" << int(Qt::Key_Down) << none << "listDown";
        QTest::newRow("up open list") << "openCombo" << int(Qt::Key_Up) << none << "listUp";
        // Ctrl+Enter in an open list must close it and keep row 1 chosen, without pressing the
        // default button.
        QTest::newRow("ctrl enter open list") << "openCombo" << int(Qt::Key_Return) << ctrl << "listChosen";
    }

    void keyTable()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expect);

        Form form(kind);
        form.dialog.show();
        // Keys are sent to the window handle, so the dialog must be active before focus is set and
        // the key delivered.
        QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
        form.control->setFocus();
        // This is null for every kind that is not a combo. It is only dereferenced for "openCombo"
        // and in the list outcomes, which only that kind produces.
        auto *combo = qobject_cast<QComboBox *>(form.control);
        if (kind == u"openCombo") {
            combo->setCurrentIndex(1);
            combo->showPopup();
            // The popup appears through the event loop, so the check is retried until the view is
            // visible.
            QTRY_VERIFY(combo->view()->isVisible());
        }
        QSignalSpy clicked(form.button, &QPushButton::clicked);
        auto *button = qobject_cast<QPushButton *>(form.control);
        // When the control is itself a push button, this spy watches it. Otherwise it watches the
        // same default button as `clicked` and is only read for "pressed".
        QSignalSpy pressed(button ? button : form.button, &QPushButton::clicked);
        press(form.dialog, key, modifiers);

        if (expect == u"next")
            QCOMPARE(form.dialog.focusWidget(), form.after);
        else if (expect == u"prev")
            QCOMPARE(form.dialog.focusWidget(), form.before);
        else if (expect == u"default")
            QCOMPARE(clicked.count(), 1);
        else if (expect == u"newline")
            QCOMPARE(static_cast<QPlainTextEdit *>(form.control)->toPlainText(), QStringLiteral("\n"));
        else if (expect == u"stepped")
            QCOMPARE(static_cast<QSpinBox *>(form.control)->value(), 4);
        else if (expect == u"steppedDate")
            QVERIFY(static_cast<QDateEdit *>(form.control)->date() > QDate(2026, 3, 4));
        else if (expect == u"pressed")
            QCOMPARE(pressed.count(), 1);
        else if (expect == u"listDown" || expect == u"listUp") {
            QVERIFY(combo->view()->isVisible());
            // The list started on row 1: Down expects row 2, Up expects row 0.
            QCOMPARE(combo->view()->currentIndex().row(), expect == u"listDown" ? 2 : 0);
        } else if (expect == u"listChosen") {
            // Closing the popup is processed through events, so the check waits until the view is
            // hidden. The current index must still be the row that was current when the key came.
            QTRY_VERIFY(!combo->view()->isVisible());
            QCOMPARE(combo->currentIndex(), 1);
        }
        // For outcomes that keep the key in the control, focus may sit on a child of the control,
        // such as an editor's inner line edit, or on the control itself.
        if (expect == u"stay" || expect == u"newline" || expect.startsWith(u"stepped"))
            QVERIFY(form.control->isAncestorOf(form.dialog.focusWidget()) || form.dialog.focusWidget() == form.control);
        // Every outcome except "default" also proves the default button was not clicked. For
        // example, "next" from a spin box means Enter moved focus without accepting the dialog.
        if (expect != u"default")
            QCOMPARE(clicked.count(), 0);
    }

    // A stock Qt input dialog must still accept on a plain Enter while the manager from init is
    // active.
    void qtDialogsKeepTheirKeys()
    {
        QInputDialog input;
        input.setLabelText(QStringLiteral("이름"));
        input.show();
        QVERIFY(QTest::qWaitForWindowActive(&input));
        QTest::keyClick(input.windowHandle(), Qt::Key_Return);
        // Acceptance lands through the event loop, so the result is polled until it reads
        // Accepted.
        QTRY_COMPARE(input.result(), int(QDialog::Accepted));
    }

    void switchedOffPassesKeysUnchanged()
    {
        // Replaces the manager built by init with one whose two flags are false before the form is
        // created.
        manager = std::make_unique<TAppManager>(false, false);
        Form form(QStringLiteral("edit"));
        form.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
        form.control->setFocus();
        press(form.dialog, Qt::Key_Down, Qt::NoModifier);
        // With both flags false, Down is not turned into a focus move; the edit keeps focus.
        QCOMPARE(form.dialog.focusWidget(), form.control);
        // Plain Enter reaches the dialog, which presses its default button as usual.
        QSignalSpy clicked(form.button, &QPushButton::clicked);
        press(form.dialog, Qt::Key_Return, Qt::NoModifier);
        QTRY_COMPARE(clicked.count(), 1);
    }

    void removedManagerStopsFiltering()
    {
        // Destroys the manager before the form exists. Down then leaves focus on the edit, showing
        // the rule ends with the manager's lifetime.
        manager.reset();
        Form form(QStringLiteral("edit"));
        form.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
        form.control->setFocus();
        press(form.dialog, Qt::Key_Down, Qt::NoModifier);
        QCOMPARE(form.dialog.focusWidget(), form.control);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
