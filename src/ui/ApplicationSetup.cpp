/*
 * Puts the application-wide settings in place: the display name, Korean as the default locale,
 * Qt's Korean translation catalogues with KoreanTerms installed above them, the Korean font and a
 * TitleRoom event filter on the application.
 */
#include "ApplicationSetup.h"

#include "KoreanFont.h"
#include "KoreanTerms.h"
#include "TitleRoom.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's Korean catalogues (qt6-translations-l10n): "qt" names qtbase and qtmultimedia.
void installQtTranslations(QApplication &app, const QLocale &korean) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &catalogue : {QStringLiteral("qt"), QStringLiteral("qtwebengine")}) {
        // A translator whose catalogue fails to load is deleted at once, so only loaded ones stay
        // installed. A catalogue that cannot be found leaves those texts untranslated.
        auto *translator = new QTranslator(&app);
        if (translator->load(korean, catalogue, QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new KoreanTerms(&app));
}

} // namespace

QString applicationDisplayName() {
    return QStringLiteral("자세평가 및 회원관리");
}

void setUpApplication(QApplication &app) {
    QGuiApplication::setApplicationDisplayName(applicationDisplayName());
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    // Set as the default before anything is formatted, so every later default-constructed QLocale
    // is Korean.
    QLocale::setDefault(korean);
    installQtTranslations(app, korean);
    KoreanFont::apply(KoreanFont::family());
    app.installEventFilter(new TitleRoom(&app));
}
