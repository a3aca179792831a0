#pragma once

#include <QVector>
#include <QWidget>

class QHeaderView;

// A row of child widgets kept under the sections of a header, for the filter row and the
// footer: each widget follows its column's position, width and visibility.
class SectionBar : public QWidget {
    Q_OBJECT
public:
    SectionBar(QHeaderView *header, QWidget *parent = nullptr);
    // Takes ownership; one widget per logical column.
    void setWidgets(const QVector<QWidget *> &widgets);
    QWidget *widgetAt(int column) const { return m_widgets.value(column); }
    QSize sizeHint() const override;

public slots:
    void relayout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QHeaderView *m_header;
    QVector<QWidget *> m_widgets;
};
