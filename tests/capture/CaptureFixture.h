/*
 * Shared set-up for the capture window tests. setUp builds a test folder, a database module for
 * its company and a scripted prompt, adds one active member and makes them current through the
 * global member fields, then opens the capture window. The window's dialog hooks count member
 * choices and answer the date selector from nextDate and dateAnswer. Helpers drive the window as a
 * user would, by clicking buttons by object name, starting a preview and pushing frames, and read
 * back what landed in PICTURE_DATA and CUSTOMER_IMAGE3. tearDown releases the window first and the
 * folder last, the reverse of the order setUp creates them in.
 */
#pragma once

// The capture window on a real company database with synthetic cameras, driven as the user
// does: what the capture tests share.
#include "CaptureCameras.h"
#include "CaptureTexts.h"
#include "CaptureView.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "GridView.h"
#include "ShootingStore.h"
#include "GlobalVar.h"
#include "MemberRecord.h"
#include "MemberStore.h"
#include "RowId.h"
#include "SyntheticCameraSource.h"
#include "TestSupport.h"
#include "TfmCapture.h"
#include "TfmDateSelector.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"
#include "WidgetLookup.h"
#include "imaging/Picture.h"
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace capture_fixture {
// A frame with a different colour in each quarter, so turns and crops show.
inline QImage quarters(QSize size, int shade)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    // The right and bottom quarters take the size minus the half, so an odd size leaves no
    // unpainted row or column; a width of 5 gives a left part of 2 and a right part of 3.
    const int w = size.width() / 2, h = size.height() / 2;
    p.fillRect(0, 0, w, h, QColor(shade, 40, 40));
    p.fillRect(w, 0, size.width() - w, h, QColor(40, shade, 40));
    p.fillRect(0, h, w, size.height() - h, QColor(40, 40, shade));
    p.fillRect(w, h, size.width() - w, size.height() - h, QColor(shade, shade, 40));
    return image;
}

// Compares each channel separately against the tolerance, so colours read back from a JPEG-encoded
// picture can still match the colour that was drawn.
inline bool near(QRgb a, QRgb b, int tolerance = 14)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}
} // namespace capture_fixture
using namespace capture_fixture;

class CaptureFixture {
protected:
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TdmDBCommon> dm;
    // Set by setUp from ScriptedPrompt::install; tests fill in its answers and file name and read
    // the texts it was shown.
    ScriptedPrompt *prompt = nullptr;
    std::unique_ptr<TfmCapture> window;
    QString member;
    // The date that runDialog puts into the date selector's calendar; addShooting overwrites it
    // before each click.
    QDate nextDate = QDate(2026, 3, 4);
    // What the date selector returns; the shooting tests expect no shooting to be added while it
    // is false.
    bool dateAnswer = true;
    // Counts calls of the selectMember hook; setUp resets it because QtTest reuses one test object
    // for every test.
    int memberChoices = 0;

    Database &db() { return dm->connection(); }
    SyntheticCameraSource &camera(int no)
    {
        // The reference cast throws std::bad_cast for any other source type; the factory given in
        // openWindow only creates synthetic sources.
        return dynamic_cast<SyntheticCameraSource &>(window->cameras().camera(no));
    }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(window.get(), name), Qt::LeftButton); }
    // Inserts an active member of the folder's company under a fresh row id and returns that id.
    QString addMember(const QString &name)
    {
        MemberRecord r;
        r.uid = newRowId();
        r.cname = name;
        r.ctel = u"010-1234-5678"_s;
        r.companyId = folder->compId();
        r.isActive = 1;
        MemberStore(db()).insert(r);
        return r.uid;
    }
    void makeCurrent(const QString &uid, const QString &name)
    {
        gsMemberUID = uid;
        gsMemberName = name;
        gsMemberTel = u"010-1234-5678"_s;
    }
    void openWindow()
    {
        CaptureDialogs dialogs;
        // Counts the request and returns false, so the current member never changes.
        dialogs.selectMember = [this](QWidget *) {
            ++memberChoices;
            return false;
        };
        // Only the date selector gets an answer: its calendar is set to nextDate and dateAnswer is
        // returned. Every other dialog returns false untouched.
        dialogs.runDialog = [this](QDialog &dialog) {
            if (auto *dates = dynamic_cast<TfmDateSelector *>(&dialog)) {
                dates->findChild<QCalendarWidget *>(u"MonthCalendar1"_s)->setSelectedDate(nextDate);
                return dateAnswer;
            }
            return false;
        };
        // The factory gives a new SyntheticCameraSource on each call, which is what camera()
        // relies on when it casts.
        window = std::make_unique<TfmCapture>(*dm, [] { return std::make_unique<SyntheticCameraSource>(); }, dialogs);
        // The unique_ptr owns the window, so Qt must not also delete it when it closes.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1200, 800);
        window->show();
        // QVERIFY only returns from this helper on failure; the calling test goes on after it.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Camera `no` previewing with its own timer stopped, so only the test's frames arrive.
    void preview(int no)
    {
        // Clicks btnPreviewOn<no>, for example btnPreviewOn3, then pauses that camera.
        QTest::mouseClick(child<QPushButton>(window.get(), qPrintable(u"btnPreviewOn%1"_s.arg(no))), Qt::LeftButton);
        camera(no).pause();
    }
    void deliver(int no, const QImage &frame)
    {
        camera(no).deliver(frame);
        // Passes the frame on at once rather than on a later event-loop pass, so a test can check
        // the view straight after.
        window->cameras().deliverPendingFrame();
    }
    QString addShooting(const QDate &date)
    {
        nextDate = date;
        click("btnCheckAdd");
        // After the dialog this holds the shooting the window selected. If no shooting is added,
        // it holds whatever it held before.
        return gsCheckID;
    }
    Dataset pictures(const QString &checkId)
    {
        // Sorted by IMAGE_IDX, with ID breaking ties, so row i is the picture at position i in
        // index order.
        return db().select(u"select ID, IMAGE_IDX, IMAGE_DATA from CUSTOMER_IMAGE3 where CHECK_ID = ? order by IMAGE_IDX, ID"_s,
                           {checkId});
    }
    QVariant shootingValue(const QString &uid, const QString &field)
    {
        const Dataset row = db().select(u"select * from PICTURE_DATA where UID = ?"_s, {uid});
        // An invalid QVariant when the row is gone, which the deletion checks rely on.
        return row.isEmpty() ? QVariant() : row.value(0, field);
    }
    QByteArray lastPicture(const QString &checkId)
    {
        const Dataset rows = db().select(
            u"select IMAGE_DATA from CUSTOMER_IMAGE3 where CHECK_ID = ? order by PICTURE_DATE desc, ID desc"_s, {checkId});
        return rows.value(0, u"IMAGE_DATA"_s).toByteArray();
    }
    // The thumbnail stored beside the newest picture of a shooting.
    QByteArray lastThumbnail(const QString &checkId)
    {
        const Dataset rows = db().select(
            u"select THUMB_DATA from CUSTOMER_IMAGE3 where CHECK_ID = ? order by PICTURE_DATE desc, ID desc"_s, {checkId});
        return rows.value(0, u"THUMB_DATA"_s).toByteArray();
    }
    QList<int> indexes(const QString &checkId)
    {
        const Dataset rows = pictures(checkId);
        QList<int> list;
        for (int i = 0; i < rows.recordCount(); ++i)
            list << rows.value(i, u"IMAGE_IDX"_s).toInt();
        return list;
    }


    void setUp()
    {
        folder = std::make_unique<TestFolder>();
        // The application folder is set before the database module is created from the folder's
        // config.
        gsAppFolder = folder->appFolder();
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        prompt = ScriptedPrompt::install();
        member = addMember(u"김촬영"_s);
        makeCurrent(member, u"김촬영"_s);
        // With no shooting selected, every test has to add its own shooting before it captures.
        gsCheckID.clear();
        dateAnswer = true;
        memberChoices = 0;
        openWindow();
    }
    void tearDown()
    {
        // The window goes first, while the prompt and database it uses still exist.
        window.reset();
        Prompt::install(nullptr);
        dm.reset();
        folder.reset();
        gsMemberUID.clear();
    }
};
