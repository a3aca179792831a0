// The error box: the user's text, the original text behind "자세히", and "다시 시도"/"취소".
#include "ErrorBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// The tests find the box's parts by their object names. A button that is absent is checked with a
// null result from findChild.
class TestErrorBox : public QObject {
    Q_OBJECT
    static QPushButton *button(ErrorBox &box, const QString &name) { return box.findChild<QPushButton *>(name); }

private slots:
    // With false as the third argument there is no reconnect button. The detail text stays hidden
    // until btnDetail is clicked.
    void theDetailOpensOnRequest()
    {
        ErrorBox box(u"서버 연결이 끊어졌습니다."_s, u"Error writing data to the connection."_s, false);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.findChild<QLabel *>(u"lblMessage"_s)->text(), u"서버 연결이 끊어졌습니다."_s);
        QVERIFY(!box.detailVisible());
        QVERIFY(!button(box, u"btnReconnect"_s));
        QTest::mouseClick(button(box, u"btnDetail"_s), Qt::LeftButton);
        QVERIFY(box.detailVisible());
        QCOMPARE(box.findChild<QPlainTextEdit *>(u"mmoDetail"_s)->toPlainText(), u"Error writing data to the connection."_s);
    }

    void reconnectOrClose_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("reconnect");
        QTest::newRow("다시 시도") << u"btnReconnect"_s << true;
        QTest::newRow("취소") << u"btnClose"_s << false;
    }
    // True as the third argument adds both buttons. Either one closes the box, and only 다시 시도 sets
    // reconnectChosen.
    void reconnectOrClose()
    {
        QFETCH(QString, pressed);
        QFETCH(bool, reconnect);
        ErrorBox box(u"서버 연결이 끊어졌습니다."_s, QString(), true);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // An empty detail text means no detail button at all.
        QVERIFY(!button(box, u"btnDetail"_s)); // nothing behind it
        QCOMPARE(button(box, u"btnReconnect"_s)->text(), u"다시 시도"_s);
        QCOMPARE(button(box, u"btnClose"_s)->text(), u"취소"_s);
        QTest::mouseClick(button(box, pressed), Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.reconnectChosen(), reconnect);
    }

    // Return closes the box without choosing reconnect.
    void enterCloses()
    {
        ErrorBox box(u"입력한 내용이 너무 깁니다."_s, u"string right truncation"_s, false);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
        QVERIFY(!box.isVisible());
        QVERIFY(!box.reconnectChosen());
    }
};

QTEST_MAIN(TestErrorBox)
#include "tst_errorbox.moc"
