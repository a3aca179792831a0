#include "SqlScript.h"

#include <QRegularExpression>

QStringList splitSqlScript(const QString &script)
{
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const int n = script.size();
    int i = 0;
    auto flush = [&] {
        const QString stmt = current.trimmed();
        current.clear();
        if (stmt.isEmpty())
            return;
        const auto m = setTerm.match(stmt);
        if (m.hasMatch())
            terminator = m.captured(1);
        else
            statements << stmt;
    };
    while (i < n) {
        // A line comment stops before its newline, which is then copied as ordinary text; an
        // unclosed block comment swallows the rest of the script.
        if (script.mid(i, 2) == u"--") {
            const int end = script.indexOf(u'\n', i);
            i = end < 0 ? n : end;
        } else if (script.mid(i, 2) == u"/*") {
            const int end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (script.at(i) == u'\'') {
            int j = i + 1;
            // A doubled '' inside a literal is stepped over as a pair; the loop stops on a lone
            // quote, or at the end of the script for an unclosed literal, which is then copied
            // through to the end.
            while (j < n && !(script.at(j) == u'\'' && (j + 1 >= n || script.at(j + 1) != u'\'')))
                j += script.at(j) == u'\'' ? 2 : 1;
            current += script.mid(i, j + 1 - i);
            i = j + 1;
        } else if (script.mid(i, terminator.size()) == terminator) {
            flush();
            i += int(terminator.size());
        } else {
            current += script.at(i++);
        }
    }
    flush();
    return statements;
}

QString sqlStringLiteral(const QString &text)
{
    QString quoted = text;
    quoted.remove(QChar(0));
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString sqlIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.remove(QChar(0));
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
