// The multi-photo analysis and the multi comparison on a real company database: panels per
// shooting and per set, selection colours and widths, comparison sets, the picture editor
// round trip, the missing print settings, and both reports read back as PDF files.
#include "AnalysisWindows.h"
#include "AppSettings.h"
#include "DataGrid.h"
#include "GlobalVar.h"
#include "MultiPictureFrame.h"
#include "PdfProbe.h"
#include "PictureEditDialog.h"
#include "PictureRowReport.h"
#include "ReportRenderer.h"
#include "RowId.h"
#include "TestSupport.h"
#include "TfmCompareList2.h"
#include "TfmCompareMulti.h"
#include "TfmMain.h"
#include "TfmPostureEditor.h"
#include "UdmDBCommon.h"
#include "WindowRegistry.h"
#include "imaging/DrawingFormat.h"
#include "imaging/editor/ImageEditorView.h"
#include "imaging/editor/TfrmImageEditor2.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using kinetrix::imaging::DrawObject;
using kinetrix::imaging::ObjectKind;
namespace reports = kinetrix::reports;

namespace {
// Fill and pen share one colour, so a box can be told apart by colour alone.
DrawObject box(QRect rect, const QColor &colour)
{
    DrawObject o;
    o.kind = ObjectKind::Box;
    o.setStartEnd(rect.topLeft(), rect.bottomRight());
    o.fillColor = colour;
    o.penColor = colour;
    return o;
}

// A 300 by 400 solid photo. The 300 width is what `autoFit` divides the view width by.
QByteArray photo(const QColor &colour)
{
    QImage image(300, 400, QImage::Format_RGB32);
    image.fill(colour);
    return kinetrix::imaging::encodeJpeg(image);
}

// Hues step by 47 degrees, giving 0, 47, 94, 141, 188, 235 and 282 for indexes 0 to 6. The report
// test can tell each picture by its centre pixel.
QColor colourOf(int i) { return QColor::fromHsv((i * 47) % 360, 200, 200); }
} // namespace

class TestCompareMulti : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<TdmDBCommon> dm;
    ScriptedPrompt *prompt = nullptr;
    QString member;
    QTemporaryDir pdfDir;
    // What the hooks saw.
    std::unique_ptr<reports::PictureRowReport> shownReport;
    // Set IDs handed to the `compareSet` hook, in call order.
    QList<int> openedSets;
    // `hooks().editPicture` calls this member at call time. A test can therefore replace the
    // editor after the window is already open.
    std::function<std::optional<QByteArray>(QWidget *, const QString &)> editor;

    // Adds a check row with its picture count, then that many pictures. Each picture is coloured
    // by its index and stored with a drawing of one yellow box. Returns the check ID.
    QString addShooting(int pictures, const QDateTime &taken = QDateTime::currentDateTime())
    {
        const QString checkId = newRowId();
        dm->connection().execProc(u"PICTURE_DATA_INS"_s, {checkId, member, taken.date(), pictures, 0});
        for (int i = 0; i < pictures; ++i)
            addPicture(checkId, i, taken);
        return checkId;
    }
    QString addPicture(const QString &checkId, int index, const QDateTime &taken)
    {
        const QString id = newRowId();
        dm->connection().execProc(u"CUSTOMER_IMAGE3_INS"_s,
                                  {id, checkId, member, index, taken, photo(colourOf(index)),
                                   kinetrix::imaging::writeDrawing({box({0, 0, 50, 50}, Qt::yellow)})});
        return id;
    }
    // The analysis width 300 and comparison width 250 become the default panel widths of the list
    // and compare windows.
    void writeReportInfo()
    {
        AppSettings::ReportInfo info;
        info.compName = u"바른자세 센터"_s;
        info.tel1 = u"02-123-4567"_s;
        info.tel2 = u"010-1111-2222"_s;
        info.address1 = u"서울시 마포구 월드컵로 10"_s;
        info.address2 = u"2층"_s;
        info.analysisWidth = 300;
        info.compareWidth = 250;
        QVERIFY(info.save(folder->appFolder()));
    }
    // Member selection refuses and the detail and history hooks do nothing, unless a test replaces
    // them.
    MultiAnalysisHooks hooks()
    {
        MultiAnalysisHooks h;
        h.selectMember = [](QWidget *) { return false; };
        h.memberDetails = [](QWidget *) {};
        h.memberHistory = [](QWidget *, const QString &) {};
        h.editPicture = [this](QWidget *parent, const QString &id) { return editor(parent, id); };
        h.compareSet = [this](QWidget *, int id) { openedSets << id; };
        h.showReport = [this](QWidget *, const reports::ReportLayout &report) {
            const auto &row = static_cast<const reports::PictureRowReport &>(report);
            shownReport = std::make_unique<reports::PictureRowReport>(row.design(), row.data());
        };
        return h;
    }
    std::unique_ptr<TfmCompareList2> openList()
    {
        auto window = std::make_unique<TfmCompareList2>(*dm, hooks());
        window->resize(1400, 700);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) // typed keys go to the focus of the active window
            qFatal("window not active");
        return window;
    }
    std::unique_ptr<TfmCompareMulti> openCompare(int setId)
    {
        const MultiAnalysisHooks h = hooks();
        auto window = std::make_unique<TfmCompareMulti>(*dm, h.editPicture, h.showReport);
        // The set ID is assigned before `show`, so the window loads that set when it is shown.
        window->DATA_ID = setId;
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("window not active");
        return window;
    }
    // A panel counts only if the frame marks it shown and its `imgPanel` widget (numbered from 1)
    // is visible.
    static int shownPanels(const MultiPictureFrame &frame)
    {
        int n = 0;
        for (int i = 0; i < frame.panelCount(); ++i)
            n += frame.isShown(i) && frame.findChild<QWidget *>(u"imgPanel%1"_s.arg(i + 1))->isVisible();
        return n;
    }
    static void click(QWidget *root, const QString &name)
    {
        QTest::mouseClick(root->findChild<QAbstractButton *>(name), Qt::LeftButton);
    }
    static QWidget *viewport(MultiPictureFrame &frame, int index) { return frame.view(index)->viewport(); }
    // Ctrl+A selects the spin box text so the typed digits replace it. The keys go to the focus
    // widget, which receives them once the spin has focus, and Return commits the value.
    static void typeWidth(MultiPictureFrame &frame, int width)
    {
        auto *spin = frame.findChild<QSpinBox *>(u"speWidth"_s);
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::number(width));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    Dataset setRow(int id)
    {
        // The set's own row, read straight from the table, is compared with what the window shows.
        return dm->connection().select(u"select * from CUST_COMPARE_MULTI_DATA where ID = ?"_s, {id});
    }
    int memberRows(int id)
    {
        // Number of picture rows that belong to the set.
        return dm->connection()
            .select(u"select count(*) as N from CUST_COMPARE_MULTI where DATA_ID = ?"_s, {id})
            .value(0, u"N"_s)
            .toInt();
    }

private slots:
    void init()
    {
        folder = std::make_unique<TestFolder>();
        // The windows read report settings from `gsAppFolder`, so it must point at the test folder
        // before any window opens.
        gsAppFolder = folder->appFolder();
        dm = std::make_unique<TdmDBCommon>(folder->config(), folder->compId());
        dm->DataModuleCreate();
        // Global database module used by the windows. `cleanup` nulls it before the module is
        // destroyed.
        dmDBCommon = dm.get();
        prompt = ScriptedPrompt::install();
        member = newRowId();
        gsMemberUID = member;
        gsMemberName = u"김지연"_s;
        gsMemberTel = u"010-2345-6789"_s;
        shownReport.reset();
        openedSets.clear();
        // By default the editor hook returns no value, meaning nothing was saved.
        editor = [](QWidget *, const QString &) { return std::optional<QByteArray>(); };
    }
    void cleanup()
    {
        dmDBCommon = nullptr;
        dm.reset();
        folder.reset();
    }

    // Nine pictures in the shooting: the first seven in their panels, and a note says so.
    void ninePicturesFillSevenPanels()
    {
        writeReportInfo();
        addShooting(9);
        const auto window = openList();
        MultiPictureFrame &frame = *window->frame();
        QCOMPARE(window->CURRENT_MEMBER_UID, member);
        // Nine pictures but only seven panels. The label reports the shown count out of the total.
        QCOMPARE(shownPanels(frame), 7);
        QCOMPARE(frame.findChild<QLabel *>(u"lblShownCount"_s)->text(), u"9장 중 7장 표시"_s);
        QVERIFY(!frame.isLoadingShown());
        QCOMPARE(frame.panelWidth(0), 300); // [Window] DefaultWidth
        // The seventh panel also carries its picture's stored drawing of one box.
        QCOMPARE(frame.view(6)->drawing().count(), 1);
        QVERIFY(prompt->shown.isEmpty());
    }

    // A member without shootings shows no panel; another shooting's row replaces the panels.
    void shootingRowsSwitchThePanels()
    {
        writeReportInfo();
        // Two shootings, the second one later. The click on grid row 1 expects the later shooting,
        // so the grid lists them in that order.
        addShooting(2, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
        const QString second = addShooting(4, QDateTime(QDate(2026, 2, 5), QTime(9, 0)));
        const auto window = openList();
        QCOMPARE(shownPanels(*window->frame()), 2);
        DataGrid *grid = window->findChild<DataGrid *>(u"gridCheck"_s);
        QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {},
                          grid->view()->visualRect(grid->view()->model()->index(1, 1)).center());
        QCOMPARE(window->CURRENT_CHECK_UID, second);
        QCOMPARE(shownPanels(*window->frame()), 4);
        // The count label is empty when every picture has a panel.
        QVERIFY(window->frame()->findChild<QLabel *>(u"lblShownCount"_s)->text().isEmpty());

        gsMemberUID = newRowId(); // a member without shootings
        window->LoadMember();
        QCOMPARE(shownPanels(*window->frame()), 0);
        QVERIFY(window->CURRENT_CHECK_UID.isEmpty());
    }

    // A click on the seventh picture selects the seventh panel (blue); the width controls
    // then change it alone, or every panel with "전체창에 적용"; a caption click marks red.
    void seventhPanelSelectionAndWidths()
    {
        writeReportInfo();
        addShooting(7);
        const auto window = openList();
        MultiPictureFrame &frame = *window->frame();
        // Index 6 is the seventh panel. A click on its view selects it and colours it blue.
        QTest::mouseClick(viewport(frame, 6), Qt::LeftButton);
        QCOMPARE(frame.selectedPanel(), 6);
        QCOMPARE(frame.panelColour(6), QColor(Qt::blue));
        QCOMPARE(frame.panelColour(0), frame.palette().color(QPalette::Button));

        // With "apply all" off, the typed width changes only the selected panel.
        typeWidth(frame, 450);
        QCOMPARE(frame.panelWidth(6), 450);
        QCOMPARE(frame.panelWidth(5), 300);

        // A caption click marks that panel red and takes the blue from the selected one, yet the
        // selection stays on panel 6.
        QTest::mouseClick(frame.findChild<QLabel *>(u"pnlTop2"_s), Qt::LeftButton);
        QCOMPARE(frame.panelColour(1), QColor(Qt::red));
        QCOMPARE(frame.panelColour(6), frame.palette().color(QPalette::Button));
        QCOMPARE(frame.selectedPanel(), 6);

        QTest::mouseClick(viewport(frame, 0), Qt::LeftButton);
        // Selecting panel 0 loads its own width into the spin box.
        QCOMPARE(frame.findChild<QSpinBox *>(u"speWidth"_s)->value(), 300); // the selected panel's width
        click(&frame, u"chkApplyAll"_s);
        typeWidth(frame, 520);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(frame.panelWidth(i), 520);
        click(&frame, u"btnDefaultSize"_s);
        // The default-size button sets every panel to 200.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(frame.panelWidth(i), 200);

        click(&frame, u"btnSaveWindow"_s);
        QCOMPARE(prompt->lastText(), u"자료가 저장되었습니다."_s);
        // Saving the window stores the current width (200) as the analysis width in the settings
        // file.
        QCOMPARE(AppSettings::ReportInfo::load(folder->appFolder()).analysisWidth, 200);
    }

    // "자동맞춤" off: every picture fills its view's width; on again: fitted whole.
    void autoFit()
    {
        writeReportInfo();
        addShooting(2);
        const auto window = openList();
        MultiPictureFrame &frame = *window->frame();
        click(&frame, u"chkAutoFit"_s);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!frame.view(i)->fitToView());
            // With auto-fit off, each view zooms so the 300-pixel photo fills its viewport width;
            // a 270-pixel viewport gives 0.9.
            QCOMPARE(frame.view(i)->zoom(), double(frame.view(i)->viewport()->width()) / 300);
        }
        click(&frame, u"chkAutoFit"_s);
        QVERIFY(frame.view(0)->fitToView() && frame.view(1)->fitToView());
    }

    // The member column: without a member the dialogs say so; choosing one loads them.
    void choosingAMember()
    {
        writeReportInfo();
        gsMemberUID.clear();
        const auto window = openList();
        // With no member set, the member info button only shows a prompt.
        click(window.get(), u"btnMemberInfo"_s);
        QCOMPARE(prompt->lastText(), u"회원을 선택하세요."_s);
        addShooting(3);
        auto h = hooks();
        h.selectMember = [this](QWidget *) {
            gsMemberUID = member;
            gsMemberName = u"이민호"_s;
            return true;
        };
        // A second window whose hook sets the member when asked. It starts empty because the
        // member was cleared above.
        TfmCompareList2 other(*dm, h);
        other.show();
        QVERIFY(other.CURRENT_MEMBER_UID.isEmpty());
        click(&other, u"btnMemberName"_s);
        QCOMPARE(other.CURRENT_MEMBER_UID, member);
        QCOMPARE(other.findChild<QPushButton *>(u"btnMemberName"_s)->text(), u"이민호"_s);
        QCOMPARE(shownPanels(*other.frame()), 3);
    }

    // Register, rename, add the same picture twice, delete: the set's rows go with it.
    void comparisonSets()
    {
        writeReportInfo();
        addShooting(3);
        const auto window = openList();
        // Adding to a comparison before any set exists is refused with a prompt.
        click(window.get(), u"btnAddToCompare"_s);
        QCOMPARE(prompt->lastText(), u"비교데이터를 먼저 생성하세요."_s);

        // The name the prompt returns when the window asks for one.
        prompt->inputs = {u"1차 비교"_s};
        click(window.get(), u"btnCompareInsert"_s);
        QCOMPARE(window->compareSets().recordCount(), 1);
        const int id = window->compareSets().value(0, u"ID"_s).toInt();
        QCOMPARE(setRow(id).value(0, u"MEMBER_ID"_s).toString(), member);
        QCOMPARE(setRow(id).value(0, u"IMAGE_CNT"_s).toInt(), 0);

        prompt->inputs = {u"전후 비교"_s};
        click(window.get(), u"btnCompareEdit"_s);
        QCOMPARE(setRow(id).value(0, u"COMPARE_NAME"_s).toString(), u"전후 비교"_s);

        // The second panel is selected and added twice. A duplicate picture gives a second row,
        // and the image count follows in the table and in the window.
        QTest::mouseClick(viewport(*window->frame(), 1), Qt::LeftButton);
        click(window.get(), u"btnAddToCompare"_s);
        click(window.get(), u"btnAddToCompare"_s);
        QCOMPARE(memberRows(id), 2);
        QCOMPARE(setRow(id).value(0, u"IMAGE_CNT"_s).toInt(), 2);
        QCOMPARE(window->compareSets().value(0, u"IMAGE_CNT"_s).toInt(), 2);
        const Dataset rows = dm->connection().selectProc(u"CUST_COMPARE_MULTI_SEL"_s, {id});
        QCOMPARE(rows.value(0, u"IMAGE_ID"_s).toString(), window->frame()->imageId(1));
        QCOMPARE(rows.value(1, u"IMAGE_ID"_s).toString(), window->frame()->imageId(1));

        // The analyse button hands the set ID to the `compareSet` hook instead of opening a
        // window.
        click(window.get(), u"btnCompareAnalyse"_s);
        QCOMPARE(openedSets, QList<int>{id});

        // Deleting asks for confirmation. The set row and its picture rows both go, and the
        // window's list empties.
        prompt->answers = {true};
        click(window.get(), u"btnCompareDelete"_s);
        QVERIFY(setRow(id).isEmpty());
        QCOMPARE(memberRows(id), 0);
        QCOMPARE(window->compareSets().recordCount(), 0);
    }

    // A selected panel without a picture is not added (no row naming no picture).
    void emptyPanelIsNotAdded()
    {
        writeReportInfo();
        addShooting(2);
        const auto window = openList();
        prompt->inputs = {u"세트"_s};
        click(window.get(), u"btnCompareInsert"_s);
        const int id = window->compareSets().value(0, u"ID"_s).toInt();
        QTest::mouseClick(viewport(*window->frame(), 1), Qt::LeftButton);
        // Empties the panels while panel 1 stays selected, which is the case that must be refused.
        window->frame()->hideAll(); // the panel empties (e.g. another member without pictures)
        click(window.get(), u"btnAddToCompare"_s);
        QCOMPARE(prompt->lastText(), u"선택한 창에 사진이 없습니다."_s);
        QCOMPARE(memberRows(id), 0);
    }

    // Three panels shown: Image1..Image3 hold the baked pictures, Image4..Image7 stay empty;
    // the PDF carries the member, the centre and the pictures.
    void reportOfThreePanels()
    {
        writeReportInfo();
        addShooting(3);
        const auto window = openList();
        click(window->frame(), u"btnPrint"_s);
        QVERIFY(shownReport);
        const reports::PictureReportData &data = shownReport->data();
        QCOMPARE(shownReport->design().title, u"자세분석 레포트"_s);
        // Boxes 1 to 3 hold pictures and boxes 4 to 7 stay empty.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(data.image(i).isEmpty(), i >= 3);
        // This report carries no dates; only the comparison report fills them.
        QVERIFY(data.imageDates.join(QString()).isEmpty());
        QCOMPARE(data.member_name, u"김지연"_s);
        QCOMPARE(data.member_no, u"010-2345-6789"_s);
        // The two telephone numbers are joined with a space.
        QCOMPARE(data.company_tel, u"02-123-4567 010-1111-2222"_s);

        const QString path = pdfDir.filePath(u"analyse.pdf"_s);
        QVERIFY(reports::exportPdf(*shownReport, path));
        const QString text = PdfProbe::text(path);
        for (const QString &expected : {u"자세분석 레포트"_s, u"김지연"_s, u"010-2345-6789"_s, u"바른자세 센터"_s,
                                        u"02-123-4567 010-1111-2222"_s, u"서울시 마포구 월드컵로 10"_s, u"2층"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected + u" missing in:\n"_s + text));
        const int dpi = 50;
        const QImage page = PdfProbe::render(path, dpi);
        for (int i = 0; i < 7; ++i) {
            const QRectF box = reports::PictureRowReport::pictureBoxRectMm(shownReport->design(), i);
            // The box centre in millimetres is shifted by 10 on each axis and converted at 50 dpi.
            // A centre at 60 mm gives 70 / 25.4 × 50, about 138 pixels.
            const QPointF centre = (box.center() + QPointF(10, 10)) / 25.4 * dpi;
            const QColor pixel = page.pixelColor(centre.toPoint());
            const QColor expected = i < 3 ? colourOf(i) : QColor(Qt::white);
            // The channel differences must sum to under 60, which allows for JPEG and rendering
            // changes to the colours. Boxes without a picture must stay white.
            QVERIFY2(qAbs(pixel.red() - expected.red()) + qAbs(pixel.green() - expected.green()) +
                             qAbs(pixel.blue() - expected.blue()) < 60,
                     qPrintable(u"box %1: %2"_s.arg(i + 1).arg(pixel.name())));
        }
    }

    // Without "ReportInfo.ini": said at creation (widths 200), on "창설정 저장" and on "출력".
    void missingReportInfo()
    {
        // No `writeReportInfo` here, so the settings file is missing.
        addShooting(2);
        const auto window = openList();
        // The missing settings are reported when the window is created, and panels fall back to
        // 200 wide.
        QCOMPARE(prompt->lastText(), u"출력설정파일이 없습니다. 출력설정을 한 후에 출력하세요."_s);
        QCOMPARE(window->frame()->panelWidth(0), 200);
        prompt->shown.clear();
        click(window->frame(), u"btnSaveWindow"_s);
        click(window->frame(), u"btnPrint"_s);
        // Exactly one prompt each for saving the window and for printing. The print shows no
        // report, and the save writes no file.
        QCOMPARE(prompt->shown.size(), 2);
        QCOMPARE(prompt->lastText(), u"출력설정파일이 없습니다. 출력설정을 한 후에 출력하세요."_s);
        QVERIFY(!shownReport);
        QVERIFY(!QFile::exists(folder->appFolder() + u"ReportInfo.ini"_s));

        // The insert procedure returns the new set's ID.
        const int id = dm->connection().selectProc(u"CUST_COMPARE_MULTI_DATA_INS"_s, {member, u"세트"_s})
                           .value(0, u"ID"_s).toInt();
        prompt->shown.clear();
        const auto compare = openCompare(id);
        QCOMPARE(prompt->lastText(), u"출력설정파일이 없습니다. 출력설정을 한 후에 출력하세요."_s);
        QCOMPARE(shownPanels(*compare->frame()), 0);
    }

    // A set of eight pictures: six panels, captions with the shooting dates (midnight: the
    // date alone), the dates in the report.
    void compareSetOfEight()
    {
        writeReportInfo();
        // A shooting taken exactly at midnight and one with a time of day, so both caption forms
        // appear.
        const QString midnight = addShooting(4, QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
        const QString afternoon = addShooting(4, QDateTime(QDate(2026, 5, 11), QTime(14, 5, 9)));
        const int id = dm->connection().selectProc(u"CUST_COMPARE_MULTI_DATA_INS"_s, {member, u"세트"_s})
                           .value(0, u"ID"_s).toInt();
        // Each shooting's pictures are added in turn, midnight first, by filtering all the
        // member's pictures on their check ID.
        for (const QString &checkId : {midnight, afternoon}) {
            const Dataset pictures = dm->connection().selectProc(u"CUSTOMER_IMAGE3_SEL_CUSTID_HEAD"_s, {member});
            for (int i = 0; i < pictures.recordCount(); ++i)
                if (pictures.value(i, u"CHECK_ID"_s).toString() == checkId)
                    dm->connection().execProc(u"CUST_COMPARE_MULTI_INS"_s,
                                              {id, pictures.value(i, u"ID"_s), pictures.value(i, u"PICTURE_DATE"_s)});
        }
        const auto window = openCompare(id);
        MultiPictureFrame &frame = *window->frame();
        // Eight pictures in the set but six panels. The count label reports this.
        QCOMPARE(shownPanels(frame), 6);
        QCOMPARE(frame.panelWidth(0), 250); // [Window2] DefaultWidth
        QCOMPARE(frame.findChild<QLabel *>(u"lblShownCount"_s)->text(), u"8장 중 6장 표시"_s);
        // A midnight picture is captioned with its date alone. The afternoon one, starting at
        // panel 4, shows date and time.
        QCOMPARE(frame.caption(0), u"2026-03-02"_s);
        QCOMPARE(frame.caption(4), u"2026-05-11 14:05:09"_s);

        click(&frame, u"btnPrint"_s);
        QVERIFY(shownReport);
        QCOMPARE(shownReport->design().title, u"자세비교분석 레포트"_s);
        QCOMPARE(shownReport->data().imageDate(0), u"2026-03-02"_s);
        QCOMPARE(shownReport->data().imageDate(5), u"2026-05-11 14:05:09"_s);
        const QString path = pdfDir.filePath(u"compare.pdf"_s);
        QVERIFY(reports::exportPdf(*shownReport, path));
        const QString text = PdfProbe::text(path);
        for (const QString &expected : {u"자세비교분석 레포트"_s, u"2026-03-02"_s, u"2026-05-11 14:05:09"_s,
                                        u"김지연"_s, u"바른자세 센터"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected + u" missing in:\n"_s + text));
        // The midnight date must never appear with a zero time in the PDF.
        QVERIFY(!text.contains(u"2026-03-02 00:00"_s));
    }

    // The editor's save replaces the panel's objects at once (and the cache's drawing);
    // closing without a save leaves the panel as it was.
    void editorRoundTrip_data()
    {
        QTest::addColumn<bool>("compareWindow");
        QTest::newRow("자세분석(멀티)") << false;
        QTest::newRow("자세비교분석") << true;
    }
    void editorRoundTrip()
    {
        QFETCH(bool, compareWindow);
        writeReportInfo();
        addShooting(2);
        // Row 1 of the member's picture list; the list window shows that picture in panel 1.
        const QString pictureId = dm->connection()
                                      .selectProc(u"CUSTOMER_IMAGE3_SEL_CUSTID_HEAD"_s, {member})
                                      .value(1, u"ID"_s)
                                      .toString();
        const int id = dm->connection().selectProc(u"CUST_COMPARE_MULTI_DATA_INS"_s, {member, u"세트"_s})
                           .value(0, u"ID"_s).toInt();
        // The set holds only this picture, so the compare window shows it in panel 0.
        dm->connection().execProc(u"CUST_COMPARE_MULTI_INS"_s,
                                  {id, pictureId, QDateTime::currentDateTime()});
        std::unique_ptr<QWidget> window;
        MultiPictureFrame *frame = nullptr;
        int panel = 0;
        if (compareWindow) {
            auto w = openCompare(id);
            frame = w->frame();
            window = std::move(w);
        } else {
            auto w = openList();
            frame = w->frame();
            panel = 1;
            window = std::move(w);
        }
        QCOMPARE(frame->imageId(panel), pictureId);

        // Drawn on but closed without "저장": unchanged.
        editor = defaultPictureEditor(dm->connection(), [](PictureEditDialog &dialog) {
            QCOMPARE(dialog.frame()->ImageEnVect1->drawing().count(), 1); // the stored drawing
            dialog.frame()->ImageEnVect1->drawing().add(box({10, 10, 60, 60}, Qt::green));
        });
        QTest::mouseDClick(viewport(*frame, panel), Qt::LeftButton);
        // Closed without a save, the panel keeps just its stored box.
        QCOMPARE(frame->view(panel)->drawing().count(), 1);

        // The real editor dialog: a save, then a stroke after it that is never saved.
        editor = defaultPictureEditor(dm->connection(), [](PictureEditDialog &dialog) {
            auto &view = *dialog.frame()->ImageEnVect1;
            view.drawing().add(box({10, 10, 60, 60}, Qt::green));
            view.drawing().add(box({70, 70, 90, 90}, Qt::magenta));
            QTest::mouseClick(dialog.frame()->btnSaveDraw, Qt::LeftButton);
            view.drawing().add(box({100, 100, 120, 120}, Qt::cyan));
        });
        QTest::mouseDClick(viewport(*frame, panel), Qt::LeftButton);
        QCOMPARE(prompt->lastText(), u"저장완료."_s);
        // The stored yellow box plus green and magenta, which were saved. The cyan box added after
        // the save is not shown.
        QCOMPARE(frame->view(panel)->drawing().count(), 3);
        QCOMPARE(frame->view(panel)->drawing().objectAt(2).fillColor, QColor(Qt::magenta));
        QList<DrawObject> stored;
        QVERIFY(kinetrix::imaging::readDrawing(
            dm->connection().selectProc(u"NCUSTOMER_DRAW_SEL"_s, {pictureId}).value(0, u"DRAW_DATA"_s).toByteArray(),
            stored));
        // The server holds the same three objects that the panel shows.
        QCOMPARE(stored.size(), 3);
        // Only the list window keeps its own picture store; its drawing for the picture must equal
        // the server's bytes.
        if (!compareWindow) // the list's own view shows the saved drawing after a shooting switch
            QCOMPARE(static_cast<TfmCompareList2 *>(window.get())->pictures().drawing(pictureId), dm->connection()
                                                             .selectProc(u"NCUSTOMER_DRAW_SEL"_s, {pictureId})
                                                             .value(0, u"DRAW_DATA"_s)
                                                             .toByteArray());
    }

    // The windows' own binding opens the posture editor; its last save is what the panel shows.
    void postureEditorRoundTrip()
    {
        writeReportInfo();
        addShooting(2);
        // `postureEditorFor` is the binding the windows use themselves. Here it opens the posture
        // editor, which saves one green box and then adds an unsaved cyan one.
        editor = postureEditorFor(*dm, [](TfmPostureEditor &dialog) {
            dialog.show();
            auto &view = *dialog.editor()->ImageEnVect1;
            view.drawing().add(box({10, 10, 60, 60}, Qt::green));
            QTest::mouseClick(dialog.editor()->btnSaveDraw, Qt::LeftButton);
            view.drawing().add(box({100, 100, 120, 120}, Qt::cyan)); // never saved
        });
        auto window = openList();
        MultiPictureFrame *frame = window->frame();
        // Counted first, since the panel already shows the picture's stored drawing.
        const int before = frame->view(1)->drawing().count();
        QTest::mouseDClick(viewport(*frame, 1), Qt::LeftButton);
        QCOMPARE(prompt->lastText(), u"저장완료."_s);
        QCOMPARE(frame->view(1)->drawing().count(), before + 1);
        // The new last object is the saved green box, not the unsaved cyan one.
        QCOMPARE(frame->view(1)->drawing().objectAt(before).fillColor, QColor(Qt::green));
    }

    // "자세분석(멀티)" in the main window's menu opens the window as a tab.
    void menuOpensTheWindow()
    {
        writeReportInfo();
        WindowRegistry registry;
        registerAnalysisWindows(registry);
        TfmMain main(registry);
        main.show();
        QAction *action = main.findChild<QAction *>(u"actCompareList"_s);
        // The menu action's text is the window title checked below.
        QCOMPARE(action->text(), u"자세분석(멀티)"_s);
        action->trigger();
        QVERIFY(qobject_cast<TfmCompareList2 *>(main.childArea()->currentWidget()));
        QCOMPARE(main.childArea()->currentWidget()->windowTitle(), u"자세분석(멀티)"_s);
    }
};

QTEST_MAIN(TestCompareMulti)
#include "tst_comparemulti.moc"
