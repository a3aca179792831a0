// The posture editor on a real company database, driven with drag-and-drop events as a
// drag from the catalogue or the finding list delivers them.
#include "AnalysisFixture.h"
#include "CommonTexts.h"
#include "FindingStore.h"
#include "PostureDragViews.h"
#include "PostureText.h"
#include "TfmPostureEditor.h"
#include "imaging/editor/TfrmImageEditor2.h"
#include "../members/WidgetLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace kinetrix::imaging;
using kinetrix::imaging::editor::ImageEditorView;

namespace {
const QString kMember = u"20240101120000000"_s;
const QString kShooting = u"20240501100000000"_s;
} // namespace

// Each slot runs on its own fixture, scripted prompt and editor: init builds the first two, open
// builds the editor on one picture, and the test then drives it with sent events or direct edits
// to the drawing. Results are checked twice, once on the widgets and once on what the database
// gives back through procedures or FindingStore.
class TestPostureEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<AnalysisFixture> fx;
    // The editor is built on *fx->dm, so cleanup resets it before the fixture it was built from.
    std::unique_ptr<TfmPostureEditor> editor;
    // Set from ScriptedPrompt::install in init; tests queue answers and choices on it ahead of the
    // action that asks, and read shown, lastText and errors afterwards.
    ScriptedPrompt *prompt = nullptr;
    // Each modal dialog the editor runs takes and runs the first step, so steps answer dialogs in
    // the order they open; with none left the runner returns false, which the editor gets as a
    // dialog not accepted.
    QList<std::function<bool(QDialog &)>> dialogSteps;

    // Valid only after open, since it is reached through the current editor.
    ImageEditorView *picture() { return editor->editor()->ImageEnVect1; }
    // A new FindingStore on the fixture's database for each call, so the rows come from storage,
    // not from the editor's list.
    Dataset stored(const QString &imageId) { return FindingStore(fx->db()).findings(imageId); }
    // Objects of the picture's drawing as stored; -1 when it cannot be read.
    int storedObjectCount(const QString &imageId)
    {
        // A separate Drawing, so the count is of what was stored and not of what the view shows.
        Drawing back;
        const QByteArray bytes =
            fx->db().selectProc(u"NCUSTOMER_DRAW_SEL"_s, {imageId}).value(0, u"DRAW_DATA"_s).toByteArray();
        // The count is used only when the bytes parse; a failed parse gives -1, which no test
        // expects.
        return back.loadFromBytes(bytes) ? back.count() : -1;
    }

    // Replaces any editor from an earlier call; the dialog runner and IMAGE_ID are set before
    // show, and the tests expect the picture and its findings to be there as soon as this returns.
    void open(const QString &imageId)
    {
        editor = std::make_unique<TfmPostureEditor>(*fx->dm);
        editor->setDialogRunner([this](QDialog &d) { return !dialogSteps.isEmpty() && dialogSteps.takeFirst()(d); });
        editor->IMAGE_ID = imageId;
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    }
    // Matches the whole text exactly at any depth of the catalogue tree; the first match wins, and
    // nullptr means the point is absent, which the tests use as a boolean.
    QTreeWidgetItem *point(const QString &name)
    {
        const QList<QTreeWidgetItem *> found = editor->catalogue()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The drag's data as the source view makes it when the drag starts.
    QMimeData *dragFromCatalogue(const QString &name)
    {
        // The item is made current so that its model index can be read back from the view.
        QTreeWidgetItem *item = point(name);
        editor->catalogue()->setCurrentItem(item);
        const QModelIndex index = editor->catalogue()->currentIndex();
        // Model::mimeData returns a new object that the caller owns; dropOn deletes it once the
        // drop is delivered.
        return editor->catalogue()->model()->mimeData({index});
    }
    // Enter, move and drop on a viewport, as the platform's drag delivers them.
    static void dropOn(QWidget *target, QMimeData *mime, QPoint at)
    {
        // Enter, move and drop all carry the same point and a copy action; the enter must be
        // accepted, as with a real drag, where a target that refuses it gets no move or drop.
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // An unaccepted drop means the target ignored the data, so the test fails here rather than
        // at a later count.
        QVERIFY(drop.isAccepted());
        // The events do not own the data, so it is freed only after all three have been sent.
        delete mime;
    }
    // Finds the button by object name under the editor.
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(editor.get(), name), Qt::LeftButton); }
    // Selects objects of the picture's drawing as a click with Shift would.
    void selectObjects(const QList<int> &indexes)
    {
        // Clearing first leaves exactly the given objects selected; indexes are positions in the
        // drawing, turned into handles with handleAt.
        Drawing &d = picture()->drawing();
        d.unselectAll();
        for (int i : indexes)
            d.select(d.handleAt(i));
    }
    // QRect's bottomRight is one short of the far edge, so QRect(10, 10, 50, 50) gives a start of
    // (10, 10) and an end of (59, 59); later checks read rect() back as the same QRect.
    static DrawObject box(QRect r)
    {
        DrawObject o;
        o.kind = ObjectKind::Box;
        o.setStartEnd(r.topLeft(), r.bottomRight());
        return o;
    }

private slots:
    // The dialog queue is emptied so that steps a failed test never used cannot answer the next
    // test's dialogs.
    void init()
    {
        prompt = ScriptedPrompt::install();
        fx = std::make_unique<AnalysisFixture>();
        dialogSteps.clear();
    }
    void cleanup()
    {
        editor.reset();
        fx.reset();
        // Takes out the scripted prompt that init put in.
        Prompt::install(nullptr);
    }

    // The catalogue is three levels deep here (point, position, region), and merely opening a
    // picture leaves modifySaved false.
    void opensThePictureWithCatalogueAndFindings()
    {
        // addShooting stores one picture per height given and returns their ids in that order.
        const QStringList ids = fx->addShooting(kMember, kShooting, {800});
        FindingStore(fx->db()).add(ids.at(0), 1, u"라운드숄더(둥근 어깨)"_s);
        open(ids.at(0));
        QCOMPARE(picture()->image().height(), 800);
        QCOMPARE(child<QLabel>(editor.get(), "lblImageHeight")->text(), u"800"_s);
        QVERIFY(!child<QWidget>(editor.get(), "CheckBox1")->isVisible());
        QCOMPARE(editor->findings()->rowCount(), 1);
        QVERIFY(point(u"전방머리자세(거북목)"_s));
        QCOMPARE(point(u"전방머리자세(거북목)"_s)->parent()->text(0), u"머리 위치(측면)"_s);
        QCOMPARE(point(u"머리 위치(측면)"_s)->parent()->text(0), u"머리/목"_s);
        QVERIFY(!editor->modifySaved());
    }

    // A finding whose picture does not exist still lists, the view stays empty, and a capture from
    // it stores no image.
    void missingPictureStillListsFindings()
    {
        // Written straight to the table: the procedures refuse findings of a missing picture.
        fx->db().exec(u"insert into CUSTOMER_IMAGE_DESCRIPT2 (IMAGE_ID, ID_NO, DESCRIPT_NAME) values (?, 1, ?)"_s,
                      {u"20240501100000999"_s, u"평발(편평족)"_s});
        open(u"20240501100000999"_s);
        QVERIFY(picture()->isImageEmpty());
        QCOMPARE(editor->findings()->rowCount(), 1);
        click("btnCaptureSelection"); // nothing to capture from
        QVERIFY(FindingStore(fx->db()).capture(editor->findings()->focusedId()).image.isEmpty());
    }

    // The same point dropped twice on the list: two findings numbered n + 1 and n + 2.
    void twoDropsOnTheList()
    {
        // One finding, numbered 1, already exists, so the two drops must take numbers 2 and 3.
        const QStringList ids = fx->addShooting(kMember, kShooting, {800});
        FindingStore(fx->db()).add(ids.at(0), 1, u"일자목"_s);
        open(ids.at(0));
        QWidget *list = editor->findings()->viewport();
        dropOn(list, dragFromCatalogue(u"골반 전방경사"_s), QPoint(20, 20));
        dropOn(list, dragFromCatalogue(u"골반 전방경사"_s), QPoint(20, 20));
        const Dataset rows = stored(ids.at(0));
        QCOMPARE(rows.recordCount(), 3);
        QCOMPARE(rows.value(1, u"ID_NO"_s).toInt(), 2);
        QCOMPARE(rows.value(2, u"ID_NO"_s).toInt(), 3);
        QCOMPARE(rows.value(2, u"DESCRIPT_NAME"_s).toString(), u"골반 전방경사"_s);
        QCOMPARE(editor->findings()->rowCount(), 3);
        // dragItemName keeps the name of the last point dropped.
        QCOMPARE(editor->dragItemName(), u"골반 전방경사"_s);
    }

    // Picture heights paired with the label's expected point size; 1000 and 1500 share 40, and
    // 3000 and 3500 share 60.
    void dropOnThePicture_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("points");
        QTest::newRow("800") << 800 << 20;
        QTest::newRow("1000") << 1000 << 40;
        QTest::newRow("1500") << 1500 << 40;
        QTest::newRow("2000") << 2000 << 50;
        QTest::newRow("3000") << 3000 << 60;
        QTest::newRow("3500") << 3500 << 60;
    }
    // A yellow, borderless "txt_body" text at the drop point, sized by the picture's height.
    void dropOnThePicture()
    {
        QFETCH(int, height);
        QFETCH(int, points);
        const QStringList ids = fx->addShooting(kMember, kShooting, {height});
        open(ids.at(0));
        const QPoint at(300, 200);
        // Taken before the drop because the label's start is expected in image coordinates, each
        // coordinate cut to int (for example 300.7 becomes 300).
        const QPointF imagePoint = picture()->viewToImage(at);
        dropOn(picture()->viewport(), dragFromCatalogue(u"좌측 어깨 높음"_s), at);

        const Drawing &d = picture()->drawing();
        QCOMPARE(d.count(), 1);
        const DrawObject &label = d.objectAt(0);
        QCOMPARE(label.kind, ObjectKind::Text);
        QCOMPARE(label.name, u"txt_body"_s);
        QCOMPARE(label.text, u"좌측 어깨 높음"_s);
        QCOMPARE(label.penColor, QColor(Qt::yellow));
        QCOMPARE(label.penStyle, PenStyle::None);
        QCOMPARE(label.font.height, PostureText::fontHeightForPoints(points));
        QCOMPARE(label.startPoint(), QPoint(int(imagePoint.x()), int(imagePoint.y())));
        QVERIFY(label.width() > 1 && label.height() > 1);
        // The new label becomes the drawing's only selected object.
        QCOMPARE(d.selection(), QList<ObjectHandle>{d.handleAt(0)});
    }

    // A finding dragged from the list onto the picture becomes a label too.
    void findingDraggedOntoThePicture()
    {
        const QStringList ids = fx->addShooting(kMember, kShooting, {1200});
        FindingStore(fx->db()).add(ids.at(0), 1, u"골반 후방경사"_s);
        open(ids.at(0));
        QTableWidget *list = editor->findings();
        // Column 2 of row 0, the same column the other tests click to pick a finding.
        QMimeData *mime = list->model()->mimeData({list->model()->index(0, 2)});
        dropOn(picture()->viewport(), mime, QPoint(100, 100));
        QCOMPARE(picture()->drawing().count(), 1);
        QCOMPARE(picture()->drawing().objectAt(0).text, u"골반 후방경사"_s);
        // A 1200-high picture is expected to get 40 points, the same as the 1000 and 1500 rows
        // above.
        QCOMPARE(picture()->drawing().objectAt(0).font.height, PostureText::fontHeightForPoints(40));
    }

    void modifySavedOnlyAfterSave()
    {
        const QStringList ids = fx->addShooting(kMember, kShooting, {800});
        open(ids.at(0));
        picture()->drawing().add(box({10, 10, 50, 50}));
        picture()->layerChanged();
        // Escape hides the editor without storing the box, so the stored drawing stays empty.
        QTest::keyClick(editor->windowHandle(), Qt::Key_Escape);
        QVERIFY(!editor->isVisible());
        QVERIFY(!editor->modifySaved());
        QVERIFY(fx->db().selectProc(u"NCUSTOMER_DRAW_SEL"_s, {ids.at(0)}).value(0, u"DRAW_DATA"_s).toByteArray().isEmpty());

        // Shown again: the stored (empty) drawing, and a save now counts.
        editor->show();
        // Showing again reloads the stored drawing, so the unsaved box is gone.
        QCOMPARE(picture()->drawing().count(), 0);
        picture()->drawing().add(box({10, 10, 50, 50}));
        picture()->layerChanged();
        QTest::mouseClick(editor->editor()->btnSaveDraw, Qt::LeftButton);
        QCOMPARE(prompt->lastText(), u"저장완료."_s);
        QVERIFY(editor->modifySaved());
        QCOMPARE(storedObjectCount(ids.at(0)), 1);
    }

    // Closing with strokes not saved asks "저장 / 저장 안 함 / 취소": 취소 stays, 저장 stores.
    void unsavedStrokesAskBeforeClose()
    {
        const QStringList ids = fx->addShooting(kMember, kShooting, {800});
        open(ids.at(0));
        // Nothing has been drawn, so this Escape asks nothing and uses none of the choices queued
        // below.
        QTest::keyClick(editor->windowHandle(), Qt::Key_Escape); // nothing drawn: no question
        QVERIFY(!editor->isVisible());
        QVERIFY(prompt->shown.isEmpty());
        editor->show();
        picture()->drawing().add(box({10, 10, 50, 50}));
        picture()->layerChanged();
        // Cancel answers the first Escape, which leaves the editor open, and Save answers the
        // second, which stores the box and closes.
        prompt->choices << Prompt::Choice::Cancel << Prompt::Choice::Save;
        QTest::keyClick(editor->windowHandle(), Qt::Key_Escape);
        QCOMPARE(prompt->lastText(), CommonTexts::unsavedDrawing);
        QVERIFY(editor->isVisible());
        QTest::keyClick(editor->windowHandle(), Qt::Key_Escape);
        QVERIFY(!editor->isVisible());
        QVERIFY(editor->modifySaved());
        QCOMPARE(storedObjectCount(ids.at(0)), 1);
    }

    // Saving after another workstation deleted the picture says so instead of "저장완료.".
    void saveOfAPictureDeletedElsewhere()
    {
        const QStringList ids = fx->addShooting(kMember, kShooting, {800});
        open(ids.at(0));
        // The picture is deleted through the procedure after it has been loaded, the way another
        // workstation would delete it.
        fx->db().execProc(u"CUSTOMER_IMAGE3_DEL"_s, {ids.at(0)});
        picture()->drawing().add(box({10, 10, 50, 50}));
        picture()->layerChanged();
        QTest::mouseClick(editor->editor()->btnSaveDraw, Qt::LeftButton);
        QCOMPARE(prompt->lastText(), u"다른 자리에서 이미 삭제한 사진입니다."_s);
        QVERIFY(!editor->modifySaved());
    }

    // A second capture of a finding keeps the objects of the first, over the new area.
    void repeatedCaptureKeepsEarlierObjects()
    {
        const QStringList ids = fx->addShooting(kMember, kShooting, {800});
        FindingStore(fx->db()).add(ids.at(0), 1, u"익상견갑"_s);
        open(ids.at(0));
        picture()->drawing().add(box({10, 10, 50, 50}));
        picture()->drawing().add(box({100, 100, 150, 150}));
        // With object 0 selected and no region set, the capture covers the whole picture.
        selectObjects({0});
        click("btnCaptureSelection");
        const int finding = editor->findings()->focusedId();
        FindingStore::Capture first = FindingStore(fx->db()).capture(finding);
        QCOMPARE(decodeJpeg(first.image)->image.size(), picture()->image().size());

        selectObjects({1});
        // Assigned through the reference that region() returns; the second capture is cut to this
        // 120 by 80 area.
        picture()->region() = RegionSelection::rectangle(QRect(90, 90, 120, 80));
        click("btnCaptureSelection");
        const FindingStore::Capture second = FindingStore(fx->db()).capture(finding);
        QCOMPARE(decodeJpeg(second.image)->image.size(), QSize(120, 80));
        Drawing objects;
        QVERIFY(objects.loadFromBytes(second.drawing));
        QCOMPARE(objects.count(), 2);
        // Objects keep full-picture coordinates instead of being shifted by the region's corner at
        // (90, 90).
        QCOMPARE(objects.objectAt(0).rect(), QRect(10, 10, 50, 50)); // full-picture coordinates kept
        QCOMPARE(objects.objectAt(1).rect(), QRect(100, 100, 150, 150));
    }

    void deletingTheLastFindingEmptiesThePreview()
    {
        const QStringList ids = fx->addShooting(kMember, kShooting, {800});
        FindingStore(fx->db()).add(ids.at(0), 1, u"무지외반"_s);
        open(ids.at(0));
        picture()->drawing().add(box({10, 10, 50, 50}));
        selectObjects({0});
        click("btnCaptureSelection");
        QVERIFY(!editor->preview()->isImageEmpty());
        // Confirms the delete question that the button asks.
        prompt->answers << true;
        click("btnListDelete");
        QCOMPARE(prompt->lastText(), CommonTexts::deleteWarning);
        QCOMPARE(editor->findings()->rowCount(), 0);
        QVERIFY(editor->preview()->isImageEmpty());
        QCOMPARE(editor->preview()->drawing().count(), 0);
        QVERIFY(stored(ids.at(0)).isEmpty());
    }

    void clickingAFindingShowsItsCapture()
    {
        const QStringList ids = fx->addShooting(kMember, kShooting, {800});
        FindingStore(fx->db()).add(ids.at(0), 1, u"C형 측만"_s);
        FindingStore(fx->db()).add(ids.at(0), 2, u"S형 측만"_s);
        open(ids.at(0));
        // The first finding is the focused one when the editor opens, so the capture goes to it.
        click("btnCaptureSelection"); // the first finding: the whole picture, no objects
        QTableWidget *list = editor->findings();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1, 2)).center());
        QVERIFY(editor->preview()->isImageEmpty()); // the second has no capture
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 2)).center());
        // 600 by 800, the size of the fixture's picture, since that capture was not cut to a
        // region.
        QCOMPARE(editor->preview()->image().size(), QSize(600, 800));
    }

    void listAddAndEditStoreTheText()
    {
        const QStringList ids = fx->addShooting(kMember, kShooting, {800});
        open(ids.at(0));
        QString proposed;
        // Captures the number the dialog proposes before anything is typed, then picks a
        // description and saves; the step returns what pressSave reports.
        dialogSteps << [&](QDialog &d) {
            proposed = child<QLineEdit>(&d, "edtNo")->text();
            child<QComboBox>(&d, "edtDesc")->setCurrentIndex(child<QComboBox>(&d, "edtDesc")->findText(u"평발"_s));
            return pressSave(d);
        };
        click("btnListAdd");
        QCOMPARE(proposed, u"1"_s);
        dialogSteps << [](QDialog &d) {
            // Text typed into the combo box instead of picked from its list is stored as it
            // stands.
            child<QComboBox>(&d, "edtDesc")->setEditText(u"평발(좌측)"_s);
            return pressSave(d);
        };
        click("btnListEdit");
        const Dataset rows = stored(ids.at(0));
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, u"DESCRIPT_NAME"_s).toString(), u"평발(좌측)"_s);
        QCOMPARE(rows.value(0, u"IMAGE_ID"_s).toString(), ids.at(0)); // kept by the update
    }

    void insertTextPutsTheFindingInTheMiddle()
    {
        const QStringList ids = fx->addShooting(kMember, kShooting, {800});
        FindingStore(fx->db()).add(ids.at(0), 1, u"반장슬"_s);
        open(ids.at(0));
        // On the 600 by 800 picture the label starts at the middle, (300, 400), and is 300 wide,
        // half the picture's width.
        click("btnInsertText");
        const DrawObject &label = picture()->drawing().objectAt(0);
        QCOMPARE(label.name, u"txt_body"_s);
        QCOMPARE(label.startPoint(), QPoint(300, 400));
        QCOMPARE(label.width(), 300);
        QCOMPARE(label.penColor, QColor(Qt::yellow));
        QCOMPARE(label.font.height, 0);
        QVERIFY(child<QCheckBox>(editor.get(), "chkTextStretch")->isChecked());
    }

    void helpOpensTheHowToPage()
    {
        const QStringList ids = fx->addShooting(kMember, kShooting, {800});
        open(ids.at(0));
        QString caption;
        int page = 0;
        // Replaces the real opener so that the caption and page it would open can be read.
        editor->setHowToOpener([&](QWidget *, const QString &c, int id) {
            caption = c;
            page = id;
        });
        editor->catalogue()->setCurrentItem(point(u"골반 경사(측면)"_s));
        click("btnHelp");
        QCOMPARE(caption, u"측정방법 - 골반 경사(측면)"_s);
        QCOMPARE(page, 10);
        // Reset so that a 0 after the second press shows the opener was not called.
        page = 0;
        editor->catalogue()->setCurrentItem(point(u"골반 회전"_s)); // no page: it says so
        click("btnHelp");
        QCOMPARE(page, 0);
        QCOMPARE(prompt->lastText(), u"선택한 항목에는 측정방법 안내가 없습니다."_s);
    }

    // A finding dragged within its own list is not added a second time.
    void findingDraggedWithinItsListStaysOne()
    {
        const QStringList ids = fx->addShooting(kMember, kShooting, {800});
        FindingStore(fx->db()).add(ids.at(0), 1, u"골반 후방경사"_s);
        open(ids.at(0));
        QTableWidget *list = editor->findings();
        // The drop lands on the list the data came from, so neither the list nor the store may
        // gain a row.
        dropOn(list->viewport(), list->model()->mimeData({list->model()->index(0, 2)}), QPoint(20, 40));
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(stored(ids.at(0)).recordCount(), 1);
    }
};

// Generates main with an application object, which the widgets and sent events need.
QTEST_MAIN(TestPostureEditor)
#include "tst_postureeditor.moc"
