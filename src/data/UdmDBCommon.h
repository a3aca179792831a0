#pragma once

#include "Database.h"
#include "Dataset.h"
#include "PictureSinks.h"

#include <QObject>
#include <QSet>
#include <memory>

class QComboBox;

// The shared data module: owns the company-database connection and the datasets several
// windows share, above all the member picture cache.
//
// The cache keeps the member's picture rows; a shooting's image and drawing bytes are
// fetched the first time that shooting is shown, so switching members never waits for
// pictures that are not on screen.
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
    void CreateMemberLocalPicture(const QString &mem_id);
    void SelectLocalPictureByID(const QString &check_id);
    void RetrieveLocalThumbnails(ThumbnailSink &strip);
    void RetrieveLocalDrawings(DrawingLayerSink &layer, const QString &img_id);
    void SetCenter(QComboBox *srcItems);
    QString CheckUpdate();

    // Cache access for the windows that show or save a picture.
    QByteArray localImage(const QString &img_id);
    void updateLocalDrawing(const QString &img_id, const QByteArray &drawing);
    void refreshCenters();

    Dataset PICTURE_DATA_SEL;
    Dataset CUSTOMER_IMAGE3_SEL;
    Dataset vtCustomerImage;
    Dataset t_center;
    Dataset CUSTOMER_SEL;    // the member list (member window)
    Dataset LESSON_SEL_LOOK; // lecture id -> name
    Dataset DAY_LOG_SEL;     // the call log of a period
    Dataset IMAGE_DESCRIPT_LIST;

    // Every server event this client follows; later windows subscribe through serverEvent.
    static QStringList eventNames();

signals:
    void serverEvent(const QString &name);

private:
    void fillStrip(ThumbnailSink &strip, Dataset &source);
    void ensureBlobsOfShooting(const QString &check_id);

    std::unique_ptr<Database> m_db;
    QSet<QString> m_loadedShootings;
};

extern TdmDBCommon *dmDBCommon;
