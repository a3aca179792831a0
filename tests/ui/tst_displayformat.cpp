// Number display formats of grids, footers and edit fields.
#include "DisplayFormat.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Each data row pairs a pattern and a value with the text DisplayFormat::format must return.
class TestDisplayFormat : public QObject {
    Q_OBJECT
private slots:
    void formats_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("thousands") << u"#,"_s << QVariant(1234567.0) << u"1,234,567"_s;
        QTest::newRow("thousands rounds") << u"#,"_s << QVariant(999.6) << u"1,000"_s;
        // With "#", zero has no digits to show, so the result is empty.
        QTest::newRow("optional zero is empty") << u"#,"_s << QVariant(0) << QString();
        QTest::newRow("negative, one section") << u"#,"_s << QVariant(-25000) << u"-25,000"_s;
        // Sections split by ';' cover positive and negative values. "0" forces a digit, so zero
        // shows as "0".
        QTest::newRow("edit positive") << u",0.;-,0."_s << QVariant(50000) << u"50,000"_s;
        QTest::newRow("edit negative") << u",0.;-,0."_s << QVariant(-50000) << u"-50,000"_s;
        QTest::newRow("edit zero") << u",0.;-,0."_s << QVariant(0) << u"0"_s;
        // Text after the number pattern is kept as written.
        QTest::newRow("with a suffix") << u"#, (일)"_s << QVariant(12) << u"12 (일)"_s;
        QTest::newRow("decimals") << u"0.00"_s << QVariant(3.14159) << u"3.14"_s;
        QTest::newRow("optional decimals") << u"0.##"_s << QVariant(2.5) << u"2.5"_s;
        // A third section is used for zero in place of the number.
        QTest::newRow("zero section") << u"#,;-#,;없음"_s << QVariant(0) << u"없음"_s;
        // Values that are not numbers come back as their own text.
        QTest::newRow("text stays text") << u"#,"_s << QVariant(u"abc"_s) << u"abc"_s;
        QTest::newRow("null is empty") << u"#,"_s << QVariant() << QString();
    }
    void formats()
    {
        QFETCH(QString, pattern);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(DisplayFormat::format(pattern, value), expected);
    }
};

QTEST_GUILESS_MAIN(TestDisplayFormat)
#include "tst_displayformat.moc"
