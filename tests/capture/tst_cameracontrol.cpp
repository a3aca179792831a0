// The camera control dialog against the synthetic camera's scripted properties (missing
// rows, auto boxes, the inverted sliders, "기본값", the exposure text) and the V4L2 mapping
// of the seven properties through a fake device.
#include "ScriptedCameraControl.h"
#include "SyntheticCameraSource.h"
#include "TfrmCameraControl.h"
#include "V4l2CameraControl.h"
#include "WidgetLookup.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>
#include <linux/videodev2.h>

using namespace Qt::StringLiterals;

namespace {
// A V4L2 device answering from a table of controls; every S_CTRL is recorded.
class FakeV4l2Device final : public V4l2Device {
public:
    // The controls that query and enumerate answer from, keyed by V4L2 control id.
    QMap<std::uint32_t, V4l2ControlInfo> controls;
    // Current values: get reads them and a successful set writes them.
    QMap<std::uint32_t, int> values;
    // Each accepted write, in order, so tests can check both which writes happened and their
    // order.
    QList<QPair<std::uint32_t, int>> sets;

    void add(std::uint32_t id, const QString &name, int min, int max, int step, int def, int value)
    {
        // The control's last field is false, so it counts as enabled; its current value is kept
        // separately in values.
        controls.insert(id, {id, name, min, max, step, def, false});
        values.insert(id, value);
    }
    std::optional<V4l2ControlInfo> query(std::uint32_t id) const override
    {
        // nullopt for an id that was never added, which is how the fake lacks a control.
        return controls.contains(id) ? std::optional(controls.value(id)) : std::nullopt;
    }
    QList<V4l2ControlInfo> enumerate() const override { return controls.values(); }
    std::optional<int> get(std::uint32_t id) const override
    {
        return values.contains(id) ? std::optional(values.value(id)) : std::nullopt;
    }
    bool set(std::uint32_t id, int value) override
    {
        // Writes to unknown ids are refused and never recorded.
        if (!controls.contains(id))
            return false;
        sets.append({id, value});
        values[id] = value;
        return true;
    }
};
} // namespace

class TestCameraControl : public QObject {
    Q_OBJECT

    SyntheticCameraSource camera;
    std::unique_ptr<TfrmCameraControl> dialog;

    // The scripted control behind the synthetic camera, which records each call the dialog makes.
    ScriptedCameraControl &control() { return camera.scriptedControl(); }
    QSlider *slider(const char *name) { return child<QSlider>(dialog.get(), name); }
    QCheckBox *autoBox(const char *name) { return child<QCheckBox>(dialog.get(), name); }
    QPushButton *button(const char *name) { return child<QPushButton>(dialog.get(), name); }
    void open()
    {
        // The dialog works through the camera's control interface, which is backed by the scripted
        // control.
        dialog = std::make_unique<TfrmCameraControl>(camera.cameraControl());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    static void sendMouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        // The event's button is LeftButton every time; the held-buttons argument is LeftButton for
        // press and move and NoButton for release.
        QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    // Drags a slider's handle with the mouse to the slider's top or bottom edge.
    static void drag(QSlider *s, bool toTop)
    {
        QStyleOptionSlider opt;
        opt.initFrom(s);
        opt.orientation = s->orientation();
        opt.minimum = s->minimum();
        opt.maximum = s->maximum();
        opt.sliderPosition = s->sliderPosition();
        opt.sliderValue = s->value();
        // Vertical QSlider builds its own style option the same way, so the handle rectangle found
        // here matches the painted one.
        opt.upsideDown = !s->invertedAppearance();
        opt.subControls = QStyle::SC_All;
        const QPoint handle =
            s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s).center();
        // The end point is 50 pixels past the chosen edge, so the drag clamps to the range end
        // whatever the slider's height.
        const QPoint end(handle.x(), toTop ? -50 : s->height() + 50);
        sendMouse(s, QEvent::MouseButtonPress, handle, Qt::LeftButton);
        sendMouse(s, QEvent::MouseMove, end, Qt::LeftButton);
        sendMouse(s, QEvent::MouseButtonRelease, end, Qt::NoButton);
    }

private slots:
    void init()
    {
        // Each test starts from the standard script with its call log empty, and with a freshly
        // filled dialog.
        control() = ScriptedCameraControl::standard();
        camera.connectInput();
        open();
    }
    void cleanup() { dialog.reset(); }

    void fillingSendsNothingAndMissingRowsAreDisabled()
    {
        // Filling the dialog from the camera must not write anything back.
        QVERIFY(control().calls().isEmpty());
        // Roll and Zoom are the rows the standard script leaves out, so each shows a disabled,
        // unticked 0..1 slider.
        for (const char *row : {"Roll", "Zoom"}) {
            QSlider *s = slider(qPrintable(u"tbr"_s + QString::fromLatin1(row)));
            QVERIFY(!s->isEnabled());
            QCOMPARE(s->minimum(), 0);
            QCOMPARE(s->maximum(), 1);
            QCOMPARE(s->value(), 1); // at the bottom of a 0–1 range (the top is the maximum)
            QCOMPARE(s->tickPosition(), QSlider::NoTicks);
            QVERIFY(!autoBox(qPrintable(u"chk"_s + QString::fromLatin1(row)))->isEnabled());
            QVERIFY(!button(qPrintable(u"btn"_s + QString::fromLatin1(row)))->isEnabled());
        }
        // Tilt 20 in -90..90 sits at position 90 + (-90) - 20 = -20.
        QCOMPARE(slider("tbrTilt")->value(), -20);
        QCOMPARE(slider("tbrTilt")->tickInterval(), 10);
        QVERIFY(slider("tbrTilt")->isEnabled());
        // Focus starts in automatic mode in the standard script, so its slider is locked.
        QVERIFY(autoBox("chkFocus")->isChecked());
        QVERIFY(!slider("tbrFocus")->isEnabled());
        QCOMPARE(child<QLineEdit>(dialog.get(), "edtExposure")->text(), u"1/128 초"_s);
    }

    void sliderTopSendsTheMaximum_data()
    {
        // top and bottom are the values expected when the handle is dragged to each edge; the
        // sliders are inverted, so the top edge sends the maximum.
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("property");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::newRow("pan") << u"Pan"_s << int(ControlProperty::Pan) << 180 << -180;
        QTest::newRow("tilt") << u"Tilt"_s << int(ControlProperty::Tilt) << 90 << -90;
        QTest::newRow("iris") << u"Iris"_s << int(ControlProperty::Iris) << 10 << 0;
    }
    void sliderTopSendsTheMaximum()
    {
        QFETCH(QString, row);
        QFETCH(int, property);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QSlider *s = slider(qPrintable(u"tbr"_s + row));
        drag(s, true);
        QVERIFY(!control().calls().isEmpty());
        // The slider sends while it moves; the last call carries the row's property and the range
        // end, and it is not a reset.
        QCOMPARE(int(control().calls().last().property), property);
        QCOMPARE(control().calls().last().value, top);
        QVERIFY(!control().calls().last().reset);
        drag(s, false);
        QCOMPARE(control().calls().last().value, bottom);
        // The scripted control keeps the last value sent, which is what the camera then reports.
        QCOMPARE(control().value(ControlProperty(property)), bottom);
    }

    void focusAutoDisablesSliderAndDefault()
    {
        // Focus starts in auto, so the first click turns it to manual and unlocks both the slider
        // and the default button.
        QTest::mouseClick(autoBox("chkFocus"), Qt::LeftButton);
        QVERIFY(!autoBox("chkFocus")->isChecked());
        QVERIFY(slider("tbrFocus")->isEnabled());
        QVERIFY(button("btnFocus")->isEnabled());
        QCOMPARE(control().calls().last().automatic, false);
        QVERIFY(!control().isAuto(ControlProperty::Focus));
        QTest::mouseClick(autoBox("chkFocus"), Qt::LeftButton);
        QVERIFY(!slider("tbrFocus")->isEnabled());
        QVERIFY(!button("btnFocus")->isEnabled());
        QCOMPARE(control().calls().last().automatic, true);
        QVERIFY(control().isAuto(ControlProperty::Focus));
    }

    void defaultResetsAndMovesTheSliderToTheCamerasValue()
    {
        drag(slider("tbrPan"), true);
        QCOMPARE(control().value(ControlProperty::Pan), 180);
        const int callsBefore = int(control().calls().size());
        QTest::mouseClick(button("btnPan"), Qt::LeftButton);
        // Only the reset is sent; the slider is moved to the camera's value without writing that
        // value back.
        QCOMPARE(control().calls().size(), callsBefore + 1); // the slider's move is not sent again
        QVERIFY(control().calls().last().reset);
        QCOMPARE(control().value(ControlProperty::Pan), 0);
        QCOMPARE(slider("tbrPan")->value(), 0);
    }

    void exposureTextFollowsTheCamera()
    {
        // Exposure starts in auto, so its slider has to be unlocked before it can be dragged.
        QTest::mouseClick(autoBox("chkExposure"), Qt::LeftButton); // manual
        drag(slider("tbrExposure"), true);                           // the maximum, -1: half a second
        QCOMPARE(child<QLineEdit>(dialog.get(), "edtExposure")->text(), u"1/2 초"_s);
    }

    void aCameraWithoutControlsShowsEveryRowDisabled()
    {
        // A null control gives a dialog where all seven sliders are disabled.
        dialog = std::make_unique<TfrmCameraControl>(nullptr);
        dialog->show();
        for (const char *name : {"tbrPan", "tbrTilt", "tbrRoll", "tbrZoom", "tbrExposure", "tbrIris", "tbrFocus"})
            QVERIFY(!slider(name)->isEnabled());
    }

    void v4l2MapsTheSevenProperties()
    {
        auto device = std::make_unique<FakeV4l2Device>();
        // The reference stays valid after the move because the control then owns the device.
        FakeV4l2Device &fake = *device;
        fake.add(V4L2_CID_PAN_ABSOLUTE, u"Pan, Absolute"_s, -36000, 36000, 3600, 0, 7200);
        fake.add(V4L2_CID_ZOOM_ABSOLUTE, u"Zoom, Absolute"_s, 100, 500, 1, 100, 150);
        fake.add(V4L2_CID_EXPOSURE_ABSOLUTE, u"Exposure Time, Absolute"_s, 3, 2047, 1, 250, 80);
        // Aperture priority also counts as auto, as isAuto(Exposure) shows below.
        fake.add(V4L2_CID_EXPOSURE_AUTO, u"Auto Exposure"_s, 0, 3, 1, 3, V4L2_EXPOSURE_APERTURE_PRIORITY);
        fake.add(V4L2_CID_FOCUS_ABSOLUTE, u"Focus, Absolute"_s, 0, 250, 5, 0, 30);
        fake.add(V4L2_CID_FOCUS_AUTO, u"Focus, Auto"_s, 0, 1, 1, 1, 1);
        fake.add(V4L2_CID_CAMERA_CLASS_BASE + 0x40, u"Roll, Absolute"_s, -180, 180, 1, 0, 5);
        V4l2CameraControl control(std::move(device));

        QVERIFY(control.isAvailable(ControlProperty::Pan));
        // Tilt and Iris were never added to the fake, so they are unavailable.
        QVERIFY(!control.isAvailable(ControlProperty::Tilt));
        QVERIFY(!control.isAvailable(ControlProperty::Iris));
        QVERIFY(control.isAvailable(ControlProperty::Roll)); // found by its name
        QCOMPARE(control.value(ControlProperty::Roll), 5);
        const CameraControlRange pan = control.range(ControlProperty::Pan);
        // The range is passed on exactly as the device gives it, with no scaling.
        QCOMPARE((QList<int>{pan.minimum, pan.maximum, pan.step, pan.defaultValue}), (QList<int>{-36000, 36000, 3600, 0}));
        QCOMPARE(control.value(ControlProperty::Zoom), 150);
        QVERIFY(control.isAuto(ControlProperty::Exposure));
        QVERIFY(control.isAuto(ControlProperty::Focus));
        QVERIFY(!control.isAuto(ControlProperty::Pan));
        QCOMPARE(control.exposureText(), u"1/125 초"_s); // 80 × 100 µs

        // Manual exposure: the auto control goes to manual, then the value is written.
        control.set(ControlProperty::Exposure, false, 500, false);
        // Only the first two writes are compared: auto is switched to manual before the value is
        // written.
        QCOMPARE(fake.sets.mid(0, 2), (QList<QPair<std::uint32_t, int>>{{V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL},
                                                                         {V4L2_CID_EXPOSURE_ABSOLUTE, 500}}));
        // Automatic focus: only the switch is written, the driver owns the value.
        fake.sets.clear();
        // The value 100 is ignored because the driver owns focus while it is in auto.
        control.set(ControlProperty::Focus, true, 100, false);
        QCOMPARE(fake.sets, (QList<QPair<std::uint32_t, int>>{{V4L2_CID_FOCUS_AUTO, 1}}));
        // A reset writes the default.
        fake.sets.clear();
        // With reset set, the value 300 is ignored and the device default of 100 is written
        // instead.
        control.set(ControlProperty::Zoom, false, 300, true);
        QCOMPARE(fake.sets, (QList<QPair<std::uint32_t, int>>{{V4L2_CID_ZOOM_ABSOLUTE, 100}}));
        // Properties the device lacks take no calls.
        fake.sets.clear();
        control.set(ControlProperty::Tilt, false, 10, false);
        QVERIFY(fake.sets.isEmpty());
    }

    // A webcam's pan, zoom and focus without an auto control offer no "자동"; exposure with its
    // auto control does, and the focus box stays off even while the camera reports a value.
    void v4l2OffersAutoOnlyWhereTheCameraHasIt()
    {
        auto device = std::make_unique<FakeV4l2Device>();
        FakeV4l2Device &fake = *device;
        fake.add(V4L2_CID_PAN_ABSOLUTE, u"Pan, Absolute"_s, -36000, 36000, 3600, 0, 0);
        fake.add(V4L2_CID_ZOOM_ABSOLUTE, u"Zoom, Absolute"_s, 100, 500, 1, 100, 150);
        fake.add(V4L2_CID_EXPOSURE_ABSOLUTE, u"Exposure Time, Absolute"_s, 3, 2047, 1, 250, 80);
        fake.add(V4L2_CID_EXPOSURE_AUTO, u"Auto Exposure"_s, 0, 3, 1, 3, V4L2_EXPOSURE_MANUAL);
        fake.add(V4L2_CID_FOCUS_ABSOLUTE, u"Focus, Absolute"_s, 0, 250, 5, 0, 30);
        V4l2CameraControl control(std::move(device));
        // Exposure has an auto control even though it is currently manual; focus has none added,
        // so it offers no auto.
        QVERIFY(control.hasAuto(ControlProperty::Exposure));
        QVERIFY(!control.hasAuto(ControlProperty::Focus));
        QVERIFY(!control.hasAuto(ControlProperty::Pan));

        dialog = std::make_unique<TfrmCameraControl>(&control);
        dialog->show();
        const QMap<QString, bool> offered{{u"chkPan"_s, false}, {u"chkZoom"_s, false}, {u"chkExposure"_s, true},
                                          {u"chkFocus"_s, false}, {u"chkTilt"_s, false}};
        // QMap walks its keys in sorted order, and QVERIFY2 names the box whose enabled state is
        // wrong.
        for (auto it = offered.begin(); it != offered.end(); ++it)
            QVERIFY2(child<QCheckBox>(dialog.get(), qPrintable(it.key()))->isEnabled() == it.value(), qPrintable(it.key()));
        // Without an auto control, focus is always set by hand, so its slider and default button
        // stay enabled.
        QVERIFY(slider("tbrFocus")->isEnabled()); // set by hand only
        QVERIFY(child<QPushButton>(dialog.get(), "btnFocus")->isEnabled());
        // The dialog holds a pointer to the local control, so it is destroyed before the control
        // leaves scope.
        dialog.reset();
    }

    void aDialogWithoutAControlSaysSo()
    {
        dialog = std::make_unique<TfrmCameraControl>(nullptr);
        dialog->show();
        // Besides disabling every row, a dialog with no control shows a label saying so.
        QVERIFY(child<QLabel>(dialog.get(), "lblNoControls")->isVisible());
    }

    void disabledV4l2ControlsAreUnavailable()
    {
        auto device = std::make_unique<FakeV4l2Device>();
        device->add(V4L2_CID_ZOOM_ABSOLUTE, u"Zoom, Absolute"_s, 100, 500, 1, 100, 150);
        // The control is marked disabled after it was added, so isAvailable has to check the flag,
        // not just whether the id is present.
        device->controls[V4L2_CID_ZOOM_ABSOLUTE].disabled = true;
        V4l2CameraControl control(std::move(device));
        QVERIFY(!control.isAvailable(ControlProperty::Zoom));
    }
};

QTEST_MAIN(TestCameraControl)
#include "tst_cameracontrol.moc"
