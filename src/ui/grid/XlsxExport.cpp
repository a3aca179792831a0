/*
 * Exports a grid model to an xlsx workbook through libxlsxwriter, with `Writer::row` as the one
 * cursor shared by every write. `write` puts the bold captions and column widths on row 0. `rows`
 * then walks the model's tree depth first from the root: a group row writes its text bold in the
 * first sheet column followed by its children, and a record writes one cell per chosen column. The
 * footer summaries go on the row after the last record. The workbook is only written to disk by
 * `workbook_close`, whose result decides the return value.
 */
#include "XlsxExport.h"

#include "FileErrors.h"
#include "GridModel.h"

#include <QDate>
#include <QDateTime>
#include <xlsxwriter.h>

namespace {

struct Writer {
    lxw_worksheet *sheet;
    lxw_format *bold;
    lxw_format *number;
    lxw_format *date;
    const GridModel &model;
    const QList<int> &columns;
    lxw_row_t row = 0;

    void text(lxw_col_t col, const QString &value, lxw_format *format = nullptr)
    {
        worksheet_write_string(sheet, row, col, value.toUtf8().constData(), format);
    }

    // Null raw values leave the cell empty. Dates of non-lookup columns become date cells. Raw
    // values of integer, short or double type in non-lookup columns become numbers. Everything
    // else is written as the model's display text, including lookup columns, whose raw value is
    // not what the grid shows.
    void cell(lxw_col_t col, int recNo, int column)
    {
        const GridColumn &c = model.columns().at(column);
        const QModelIndex index = model.indexOfRecNo(recNo, column);
        const QVariant raw = model.data(index, GridModel::RawValueRole);
        if (raw.isNull())
            return;
        if (!c.lookup && raw.typeId() == QMetaType::QDate) {
            const QDate d = raw.toDate();
            // Hour, minute and second are zero, so only the day is stored; the `date` format shows
            // year-month-day.
            lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
            worksheet_write_datetime(sheet, row, col, &dt, date);
            return;
        }
        bool numeric = false;
        const double value = raw.toDouble(&numeric);
        const bool isNumberType = raw.typeId() == QMetaType::Int || raw.typeId() == QMetaType::LongLong ||
                                  raw.typeId() == QMetaType::Double || raw.typeId() == QMetaType::Short;
        if (!c.lookup && numeric && isNumberType) {
            // Thousands separators are applied only when the column's display format contains a
            // comma; otherwise the number is written with no format.
            worksheet_write_number(sheet, row, col, value, c.displayFormat.contains(u',') ? number : nullptr);
            return;
        }
        text(col, model.displayText(recNo, column));
    }

    void rows(const QModelIndex &parent)
    {
        for (int r = 0; r < model.rowCount(parent); ++r) {
            const QModelIndex index = model.index(r, 0, parent);
            // Groups are always written with their children, whatever the view's expanded state.
            // The caption takes a row of its own before them.
            if (model.isGroup(index)) {
                text(0, index.data().toString(), bold);
                ++row;
                rows(index);
                continue;
            }
            const int recNo = model.recNo(index);
            // `c` is the sheet column and `columns.at(c)` is the model column, so the sheet
            // follows the shown order.
            for (int c = 0; c < columns.size(); ++c)
                cell(lxw_col_t(c), recNo, columns.at(c));
            ++row;
        }
    }
};

} // namespace

bool XlsxExport::write(const QString &path, const GridModel &model, const QList<int> &columns, QString *error)
{
    // `workbook_new` yields null when the workbook cannot be created. The error text is then the
    // path alone.
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    if (!book) {
        if (error)
            *error = path;
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *number = workbook_add_format(book);
    format_set_num_format(number, "#,##0");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");

    Writer w{sheet, bold, number, date, model, columns};
    for (int c = 0; c < columns.size(); ++c) {
        const GridColumn &column = model.columns().at(columns.at(c));
        // Sheet widths are in characters: the column width divided by 7, at least 8. For example
        // 140 gives 20 and 42 gives 8.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(8.0, column.width / 7.0), nullptr);
        w.text(lxw_col_t(c), column.caption, bold);
    }
    ++w.row;
    // An invalid index stands for the model's root, so the walk starts at the top-level rows.
    w.rows({});
    // The summaries share the row after the last record. The row is not advanced because nothing
    // is written after them.
    for (int c = 0; c < columns.size(); ++c) {
        const QString summary = model.summaryText(columns.at(c));
        if (!summary.isEmpty())
            w.text(lxw_col_t(c), summary, bold);
    }
    // Errors when writing the file only show up here, and are reported through `fileProblemText`
    // instead of the bare path.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR && error)
        *error = fileProblemText(path, true);
    return result == LXW_NO_ERROR;
}
