#pragma once

#include <QTranslator>

// Our own names for a few of Qt's dialog texts, in front of Qt's Korean translations:
// the page setup of the print preview is "출력설정", as everywhere in the program.
class KoreanTerms final : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

    static QString pageSetup() { return QStringLiteral("출력설정"); }
};
