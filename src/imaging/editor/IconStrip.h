#pragma once

#include <QListWidget>

namespace kinetrix::imaging::editor {

// The icon strip of the ICONS page: 70 x 70 cells with the file name below, the selected
// cell framed in red. Dragging a cell carries its icon id to the image view.
class IconStrip : public QListWidget
{
    Q_OBJECT
public:
    explicit IconStrip(QWidget *parent = nullptr);

    void appendIcon(const QString &id, const QString &caption, const QImage &picture);
    QString idAt(int row) const;
    QString selectedId() const { return idAt(currentRow()); }
    int rowOf(const QString &id) const;

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
};

} // namespace kinetrix::imaging::editor
