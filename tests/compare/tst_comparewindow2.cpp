// The before/after window on a real company database: photographs laid left to right,
// opacity, the sets with their canvas blob, picture deletion and the printout.
#include "CompareWindowDriver.h"
#include "PdfProbe.h"
#include "PostureMemberColumn.h"
#include "ReportRenderer.h"
#include "PictureRowReport.h"
#include "TfmCompareWindow2.h"
#include "imaging/DrawingFormat.h"
#include "imaging/editor/ImageEditorView.h"

#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace kinetrix::imaging;
namespace reports = kinetrix::reports;

namespace {
// The member init() adds a three-photograph shooting for and chooses before the window opens, so
// every test starts with three thumbnails in the strip.
const QString kMember = u"20240101120000000"_s;
const QString kShooting = u"20240501100000000"_s;
// Used only by the deletion test, which adds a one-photograph shooting for this member so that
// deleting it takes the count to zero.
const QString kOnePicture = u"20240101120000001"_s; // a member with a single photograph
} // namespace

// Each test gets a new driver and window from init(). The scripted prompt supplies the text inputs
// and yes/no answers queued before a command, and records the errors and messages the window
// shows.
class TestCompareWindow2 : public QObject {
    Q_OBJECT

    std::unique_ptr<CompareWindowDriver<TfmCompareWindow2>> d;
    // Installed in init() and removed in cleanup(). Tests push names onto inputs and confirmations
    // onto answers before the command that will ask for them.
    ScriptedPrompt *prompt = nullptr;
    // The picture row IDs addShooting returns, in photograph order; the before/after print test
    // uses them to rewrite each picture's date.
    QStringList pictures;

    // Read through the window on every call, so it always reflects the canvas's current objects,
    // including after a set is loaded.
    Drawing &drawing() { return d->window->canvas()->drawing(); }
    // Found by object name; key presses sent to it change the opacity of the selection or, when
    // nothing is selected, of the template.
    QSlider *slider() { return child<QSlider>(d->window.get(), "tbTransparency"); }
    QByteArray storedCanvas(const QString &id)
    {
        // Reads the COMPARE_IMAGE blob of the first row the image-select procedure returns for a
        // set id; an empty result is how an empty canvas is stored.
        return d->fx->db().selectProc(u"CUST_COMPARE_WIN2_IMAGE_SEL"_s, {id}).value(0, u"COMPARE_IMAGE"_s).toByteArray();
    }
    // The ID of the first row in the window's set list; the tests add at most one set, so this is
    // the set just added.
    QString firstSetId() { return d->window->sets().value(0, u"ID"_s).toString(); }

private slots:
    // The prompt is installed before the driver is built, and the shooting and member are set up
    // before open(), so the window loads this member's photographs when it opens.
    void init()
    {
        prompt = ScriptedPrompt::install();
        d = std::make_unique<CompareWindowDriver<TfmCompareWindow2>>();
        pictures = d->fx->addShooting(kMember, kShooting, {800, 800, 800}); // 600 wide each
        AnalysisFixture::chooseMember(kMember);
        d->open();
    }
    void cleanup()
    {
        // The window is torn down first, while the scripted prompt it may still call is installed,
        // and the chosen member is cleared so no later test inherits it.
        d.reset();
        Prompt::install(nullptr);
        gsMemberUID.clear();
    }

    // Placing places pictures side by side with a one-pixel gap: left = previous left + 600 + 1,
    // so 1, 602 and 1203.
    void photographsLaidLeftToRight()
    {
        QCOMPARE(d->strip()->thumbnailCount(), 3);
        for (int i = 0; i < 3; ++i)
            d->place(i);
        QCOMPARE(drawing().count(), 3);
        QList<int> lefts;
        for (int i = 0; i < 3; ++i) {
            lefts << drawing().objectAt(i).left;
            QCOMPARE(drawing().objectAt(i).width(), 600);
            QCOMPARE(drawing().objectAt(i).kind, ObjectKind::Bitmap);
        }
        QCOMPARE(lefts, (QList<int>{1, 602, 1203}));
        // The canvas is sized for five 600-wide pictures, 3000 wide, even though only three are
        // placed.
        QCOMPARE(d->window->canvas()->image().size(), QSize(3000, 800)); // room for five
        // Only the most recently placed picture stays selected, and the width label shows that
        // picture's width.
        QCOMPARE(drawing().selection(), QList<ObjectHandle>{drawing().handleAt(2)});
        QCOMPARE(child<QLabel>(d->window.get(), "lblWidth")->text(), u"600"_s);
    }

    void opacityWithNothingSelectedChangesOnlyTheTemplate()
    {
        d->place(0);
        d->keys(slider(), {Qt::Key_PageDown}); // the new picture is selected: it follows
        // The new picture was selected, so one page step took its opacity down to 245.
        QCOMPARE(drawing().objectAt(0).transparency, 245);
        // With nothing selected, two more steps bring the slider to 225 (10 per step) but change
        // only the template; picture 0 stays at 245 and the next placed picture takes 225 from the
        // template.
        d->window->canvas()->unselectAll();
        d->keys(slider(), {Qt::Key_PageDown, Qt::Key_PageDown});
        QCOMPARE(slider()->value(), 225);
        QCOMPARE(drawing().objectAt(0).transparency, 245);
        QCOMPARE(drawing().objectTemplate().transparency, 225);
        d->place(1);
        QCOMPARE(drawing().objectAt(1).transparency, 225);
    }

    void emptyCanvasSetStoresAndLoadsEmpty()
    {
        prompt->inputs << u"빈 캔버스"_s;
        d->setCommand(u"세트추가"_s);
        QCOMPARE(d->window->sets().recordCount(), 1);
        QCOMPARE(d->window->sets().value(0, u"COMPARE_NAME"_s).toString(), u"빈 캔버스"_s);
        QCOMPARE(d->window->sets().value(0, u"MAKE_DATE"_s).toDate(), QDate::currentDate());
        // A set saved with nothing on the canvas stores an empty blob, and loading it clears
        // whatever was placed afterwards, background included.
        QVERIFY(storedCanvas(firstSetId()).isEmpty());
        d->place(0);
        d->loadSet(0);
        QVERIFY(drawing().isEmpty());
        QVERIFY(d->window->canvas()->isImageEmpty());
    }

    // A set keeps background, pictures, places and opacity; a change is saved with its title.
    void savedCanvasComesBack()
    {
        d->place(0);
        d->place(1);
        d->keys(slider(), {Qt::Key_PageDown});
        // Moving picture 0 by (40, 30) makes the load prove that positions come from the stored
        // blob, not from laying the pictures out again.
        drawing().object(drawing().handleAt(0))->moveBy(40, 30);
        const QList<DrawObject> before = drawing().objects();
        prompt->inputs << u"전후 비교"_s;
        d->setCommand(u"세트추가"_s);
        QVERIFY(!storedCanvas(firstSetId()).isEmpty());
        d->click("btnDeleteAll");
        QVERIFY(drawing().isEmpty());
        d->loadSet(0);
        QCOMPARE(drawing().count(), 2);
        QCOMPARE(d->window->canvas()->image().size(), QSize(3000, 800));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(drawing().objectAt(i).rect(), before.at(i).rect());
            QCOMPARE(drawing().objectAt(i).transparency, before.at(i).transparency);
            QCOMPARE(drawing().objectAt(i).bitmap.size(), QSize(600, 800));
        }
        // Picture 1 was the selection when the slider moved, so only it took 245.
        QCOMPARE(drawing().objectAt(1).transparency, 245);

        d->place(2);
        prompt->inputs << u"세 장"_s;
        // Selecting row 0 makes that set the target of the change-save; the queued input becomes
        // its new title.
        d->window->setGrid()->setCurrentRecNo(0);
        d->setCommand(u"세트변경저장"_s);
        QCOMPARE(d->window->sets().value(0, u"COMPARE_NAME"_s).toString(), u"세 장"_s);
        Canvas stored;
        // The stored blob is decoded directly, to show the third picture reached the database and
        // not only the window.
        QVERIFY(readCanvas(storedCanvas(firstSetId()), stored));
        QCOMPARE(stored.objects.size(), 3);
    }

    // Another workstation renamed the set first: the save is refused as a whole.
    void staleSaveChangesNothing()
    {
        d->place(0);
        prompt->inputs << u"처음"_s;
        d->setCommand(u"세트추가"_s);
        const QByteArray first = storedCanvas(firstSetId());
        // The set is renamed in the database behind the window, so the window's copy of the set is
        // now out of date.
        d->fx->db().execProc(u"CUST_COMPARE_WIN2_UPD"_s, {firstSetId(), u"다른 자리"_s, 0});
        d->place(1);
        prompt->inputs << u"나중"_s;
        d->setCommand(u"세트변경저장"_s);
        // Exactly one error is shown, the stored canvas is byte-for-byte unchanged, and the set
        // list shows the other workstation's title.
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(storedCanvas(firstSetId()), first);
        QCOMPARE(d->window->sets().value(0, u"COMPARE_NAME"_s).toString(), u"다른 자리"_s);
    }

    void deletingASetRemovesItsCanvas()
    {
        prompt->inputs << u"지울 세트"_s;
        d->setCommand(u"세트추가"_s);
        const QString id = firstSetId();
        prompt->answers << false << true; // declined first, then confirmed
        d->setCommand(u"세트삭제"_s);
        // The first delete was declined, so the set is still there.
        QCOMPARE(d->window->sets().recordCount(), 1);
        d->setCommand(u"세트삭제"_s);
        QCOMPARE(prompt->shown.last().text, u"정말 삭제합니까?"_s);
        QCOMPARE(d->window->sets().recordCount(), 0);
        // The confirmed delete also removes the set's canvas row from the image table.
        QCOMPARE(d->rowsOf(u"select * from CUST_COMPARE_WIN2_IMAGE where COMPARE_ID = ?"_s, {id}), 0);
    }

    void resetClearsBackgroundAndObjects()
    {
        d->place(0);
        // Reset asks for confirmation; answering yes clears both the objects and the background.
        prompt->answers << true;
        d->setCommand(u"세트 초기화"_s);
        QVERIFY(drawing().isEmpty());
        QVERIFY(d->window->canvas()->isImageEmpty());
    }

    void deletingTheLastPictureLeavesCountZero()
    {
        AnalysisFixture::chooseMember(kOnePicture, u"이하늘"_s);
        const QString shooting = u"20240701100000000"_s;
        d->fx->addShooting(kOnePicture, shooting, {500});
        // Reloading the member fills the strip with the single photograph of the one-picture
        // shooting.
        d->window->LoadMember();
        QCOMPARE(d->strip()->thumbnailCount(), 1);
        d->clickThumbnail(0);
        prompt->answers << true;
        // Ctrl+Delete deletes the selected thumbnail once the queued yes confirms it; the
        // shooting's picture count must fall to 0 and its picture rows must be gone.
        QTest::keyClick(d->window->windowHandle(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(d->strip()->thumbnailCount(), 0);
        QCOMPARE(d->fx->db().select(u"select PIC_CNT from PICTURE_DATA where UID = ?"_s, {shooting})
                     .value(0, u"PIC_CNT"_s).toInt(), 0);
        QCOMPARE(d->rowsOf(u"select ID from CUSTOMER_IMAGE3 where CHECK_ID = ?"_s, {shooting}), 0);
    }

    // "비교결과출력" prints the canvas as it looks with the member in the header.
    void printsTheCanvas()
    {
        std::unique_ptr<reports::PictureRowReport> shown;
        // The report is captured instead of shown. It arrives by reference, so a copy is built
        // from its design and data to outlive the call.
        d->window->showReport = [&](QWidget *, const reports::ReportLayout &report) {
            const auto &row = static_cast<const reports::PictureRowReport &>(report);
            shown = std::make_unique<reports::PictureRowReport>(row.design(), row.data());
        };
        d->click("btnPrint");
        QVERIFY(!shown); // nothing on the canvas: nothing to print
        d->place(0);
        d->place(1);
        d->click("btnPrint");
        QVERIFY(shown);
        const QImage printed = QImage::fromData(shown->data().image(0));
        QVERIFY(printed.width() > 1000);
        // The print spans the 3000-wide canvas: a tenth across is x 300, inside picture 0 (1 to
        // 601); nine tenths is x 2700, beyond picture 1's end at 1202, so white background. A hue
        // near 0 or 360 degrees is red.
        const QColor first = printed.pixelColor(printed.width() / 10, printed.height() / 2);
        QVERIFY2(first.hsvHue() < 20 || first.hsvHue() > 340, qPrintable(first.name())); // picture 0 is red
        QCOMPARE(printed.pixelColor(printed.width() * 9 / 10, printed.height() / 2), QColor(Qt::white));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"canvas.pdf"_s);
        // The PDF export must carry the report title and the member's name in its text.
        QVERIFY(reports::exportPdf(*shown, path));
        const QString text = PdfProbe::text(path);
        QVERIFY2(text.contains(u"사전/사후 비교"_s) && text.contains(u"김지연"_s), qPrintable(text));
    }

    // The print says which photograph is before and which after, by the dates they were
    // taken (here the one placed second is the older), marked on each and named under the box.
    void printSaysWhichIsBeforeAndAfter()
    {
        const auto dateOf = [&](int i, QDateTime taken) {
            d->fx->db().exec(u"update CUSTOMER_IMAGE3 set PICTURE_DATE = ? where ID = ?"_s, {taken, pictures.at(i)});
        };
        // Picture 0 is dated later than picture 1, so date order is the reverse of placement order
        // and "before" must be the picture placed second.
        dateOf(0, QDateTime(QDate(2024, 7, 20), QTime(0, 0)));
        dateOf(1, QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
        std::unique_ptr<reports::PictureRowReport> shown;
        d->window->showReport = [&](QWidget *, const reports::ReportLayout &report) {
            const auto &row = static_cast<const reports::PictureRowReport &>(report);
            shown = std::make_unique<reports::PictureRowReport>(row.design(), row.data());
        };
        d->place(0);
        d->place(1);
        d->click("btnPrint");
        QVERIFY(shown);
        // The caption must open with the earlier date as "before" and also name the later one as
        // "after".
        const QString caption = shown->data().imageDate(0);
        QVERIFY2(caption.indexOf(u"사전: 2024-03-02"_s) == 0 && caption.contains(u"사후: 2024-07-20"_s),
                 qPrintable(caption));
        // Each photograph wears its label in a white box at its top left.
        const QImage printed = QImage::fromData(shown->data().image(0));
        // Canvas coordinates are scaled to the printed image's width to find each picture on the
        // print.
        const double scale = printed.width() / double(d->window->canvas()->image().width());
        for (int i = 0; i < 2; ++i) {
            const QRect placed = drawing().objectAt(i).rect();
            // A point 1/40 of the print's height right and down from each picture's scaled
            // top-left falls inside its label box, which must be near white (gray above 235).
            const QPoint inLabel = (QPointF(placed.topLeft()) * scale).toPoint() + QPoint(printed.height() / 40, printed.height() / 40);
            QVERIFY2(qGray(printed.pixel(inLabel)) > 235, qPrintable(printed.pixelColor(inLabel).name()));
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(u"before-after.pdf"_s);
        QVERIFY(reports::exportPdf(*shown, path));
        const QString text = PdfProbe::text(path);
        QVERIFY2(text.contains(u"사전: 2024-03-02"_s) && text.contains(u"사후: 2024-07-20"_s), qPrintable(text));
    }
};

QTEST_MAIN(TestCompareWindow2)
#include "tst_comparewindow2.moc"
