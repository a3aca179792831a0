/*
 * Finds an installed font family that really draws Hangul and makes it the application font.
 * family tries the preferred names first and then the families the database lists for Korean,
 * checking each with rendersHangul. apply sets the result and maps absent Windows Korean face
 * names onto it.
 */
#include "KoreanFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

QStringList KoreanFont::preferredFamilies() {
    // Some families appear under both their Latin and Korean names, as a font database may report
    // either.
    return {QStringLiteral("Noto Sans CJK KR"), QStringLiteral("NanumGothic"), QStringLiteral("나눔고딕"),
            QStringLiteral("Malgun Gothic"),    QStringLiteral("맑은 고딕"),   QStringLiteral("Noto Sans KR"),
            QStringLiteral("UnDotum"),          QStringLiteral("Gulim"),       QStringLiteral("굴림")};
}

QString KoreanFont::sampleText() {
    return QStringLiteral("가나다한글힣");
}

bool KoreanFont::rendersHangul(const QString &family, const QString &text) {
    if (family.isEmpty() || !QFontDatabase::hasFamily(family))
        return false;
    const QFont font(family);
    // QFont resolves a request to the closest available match, so the resolved family must equal
    // the requested one, ignoring case.
    if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0)
        return false; // matched to some other family
    // The font's own face: asked for a writing system, QRawFont would hand a fallback.
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.familyName().compare(family, Qt::CaseInsensitive) != 0)
        return false;
    // Each character of the sample must be in this face, and a single missing glyph rejects the
    // family.
    for (const QChar c : text)
        if (!raw.supportsCharacter(c))
            return false;
    return true;
}

QString KoreanFont::family() {
    for (const QString &name : preferredFamilies())
        if (rendersHangul(name))
            return name;
    // For machines without any preferred family; these candidates still pass the same glyph check.
    for (const QString &name : QFontDatabase::families(QFontDatabase::Korean))
        if (rendersHangul(name))
            return name;
    return {};
}

void KoreanFont::apply(const QString &family) {
    if (family.isEmpty()) {
        // Keep the platform's font: Latin text stays readable, Korean shows as boxes.
        qWarning("No Korean font is installed (scripts/setup installs fonts-noto-cjk).");
        return;
    }
    // Starts from the current application font so its size and other attributes stay.
    QFont font = QApplication::font();
    font.setFamily(family);
    QApplication::setFont(font);
    // Substitutions are added only for faces that are not installed, so an installed face of that
    // name keeps drawing with its own glyphs.
    static const QStringList windowsFaces = {
        QStringLiteral("굴림"),      QStringLiteral("굴림체"),       QStringLiteral("돋움"),
        QStringLiteral("돋움체"),    QStringLiteral("바탕"),         QStringLiteral("궁서"),
        QStringLiteral("맑은 고딕"), QStringLiteral("Gulim"),        QStringLiteral("Dotum"),
        QStringLiteral("Batang"),    QStringLiteral("Malgun Gothic")};
    for (const QString &face : windowsFaces)
        if (!QFontDatabase::hasFamily(face))
            QFont::insertSubstitution(face, family);
}
