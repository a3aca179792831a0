// What every executable sets up on start: a Korean font that is really installed and draws
// Hangul (the fresh-machine check of scripts/setup), the display name on message boxes, Qt's
// own dialogs in Korean, and printed pages in the same font.
#include "ApplicationSetup.h"
#include "Dataset.h"
#include "GridModel.h"
#include "GridPrinter.h"
#include "KoreanFont.h"
#include "KoreanTerms.h"
#include "Prompt.h"
#include "TitleRoom.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
QImage drawn(const QString &family, const QString &text) {
    QImage image(64, 64, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(family);
    font.setPixelSize(40);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

int inkPixels(const QImage &image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

QString run(const QString &program, const QStringList &args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished())
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Noto Sans CJK KR" appears in a PDF as "NotoSansCJKkr-Regular".
QString postScriptStem(const QString &family) {
    return QString(family).remove(u' ').toLower();
}
} // namespace

class TestApplicationSetup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qApp); }

    void theChosenFontIsInstalledAndDrawsHangul_data()
    {
        QTest::addColumn<QString>("syllable");
        for (const QString &s : {u"가"_s, u"한"_s, u"뷁"_s, u"힣"_s})
            QTest::newRow(qPrintable(s)) << s;
    }
    void theChosenFontIsInstalledAndDrawsHangul()
    {
        QFETCH(QString, syllable);
        const QString family = KoreanFont::family();
        QVERIFY2(!family.isEmpty(), "no Korean font installed: scripts/setup installs fonts-noto-cjk");
        QVERIFY(QFontDatabase::families().contains(family));
        QVERIFY(QFontMetrics(QFont(family)).inFont(syllable.at(0)));
        QVERIFY(KoreanFont::rendersHangul(family, syllable));
        // A missing glyph draws the same box for every character; real glyphs differ.
        const QImage glyph = drawn(family, syllable);
        QVERIFY(inkPixels(glyph) > 20);
        QVERIFY(glyph != drawn(family, u"각"_s));
    }

    void aFamilyThatIsNotInstalledIsNeverChosen()
    {
        QVERIFY(!KoreanFont::rendersHangul(u"No Such Font 한글"_s));
        QVERIFY(!KoreanFont::rendersHangul(QString()));
        const QString latinOnly = u"DejaVu Sans"_s;
        if (QFontDatabase::hasFamily(latinOnly))
            QVERIFY(!KoreanFont::rendersHangul(latinOnly));
    }

    void windowsAndTheirFacesUseTheChosenFont()
    {
        const QString family = KoreanFont::family();
        QCOMPARE(QApplication::font().family(), family);
        QLabel label(u"회원관리"_s);
        QCOMPARE(QFontInfo(label.font()).family(), family);
        // Stored drawings name Windows faces; where those are missing they draw in ours.
        if (!QFontDatabase::hasFamily(u"굴림"_s))
            QCOMPARE(QFontInfo(QFont(u"굴림"_s)).family(), family);
    }

    void messageBoxesCarryTheDisplayName()
    {
        QCOMPARE(QGuiApplication::applicationDisplayName(), u"자세평가 및 회원관리"_s);
        QString title;
        // The box runs its own loop: read it from inside that loop, then close it.
        QTimer::singleShot(0, this, [&title] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible()) {
                    title = box->windowTitle();
                    box->done(QMessageBox::Ok);
                }
        });
        Prompt::instance().message(u"저장되었습니다."_s);
        QCOMPARE(title, applicationDisplayName());
    }

    // A narrow dialog is widened on its first showing so the title bar shows its whole title;
    // a fixed-size dialog keeps its size, and a width chosen later is kept.
    void dialogsMakeRoomForTheirTitle()
    {
        QDialog narrow;
        narrow.setWindowTitle(u"퇴강(환불처리)"_s);
        narrow.resize(250, 200);
        narrow.show();
        const int wanted = TitleRoom::widthFor(narrow.windowTitle(), QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY(wanted > 250);
        QCOMPARE(narrow.width(), wanted);
        narrow.hide();
        narrow.resize(260, 200);
        narrow.show();
        QCOMPARE(narrow.width(), 260);

        QDialog fixed;
        fixed.setWindowTitle(narrow.windowTitle());
        fixed.setFixedSize(250, 200);
        fixed.show();
        QCOMPARE(fixed.width(), 250);
    }

    void qtDialogsSpeakKorean()
    {
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), u"확인"_s);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), u"취소"_s);
        QCOMPARE(QLocale().monthName(12), u"12월"_s);

        QPrinter printer;
        QPrintPreviewDialog preview(&printer);
        QStringList actions;
        for (const QAction *action : preview.findChildren<QAction *>())
            actions << action->text();
        QVERIFY2(actions.contains(KoreanTerms::pageSetup()), qPrintable(actions.join(u", ")));
        QVERIFY(actions.contains(u"인쇄"_s));
        QPageSetupDialog pageSetup(&printer);
        QCOMPARE(pageSetup.windowTitle(), u"출력설정"_s);
    }

    void printedPagesUseTheChosenFont()
    {
        Dataset rows({u"CNAME"_s}, {{u"홍길동"_s}, {u"김영희"_s}});
        GridModel model;
        model.setColumns({GridColumn::make(u"CNAME"_s, u"회원명"_s)});
        model.setDataset(&rows);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"members.pdf"_s);
        {
            QPdfWriter pdf(file);
            GridPrinter(model, {0}, u"회원 등록현황"_s).print(pdf);
        }
        const QString fonts = run(u"pdffonts"_s, {file}).toLower();
        QVERIFY2(fonts.contains(postScriptStem(KoreanFont::family())), qPrintable(fonts));
        const QString text = run(u"pdftotext"_s, {file, u"-"_s});
        QVERIFY2(text.contains(u"홍길동"_s) && text.contains(u"회원 등록현황"_s), qPrintable(text));
    }
};

QTEST_MAIN(TestApplicationSetup)
#include "tst_applicationsetup.moc"
