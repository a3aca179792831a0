// The purpose codes and descriptions, reading stored codes back, and the name pattern of
// the member search.
#include "MemberPurpose.h"
#include "MemberStore.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestMemberPurpose : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the ticked purpose codes, the stored code string and the description under
    // both rules. Code 9 becomes the fixed label 기타 when registering and the supplied
    // other-purpose text when editing.
    void build_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("registered");
        QTest::addColumn<QString>("edited");
        QTest::newRow("none") << QList<int>{} << QString() << QString() << QString();
        // The codes are ticked as 9 then 0, but they come out sorted as "0,9".
        QTest::newRow("0 and 9") << QList<int>{9, 0} << u"0,9"_s << u"체형교정, 기타"_s << u"체형교정, 요가 명상"_s;
        QTest::newRow("0, 3, 9") << QList<int>{0, 3, 9} << u"0,3,9"_s << u"체형교정, 통증개선, 기타"_s
                                 << u"체형교정, 통증개선, 요가 명상"_s;
        QTest::newRow("all ten") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << u"0,1,2,3,4,5,6,7,8,9"_s
                                 << u"체형교정, 스트레스해소, 지도자과정, 통증개선, 질병치유, 깊은수행, 여가선용, 체지방감량, 근력강화, 기타"_s
                                 << u"체형교정, 스트레스해소, 지도자과정, 통증개선, 질병치유, 깊은수행, 여가선용, 체지방감량, 근력강화, 요가 명상"_s;
        // The duplicate 8 collapses to one code, and 12 and -1 fall outside 0 to 9 and are dropped
        // without trace.
        QTest::newRow("duplicates and strays") << QList<int>{8, 8, 12, -1} << u"8"_s << u"근력강화"_s << u"근력강화"_s;
    }
    void build()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(QString, codes);
        QFETCH(QString, registered);
        QFETCH(QString, edited);
        // Both rules must give the same code string; only the wording for code 9 differs between
        // them.
        const auto reg = MemberPurpose::build(ticked, MemberPurpose::OtherRule::Registering, u"요가 명상"_s);
        QCOMPARE(reg.codes, codes);
        QCOMPARE(reg.description, registered);
        const auto edit = MemberPurpose::build(ticked, MemberPurpose::OtherRule::Editing, u"요가 명상"_s);
        QCOMPARE(edit.codes, codes);
        QCOMPARE(edit.description, edited);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QStringList>("rejected");
        QTest::newRow("empty") << QString() << QList<int>{} << QStringList{};
        QTest::newRow("codes") << u"0,3,9"_s << QList<int>{0, 3, 9} << QStringList{};
        // Blanks around pieces are trimmed and empty pieces are skipped without a rejection, and
        // the result is sorted: " 9, 0 ,,3" gives 0, 3, 9.
        QTest::newRow("blanks and order") << u" 9, 0 ,,3"_s << QList<int>{0, 3, 9} << QStringList{};
        QTest::newRow("not a number") << u"0,x,3"_s << QList<int>{0, 3} << QStringList{u"x"_s};
        // Only whole numbers from 0 to 9 are accepted; rejected pieces keep their stored order and
        // spelling, so "1.5", "10" and "-1" come back as typed.
        QTest::newRow("fraction and range") << u"1.5,4,10,-1"_s << QList<int>{4}
                                            << QStringList{u"1.5"_s, u"10"_s, u"-1"_s};
    }
    void parse()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, codes);
        QFETCH(QStringList, rejected);
        const auto parsed = MemberPurpose::parse(stored);
        QCOMPARE(parsed.codes, codes);
        QCOMPARE(parsed.rejected, rejected);
    }

    void namePattern_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pattern");
        // With nothing to search for, the pattern is a lone "%", which matches every name.
        QTest::newRow("empty") << QString() << u"%"_s;
        QTest::newRow("blanks only") << u" \t "_s << u"%"_s;
        QTest::newRow("name") << u"김"_s << u"%김%"_s;
        // Tabs, carriage returns and newlines at either end are trimmed like spaces, while the
        // blank inside the name stays.
        QTest::newRow("surrounding blanks and controls") << u"\t 김 철\r\n"_s << u"%김 철%"_s;
        // A typed % or _ gets a backslash so it matches only itself, not any run of characters or
        // a single character.
        QTest::newRow("wildcards typed") << u"50%_할인"_s << u"%50\\%\\_할인%"_s;
        // The backslash itself is doubled because it is the escape character, while the single
        // quote passes through unchanged.
        QTest::newRow("escape character and quote") << u"O'Neil\\"_s << u"%O'Neil\\\\%"_s;
    }
    void namePattern()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pattern);
        QCOMPARE(memberNamePattern(typed), pattern);
    }
};

QTEST_GUILESS_MAIN(TestMemberPurpose)
#include "tst_memberpurpose.moc"
