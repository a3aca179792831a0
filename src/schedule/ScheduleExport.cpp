/*
 * Turns an event set into one of five file formats and writes it. Excel, text, HTML and XML share
 * one column table: each event gets a caption numbered from 1, then the columns' texts. The byte
 * formats, iCalendar included, go through QSaveFile, so a failed write leaves no partial file at
 * the path. Excel goes through libxlsxwriter, whose file is finished only by workbook_close. Every
 * failure returns false with one message naming the path.
 */
#include "ScheduleExport.h"

#include "FileErrors.h"
#include "ICalendarFile.h"
#include "RecurrenceLines.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <xlsxwriter.h>

namespace kinetrix::schedule {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");
// The library's own reasons are English: the user gets the file and what to check.
const QString kCannotWrite =
    QStringLiteral("파일을 저장할 수 없습니다.\r\n%1\r\n폴더가 있는지, 쓸 수 있는지, 다른 프로그램이 파일을 열고 있지 않은지 확인하세요.");

// Always returns false, so callers can end with return failed(...). error may be null, and then
// only false comes back.
bool failed(const QString &path, QString *error)
{
    if (error)
        *error = kCannotWrite.arg(path);
    return false;
}

// The columns every format writes, after the "Event %d" caption.
struct Column {
    QString title;
    QString xmlName;
    // A plain function pointer, which the capture-less lambdas in columns() and the function
    // ruleOf convert to.
    QString (*text)(const ScheduleEvent &);
};

// The stored rule as it is.
QString ruleOf(const ScheduleEvent &e)
{
    // Only the rule part of the parsed lines goes out, as UTF-8 text; the deleted dates stay out
    // of this column.
    return QString::fromUtf8(RecurrenceLines::read(e.recurrenceInfo).rule);
}

const QList<Column> &columns()
{
    // Built once, on first use. This order is the column order of every format except iCalendar.
    static const QList<Column> list{
        {QStringLiteral("제목"), QStringLiteral("Subject"), [](const ScheduleEvent &e) { return e.caption; }},
        {QStringLiteral("시작"), QStringLiteral("Start"),
         [](const ScheduleEvent &e) { return e.start.toString(kTimeFormat); }},
        {QStringLiteral("종료"), QStringLiteral("Finish"),
         [](const ScheduleEvent &e) { return e.finish.toString(kTimeFormat); }},
        {QStringLiteral("장소"), QStringLiteral("Location"), [](const ScheduleEvent &e) { return e.location; }},
        {QStringLiteral("내용"), QStringLiteral("Message"), [](const ScheduleEvent &e) { return e.message; }},
        {QStringLiteral("반복"), QStringLiteral("Recurrence"), ruleOf},
    };
    return list;
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Each step short-circuits: a failed open, a short write or a failed commit all end in
    // failed(). An uncommitted QSaveFile leaves the target file as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    return failed(path, error);
}

QByteArray textOf(const EventSet &events)
{
    QString text;
    for (int i = 0; i < events.count(); ++i) {
        // Events are numbered from 1, so the third event is captioned "Event 3".
        text += ScheduleExport::eventCaption(i + 1) + QStringLiteral("\r\n");
        for (const Column &c : columns())
            text += c.title + QStringLiteral(": ") + c.text(events.at(i)) + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    // Lines end in CRLF, and a blank line separates events.
    return text.toUtf8();
}

QByteArray htmlOf(const EventSet &events)
{
    // The empty first header cell sits above the caption column.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>일정</title></head>"
                                  "<body><table border=\"1\">\n<tr><th></th>");
    for (const Column &c : columns())
        html += QStringLiteral("<th>") + c.title.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n");
    for (int i = 0; i < events.count(); ++i) {
        // The caption is not escaped because it is only "Event" and a number; column texts are
        // escaped.
        html += QStringLiteral("<tr><td>") + ScheduleExport::eventCaption(i + 1) + QStringLiteral("</td>");
        for (const Column &c : columns())
            html += QStringLiteral("<td>") + c.text(events.at(i)).toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table></body></html>\n");
    return html.toUtf8();
}

QByteArray xmlOf(const EventSet &events)
{
    QByteArray bytes;
    // The writer appends to bytes, which holds the whole document once writeEndDocument has run.
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Events"));
    for (int i = 0; i < events.count(); ++i) {
        xml.writeStartElement(QStringLiteral("Event"));
        xml.writeAttribute(QStringLiteral("Caption"), ScheduleExport::eventCaption(i + 1));
        for (const Column &c : columns())
            xml.writeTextElement(c.xmlName, c.text(events.at(i)));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

bool writeExcel(const QString &path, const EventSet &events, QString *error)
{
    // The path is passed in the file system's encoding. A null workbook means it could not even be
    // created.
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return failed(path, error);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    auto put = [sheet](int row, int col, const QString &text) {
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(col), text.toUtf8().constData(), nullptr);
    };
    // Row 0 is the header, and column 0 is kept for captions, so data columns start at 1.
    for (int c = 0; c < columns().size(); ++c)
        put(0, c + 1, columns().at(c).title);
    for (int i = 0; i < events.count(); ++i) {
        put(i + 1, 0, ScheduleExport::eventCaption(i + 1));
        for (int c = 0; c < columns().size(); ++c)
            put(i + 1, c + 1, columns().at(c).text(events.at(i)));
    }
    // The file is written at workbook_close, so only its result tells whether the export worked;
    // failed() supplies the false and the message.
    return workbook_close(book) == LXW_NO_ERROR || failed(path, error);
}

} // namespace

QString ScheduleExport::eventCaption(int number)
{
    return QStringLiteral("Event %1").arg(number);
}

QString ScheduleExport::suffix(Format format)
{
    // ICalendar breaks out of the switch, so the function also returns "ics" for any value outside
    // the listed cases.
    switch (format) {
    case Format::Excel:
        return QStringLiteral("xlsx");
    case Format::Text:
        return QStringLiteral("txt");
    case Format::Html:
        return QStringLiteral("html");
    case Format::Xml:
        return QStringLiteral("xml");
    case Format::ICalendar:
        break;
    }
    return QStringLiteral("ics");
}

bool ScheduleExport::write(const QString &path, Format format, const EventSet &events, QString *error)
{
    switch (format) {
    case Format::Excel:
        return writeExcel(path, events, error);
    case Format::Text:
        return writeBytes(path, textOf(events), error);
    case Format::Html:
        return writeBytes(path, htmlOf(events), error);
    case Format::Xml:
        return writeBytes(path, xmlOf(events), error);
    case Format::ICalendar:
        break;
    }
    // Any format not handled above, ICalendar included, is written as an iCalendar file.
    return writeBytes(path, ICalendarFile::write(events), error);
}

} // namespace kinetrix::schedule
