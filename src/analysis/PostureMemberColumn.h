#pragma once

#include "Dataset.h"
#include "MemberPictureCache.h"

#include <QWidget>

class DataGrid;
class QLabel;
class QMimeData;
class QPushButton;
class TdmDBCommon;
class ThumbnailStrip;

// The left column of the posture windows: the current member (a click on the name or the
// telephone asks for another), the member's shootings and the thumbnails of the chosen
// shooting, filled from the window's own view of the member's pictures.
class PostureMemberColumn : public QWidget {
    Q_OBJECT
public:
    explicit PostureMemberColumn(TdmDBCommon &dm, QWidget *parent = nullptr);

    // Loads the current member (gsMemberUID): shootings, picture cache, first shooting.
    void LoadMember();
    QString memberUid() const { return m_memberUid; }
    // A member is chosen and it is not the one shown.
    bool memberChanged() const;

    // This window's view of the member's pictures (its narrowing is its own).
    MemberPictureCache &pictures() { return m_pictures; }
    const MemberPictureCache &pictures() const { return m_pictures; }

    // Narrows the view to the shooting of row `recNo` and refills the strip.
    void showShooting(int recNo);
    int focusedShooting() const;
    QString focusedShootingUid() const;
    // Re-reads the shootings (e.g. after a picture count changed), back on row `recNo`.
    void rereadShootings(int recNo);
    // Refills the strip from the cache as narrowed now.
    void refillStrip();

    // Makes the thumbnail strip a drag source. Comparison views accept only its drags:
    // draggedPicture() gives the picture ID a drag carries from this strip, empty for any
    // other drag.
    void enableThumbnailDrag();
    QString draggedPicture(const QMimeData *mime) const;

    QLabel *lblName;
    QLabel *lblTel;
    QPushButton *btnRefresh;
    QPushButton *btnPersonal;
    QPushButton *btnRecord;
    QPushButton *btnOpenWindow;
    DataGrid *gridCheck;
    ThumbnailStrip *ImageEnMView;

signals:
    void memberPanelClicked();
    void shootingDoubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *button(const char *name, const QString &text);
    void copyShootings();

    TdmDBCommon &m_dm;
    MemberPictureCache m_pictures;
    QString m_memberUid;
    QString m_shownShooting; // UID of the shooting whose pictures the strip shows
    Dataset m_shootings; // the data module's shootings with a running number "NO"
};
