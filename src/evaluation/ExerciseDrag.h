#pragma once

#include <QObject>
#include <QPoint>
#include <QVector>

#include <functional>

class DataGrid;
class QMimeData;

// Dragging the selected exercises of the catalogue list onto the assignment list: the drag
// carries their IDs; a drop anywhere on the target grid hands them over.
class ExerciseDrag : public QObject {
    Q_OBJECT
public:
    static QString mimeType() { return QStringLiteral("application/x-kinetrix-exercise-ids"); }
    static QMimeData *mimeFor(const QVector<int> &ids);
    static QVector<int> idsOf(const QMimeData *mime);

    // `selectedIds` gives the IDs to drag; `dropped` receives them on the target.
    ExerciseDrag(DataGrid *source, std::function<QVector<int>()> selectedIds, DataGrid *target,
                 std::function<void(const QVector<int> &)> dropped);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool sourceEvent(QEvent *event);
    bool targetEvent(QEvent *event);

    DataGrid *m_source;
    DataGrid *m_target;
    std::function<QVector<int>()> m_selectedIds;
    std::function<void(const QVector<int> &)> m_dropped;
    QPoint m_pressAt;
    bool m_pressed = false;
};
