// Two posture windows on the same member, and another workstation at work meanwhile: no
// window loses or misfiles a drawing or a picture that another one shows or stored.
#include "AnalysisFixture.h"
#include "CommonTexts.h"
#include "DataGrid.h"
#include "GridView.h"
#include "MultiPictureFrame.h"
#include "PostureDragViews.h"
#include "TfmAnalyse.h"
#include "TfmCompareList2.h"
#include "TfmImageDescEdit.h"
#include "TfmPostureEditor.h"
#include "ThumbnailStrip.h"
#include "imaging/DrawingFormat.h"
#include "imaging/editor/TfrmImageEditor2.h"
#include "../members/WidgetLookup.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using kinetrix::imaging::DrawObject;
using kinetrix::imaging::ObjectKind;

namespace {
const QString kMember = u"20240101120000000"_s;
const QString kShooting = u"20240501100000000"_s;
const QString kSecondShooting = u"20240601100000000"_s;

DrawObject shape(ObjectKind kind, QPoint from, QPoint to)
{
    DrawObject o;
    o.kind = kind;
    o.setStartEnd(from, to);
    return o;
}
} // namespace

class TestPictureSeams : public QObject {
    Q_OBJECT

    std::unique_ptr<AnalysisFixture> fx;
    std::unique_ptr<TfmAnalyse> window;
    ScriptedPrompt *prompt = nullptr;
    QList<std::function<bool(QDialog &)>> dialogSteps;
    QStringList pictures;

    ThumbnailStrip *strip() { return child<ThumbnailStrip>(window.get(), "ImageEnMView"); }
    int objectsShown() { return window->editor()->ImageEnVect1->drawing().count(); }

    void open()
    {
        TfmAnalyse::Hooks hooks;
        hooks.runDialog = [this](QDialog &d) { return !dialogSteps.isEmpty() && dialogSteps.takeFirst()(d); };
        window = std::make_unique<TfmAnalyse>(*fx->dm, hooks);
        window->resize(1200, 800);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void clickThumbnail(int row)
    {
        QListWidgetItem *item = strip()->item(row);
        QTest::mouseClick(strip()->viewport(), Qt::LeftButton, {}, strip()->visualItemRect(item).center());
    }
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
    }
    QList<DrawObject> storedObjects(const QString &id)
    {
        QList<DrawObject> objects;
        const QByteArray bytes = fx->db().selectProc(u"NCUSTOMER_DRAW_SEL"_s, {id}).value(0, u"DRAW_DATA"_s).toByteArray();
        if (!kinetrix::imaging::readDrawing(bytes, objects))
            qFatal("unreadable drawing");
        return objects;
    }
    void storeDrawing(const QString &id, const QList<DrawObject> &objects)
    {
        fx->db().execProc(u"NCUSTOMER_DRAW_UPD"_s, {id, kinetrix::imaging::writeDrawing(objects)});
    }
    // Draws an object on the shown picture and presses "저장".
    void drawAndSave(const DrawObject &object)
    {
        auto *view = window->editor()->ImageEnVect1;
        view->drawing().add(object);
        view->layerChanged();
        QTest::mouseClick(window->editor()->btnSaveDraw, Qt::LeftButton);
    }
    // "자세분석(멀티)" beside the analysis window, switched to the member's second shooting.
    std::unique_ptr<TfmCompareList2> openListOnSecondShooting()
    {
        MultiAnalysisHooks hooks;
        hooks.selectMember = [](QWidget *) { return false; };
        hooks.editPicture = [](QWidget *, const QString &) { return std::optional<QByteArray>(); };
        auto list = std::make_unique<TfmCompareList2>(*fx->dm, hooks);
        list->resize(1200, 700);
        list->show();
        if (!QTest::qWaitForWindowExposed(list.get()))
            qFatal("list not shown");
        auto *grid = child<DataGrid>(list.get(), "gridCheck");
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {},
                          grid->view()->visualRect(grid->view()->model()->index(1, 1)).center());
        if (list->CURRENT_CHECK_UID != kSecondShooting)
            qFatal("list not on the second shooting");
        prompt->shown.clear(); // its note on the missing print settings
        window->activateWindow();
        return list;
    }

private slots:
    void init()
    {
        prompt = ScriptedPrompt::install();
        fx = std::make_unique<AnalysisFixture>();
        pictures = fx->addShooting(kMember, kShooting, {800, 900});
        fx->addShooting(kMember, kSecondShooting, {700});
        AnalysisFixture::chooseMember(kMember);
        dialogSteps.clear();
    }
    void cleanup()
    {
        window.reset();
        fx.reset();
        Prompt::install(nullptr);
        gsMemberUID.clear();
    }

    // The multi-photo window switched to another shooting of the member changes nothing the
    // analysis window shows: the picture's stored line is there, and a save keeps it.
    void drawingSurvivesAnotherWindowsShooting()
    {
        const DrawObject line = shape(ObjectKind::Line, {10, 10}, {200, 300});
        storeDrawing(pictures.at(0), {line});
        open();
        const auto list = openListOnSecondShooting();
        clickThumbnail(1);
        clickThumbnail(0);
        clickThumbnail(1); // a stored drawing shown unchanged is nothing to save
        clickThumbnail(0);
        QVERIFY(prompt->shown.isEmpty());
        QCOMPARE(window->selectedImageId(), pictures.at(0));
        QCOMPARE(objectsShown(), 1);
        const DrawObject box = shape(ObjectKind::Box, {20, 20}, {80, 90});
        drawAndSave(box);
        QCOMPARE(storedObjects(pictures.at(0)), (QList<DrawObject>{line, box}));
        // Ctrl+Del still finds the shown shooting's picture.
        clickThumbnail(1);
        prompt->answers << true;
        pressKey(Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(fx->db().selectProc(u"CUSTOMER_IMAGE3_SEL_UID"_s, {pictures.at(1)}).isEmpty());
        QCOMPARE(strip()->thumbnailCount(), 1);
    }

    // Another workstation saved the picture's drawing after this window read it: saving now
    // would erase what was never shown here, so it is refused and the stored drawing stays.
    void saveRefusedWhenItWouldEraseUnseenObjects()
    {
        const DrawObject line = shape(ObjectKind::Line, {10, 10}, {200, 300});
        storeDrawing(pictures.at(0), {line});
        open();
        const DrawObject theirs = shape(ObjectKind::Ellipse, {5, 5}, {50, 50});
        storeDrawing(pictures.at(0), {line, theirs});
        drawAndSave(shape(ObjectKind::Box, {20, 20}, {80, 90}));
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(storedObjects(pictures.at(0)), (QList<DrawObject>{line, theirs}));
        // Removing a loaded object and adding one is a plain save.
        clickThumbnail(1);
        clickThumbnail(0);
        QCOMPARE(objectsShown(), 2);
        auto &drawing = window->editor()->ImageEnVect1->drawing();
        drawing.remove(drawing.handleAt(0));
        const DrawObject box = shape(ObjectKind::Box, {30, 30}, {60, 60});
        drawAndSave(box);
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(storedObjects(pictures.at(0)), (QList<DrawObject>{theirs, box}));
    }

    // Saving after another workstation deleted the picture says so; nothing claims success.
    void saveOfAPictureDeletedElsewhere()
    {
        open();
        fx->db().execProc(u"CUSTOMER_IMAGE3_DEL"_s, {pictures.at(0)});
        drawAndSave(shape(ObjectKind::Box, {20, 20}, {80, 90}));
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(prompt->errors.at(0).text, u"다른 자리에서 이미 삭제한 사진입니다."_s);
    }

    // Writes aimed at one picture, shooting or set by its key raise when it is gone.
    void writesToWhatIsGoneRaise_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("params");
        const QString gone = u"20000101000000000"_s;
        QTest::newRow("drawing") << u"NCUSTOMER_DRAW_UPD"_s << QVariantList{gone, QByteArray("x")};
        QTest::newRow("picture delete") << u"CUSTOMER_IMAGE3_DEL"_s << QVariantList{gone};
        QTest::newRow("count") << u"PICTURE_DATA_UPD_COUNT"_s << QVariantList{gone, 3};
        QTest::newRow("shooting delete") << u"PICTURE_DATA_DEL"_s << QVariantList{gone};
        QTest::newRow("legend") << u"CUSTOMER_IMAGE_DESCRIPT_INS"_s << QVariantList{gone, 1, 1};
        QTest::newRow("comment") << u"CUSTOMER_IMAGE_COMMENT_INS"_s << QVariantList{gone, u"메모"_s};
        QTest::newRow("finding") << u"CUSTOMER_IMAGE_DESCRIPT2_INS"_s << QVariantList{QVariant(), gone, 1, u"거북목"_s};
        QTest::newRow("place") << u"CUSTOMER_IMAGE3_PLACE_UPD"_s << QVariantList{gone, 0, 0, 10, 10, 10, 10};
    }
    void writesToWhatIsGoneRaise()
    {
        QFETCH(QString, procedure);
        QFETCH(QVariantList, params);
        try {
            fx->db().execProc(procedure, params);
            QFAIL("no error");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::MissingRow);
        }
    }

    // Ctrl+Del has the server count what is left: another workstation's new picture counts.
    void deleteCountsOnTheServer()
    {
        open();
        fx->db().execProc(u"CUSTOMER_IMAGE3_INS"_s, {u"20240501100000999"_s, kShooting, kMember, 2,
                                                   QDateTime::currentDateTime(),
                                                   AnalysisFixture::jpeg(30, 40, Qt::red), QVariant()});
        clickThumbnail(1);
        prompt->answers << true;
        pressKey(Qt::Key_Delete, Qt::ControlModifier);
        Dataset shootings = fx->db().selectProc(u"PICTURE_DATA_SEL"_s, {kMember});
        QVERIFY(shootings.locate(u"UID"_s, kShooting));
        QCOMPARE(shootings.value(u"PIC_CNT"_s).toInt(), 2);
    }

    // A deleted picture leaves every set that held it; the sets count what is left.
    void deletedPictureLeavesTheSets()
    {
        const int set = fx->db().selectProc(u"CUST_COMPARE_MULTI_DATA_INS"_s, {kMember, u"전후"_s}).value(0, u"ID"_s).toInt();
        for (const QString &id : {pictures.at(1), pictures.at(0), pictures.at(1)})
            fx->db().execProc(u"CUST_COMPARE_MULTI_INS"_s, {set, id, QDateTime::currentDateTime()});
        fx->db().exec(u"insert into CUST_COMPARE_WIN (ID, MEMBER_ID, IMAGE1_ID, IMAGE2_ID) values (?, ?, ?, ?)"_s,
                      {u"20240701100000000"_s, kMember, pictures.at(0), pictures.at(1)});
        open();
        clickThumbnail(1);
        prompt->answers << true;
        pressKey(Qt::Key_Delete, Qt::ControlModifier);
        const Dataset rows = fx->db().selectProc(u"CUST_COMPARE_MULTI_SEL"_s, {set});
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, u"IMAGE_ID"_s).toString(), pictures.at(0));
        QCOMPARE(fx->db().select(u"select IMAGE_CNT from CUST_COMPARE_MULTI_DATA where ID = ?"_s, {set})
                     .value(0, u"IMAGE_CNT"_s).toInt(), 1);
        const Dataset win = fx->db().select(u"select IMAGE1_ID, IMAGE2_ID from CUST_COMPARE_WIN"_s);
        QCOMPARE(win.value(0, u"IMAGE1_ID"_s).toString(), pictures.at(0));
        QCOMPARE(win.value(0, u"IMAGE2_ID"_s).toString(), QString());
    }

    // Strokes not saved are never dropped without a word: a thumbnail click asks first.
    void unsavedStrokesAskBeforeASwitch_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("저장") << int(Prompt::Choice::Save);
        QTest::newRow("저장 안 함") << int(Prompt::Choice::Discard);
        QTest::newRow("취소") << int(Prompt::Choice::Cancel);
    }
    void unsavedStrokesAskBeforeASwitch()
    {
        QFETCH(int, answer);
        const auto choice = Prompt::Choice(answer);
        open();
        clickThumbnail(1); // nothing drawn: no question
        clickThumbnail(0);
        QVERIFY(prompt->shown.isEmpty());
        const DrawObject box = shape(ObjectKind::Box, {20, 20}, {80, 90});
        auto *view = window->editor()->ImageEnVect1;
        view->drawing().add(box);
        view->layerChanged();
        prompt->choices << choice;
        clickThumbnail(1);
        QCOMPARE(prompt->lastText(), CommonTexts::unsavedDrawing);
        const bool stayed = choice == Prompt::Choice::Cancel;
        QCOMPARE(window->selectedImageId(), pictures.at(stayed ? 0 : 1));
        QCOMPARE(strip()->currentRow(), stayed ? 0 : 1);
        QCOMPARE(objectsShown(), stayed ? 1 : 0);
        const bool saved = choice == Prompt::Choice::Save;
        QCOMPARE(storedObjects(pictures.at(0)), saved ? QList<DrawObject>{box} : QList<DrawObject>{});
    }

    // Another member chosen while strokes are unsaved (elsewhere, then back to this window):
    // the strokes belong to the old member's picture and are asked about first.
    void unsavedStrokesAskBeforeAMemberChange_data() { unsavedStrokesAskBeforeASwitch_data(); }
    void unsavedStrokesAskBeforeAMemberChange()
    {
        QFETCH(int, answer);
        const auto choice = Prompt::Choice(answer);
        open();
        const DrawObject box = shape(ObjectKind::Box, {20, 20}, {80, 90});
        auto *view = window->editor()->ImageEnVect1;
        view->drawing().add(box);
        view->layerChanged();
        window->hide();
        AnalysisFixture::chooseMember(u"20240101120000099"_s, u"박서연"_s); // no pictures
        prompt->choices << choice;
        window->show();
        QCOMPARE(prompt->lastText(), CommonTexts::unsavedDrawing);
        const bool stayed = choice == Prompt::Choice::Cancel;
        QCOMPARE(window->selectedImageId(), stayed ? pictures.at(0) : QString());
        QCOMPARE(objectsShown(), stayed ? 1 : 0);
        const bool saved = choice == Prompt::Choice::Save;
        QCOMPARE(storedObjects(pictures.at(0)), saved ? QList<DrawObject>{box} : QList<DrawObject>{});
    }

    // Closing the window with strokes not saved asks too; "취소" keeps it open.
    void unsavedStrokesAskBeforeClose()
    {
        open();
        const DrawObject box = shape(ObjectKind::Box, {20, 20}, {80, 90});
        auto *view = window->editor()->ImageEnVect1;
        view->drawing().add(box);
        view->layerChanged();
        prompt->choices << Prompt::Choice::Cancel << Prompt::Choice::Save;
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(prompt->lastText(), CommonTexts::unsavedDrawing);
        QVERIFY(window->close());
        QCOMPARE(storedObjects(pictures.at(0)), QList<DrawObject>{box});
    }

    // Legend and comment act on the picture shown: before one is shown they are disabled.
    void notesNeedAShownPicture()
    {
        AnalysisFixture::chooseMember(u"20240101120000099"_s, u"박서연"_s); // no pictures
        open();
        for (const char *name : {"btnLegendAdd", "btnLegendEdit", "btnComment"})
            QVERIFY2(!child<QPushButton>(window.get(), name)->isEnabled(), name);
        AnalysisFixture::chooseMember(kMember);
        window->LoadMember();
        for (const char *name : {"btnLegendAdd", "btnLegendEdit", "btnComment"})
            QVERIFY2(child<QPushButton>(window.get(), name)->isEnabled(), name);
    }

    // The legend dialog says which field is missing instead of refusing without a word.
    void legendDialogNamesTheMissingField()
    {
        open();
        QStringList said;
        dialogSteps << [&said, this](QDialog &d) {
            child<QLineEdit>(&d, "edtNo")->clear();
            pressSave(d);
            said << prompt->lastText();
            child<QLineEdit>(&d, "edtNo")->setText(u"1"_s);
            pressSave(d);
            said << prompt->lastText();
            return d.result() == QDialog::Accepted;
        };
        QTest::mouseClick(child<QPushButton>(window.get(), "btnLegendAdd"), Qt::LeftButton);
        QCOMPARE(said, (QStringList{u"아이콘No를 입력하세요."_s, u"변형설명을 선택하세요."_s}));
        QCOMPARE(window->legend().recordCount(), 0);
    }

    // "비교데이터에 추가" of a picture another workstation deleted says so and adds nothing.
    void addingAPictureDeletedElsewhereToASet()
    {
        MultiAnalysisHooks hooks;
        hooks.selectMember = [](QWidget *) { return false; };
        TfmCompareList2 list(*fx->dm, hooks);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const int set = fx->db().selectProc(u"CUST_COMPARE_MULTI_DATA_INS"_s, {kMember, u"전후"_s}).value(0, u"ID"_s).toInt();
        list.LoadMember();
        QCOMPARE(list.frame()->imageId(0), pictures.at(0));
        fx->db().execProc(u"CUSTOMER_IMAGE3_DEL"_s, {pictures.at(0)});
        QTest::mouseClick(child<QPushButton>(&list, "btnAddToCompare"), Qt::LeftButton);
        QCOMPARE(prompt->errors.size(), 1);
        QCOMPARE(prompt->errors.at(0).text, u"다른 자리에서 이미 삭제한 사진입니다."_s);
        QCOMPARE(fx->db().selectProc(u"CUST_COMPARE_MULTI_SEL"_s, {set}).recordCount(), 0);
    }

    // "창설정 저장" that cannot write the settings file says so.
    void windowWidthNotSavedSaysSo()
    {
        gsAppFolder = fx->folder->appFolder();
        QVERIFY(QDir(gsAppFolder).mkpath(u"ReportInfo.ini"_s)); // a folder where the file belongs
        MultiAnalysisHooks hooks;
        hooks.selectMember = [](QWidget *) { return false; };
        TfmCompareList2 list(*fx->dm, hooks);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTest::mouseClick(child<QPushButton>(&list, "btnSaveWindow"), Qt::LeftButton);
        QVERIFY(prompt->lastText().startsWith(u"창 설정을 저장하지 못했습니다."_s));
    }
};

QTEST_MAIN(TestPictureSeams)
#include "tst_pictureseams.moc"
