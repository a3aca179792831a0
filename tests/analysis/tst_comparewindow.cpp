// The compare window on a real company database: thumbnails dragged from the member's strip
// into the four slots with real drag events, the saved sets and their questions, the split
// mode, and both reports read back as PDF files.
#include "AnalysisFixture.h"
#include "Compare4Comment.h"
#include "CompareGrid.h"
#include "CompareSlotFrame.h"
#include "CompareSlotView.h"
#include "CompareWindows.h"
#include "DataGrid.h"
#include "PdfProbe.h"
#include "PostureMemberColumn.h"
#include "ReportCompare.h"
#include "ReportRenderer.h"
#include "RowId.h"
#include "TfmCompareWindow.h"
#include "TfmMain.h"
#include "ThumbnailStrip.h"
#include "WindowRegistry.h"
#include "imaging/DrawingFormat.h"
#include "../app/EditInPlace.h"
#include "../members/WidgetLookup.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using kinetrix::imaging::DrawObject;
using kinetrix::imaging::ObjectKind;
namespace reports = kinetrix::reports;

namespace {
const QString kMember = u"20240101120000000"_s;
const QString kShooting = u"20240501100000000"_s;

QByteArray aBox()
{
    DrawObject o;
    o.kind = ObjectKind::Box;
    o.setStartEnd(QPoint(10, 10), QPoint(60, 60));
    o.penColor = Qt::yellow;
    return kinetrix::imaging::writeDrawing({o});
}
} // namespace

class TestCompareWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<AnalysisFixture> fx;
    std::unique_ptr<TfmCompareWindow> window;
    ScriptedPrompt *prompt = nullptr;
    QList<std::function<bool(QDialog &)>> dialogSteps;
    QStringList pictures; // the shooting's pictures, in strip order
    QTemporaryDir pdfDir;
    QString lastPdf;

    Database &db() { return fx->db(); }
    ThumbnailStrip *strip() { return window->memberColumn()->ImageEnMView; }
    CompareSlotFrame *slot(int tag) { return window->slotFrame(tag); }

    void open()
    {
        TfmCompareWindow::Hooks hooks;
        hooks.selectMember = [](QWidget *) { return false; };
        hooks.runDialog = [this](QDialog &d) { return !dialogSteps.isEmpty() && dialogSteps.takeFirst()(d); };
        hooks.showReport = [this](QWidget *, const reports::ReportLayout &report) {
            lastPdf = pdfDir.filePath(report.name() + u".pdf"_s);
            QVERIFY(reports::exportPdf(report, lastPdf));
        };
        window = std::make_unique<TfmCompareWindow>(*fx->dm, hooks);
        window->resize(1400, 900);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Left button pressed on thumbnail `index` and moved past the drag distance: the strip
    // starts its drag. Returns the data the drag carries (offscreen the platform's drag ends
    // at once; the QDrag object lives until the event loop deletes it). endDrag() lets go.
    QMimeData *dragThumbnail(int index)
    {
        QWidget *viewport = strip()->viewport();
        const QPoint from = strip()->visualItemRect(strip()->item(index)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // The view arms the drag on the first move and starts it on the next, as a hand moves.
        QTest::mouseMove(viewport, from + QPoint(2, 0));
        QTest::mouseMove(viewport, from + QPoint(QApplication::startDragDistance() + 20, 0));
        QDrag *drag = strip()->findChild<QDrag *>();
        return drag ? drag->mimeData() : nullptr;
    }
    void endDrag()
    {
        QTest::mouseRelease(strip()->viewport(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the finished drag goes
    }
    // Enter, move and drop on the slot's view, as the platform delivers a drag; says whether
    // the view took the drop.
    bool dropOn(int tag, const QMimeData *mime)
    {
        QWidget *target = slot(tag)->view()->viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    void dragInto(int tag, int thumbnail)
    {
        QMimeData *mime = dragThumbnail(thumbnail);
        QVERIFY(mime);
        QVERIFY(dropOn(tag, mime));
        endDrag();
        QCOMPARE(slot(tag)->hint(), pictures.at(thumbnail));
    }
    void doubleClickSet(int row)
    {
        GridView *view = window->setList()->view();
        const QPoint at = view->visualRect(view->model()->index(row, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    void trigger(const char *action) { window->setMenu()->findChild<QAction *>(QString::fromLatin1(action))->trigger(); }
    Dataset storedSets() { return db().select(u"select * from CUST_COMPARE_WIN order by ID"_s); }
    int descriptionId(const QString &text)
    {
        db().exec(u"insert into IMAGE_DESCRIPT_LIST (DESCRIPTS) values (?)"_s, {text});
        // The shared list as the data module reads it at start, now with the new text.
        fx->dm->IMAGE_DESCRIPT_LIST = db().select(u"select ID, DESCRIPTS from IMAGE_DESCRIPT_LIST order by ID"_s);
        return db().select(u"select max(ID) as ID from IMAGE_DESCRIPT_LIST"_s).value(0, u"ID"_s).toInt();
    }
    // Legend entries (numbered from 1) and a comment on a picture; an empty comment writes none.
    void annotate(const QString &imageId, const QStringList &legend, const QString &comment)
    {
        for (int i = 0; i < legend.size(); ++i)
            db().execProc(u"CUSTOMER_IMAGE_DESCRIPT_INS"_s, {imageId, i + 1, descriptionId(legend.at(i))});
        if (!comment.isEmpty())
            db().execProc(u"CUSTOMER_IMAGE_COMMENT_INS"_s, {imageId, comment});
    }
    // The member's data module and strip read again (after the fixture wrote more).
    void reloadMember() { window->LoadMember(); }

private slots:
    void init()
    {
        fx = std::make_unique<AnalysisFixture>();
        gsAppFolder = fx->folder->appFolder();
        dmDBCommon = fx->dm.get();
        prompt = ScriptedPrompt::install();
        AnalysisFixture::chooseMember(kMember);
        pictures = fx->addShooting(kMember, kShooting, {400, 440, 480, 520, 560});
        db().execProc(u"NCUSTOMER_DRAW_UPD"_s, {pictures.at(1), aBox()});
        open();
        QCOMPARE(strip()->thumbnailCount(), 5);
    }
    void cleanup()
    {
        window.reset();
        dmDBCommon = nullptr;
        fx.reset();
    }

    // A thumbnail dragged from the strip lands in the slot it is dropped on; a drag of the
    // same picture ID from anywhere else (a text, a file) is refused.
    void onlyTheStripIsADragSource()
    {
        QMimeData *mime = dragThumbnail(2);
        QVERIFY(mime);
        QCOMPARE(mime->text(), pictures.at(2));
        QVERIFY(dropOn(3, mime));
        endDrag();
        QCOMPARE(slot(3)->hint(), pictures.at(2));
        QVERIFY(!slot(3)->view()->isImageEmpty());
        QCOMPARE(slot(3)->view()->image().height(), 480);

        QMimeData foreign;
        foreign.setText(pictures.at(0));
        QVERIFY(!dropOn(1, &foreign));
        QVERIFY(slot(1)->isEmpty());
        QCOMPARE(slot(1)->title(), u"비교화면1"_s);
    }

    void dropShowsPictureDrawingAndCaption_data()
    {
        QTest::addColumn<int>("thumbnail");
        QTest::addColumn<int>("objects");
        QTest::newRow("no drawing: the plain picture") << 0 << 0;
        QTest::newRow("with its drawing") << 1 << 1;
    }
    // The drop reads the drawing as stored, names the date in the caption and lists the legend.
    void dropShowsPictureDrawingAndCaption()
    {
        QFETCH(int, thumbnail);
        QFETCH(int, objects);
        annotate(pictures.at(thumbnail), {u"좌측 어깨 높음"_s}, {});
        dragInto(2, thumbnail);
        QCOMPARE(slot(2)->view()->drawing().count(), objects);
        QVERIFY(!slot(2)->view()->isImageEmpty());
        QVERIFY(slot(2)->title().startsWith(u"비교화면2 - 2"_s));
        QCOMPARE(window->legend(2).recordCount(), 1);
        QCOMPARE(window->legend(2).value(0, u"ID_NO"_s).toInt(), 1);
    }

    // Slots 1 and 4 saved: the empty slots are stored as empty strings; loading the set fills
    // slots 1 and 4 and leaves 2 and 3 as they were. The set's ID is the creation time to the
    // millisecond.
    void setWithSlotsOneAndFour()
    {
        dragInto(1, 0);
        dragInto(4, 3);
        prompt->inputs << u"정면 비교"_s;
        const QDateTime before = QDateTime::currentDateTime();
        trigger("actSetAdd");
        const QDateTime after = QDateTime::currentDateTime();
        const Dataset rows = storedSets();
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, u"IMAGE1_ID"_s).toString(), pictures.at(0));
        QCOMPARE(rows.value(0, u"IMAGE2_ID"_s), QVariant(QString()));
        QCOMPARE(rows.value(0, u"IMAGE3_ID"_s), QVariant(QString()));
        QCOMPARE(rows.value(0, u"IMAGE4_ID"_s).toString(), pictures.at(3));
        QCOMPARE(rows.value(0, u"MEMBER_ID"_s).toString(), kMember);
        QCOMPARE(rows.value(0, u"COMPARE_NAME"_s).toString(), u"정면 비교"_s);
        QCOMPARE(rows.value(0, u"MAKE_DATE"_s).toDate(), QDate::currentDate());
        QCOMPARE(rows.value(0, u"COMPANY_ID"_s).toString(), gsCompID);
        const QString id = rows.value(0, u"ID"_s).toString();
        QCOMPARE(id.size(), 17);
        const QDateTime made = QDateTime::fromString(id, u"yyyyMMddHHmmsszzz"_s);
        QVERIFY(made.isValid());
        QVERIFY(made >= before.addMSecs(-1) && made <= after.addMSecs(1000)); // newRowId may step past the clock

        // Another view of the slots, then the set loaded by a double-click on its row.
        prompt->answers << true;
        trigger("actSetReset");
        dragInto(2, 4);
        dragInto(1, 2);
        QCOMPARE(window->compareSets().recordCount(), 1);
        doubleClickSet(0);
        QCOMPARE(slot(1)->hint(), pictures.at(0));
        QCOMPARE(slot(2)->hint(), pictures.at(4));
        QVERIFY(slot(3)->isEmpty());
        QCOMPARE(slot(4)->hint(), pictures.at(3));
        QCOMPARE(slot(4)->view()->image().height(), 520);
        QVERIFY(slot(4)->title().startsWith(u"비교화면4 - "_s));
    }

    // "세트추가" cancelled writes nothing; "세트변경저장" offers the title and stores the slots
    // shown; "세트삭제" and "세트 초기화" ask first and do nothing on No.
    void setCommandsAndTheirQuestions()
    {
        trigger("actSetAdd"); // no title given: cancelled
        QCOMPARE(storedSets().recordCount(), 0);
        QCOMPARE(prompt->lastText(), u"제목을 입력하세요."_s);

        dragInto(1, 0);
        prompt->inputs << u"첫 세트"_s;
        trigger("actSetAdd");
        QCOMPARE(storedSets().recordCount(), 1);

        dragInto(3, 1);
        prompt->inputs << u"고친 세트"_s;
        trigger("actSetSave");
        Dataset rows = storedSets();
        QCOMPARE(rows.value(0, u"COMPARE_NAME"_s).toString(), u"고친 세트"_s);
        QCOMPARE(rows.value(0, u"IMAGE3_ID"_s).toString(), pictures.at(1));
        QCOMPARE(rows.value(0, u"CHANGE_NO"_s).toInt(), 1);

        prompt->answers << false;
        trigger("actSetReset");
        QCOMPARE(prompt->shown.last().text, u"모든 윈도우가 삭제됩니다. 초기화를 할까요?"_s);
        QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Warning);
        QCOMPARE(slot(3)->hint(), pictures.at(1));
        prompt->answers << true;
        trigger("actSetReset");
        for (int tag = 1; tag <= 4; ++tag) {
            QVERIFY(slot(tag)->isEmpty());
            QVERIFY(slot(tag)->view()->isImageEmpty());
            QCOMPARE(slot(tag)->title(), u"비교화면%1"_s.arg(tag));
            QCOMPARE(window->legend(tag).recordCount(), 0);
        }
        QCOMPARE(storedSets().recordCount(), 1); // the stored sets stay

        prompt->answers << false;
        trigger("actSetDelete");
        QCOMPARE(prompt->shown.last().text, u"정말 삭제합니까?"_s);
        QCOMPARE(prompt->shown.last().icon, Prompt::Icon::Warning);
        QCOMPARE(storedSets().recordCount(), 1);
        prompt->answers << true;
        trigger("actSetDelete");
        QCOMPARE(storedSets().recordCount(), 0);
        QCOMPARE(window->compareSets().recordCount(), 0);
    }

    // "평가보기" on a slot's tab edits the comment of the picture in that slot: added the
    // first time, changed the next.
    void commentButtonEditsTheSlotsPicture()
    {
        dragInto(3, 2);
        QStringList shown;
        for (const QString &text : {u"첫 코멘트"_s, u"고친 코멘트"_s}) {
            dialogSteps << [&shown, text](QDialog &d) {
                shown << child<QPlainTextEdit>(&d, "Memo1")->toPlainText();
                child<QPlainTextEdit>(&d, "Memo1")->setPlainText(text);
                return pressSave(d);
            };
            QTest::mouseClick(child<QPushButton>(window.get(), "BitBtn3"), Qt::LeftButton);
        }
        QCOMPARE(shown, (QStringList{QString(), u"첫 코멘트"_s}));
        const Dataset rows = db().select(u"select IMAGE_COMMET from CUSTOMER_IMAGE_COMMENT where IMAGE_ID = ?"_s,
                                         {pictures.at(2)});
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, u"IMAGE_COMMET"_s).toString(), u"고친 코멘트"_s);
        QTest::mouseClick(child<QPushButton>(window.get(), "BitBtn1"), Qt::LeftButton); // an empty slot: nothing
        QVERIFY(dialogSteps.isEmpty());
    }

    // A set another workstation changed since the list was read is not overwritten.
    void staleSetIsRefused()
    {
        dragInto(1, 0);
        prompt->inputs << u"세트"_s;
        trigger("actSetAdd");
        const QString id = storedSets().value(0, u"ID"_s).toString();
        db().exec(u"update CUST_COMPARE_WIN set COMPARE_NAME = ?, CHANGE_NO = CHANGE_NO + 1 where ID = ?"_s,
                  {u"다른 자리"_s, id});
        prompt->inputs << u"내 제목"_s;
        trigger("actSetSave");
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(storedSets().value(0, u"COMPARE_NAME"_s).toString(), u"다른 자리"_s);
        QCOMPARE(window->compareSets().value(0, u"COMPARE_NAME"_s).toString(), u"다른 자리"_s);
    }

    // A title is changed in place in the set list: a click on the focused row's title (or F2)
    // opens the editor, Enter stores it; Escape or a blank title leaves the stored one alone.
    void titleEditedInTheList()
    {
        dragInto(1, 0);
        prompt->inputs << u"처음 제목"_s;
        trigger("actSetAdd");
        DataGrid *list = window->findChild<DataGrid *>(u"gridCompare"_s);
        QVERIFY(editCellInPlace(window.get(), list, 0, u"COMPARE_NAME"_s, u"정면 비교"_s));
        QTRY_COMPARE(storedSets().value(0, u"COMPARE_NAME"_s).toString(), u"정면 비교"_s);
        QCOMPARE(storedSets().value(0, u"CHANGE_NO"_s).toInt(), 1);
        QTRY_COMPARE(window->compareSets().value(0, u"COMPARE_NAME"_s).toString(), u"정면 비교"_s);

        QVERIFY(editCellInPlace(window.get(), list, 0, u"COMPARE_NAME"_s, u"버릴 글"_s, false));
        QVERIFY(editCellInPlace(window.get(), list, 0, u"COMPARE_NAME"_s, u"  "_s)); // blank: nothing stored
        QTRY_COMPARE(window->compareSets().value(0, u"COMPARE_NAME"_s).toString(), u"정면 비교"_s);
        QCOMPARE(storedSets().value(0, u"COMPARE_NAME"_s).toString(), u"정면 비교"_s);
        QCOMPARE(storedSets().value(0, u"CHANGE_NO"_s).toInt(), 1);
        QVERIFY(prompt->errors.isEmpty());
    }

    // "2 화면모드" gives slots 1 and 3 the whole area; a resize of the window ends it and the
    // mode box shows "4 화면모드" again. Four quadrants: the left column and the bottom row
    // take half by integer halving.
    void splitModeAndResize()
    {
        CompareGrid *grid = window->grid();
        QTest::mouseClick(window->findChild<QRadioButton *>(u"rbTwoViews"_s), Qt::LeftButton);
        QCOMPARE(slot(1)->height(), grid->height());
        QCOMPARE(slot(3)->height(), grid->height());
        QVERIFY(!slot(2)->isVisible());
        QVERIFY(!slot(4)->isVisible());

        window->resize(window->width() + 37, window->height() + 21);
        QTRY_VERIFY(window->findChild<QRadioButton *>(u"rbFourViews"_s)->isChecked());
        QVERIFY(!window->findChild<QRadioButton *>(u"rbTwoViews"_s)->isChecked());
        QTRY_VERIFY(slot(2)->isVisible() && slot(4)->isVisible());

        QTest::mouseClick(window->findChild<QRadioButton *>(u"rbTwoViews"_s), Qt::LeftButton);
        QVERIFY(!slot(2)->isVisible());
        QTest::mouseClick(window->findChild<QRadioButton *>(u"rbFourViews"_s), Qt::LeftButton);
        const int w = grid->width();
        const int h = grid->height();
        QCOMPARE(slot(1)->geometry(), QRect(0, 0, w / 2, h - h / 2));
        QCOMPARE(slot(2)->geometry(), QRect(0, h - h / 2, w / 2, h / 2));
        QCOMPARE(slot(3)->geometry(), QRect(w / 2, 0, w - w / 2, h - h / 2));
        QCOMPARE(slot(4)->geometry(), QRect(w / 2, h - h / 2, w - w / 2, h / 2));
        QVERIFY(slot(2)->isVisible() && slot(4)->isVisible());
    }

    // The comment report: every slot's legend beside its picture and its comment under it,
    // read row by row on the page as slots 1, 3, 2, 4.
    void commentReportPlacesEachSlot()
    {
        const QStringList comments = {u"하나코멘트"_s, u"둘코멘트"_s, u"셋코멘트"_s, u"넷코멘트"_s};
        const QStringList legends = {u"가슴둘레하나"_s, u"허리둘레둘"_s, u"골반기울기셋"_s, u"무릎각도넷"_s};
        for (int i = 0; i < 4; ++i)
            annotate(pictures.at(i), {legends.at(i)}, comments.at(i));
        for (int tag = 1; tag <= 4; ++tag)
            dragInto(tag, tag - 1);
        QTest::mouseClick(window->findChild<QPushButton *>(u"btnPrintComment"_s), Qt::LeftButton);
        const QString text = PdfProbe::text(lastPdf);
        QVERIFY2(text.contains(u"자세평가 비교화면"_s), qPrintable(text));
        QVERIFY(text.contains(u"김지연"_s) && text.contains(u"010-2345-6789"_s));
        QCOMPARE(PdfProbe::info(lastPdf, u"Pages"_s), u"1"_s);
        const QList<int> pageOrder = {0, 2, 1, 3}; // slots 1, 3, 2, 4
        int previousComment = -1;
        int previousLegend = -1;
        for (int slotIndex : pageOrder) {
            const int legendAt = text.indexOf(u"1. "_s + legends.at(slotIndex));
            const int commentAt = text.indexOf(comments.at(slotIndex));
            QVERIFY2(legendAt > previousLegend, qPrintable(legends.at(slotIndex)));
            QVERIFY2(commentAt > previousComment, qPrintable(comments.at(slotIndex)));
            QVERIFY(commentAt > legendAt); // under its picture, below the legend's first line
            previousLegend = legendAt;
            previousComment = commentAt;
        }
    }

    // A picture with a long legend prints fifteen lines cut to 20 characters and "외 n건";
    // a picture without comment or legend prints neither, and an empty slot nothing.
    void commentReportCutsLongLegends()
    {
        QStringList many;
        for (int i = 1; i <= 17; ++i)
            many << u"항목%1가나다라마바사아자차카타파하"_s.arg(i, 2, 10, QLatin1Char('0'));
        annotate(pictures.at(0), many, u"길다"_s);
        dragInto(1, 0);
        dragInto(3, 4); // no legend, no comment
        QTest::mouseClick(window->findChild<QPushButton *>(u"btnPrintComment"_s), Qt::LeftButton);
        const QString text = PdfProbe::text(lastPdf);
        const QString first = (u"1. "_s + many.at(0)).left(20);
        QVERIFY2(text.contains(first), qPrintable(text));
        QVERIFY(!text.contains(u"1. "_s + many.at(0)));
        QVERIFY(text.contains((u"15. "_s + many.at(14)).left(20)));
        QVERIFY(!text.contains(u"16. 항목"_s));
        QVERIFY(text.contains(u"외 2건"_s));
        QVERIFY(text.contains(u"길다"_s));
    }

    void legendFields_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("last");
        QTest::newRow("none") << 0 << 0 << QString();
        QTest::newRow("fifteen") << 15 << 15 << u"15. 스물두 글자가 넘는 긴 설명"_s.left(20);
        QTest::newRow("sixteen") << 16 << 16 << u"외 1건"_s;
    }
    void legendFields()
    {
        QFETCH(int, entries);
        QFETCH(int, lines);
        QFETCH(QString, last);
        QStringList legend;
        for (int i = 1; i <= entries; ++i)
            legend << u"%1. 스물두 글자가 넘는 긴 설명"_s.arg(i);
        const QStringList fields = reports::Compare4Comment::legendFields(legend);
        QCOMPARE(fields.size(), lines);
        for (const QString &field : fields)
            QVERIFY(field.size() <= 20);
        if (lines > 0)
            QCOMPARE(fields.last(), last);
    }

    // The photograph report: the pictures with their dates, the member and the title.
    void pictureReport()
    {
        dragInto(1, 1);
        dragInto(4, 2);
        QTest::mouseClick(window->findChild<QPushButton *>(u"btnPrintPicture"_s), Qt::LeftButton);
        QVERIFY(lastPdf.endsWith(u"ReportCompare.pdf"_s));
        const QString text = PdfProbe::text(lastPdf);
        QVERIFY2(text.contains(u"자세평가 비교화면"_s), qPrintable(text));
        QVERIFY(text.contains(slot(1)->dateText()));
        QCOMPARE(PdfProbe::info(lastPdf, u"Page size"_s).contains(u"595"_s), true); // A4 portrait
        const QImage page = PdfProbe::render(lastPdf, 30);
        QVERIFY(!page.isNull());
    }

    // The slots of one member never carry over to the next: their pictures would be saved
    // into the other member's sets.
    void anotherMemberEmptiesTheSlots()
    {
        dragInto(1, 0);
        window->LoadMember(); // "새로고침": the same member keeps the slots
        QCOMPARE(slot(1)->hint(), pictures.at(0));
        AnalysisFixture::chooseMember(u"20240202120000000"_s, u"이민호"_s);
        window->LoadMember();
        QVERIFY(slot(1)->isEmpty());
        QCOMPARE(strip()->thumbnailCount(), 0);
    }

    // "비교분석(윈도우)" in the main window's menu opens the window as a tab.
    void menuOpensTheWindow()
    {
        window.reset();
        WindowRegistry registry;
        registerCompareWindows(registry);
        TfmMain main(registry);
        main.show();
        QAction *action = main.findChild<QAction *>(u"actCompareWindow"_s);
        QCOMPARE(action->text(), u"비교분석(윈도우)"_s);
        action->trigger();
        auto *opened = qobject_cast<TfmCompareWindow *>(main.childArea()->currentWidget());
        QVERIFY(opened);
        QCOMPARE(opened->windowTitle(), u"비교분석(윈도우)"_s);
        QCOMPARE(opened->memberColumn()->ImageEnMView->thumbnailCount(), 5);
    }
};

QTEST_MAIN(TestCompareWindow)
#include "tst_comparewindow.moc"
