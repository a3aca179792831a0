#include "ThumbnailStrip.h"

#include "ThumbnailDecoder.h"

#include <QPixmap>

#include <algorithm>

namespace {
constexpr int kNameRole = Qt::UserRole + 1;
}

ThumbnailStrip::ThumbnailStrip(QWidget *parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(ThumbnailDecoder::kThumbnailSide, ThumbnailDecoder::kThumbnailSide));
}

void ThumbnailStrip::clearThumbnails() { clear(); }

void ThumbnailStrip::appendThumbnail(const QImage &thumbnail, const QString &name)
{
    auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)), QString(), this);
    item->setData(kNameRole, name);
    item->setToolTip(name);
}

void ThumbnailStrip::finishThumbnails()
{
    viewport()->update();
    if (count() > 0)
        setCurrentRow(0);
}

QString ThumbnailStrip::nameAt(int index) const
{
    const QListWidgetItem *it = item(index);
    return it ? it->data(kNameRole).toString() : QString();
}

QString ThumbnailStrip::selectedName() const { return nameAt(currentRow()); }

void ThumbnailStrip::setCellHeight(int height)
{
    const int h = std::max(1, height);
    setIconSize(QSize(std::max(1, h / 3), h));
}
