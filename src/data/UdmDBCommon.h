#pragma once

#include "Database.h"
#include "Dataset.h"
#include "MemberPictureCache.h"
#include "PictureSinks.h"

#include <QObject>
#include <memory>

class QComboBox;

// The shared data module: owns the company-database connection and the datasets several
// windows share, above all the member picture cache (see MemberPictureCache: a shooting's
// picture bytes are fetched the first time they are read).
class TdmDBCommon : public QObject {
    Q_OBJECT
public:
    TdmDBCommon(const ServerConfig &config, const QString &compId, QObject *parent = nullptr);
    ~TdmDBCommon() override;

    // Opens the connection (applying missing schema scripts) and the always-open tables.
    void DataModuleCreate();

    Database &connection() { return *m_db; }

    void RetrieveMemberPicture(const QString &mem_id);
    void RetrieveThumbnailList(ThumbnailSink &strip);
    void RetrieveThumbnails(ThumbnailSink &strip);
    // CUSTOMER_IMAGE3_SEL read again for gsCheckID: the pictures' thumbnails, not their photographs.
    void reloadPictureList();
    // One picture's photograph, read from the server (the full-size views).
    QByteArray pictureImage(const QString &img_id);
    void CreateMemberLocalPicture(const QString &mem_id);
    void SelectLocalPictureByID(const QString &check_id);
    void RetrieveLocalThumbnails(ThumbnailSink &strip);
    void RetrieveLocalDrawings(DrawingLayerSink &layer, const QString &img_id);
    // The same on a window's own view of the member's pictures: a window narrows only its
    // own view, so no window changes what another one shows.
    MemberPictureCache pictureView();
    // Keeps `view` in step with drawings stored and pictures deleted from any window, and with
    // pictures replaced on any workstation, for as long as `owner` lives. `replaced` runs after
    // the view dropped what it held, for the owner to redraw its strip.
    void followStoredChanges(MemberPictureCache &view, QObject *owner, std::function<void()> replaced = {});
    void CreateMemberLocalPicture(MemberPictureCache &view, const QString &mem_id);
    static void SelectLocalPictureByID(MemberPictureCache &view, const QString &check_id);
    static void RetrieveLocalThumbnails(MemberPictureCache &view, ThumbnailSink &strip);
    // Found by picture ID among all the member's pictures, whatever shooting the view shows.
    static void RetrieveLocalDrawings(const MemberPictureCache &view, DrawingLayerSink &layer, const QString &img_id);
    void SetCenter(QComboBox *srcItems);
    QString CheckUpdate();

    // Cache access for the windows that show or save a picture.
    QByteArray localImage(const QString &img_id) const;
    // A drawing stored on the server: every view of the member's pictures takes it.
    void updateLocalDrawing(const QString &img_id, const QByteArray &drawing);
    // A picture deleted on the server leaves every view.
    void removeLocalPicture(const QString &img_id);
    void refreshCenters();

    Dataset PICTURE_DATA_SEL;
    Dataset CUSTOMER_IMAGE3_SEL; // with THUMB_DATA and HAS_IMAGE in place of IMAGE_DATA
    MemberPictureCache vtCustomerImage;
    Dataset t_center;
    Dataset CUSTOMER_SEL;    // the member list (member window)
    Dataset LESSON_SEL_LOOK; // lecture id -> name
    Dataset PRODUCTS_SEL_LOOK;        // product id -> name
    Dataset CASH_INOUT_KIND_SEL_LOOK; // cash-book account id -> name
    Dataset DAY_LOG_SEL;     // the call log of a period
    Dataset IMAGE_DESCRIPT_LIST;

    // Every server event this client follows; later windows subscribe through serverEvent.
    static QStringList eventNames();

signals:
    void serverEvent(const QString &name);
    void drawingStored(const QString &img_id, const QByteArray &drawing);
    void pictureRemoved(const QString &img_id);
    // A picture was replaced on some workstation; the views already dropped what they held of
    // the shown pictures, so a strip refilled now shows the new thumbnails.
    void picturesReplaced();

private:
    std::unique_ptr<Database> m_db;
};

extern TdmDBCommon *dmDBCommon;
