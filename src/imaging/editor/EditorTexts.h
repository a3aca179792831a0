#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace kinetrix::imaging::editor {

// The hint of each control of the editor frame: tooltip and long help text.
struct ControlHint {
    const char *control; // objectName
    QString tooltip;
    QString help; // shown in the host's status line
};
const QList<ControlHint> &controlHints();
// Sets tooltip and status tip of every named control under root.
void applyControlHints(QWidget *root);

namespace texts {
inline const QString kSaved = QStringLiteral("이(가) 저장되었습니다.");
inline const QString kShowAll = QStringLiteral("Show All");
inline const QString kHideAll = QStringLiteral("Hide All");
inline const QString kPrintPreviewAction = QStringLiteral("Print Preview...");
inline const QString kCalloutDefault = QStringLiteral("설명선 내용");
inline const QString kDragHint = QStringLiteral("마우스로 드래그하세요!");
inline const QString kIconLibraryDamaged = QStringLiteral("아이콘 파일(%1)을 읽을 수 없습니다.\r\n%2");
inline const QString kIconLibraryNotSaved = QStringLiteral("아이콘 파일(%1)을 저장할 수 없습니다.\r\n%2");
inline const QString kNotAPicture = QStringLiteral("그림 파일을 읽을 수 없습니다.\r\n%1");
inline const QString kExportFailed = QStringLiteral("%1\r\n파일을 저장할 수 없습니다.");
inline const QString kNotAnInteger = QStringLiteral("'%1'은(는) 올바른 정수가 아닙니다.");
inline const QString kNotANumber = QStringLiteral("'%1'은(는) 올바른 숫자가 아닙니다.");
} // namespace texts

} // namespace kinetrix::imaging::editor
