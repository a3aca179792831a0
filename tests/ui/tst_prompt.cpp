// The dialog-based prompt as the user meets it: a title box that stops at the column's length.
#include "LimitedInput.h"
#include "Prompt.h"
#include "../app/TypeText.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestPrompt : public QObject {
    Q_OBJECT

private slots:
    // Forty characters typed into a box for a 30-character column: the box takes thirty, so
    // the server never refuses the text after the user has typed it.
    void limitedInputStopsTyping()
    {
        const QString typed = u"가나다라마바사아자차카타파하거너더러머버서어저처커터퍼허고노"_s + u"도로모보소오조초코토"_s;
        QCOMPARE(typed.size(), 40);
        QTimer poll;
        bool typedIn = false;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!dialog || typedIn || !dialog->isVisible())
                return;
            typedIn = true;
            auto *edit = dialog->findChild<QLineEdit *>();
            QVERIFY(edit);
            edit->setFocus();
            typeText(edit, typed);
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        });
        poll.start(20);
        QString value;
        QVERIFY(inputLimited(u"레이어 제목입력"_s, u"제목을 입력하세요."_s, value, 30));
        QVERIFY(typedIn);
        QCOMPARE(value, typed.left(30));
    }
};

QTEST_MAIN(TestPrompt)
#include "tst_prompt.moc"
