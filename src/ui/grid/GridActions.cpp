/*
 * Runs the list windows' shared grid commands, .xlsx export with a save dialog and saving the
 * column layout to an ini file, and reports each result through Prompt messages.
 */
#include "GridActions.h"

#include "DataGrid.h"
#include "IniFile.h"
#include "Prompt.h"

#include <QFileInfo>

namespace {
const QString kExportCaption = QStringLiteral("엑셀저장");
const QString kExportFilter = QStringLiteral("Excel 통합 문서 (*.xlsx)");
const QString kSavedPrefix = QStringLiteral("파일:");
const QString kSavedSuffix = QStringLiteral("이(가) 저장되었습니다.");
const QString kNotSaved = QStringLiteral("파일을 저장하지 못했습니다: ");
const QString kColumnsSavedPrefix = QStringLiteral("컬럼설정파일 ");
const QString kColumnsSavedSuffix = QStringLiteral(" 이 저장되었습니다.");
} // namespace

bool GridActions::exportWithDialog(DataGrid &grid, const QString &folder)
{
    QString path = Prompt::instance().saveFileName(kExportCaption, folder, kExportFilter);
    // An empty name means the dialog was cancelled.
    if (path.isEmpty())
        return false;
    // The extension is added only when the name has none, so "report" becomes "report.xlsx" while
    // "report.v2" is left as is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xlsx");
    QString error;
    if (!grid.exportXlsx(path, &error)) {
        Prompt::instance().message(kNotSaved + error, Prompt::Icon::Error);
        return false;
    }
    Prompt::instance().message(kSavedPrefix + path + kSavedSuffix);
    return true;
}

bool GridActions::saveColumns(DataGrid &grid, const QString &path, const QString &name)
{
    IniFile ini(path);
    // The layout is written into the ini object first; only save() puts it on disk.
    grid.saveLayout(ini, name);
    if (!ini.save()) {
        Prompt::instance().message(kNotSaved + path, Prompt::Icon::Error);
        return false;
    }
    Prompt::instance().message(kColumnsSavedPrefix + path + kColumnsSavedSuffix);
    return true;
}
