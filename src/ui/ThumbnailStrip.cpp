/*
 * A horizontal, non-wrapping icon list whose items carry a picture ID in a custom role instead of
 * text. A loader fills it through clear, append and finish, lookups go by that ID, and a refill
 * can restore the selection silently. Drags out of the strip carry a private mime subclass naming
 * the source strip, which draggedPicture checks.
 */
#include "ThumbnailStrip.h"

#include "PhotoIcon.h"
#include "ThumbnailDecoder.h"

#include <QMimeData>
#include <QPixmap>
#include <QPointer>

#include <algorithm>

namespace {
// Item data role that holds the picture ID; the item text stays empty.
constexpr int kNameRole = Qt::UserRole + 1;

// A thumbnail on its way: the picture ID as text, and the strip it left. Drops compare the
// strip itself, so a text or a file dragged in from elsewhere is never taken for a picture.
class ThumbnailDragData : public QMimeData {
    Q_OBJECT
public:
    ThumbnailDragData(const ThumbnailStrip *strip, const QString &name) : m_strip(strip) { setText(name); }
    const ThumbnailStrip *strip() const { return m_strip; }

private:
    // Turns null if the strip is destroyed, after which the drag matches no strip.
    QPointer<const ThumbnailStrip> m_strip;
};
} // namespace

ThumbnailStrip::ThumbnailStrip(QWidget *parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(ThumbnailDecoder::kThumbnailSide, ThumbnailDecoder::kThumbnailSide));
    // The chosen photograph wears a red frame; the style's focus box would only draw a stray
    // mark under the picture, whose caption is empty.
    setStyleSheet(QStringLiteral("QListView { outline: 0; } QListView::item:selected { border: 2px solid red; }"));
}

void ThumbnailStrip::clearThumbnails() { clear(); }

void ThumbnailStrip::appendThumbnail(const QImage &thumbnail, const QString &name)
{
    auto *item = new QListWidgetItem(photoIcon(thumbnail), QString(), this);
    item->setData(kNameRole, name);
    item->setToolTip(name);
}

void ThumbnailStrip::finishThumbnails()
{
    viewport()->update();
    // Selecting row 0 emits the usual current-row signals, unlike a refill inside
    // refillKeepingSelection.
    if (count() > 0)
        setCurrentRow(0);
}

QString ThumbnailStrip::nameAt(int index) const
{
    // item() returns null for any row out of range, including -1 from currentRow when nothing is
    // selected, which gives an empty name.
    const QListWidgetItem *it = item(index);
    return it ? it->data(kNameRole).toString() : QString();
}

QString ThumbnailStrip::selectedName() const { return nameAt(currentRow()); }

int ThumbnailStrip::indexOfName(const QString &name) const
{
    // Linear search; with duplicate IDs the first row wins.
    for (int i = 0; i < count(); ++i)
        if (nameAt(i) == name)
            return i;
    return -1;
}

void ThumbnailStrip::refillKeepingSelection(const std::function<void()> &fill)
{
    const QString selected = selectedName();
    const QSignalBlocker quiet(this);
    const QSignalBlocker quietSelection(selectionModel());
    // Declared after the blockers, so its destructor runs before they unblock and the reselection
    // stays silent; it also runs if fill throws. `name` refers to `selected`, which outlives it.
    struct Reselect {
        ThumbnailStrip &strip;
        const QString &name;
        ~Reselect()
        {
            const int row = strip.indexOfName(name);
            if (row >= 0)
                strip.setCurrentRow(row);
            strip.viewport()->update();
        }
    } reselect{*this, selected};
    fill();
}

void ThumbnailStrip::setCellHeight(int height)
{
    // For example, 90 gives icons 30 wide and 90 high; zero or negative heights become 1 by 1.
    const int h = std::max(1, height);
    setIconSize(QSize(std::max(1, h / 3), h));
}

void ThumbnailStrip::setDragSource(bool on)
{
    setDragEnabled(on);
    setDragDropMode(on ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

QMimeData *ThumbnailStrip::mimeData(const QList<QListWidgetItem *> &items) const
{
    if (items.isEmpty())
        return nullptr;
    // Single selection, so only the first item's ID is carried.
    return new ThumbnailDragData(this, items.first()->data(kNameRole).toString());
}

QString ThumbnailStrip::draggedPicture(const QMimeData *mime, const ThumbnailStrip *strip)
{
    const auto *data = qobject_cast<const ThumbnailDragData *>(mime);
    return data && strip && data->strip() == strip ? data->text() : QString();
}

#include "ThumbnailStrip.moc"
