// The member picture picker: thumbnail sizes follow the window, a double-click returns the
// position, closing without one returns nothing.
#include "TfmMemberPicture.h"
#include "ThumbnailStrip.h"
#include "../members/WidgetLookup.h"

#include <QTimer>
#include <QtTest>

class TestMemberPicture : public QObject {
    Q_OBJECT

    static QImage picture(QColor colour)
    {
        QImage image(300, 400, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

private slots:
    void thumbnailsFollowTheHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("thumbnail");
        QTest::newRow("600") << 600 << QSize(193, 580);
        QTest::newRow("320") << 320 << QSize(100, 300);
    }
    void thumbnailsFollowTheHeight()
    {
        QFETCH(int, height);
        QFETCH(QSize, thumbnail);
        TfmMemberPicture picker;
        picker.appendPicture(picture(Qt::red));
        picker.resize(800, height);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QCOMPARE(picker.thumbnailSize(), thumbnail);
    }

    void doubleClickReturnsThePosition()
    {
        TfmMemberPicture picker;
        for (QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
            picker.appendPicture(picture(c));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        auto *view = child<ThumbnailStrip>(&picker, "ImageEnMView");
        const QPoint at = view->visualItemRect(view->item(2)).center();
        // The view takes a double click only on the item its preceding press hit.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.ImageIndex, 2);
    }

    // An empty row can only be closed (Escape, as the user would); no position comes back.
    void emptyRowOnlyCloses()
    {
        TfmMemberPicture picker;
        QTimer::singleShot(0, &picker, [&picker] {
            auto *view = child<ThumbnailStrip>(&picker, "ImageEnMView");
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
            QTest::keyClick(picker.windowHandle(), Qt::Key_Escape);
        });
        QCOMPARE(picker.exec(), int(QDialog::Rejected));
        QCOMPARE(picker.ImageIndex, -1);
    }
};

QTEST_MAIN(TestMemberPicture)
#include "tst_memberpicture.moc"
