// Every blend mode against its formula on chosen pixel pairs (0, 128, 255 and values between),
// the transparency mix, and the compositor's table-driven path against the plain functions.
#include "imaging/BlendModes.h"
#include "imaging/LayerCompositor.h"

#include <QRandomGenerator>
#include <QTest>

using namespace kinetrix::imaging;

namespace {
using Rgb = std::array<int, 3>;
// Top and bottom of the three chosen pairs, one pixel each.
const std::array<Rgb, 3> kTops{Rgb{0, 255, 128}, Rgb{200, 64, 100}, Rgb{30, 90, 160}};
// Bottom pixels, paired by index with kTops. Pair 0 sets the extremes against each other channel
// by channel: 0 over 255, 255 over 0, and 128 over 128.
const std::array<Rgb, 3> kBottoms{Rgb{255, 0, 128}, Rgb{100, 192, 200}, Rgb{60, 40, 20}};

// Packs the three channels into a QRgb with alpha 255. Expected and actual values are compared as
// whole QRgb words, so a blend result must also come back with alpha 255.
QRgb rgb(const Rgb &c)
{
    return qRgb(c[0], c[1], c[2]);
}
} // namespace
// Registers Rgb with the meta-type system so that QTest data columns can hold it. It sits outside
// the anonymous namespace because the macro must be used at global scope.
Q_DECLARE_METATYPE(Rgb)

class TestBlendModes : public QObject {
    Q_OBJECT

private slots:
    // Pins the caption list to the enum order: its length is kBlendModeCount, and the captions at
    // the XFader and Heat indexes are fixed. The Heat entry is checked as the literal "Eat"
    // exactly as stored.
    void captionsInListOrder()
    {
        const QStringList &captions = blendModeCaptions();
        QCOMPARE(captions.size(), kBlendModeCount);
        QCOMPARE(captions.first(), QStringLiteral("Normal"));
        QCOMPARE(captions.at(int(BlendMode::XFader)), QStringLiteral("XFader"));
        QCOMPARE(captions.at(int(BlendMode::Heat)), QStringLiteral("Eat"));
        QCOMPARE(captions.last(), QStringLiteral("Green"));
    }

    // Each row gives the expected result for pairs 0, 1 and 2, in order, at full layer opacity.
    // Rows are named by caption, so failures report the mode's displayed name.
    void opaqueResults_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<Rgb>("first");
        QTest::addColumn<Rgb>("second");
        QTest::addColumn<Rgb>("third");
        const auto row = [](BlendMode mode, Rgb first, Rgb second, Rgb third) {
            QTest::newRow(qPrintable(blendModeCaptions().at(int(mode)))) << int(mode) << first << second << third;
        };
        // Normal returns the top pixel unchanged, so its row repeats kTops.
        row(BlendMode::Normal, {0, 255, 128}, {200, 64, 100}, {30, 90, 160});
        row(BlendMode::Additive, {255, 255, 255}, {255, 255, 255}, {90, 130, 180});
        row(BlendMode::Difference, {255, 255, 0}, {100, 128, 100}, {30, 50, 140});
        row(BlendMode::Divide, {255, 0, 254}, {127, 255, 255}, {255, 112, 31});
        // Multiply rounds down top·bottom/255. Pair 1 gives 200·100/255 = 78.4 → 78, 64·192/255 =
        // 48.2 → 48 and 100·200/255 = 78.4 → 78.
        row(BlendMode::Multiply, {0, 0, 64}, {78, 48, 78}, {7, 14, 12});
        row(BlendMode::Or, {255, 255, 128}, {236, 192, 236}, {62, 122, 180});
        row(BlendMode::And, {0, 0, 128}, {64, 64, 64}, {28, 8, 0});
        row(BlendMode::Xor, {255, 255, 0}, {172, 128, 172}, {34, 114, 180});
        row(BlendMode::Lighten, {255, 255, 128}, {200, 192, 200}, {60, 90, 160});
        row(BlendMode::Darken, {0, 0, 128}, {100, 64, 100}, {30, 40, 20});
        // Average truncates: pair 0 gives (0+255)/2 = 127 in the first two channels and
        // (128+128)/2 = 128 in the third.
        row(BlendMode::Average, {127, 127, 128}, {150, 128, 150}, {45, 65, 90});
        row(BlendMode::Screen, {255, 255, 192}, {222, 208, 222}, {83, 116, 168});
        row(BlendMode::Negation, {255, 255, 254}, {210, 254, 210}, {90, 130, 180});
        row(BlendMode::Exclusion, {255, 255, 128}, {144, 160, 144}, {76, 102, 155});
        row(BlendMode::Overlay, {255, 0, 129}, {156, 161, 189}, {14, 28, 25});
        row(BlendMode::HardLight, {0, 255, 129}, {189, 96, 156}, {14, 28, 80});
        row(BlendMode::SoftLight, {255, 0, 128}, {134, 168, 190}, {24, 30, 24});
        row(BlendMode::XFader, {0, 255, 128}, {200, 64, 100}, {30, 90, 160});
        row(BlendMode::ColorEdge, {255, 255, 255}, {255, 255, 255}, {68, 61, 53});
        row(BlendMode::ColorBurn, {0, 0, 2}, {58, 4, 115}, {0, 0, 0});
        row(BlendMode::InverseColorDodge, {255, 255, 255}, {255, 255, 255}, {39, 106, 173});
        row(BlendMode::InverseColorBurn, {0, 0, 2}, {115, 2, 58}, {0, 0, 0});
        row(BlendMode::SoftDodge, {128, 255, 128}, {185, 128, 156}, {34, 31, 26});
        row(BlendMode::SoftBurn, {255, 128, 128}, {156, 129, 185}, {19, 53, 87});
        row(BlendMode::Reflect, {255, 255, 129}, {181, 193, 255}, {16, 9, 4});
        row(BlendMode::Glow, {255, 255, 129}, {255, 65, 181}, {4, 37, 108});
        row(BlendMode::Freeze, {0, 0, 129}, {135, 193, 225}, {0, 0, 0});
        row(BlendMode::Heat, {0, 0, 129}, {225, 65, 135}, {0, 0, 0});
        // Subtractive clamps at 0. Pair 1 gives 200+100−255 = 45 and 64+192−255 = 1, while pair 2
        // falls below zero in every channel.
        row(BlendMode::Subtractive, {0, 0, 1}, {45, 1, 45}, {0, 0, 0});
        row(BlendMode::Interpolation, {128, 128, 129}, {157, 129, 157}, {21, 43, 91});
        row(BlendMode::Stamp, {0, 254, 128}, {244, 64, 144}, {0, 0, 84});
        row(BlendMode::Red, {0, 0, 128}, {200, 192, 200}, {30, 40, 20});
        row(BlendMode::Green, {255, 255, 128}, {100, 64, 200}, {60, 90, 20});
    }
    // Runs all three pairs through blendPixel at alpha 255 for the mode named in the row.
    void opaqueResults()
    {
        QFETCH(int, mode);
        QFETCH(Rgb, first);
        QFETCH(Rgb, second);
        QFETCH(Rgb, third);
        const std::array<Rgb, 3> expected{first, second, third};
        for (std::size_t i = 0; i < 3; ++i)
            QCOMPARE(blendPixel(BlendMode(mode), rgb(kTops[i]), rgb(kBottoms[i]), 255), rgb(expected[i]));
    }

    // The layer's transparency mixes the blended value with the bottom, rounded.
    void transparencyMix_data()
    {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<Rgb>("expected");
        // Multiply of (200, 64, 100) over (100, 192, 200) is (78, 48, 78).
        QTest::newRow("invisible") << 0 << Rgb{100, 192, 200};
        // The mix is bottom + (blend − bottom)·alpha/255, rounded. For the red channel, 100 +
        // (78−100)·128/255 = 88.96 → 89. The other two channels give 119.72 → 120 and 138.76 →
        // 139.
        QTest::newRow("half") << 128 << Rgb{89, 120, 139};
        QTest::newRow("opaque") << 255 << Rgb{78, 48, 78};
    }
    void transparencyMix()
    {
        QFETCH(int, alpha);
        QFETCH(Rgb, expected);
        // Uses pair 1, whose Multiply result is the opaque row's value.
        QCOMPARE(blendPixel(BlendMode::Multiply, rgb(kTops[1]), rgb(kBottoms[1]), alpha), rgb(expected));
    }

    // The compositor's tables and fast division give what the plain functions give.
    void compositorMatchesFunctions()
    {
        // A fixed seed makes the random pixels, and so any failure, repeat from run to run.
        QRandomGenerator random(20);
        QImage top(64, 16, QImage::Format_ARGB32);
        QImage bottom(64, 16, QImage::Format_RGB32);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Every top pixel is opaque, so only the alpha argument to blendInto changes the
                // transparency.
                top.setPixel(x, y, qRgba(random.bounded(256), random.bounded(256), random.bounded(256), 255));
                bottom.setPixel(x, y, qRgb(random.bounded(256), random.bounded(256), random.bounded(256)));
            }
        }
        for (int mode = 0; mode < kBlendModeCount; ++mode) {
            // Tries near-invisible, middle, near-opaque and full opacity; alpha 0 is not tried.
            for (int alpha : {1, 77, 128, 254, 255}) {
                // A fresh copy for each mode and alpha, so every run blends onto the same bottom.
                QImage out = bottom.copy();
                // Offset (0, 0) puts top pixel (x, y) onto out pixel (x, y), which lets the loop
                // below compare them pixel by pixel.
                blendInto(out, top, QPoint(0, 0), BlendMode(mode), alpha);
                // The reference uses the untouched bottom image as the lower pixel for each
                // position.
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 64; ++x)
                        QCOMPARE(out.pixel(x, y), blendPixel(BlendMode(mode), top.pixel(x, y), bottom.pixel(x, y), alpha));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestBlendModes)
#include "tst_blendmodes.moc"
