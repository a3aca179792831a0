#include "ScrollingColumn.h"

#include <QScrollBar>
#include <QStyle>

namespace {
// As short as a column may get: a few lines of controls stay in view around the scroll bar.
constexpr int kMinimumLines = 4;
} // namespace

ScrollingColumn::ScrollingColumn(QWidget *content, QWidget *parent) : QScrollArea(parent)
{
    setObjectName(content->objectName().isEmpty() ? QStringLiteral("scrollColumn")
                                                  : content->objectName() + QStringLiteral("Scroll"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // the controls inside take the focus; the column scrolls to them
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setWidget(content);
    setSizePolicy(content->sizePolicy());
}

int ScrollingColumn::barWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

QSize ScrollingColumn::sizeHint() const
{
    const QSize content = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    return {content.width() + barWidth(), content.height()};
}

QSize ScrollingColumn::minimumSizeHint() const
{
    const QSize content = widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
    return {content.width() + barWidth(), std::min(content.height(), kMinimumLines * fontMetrics().height())};
}
