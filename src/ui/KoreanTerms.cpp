#include "KoreanTerms.h"

#include <cstring>

namespace {
struct Term {
    const char *context;
    const char *source;
};

// The print preview's tool button and the title of the dialog it opens.
constexpr Term kPageSetup[] = {{"QPrintPreviewDialog", "Page setup"}, {"QPrintPreviewDialog", "Page Setup"}};
} // namespace

QString KoreanTerms::translate(const char *context, const char *sourceText, const char *, int) const {
    if (!context || !sourceText)
        return {};
    for (const Term &term : kPageSetup)
        if (std::strcmp(term.context, context) == 0 && std::strcmp(term.source, sourceText) == 0)
            return pageSetup();
    return {}; // not ours: Qt's own translation answers
}
