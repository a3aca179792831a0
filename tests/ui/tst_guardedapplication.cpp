// The last safety net: an exception thrown from a slot of a real window, reached by a
// real click, is shown in Korean and the program goes on.
#include "DbError.h"
#include "FirebirdErrors.h"
#include "GuardedApplication.h"
#include "TestSupport.h"

#include <QPushButton>
#include <QtTest>
#include <stdexcept>

using namespace Qt::StringLiterals;

// Each data row clicks a real button once, so the slot's throw passes through the application
// object's guard. It then checks what the scripted prompt recorded and clicks again to prove the
// program still runs.
class TestGuardedApplication : public QObject {
    Q_OBJECT
    ScriptedPrompt *prompt = nullptr;

private slots:
    // init runs before every data row, so each row's assertions read the prompt installed for that
    // row.
    void init() { prompt = ScriptedPrompt::install(); }

    // `thrown` chooses the throw in the slot's switch: 0 a translated database error, 1 a library
    // exception with English text, 2 a runtime_error whose text is already Korean, and 3 a plain
    // int. `shown` is the message the user must see and `detail` the error detail expected.
    void throwsFromAClickedSlot_data()
    {
        QTest::addColumn<int>("thrown");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("detail");
        QTest::newRow("database, connection lost")
            << 0 << FirebirdErrors::userText(DbError::Kind::ConnectionLost) << u"Error reading data from the connection."_s;
        QTest::newRow("library's English text")
            << 1 << u"예기치 않은 오류로 작업을 멈췄습니다. 프로그램은 계속 사용할 수 있습니다."_s << u"vector::_M_range_check"_s;
        QTest::newRow("our own Korean text") << 2 << u"사진 파일을 읽을 수 없습니다."_s << QString();
        QTest::newRow("not an exception class")
            << 3 << u"예기치 않은 오류로 작업을 멈췄습니다. 프로그램은 계속 사용할 수 있습니다."_s << QString();
    }
    void throwsFromAClickedSlot()
    {
        QFETCH(int, thrown);
        QFETCH(QString, shown);
        QFETCH(QString, detail);
        QWidget window;
        auto *button = new QPushButton(u"저장"_s, &window);
        int clicks = 0;
        connect(button, &QPushButton::clicked, &window, [&] {
            ++clicks;
            if (clicks > 1)
                return; // the second click: the program still works
            switch (thrown) {
            case 0:
                throw FirebirdErrors::translate(u"Error reading data from the connection."_s);
            case 1:
                throw std::out_of_range("vector::_M_range_check");
            case 2:
                throw std::runtime_error("사진 파일을 읽을 수 없습니다.");
            default:
                // An int is no std::exception, so no text can be read from it; the row expects the
                // generic message.
                throw 42;
            }
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(button, Qt::LeftButton);
        // The first click must put up exactly one message.
        QCOMPARE(prompt->shown.size(), 1);
        QCOMPARE(prompt->shown.first().text, shown);
        // Only rows that left an error entry in the prompt have their detail compared.
        if (!prompt->errors.isEmpty())
            QCOMPARE(prompt->errors.first().detail, detail);
        // The window is still open after the throw, and the second click reaches the slot (clicks
        // becomes 2) but adds no message.
        QVERIFY(window.isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(prompt->shown.size(), 1);
    }
};

int main(int argc, char **argv)
{
    // The test runs under GuardedApplication rather than QTEST_MAIN's application, so its guard is
    // the one that the throws from the clicked slot reach.
    GuardedApplication app(argc, argv);
    TestGuardedApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_guardedapplication.moc"
