// The layer window on a real company database: the stack built from thumbnails, the layer
// strip and controls, mouse gestures, the sets, and both comparison windows from the menu.
#include "CompareWindowDriver.h"
#include "../app/EditInPlace.h"
#include "CompareWindows.h"
#include "TfmCompareLayer.h"
#include "TfmCompareWindow2.h"
#include "TfmMain.h"
#include "WindowRegistry.h"
#include "PostureMemberColumn.h"
#include "imaging/LayerFormat.h"
#include "imaging/editor/LayerView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QRegularExpression>
#include <QtEndian>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>

using namespace Qt::StringLiterals;
using namespace kinetrix::imaging;
using kinetrix::imaging::editor::LayerView;

namespace {
const QString kMember = u"20240101120000000"_s;
const QString kShooting = u"20240501100000000"_s;
} // namespace

class TestCompareLayer : public QObject {
    Q_OBJECT

    std::unique_ptr<CompareWindowDriver<TfmCompareLayer>> d;
    ScriptedPrompt *prompt = nullptr;

    LayerView *view() { return d->window->view(); }
    LayerStack &stack() { return view()->stack(); }
    QListWidget *layerStrip() { return child<QListWidget>(d->window.get(), "imgMThumbView"); }
    QSpinBox *transparencyBox() { return child<QSpinBox>(d->window.get(), "edtTransparency"); }
    QComboBox *blendList() { return child<QComboBox>(d->window.get(), "cbbBlend"); }
    QCheckBox *visibleBox() { return child<QCheckBox>(d->window.get(), "chkLayer"); }

    void clickLayer(int index)
    {
        QTest::mouseClick(layerStrip()->viewport(), Qt::LeftButton, {},
                          layerStrip()->visualItemRect(layerStrip()->item(index)).center());
    }
    void typeTransparency(int value)
    {
        d->keys(transparencyBox(), {});
        transparencyBox()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QString::number(value));
    }
    // A press, two moves and a release on the view, from a to b in canvas pixels.
    void drag(QPointF a, QPointF b)
    {
        const QPoint from = view()->canvasToView(a).toPoint(), to = view()->canvasToView(b).toPoint();
        QTest::mousePress(view(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view(), (from + to) / 2);
        QTest::mouseMove(view(), to);
        QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
    }
    // The first photograph placed and kept as a set of that title; returns the set's ID.
    QString addFirstPhotographAsSet(const QString &title)
    {
        d->place(0);
        prompt->inputs << title;
        d->setCommand(u"세트추가"_s);
        return d->window->sets().value(0, u"ID"_s).toString();
    }
    // A set saved from the view, whose stored layer data is then replaced by `bytes`.
    QString storeSetWith(const QByteArray &bytes)
    {
        const QString id = addFirstPhotographAsSet(u"손상"_s);
        d->fx->db().exec(u"update CUST_COMPARE_LAYER_IMAGE set LAYER_DATA = ? where MEMBER_UID = ?"_s, {bytes, id});
        d->click("btnDeleteAll");
        return id;
    }
    QStringList stripCaptions()
    {
        QStringList captions;
        for (int i = 0; i < layerStrip()->count(); ++i)
            captions << layerStrip()->item(i)->text();
        return captions;
    }

private slots:
    void init()
    {
        prompt = ScriptedPrompt::install();
        d = std::make_unique<CompareWindowDriver<TfmCompareLayer>>();
        d->fx->addShooting(kMember, kShooting, {800, 400, 300}); // 600, 300 and 225 wide
        AnalysisFixture::chooseMember(kMember);
        d->open();
    }
    void cleanup()
    {
        d.reset();
        Prompt::install(nullptr);
        gsMemberUID.clear();
    }

    void firstIsBackgroundSecondIsCurrentLayer()
    {
        QCOMPARE(transparencyBox()->value(), 128);
        d->place(0);
        QCOMPARE(stack().count(), 1);
        QCOMPARE(stack().canvasSize(), QSize(600, 800));
        d->place(1);
        QCOMPARE(stack().count(), 2);
        QCOMPARE(stack().current(), 1);
        QCOMPARE(stripCaptions(), (QStringList{u"Layer 0"_s, u"Layer 1"_s}));
        QCOMPARE(layerStrip()->currentRow(), 1);
        QCOMPARE(transparencyBox()->value(), 255);
        // The new layer lies over the background's top left corner, opaque.
        const QImage shown = view()->composed();
        const QColor over = shown.pixelColor(view()->canvasToView(QPointF(150, 200)).toPoint());
        const QColor beside = shown.pixelColor(view()->canvasToView(QPointF(450, 600)).toPoint());
        QVERIFY2(qAbs(over.hsvHue() - 40) < 8, qPrintable(over.name()));
        QVERIFY2(beside.hsvHue() < 8 || beside.hsvHue() > 352, qPrintable(beside.name()));
    }

    void stripShowsTheChosenLayersSettings()
    {
        d->place(0);
        d->place(1);
        typeTransparency(40);
        d->keys(blendList(), {Qt::Key_End});
        d->keys(visibleBox(), {Qt::Key_Space});
        QCOMPARE(stack().layer(1).transparency, 40);
        QCOMPARE(stack().layer(1).mode, BlendMode::Green);
        QVERIFY(!stack().layer(1).visible);
        QCOMPARE(child<QSlider>(d->window.get(), "tbTransparency")->value(), 40); // follows the box

        clickLayer(0);
        QCOMPARE(stack().current(), 0);
        QCOMPARE(transparencyBox()->value(), 255);
        QCOMPARE(blendList()->currentText(), u"Normal"_s);
        QVERIFY(visibleBox()->isChecked());
        clickLayer(1);
        QCOMPARE(transparencyBox()->value(), 40);
        QCOMPARE(blendList()->currentText(), u"Green"_s);
        QVERIFY(!visibleBox()->isChecked());
    }

    // The selected thumbnail and the current layer's icon show their photograph's own colours:
    // the style's highlight tint once turned the current picture blue, so it looked like another.
    void selectedIconsKeepThePhotographsColours()
    {
        d->place(0);
        d->place(1);
        const auto iconHue = [](QListWidget *list, int row) {
            const QRect cell = list->visualItemRect(list->item(row));
            const QPoint inIcon(cell.center().x(), cell.top() + 10); // icons are drawn at the cell's top
            return list->viewport()->grab().toImage().pixelColor(inIcon).hsvHue();
        };
        const auto near = [](int hue, int expected) { return qAbs((hue - expected + 540) % 360 - 180) <= 8; };
        QVERIFY(d->strip()->item(1)->isSelected());
        QVERIFY(layerStrip()->item(1)->isSelected());
        for (int row : {0, 1}) {
            QVERIFY2(near(iconHue(d->strip(), row), 40 * row), qPrintable(QString::number(iconHue(d->strip(), row))));
            QVERIFY2(near(iconHue(layerStrip(), row), 40 * row), qPrintable(QString::number(iconHue(layerStrip(), row))));
        }
    }

    // F9 and F10 make the thumbnail panel short and tall; the cells follow its client height.
    void thumbnailPanelKeys()
    {
        for (const auto &[key, height] : {std::pair{Qt::Key_F9, 60}, std::pair{Qt::Key_F10, 190}}) {
            QTest::keyClick(d->window->windowHandle(), key);
            QCOMPARE(d->window->thumbnailPanelHeight(), height);
            QTRY_COMPARE(d->strip()->cellSize().height(), d->strip()->viewport()->height() - 10);
        }
    }

    // A corner grip resizes the current layer keeping its aspect; the opposite corner stays.
    void gripResizeKeepsTheAspect()
    {
        d->place(0);
        d->place(1); // 300 × 400 at the top left
        drag(QPointF(300, 400), QPointF(450, 500));
        const QRectF rect = stack().layer(1).rect;
        QVERIFY2(qAbs(rect.width() / rect.height() - 0.75) < 0.001, qPrintable(QString::number(rect.width() / rect.height())));
        QVERIFY2(qAbs(rect.width() - 450) < 3, qPrintable(QString::number(rect.width())));
        QVERIFY(rect.topLeft().manhattanLength() < 0.001);
    }

    void upAndDownStopAtTheEnds()
    {
        for (int i = 0; i < 3; ++i)
            d->place(i);
        d->click("btnDown"); // the last layer: nothing
        QCOMPARE(stack().current(), 2);
        QCOMPARE(stack().layer(2).image.height(), 300);
        d->click("btnUp");
        QCOMPARE(stack().current(), 1);
        QCOMPARE(stack().layer(1).image.height(), 300);
        QCOMPARE(layerStrip()->currentRow(), 1);
        clickLayer(0);
        d->click("btnUp"); // the first layer: nothing
        QCOMPARE(stack().layer(0).image.height(), 800);
    }

    // Moved, turned, faded, hidden and blended layers come back from a saved set.
    void savedSetRestoresEveryLayer()
    {
        for (int i = 0; i < 3; ++i)
            d->place(i);
        drag(QPointF(112, 150), QPointF(312, 250)); // layer 2 moved by (200, 100)
        // The mouse moves in view pixels: within one of them of the canvas target.
        const QPointF moved = stack().layer(2).rect.topLeft() - QPointF(200, 100);
        QVERIFY2(moved.manhattanLength() < 2.5, qPrintable(QStringLiteral("%1 %2").arg(moved.x()).arg(moved.y())));
        d->keys(child<QCheckBox>(d->window.get(), "chkRotate"), {Qt::Key_Space});
        const QPointF centre = stack().layer(2).rect.center();
        drag(centre + QPointF(100, 0), centre + QPointF(0, 100)); // a quarter turn clockwise
        QVERIFY(qAbs(stack().layer(2).rotation - 90) < 1);
        typeTransparency(90);
        d->keys(blendList(), {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
        clickLayer(1);
        d->keys(visibleBox(), {Qt::Key_Space});
        d->keys(blendList(), {Qt::Key_End, Qt::Key_Up});
        const LayerStack before = stack();
        QCOMPARE(before.layer(2).mode, BlendMode::Multiply);
        QCOMPARE(before.layer(1).mode, BlendMode::Red);

        prompt->inputs << u"세 겹"_s;
        d->setCommand(u"세트추가"_s);
        QCOMPARE(d->window->sets().recordCount(), 1);
        QCOMPARE(d->window->sets().value(0, u"COMPANY_ID"_s).toString(), gsCompID);
        d->click("btnDeleteAll");
        QVERIFY(stack().isEmpty());
        QCOMPARE(layerStrip()->count(), 0);
        d->loadSet(0);
        QCOMPARE(stack().count(), 3);
        QCOMPARE(stack().current(), 1);
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(stack().layer(i).samePlacement(before.layer(i)), qPrintable(QString::number(i)));
            QCOMPARE(stack().layer(i).image.size(), before.layer(i).image.size());
        }
        QCOMPARE(layerStrip()->count(), 3);
        QVERIFY(!visibleBox()->isChecked());
        QCOMPARE(blendList()->currentText(), u"Red"_s);
    }

    // "전체삭제" empties the stack; the next photograph is the background again.
    void deleteAllThenNextPhotographIsTheBackground()
    {
        d->place(0);
        d->place(1);
        typeTransparency(40);
        d->keys(blendList(), {Qt::Key_End});
        d->click("btnDeleteAll");
        QCOMPARE(layerStrip()->count(), 0);
        // Nothing left to set: the controls show what a new window shows.
        QCOMPARE(transparencyBox()->value(), 128);
        QCOMPARE(blendList()->currentText(), u"Normal"_s);
        QVERIFY(visibleBox()->isChecked());
        d->place(2);
        QCOMPARE(stack().count(), 1);
        QCOMPARE(stack().canvasSize(), QSize(225, 300));
        QCOMPARE(stripCaptions(), QStringList{u"Layer 0"_s});
    }

    // The set and its layer data go together; an empty view's change is not written.
    void setChangesAndDeletion()
    {
        d->place(0);
        prompt->inputs << u"처음"_s;
        d->setCommand(u"세트추가"_s);
        const QString id = d->window->sets().value(0, u"ID"_s).toString();
        d->click("btnDeleteAll");
        prompt->inputs << u"빈 화면"_s;
        d->setCommand(u"세트변경저장"_s);
        QCOMPARE(d->window->sets().value(0, u"COMPARE_NAME"_s).toString(), u"처음"_s);
        d->place(1);
        prompt->inputs << u"바뀜"_s;
        d->setCommand(u"세트변경저장"_s);
        QCOMPARE(d->window->sets().value(0, u"COMPARE_NAME"_s).toString(), u"바뀜"_s);
        LayerStack stored;
        QVERIFY(readLayers(d->fx->db().select(u"select LAYER_DATA from CUST_COMPARE_LAYER_IMAGE where MEMBER_UID = ?"_s, {id})
                               .value(0, u"LAYER_DATA"_s).toByteArray(), stored));
        QCOMPARE(stored.canvasSize(), QSize(300, 400));

        prompt->answers << true;
        d->setCommand(u"세트삭제"_s);
        QCOMPARE(d->window->sets().recordCount(), 0);
        QCOMPARE(d->rowsOf(u"select ID from CUST_COMPARE_LAYER_IMAGE where MEMBER_UID = ?"_s, {id}), 0);
        QVERIFY(stack().isEmpty());
    }

    // The set's title is edited in place in the list; a title changed on another workstation
    // since the list was read is not overwritten.
    void titleEditedInPlace()
    {
        const QString id = addFirstPhotographAsSet(u"처음"_s);
        const auto stored = [&] {
            return d->fx->db().select(u"select COMPARE_NAME from CUST_COMPARE_LAYER where ID = ?"_s, {id})
                .value(0, u"COMPARE_NAME"_s).toString();
        };
        QVERIFY(editCellInPlace(d->window.get(), d->window->setGrid(), 0, u"COMPARE_NAME"_s, u"측면 세 장"_s));
        QTRY_COMPARE(stored(), u"측면 세 장"_s);
        QTRY_COMPARE(d->window->sets().value(0, u"COMPARE_NAME"_s).toString(), u"측면 세 장"_s);
        QVERIFY(prompt->errors.isEmpty());

        d->fx->db().exec(u"update CUST_COMPARE_LAYER set COMPARE_NAME = ? where ID = ?"_s, {u"다른 자리"_s, id});
        QVERIFY(editCellInPlace(d->window.get(), d->window->setGrid(), 0, u"COMPARE_NAME"_s, u"내 제목"_s));
        QTRY_COMPARE(prompt->errors.size(), 1);
        QCOMPARE(stored(), u"다른 자리"_s);
        QTRY_COMPARE(d->window->sets().value(0, u"COMPARE_NAME"_s).toString(), u"다른 자리"_s);
    }

    // A stored set with a 20000×20000 layer on a 100×100 background loads and paints: the
    // layer covers the view, nothing larger than the view is built.
    void hugeLayerSetPaints()
    {
        LayerStack hostile;
        QImage small(100, 100, QImage::Format_RGB32);
        small.fill(Qt::white);
        hostile.addPicture(small);
        QImage red(200, 200, QImage::Format_RGB32);
        red.fill(Qt::red);
        hostile.addPicture(red);
        hostile.layer(1).rect = QRectF(0, 0, 20000, 20000);
        storeSetWith(writeLayers(hostile));
        d->loadSet(0);
        QCOMPARE(stack().count(), 2);
        QCOMPARE(stack().layer(1).rect.width(), 20000.0);
        const QImage painted = view()->grab().toImage();
        QVERIFY(!painted.isNull());
        const QColor inside = painted.pixelColor(view()->canvasToView(QPointF(99, 99)).toPoint());
        QVERIFY2(inside.red() > 200 && inside.green() < 60, qPrintable(inside.name()));
        QVERIFY(prompt->errors.isEmpty());
    }

    // A set that cannot be read is refused in Korean: written by a newer version, or damaged.
    void unreadableSetIsExplainedInKorean_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QByteArray newer("KXLY", 4);
        const quint16 version = qToLittleEndian(quint16(3)), oldestReader = qToLittleEndian(quint16(2));
        newer.append(reinterpret_cast<const char *>(&version), 2).append(reinterpret_cast<const char *>(&oldestReader), 2);
        QTest::newRow("newer version") << newer << u"새 버전의 프로그램"_s;
        QTest::newRow("truncated") << QByteArray("KXLY\x01\x00\x01\x00\x01\x00\xff", 11) << u"손상"_s;
    }
    void unreadableSetIsExplainedInKorean()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        storeSetWith(bytes);
        d->loadSet(0);
        const QString shown = prompt->lastText();
        QVERIFY2(shown.startsWith(u"저장된 레이어를 읽을 수 없습니다."_s) && shown.contains(reason), qPrintable(shown));
        QVERIFY2(!shown.contains(QRegularExpression(u"[A-Za-z]"_s)), qPrintable(shown));
        QVERIFY(stack().isEmpty());
    }

    // The title editor in the list takes at most the column's 30 characters.
    void titleEditorStopsAtTheColumnLength()
    {
        const QString id = addFirstPhotographAsSet(u"처음"_s);
        const QString typed = QString(40, QChar(u'가'));
        QVERIFY(editCellInPlace(d->window.get(), d->window->setGrid(), 0, u"COMPARE_NAME"_s, typed));
        QTRY_COMPARE(d->fx->db().select(u"select COMPARE_NAME from CUST_COMPARE_LAYER where ID = ?"_s, {id})
                         .value(0, u"COMPARE_NAME"_s).toString(),
                     typed.left(30));
        QVERIFY(prompt->errors.isEmpty());
    }

    // Without "자동맞춤" the canvas keeps its size and the view scrolls to its foot.
    void viewScrollsWithoutAutoFit()
    {
        d->place(0); // 600×800, higher than the view
        QVERIFY(view()->height() < 800);
        auto *vertical = child<QScrollBar>(view(), "layerViewVScroll");
        QVERIFY(!vertical->isVisible());
        d->keys(child<QCheckBox>(d->window.get(), "chkAutoFit"), {Qt::Key_Space});
        QVERIFY(vertical->isVisible());
        QCOMPARE(view()->placement().scale, 1.0);
        // Clicks in the trough below the handle page down to the end.
        for (int i = 0; i < 1 + 800 / std::max(1, vertical->pageStep()); ++i)
            QTest::mouseClick(vertical, Qt::LeftButton, {}, QPoint(vertical->width() / 2, vertical->height() - 20));
        QCOMPARE(vertical->value(), vertical->maximum());
        auto *horizontal = child<QScrollBar>(view(), "layerViewHScroll");
        const int footY = view()->height() - (horizontal->isVisible() ? horizontal->height() : 0);
        QCOMPARE(view()->viewToCanvas(QPointF(0, footY)).y(), 800.0);
        d->keys(child<QCheckBox>(d->window.get(), "chkAutoFit"), {Qt::Key_Space});
        QVERIFY(!vertical->isVisible());
        QCOMPARE(view()->placement().scale, std::min(view()->width() / 600.0, view()->height() / 800.0));
    }

    // "사전/사후 비교" and "비교분석(레이어)" in the main window open the windows on the member.
    void openedFromTheMenu()
    {
        d->window.reset();
        dmDBCommon = d->fx->dm.get();
        WindowRegistry registry;
        registerCompareWindows(registry);
        TfmMain main(registry);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.findChild<QAction *>(u"actCompareWindow2"_s)->trigger();
        auto *canvas = qobject_cast<TfmCompareWindow2 *>(main.childArea()->currentWidget());
        QVERIFY(canvas);
        QCOMPARE(canvas->CURRENT_MEMBER_UID, kMember);
        main.findChild<QAction *>(u"actCompareLayer"_s)->trigger();
        auto *layers = qobject_cast<TfmCompareLayer *>(main.childArea()->currentWidget());
        QVERIFY(layers);
        QCOMPARE(layers->windowTitle(), u"비교분석(레이어)"_s);
        QCOMPARE(layers->memberColumn()->memberUid(), kMember);
        main.close();
        dmDBCommon = nullptr;
    }
};

QTEST_MAIN(TestCompareLayer)
#include "tst_comparelayer.moc"
