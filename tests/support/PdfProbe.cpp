/*
 * Reads PDFs back by running poppler's command-line tools and parsing their standard output. run()
 * starts one tool and returns its output. It returns an empty string when the tool cannot start,
 * is still running after 60 seconds, or exits nonzero, so each probe then yields an empty or null
 * result. fontColumn parses the table printed by fonts(), and words() parses pdftotext's
 * bounding-box HTML.
 */
#include "PdfProbe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace PdfProbe {

namespace {
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

QString text(const QString &pdfPath)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

QString info(const QString &pdfPath, const QString &key)
{
    const QString all = run(QStringLiteral("pdfinfo"), {pdfPath});
    // MultilineOption makes ^ and $ match at each line; for example "Pages:          3" gives "3",
    // and a key that is not found gives an empty string.
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(all).captured(1).trimmed();
}

QString fonts(const QString &pdfPath) { return run(QStringLiteral("pdffonts"), {pdfPath}); }

QList<std::pair<QString, QString>> fontColumn(const QString &pdfPath, const QString &column)
{
    const QStringList lines = fonts(pdfPath).split(u'\n');
    if (lines.size() < 2)
        return {};
    // The dashes under the header mark each column's span.
    QList<std::pair<int, int>> spans;
    const QRegularExpression dashes(QStringLiteral("-+"));
    // Each run of dashes becomes one span (start and length); for example "----- ----" gives {0,5}
    // and {6,4}.
    for (auto it = dashes.globalMatch(lines.at(1)); it.hasNext();) {
        const auto m = it.next();
        spans.append({int(m.capturedStart()), int(m.capturedLength())});
    }
    int wanted = -1;
    // The header is cut to each span and compared, so a column name with spaces still matches; if
    // several match, the last one wins.
    for (int i = 0; i < spans.size(); ++i)
        if (lines.at(0).mid(spans.at(i).first, spans.at(i).second).trimmed() == column)
            wanted = i;
    if (wanted < 0 || spans.isEmpty())
        return {};
    QList<std::pair<QString, QString>> result;
    for (int i = 2; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        // The first span is taken as the font name column and paired with the wanted column's
        // text.
        result.append({lines.at(i).mid(spans.first().first, spans.first().second).trimmed(),
                       lines.at(i).mid(spans.at(wanted).first, spans.at(wanted).second).trimmed()});
    }
    return result;
}

QList<Word> words(const QString &pdfPath)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // The alternation matches either a page start or a whole word element; page is counted up on
    // each <page, so words on the first page get 1.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page\b|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> found;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        // Undoes the entity escapes pdftotext writes into word text.
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        found.append({page, text, QRectF(topLeft, bottomRight)});
    }
    return found;
}

QImage render(const QString &pdfPath, int dpi, int page)
{
    QTemporaryDir dir;
    // With -singlefile pdftoppm writes prefix.png without a page suffix; if rendering fails the
    // file is missing and QImage stays null. The temporary folder is removed only after the image
    // has been loaded.
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), pdfPath, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace PdfProbe
