#include "UdmDBCommon.h"

#include "GlobalVar.h"
#include "Provisioning.h"
#include "ThumbnailDecoder.h"

#include <QComboBox>

TdmDBCommon *dmDBCommon = nullptr;

namespace {
const QString kId = QStringLiteral("ID");
const QString kCheckId = QStringLiteral("CHECK_ID");
const QString kImage = QStringLiteral("IMAGE_DATA");
const QString kDraw = QStringLiteral("DRAW_DATA");

const QStringList kPictureColumns = {QStringLiteral("ID"),         QStringLiteral("CHECK_ID"),
                                     QStringLiteral("CUST_UID"),   QStringLiteral("IMAGE_IDX"),
                                     QStringLiteral("PICTURE_DATE"), QStringLiteral("IMAGE_DATA"),
                                     QStringLiteral("DRAW_DATA")};

// Runs finishThumbnails() however the filling ends.
struct FinishOnExit {
    ThumbnailSink &strip;
    ~FinishOnExit() { strip.finishThumbnails(); }
};
} // namespace

TdmDBCommon::TdmDBCommon(const ServerConfig &config, const QString &compId, QObject *parent)
    : QObject(parent), vtCustomerImage(kPictureColumns, {}),
      m_db(std::make_unique<Database>(config, config.companyDatabasePath(compId)))
{
    connect(m_db.get(), &Database::notification, this, &TdmDBCommon::serverEvent);
}

TdmDBCommon::~TdmDBCommon()
{
    if (dmDBCommon == this)
        dmDBCommon = nullptr;
}

QStringList TdmDBCommon::eventNames()
{
    return {QStringLiteral("CUSTOMER_AIUD_event"), QStringLiteral("LESSON_CUSTOMER_AIUD0"),
            QStringLiteral("LESSON_ATTENDANCE_AIUD0"), QStringLiteral("CASH_INOUT_AIUD0"),
            QStringLiteral("PRODUCT_SALE_AIUD0")};
}

void TdmDBCommon::DataModuleCreate()
{
    Provisioning::openAndUpgrade(*m_db, SchemaManager::Kind::Company);
    IMAGE_DESCRIPT_LIST = m_db->select(QStringLiteral("select ID, DESCRIPTS from IMAGE_DESCRIPT_LIST order by ID"));
    refreshCenters();
    vtCustomerImage = Dataset(kPictureColumns, {});
    for (const QString &event : eventNames())
        m_db->subscribe(event);
}

void TdmDBCommon::refreshCenters()
{
    t_center.replaceRows(m_db->select(QStringLiteral("select ID, C_NAME from REGISTED_CENTER order by ID")), kId);
}

void TdmDBCommon::RetrieveMemberPicture(const QString &mem_id)
{
    PICTURE_DATA_SEL = m_db->selectProc(QStringLiteral("PICTURE_DATA_SEL"), {mem_id});
    PICTURE_DATA_SEL.first();
    gsCheckID = PICTURE_DATA_SEL.value(QStringLiteral("UID")).toString();
}

void TdmDBCommon::RetrieveThumbnailList(ThumbnailSink &strip)
{
    gsCheckID = PICTURE_DATA_SEL.value(QStringLiteral("UID")).toString();
    CUSTOMER_IMAGE3_SEL = m_db->selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL"), {gsCheckID});
    RetrieveThumbnails(strip);
}

void TdmDBCommon::RetrieveThumbnails(ThumbnailSink &strip) { fillStrip(strip, CUSTOMER_IMAGE3_SEL); }

void TdmDBCommon::RetrieveLocalThumbnails(ThumbnailSink &strip) { fillStrip(strip, vtCustomerImage); }

void TdmDBCommon::fillStrip(ThumbnailSink &strip, Dataset &source)
{
    FinishOnExit finish{strip};
    strip.clearThumbnails();
    const int count = source.recordCount();
    QList<QByteArray> images;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QByteArray bytes = source.value(i, kImage).toByteArray();
        if (bytes.isEmpty())
            continue;
        images << bytes;
        names << source.value(i, kId).toString();
    }
    const QList<QImage> thumbnails = ThumbnailDecoder::decodeAll(images);
    for (int i = 0; i < thumbnails.size(); ++i)
        if (!thumbnails.at(i).isNull())
            strip.appendThumbnail(thumbnails.at(i), names.at(i));
    source.first();
}

void TdmDBCommon::CreateMemberLocalPicture(const QString &mem_id)
{
    if (mem_id.isEmpty())
        return;
    const Dataset heads = m_db->selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL_CUSTID_HEAD"), {mem_id});
    QVector<Dataset::Row> rows;
    rows.reserve(heads.recordCount());
    for (int i = 0; i < heads.recordCount(); ++i) {
        Dataset::Row row;
        for (const QString &column : kPictureColumns)
            row << heads.value(i, column);
        rows << row;
    }
    m_loadedShootings.clear();
    const QString keepFilter = vtCustomerImage.filter();
    const bool keepFiltered = vtCustomerImage.filtered();
    vtCustomerImage = Dataset(kPictureColumns, rows);
    vtCustomerImage.sortBy(QStringLiteral("IMAGE_IDX"));
    vtCustomerImage.setFilter(keepFilter);
    vtCustomerImage.setFiltered(keepFiltered);
    if (keepFiltered)
        ensureBlobsOfShooting(keepFilter.section(u'"', 1, 1));
}

void TdmDBCommon::SelectLocalPictureByID(const QString &check_id)
{
    QString literal = check_id;
    literal.replace(u'"', QStringLiteral("\"\""));
    vtCustomerImage.setFilter(QStringLiteral("check_id = \"%1\"").arg(literal));
    vtCustomerImage.setFiltered(true);
    ensureBlobsOfShooting(check_id);
}

void TdmDBCommon::ensureBlobsOfShooting(const QString &check_id)
{
    if (check_id.isEmpty() || m_loadedShootings.contains(check_id))
        return;
    const Dataset blobs = m_db->selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL"), {check_id});
    const int keep = vtCustomerImage.bookmark();
    const QString keepFilter = vtCustomerImage.filter();
    const bool keepFiltered = vtCustomerImage.filtered();
    vtCustomerImage.setFiltered(false);
    for (int i = 0; i < blobs.recordCount(); ++i) {
        if (!vtCustomerImage.locate(kId, blobs.value(i, kId)))
            continue;
        vtCustomerImage.setValue(kImage, blobs.value(i, kImage));
        vtCustomerImage.setValue(kDraw, blobs.value(i, kDraw));
    }
    vtCustomerImage.setFilter(keepFilter);
    vtCustomerImage.setFiltered(keepFiltered);
    vtCustomerImage.gotoBookmark(keep);
    m_loadedShootings.insert(check_id);
}

QByteArray TdmDBCommon::localImage(const QString &img_id)
{
    const int keep = vtCustomerImage.bookmark();
    if (!vtCustomerImage.locate(kId, img_id))
        return {};
    ensureBlobsOfShooting(vtCustomerImage.value(kCheckId).toString());
    vtCustomerImage.locate(kId, img_id);
    const QByteArray bytes = vtCustomerImage.value(kImage).toByteArray();
    vtCustomerImage.gotoBookmark(keep);
    return bytes;
}

void TdmDBCommon::RetrieveLocalDrawings(DrawingLayerSink &layer, const QString &img_id)
{
    if (!vtCustomerImage.locate(kId, img_id))
        return;
    ensureBlobsOfShooting(vtCustomerImage.value(kCheckId).toString());
    vtCustomerImage.locate(kId, img_id);
    layer.loadDrawingFromBytes(vtCustomerImage.value(kDraw).toByteArray());
}

void TdmDBCommon::updateLocalDrawing(const QString &img_id, const QByteArray &drawing)
{
    const int keep = vtCustomerImage.bookmark();
    if (vtCustomerImage.locate(kId, img_id))
        vtCustomerImage.setValue(kDraw, drawing);
    vtCustomerImage.gotoBookmark(keep);
}

void TdmDBCommon::SetCenter(QComboBox *srcItems)
{
    srcItems->clear();
    srcItems->addItem(QStringLiteral("전체"), 0);
    for (int i = 0; i < t_center.recordCount(); ++i)
        srcItems->addItem(t_center.value(i, QStringLiteral("C_NAME")).toString(), t_center.value(i, kId));
    srcItems->setCurrentIndex(0);
}

QString TdmDBCommon::CheckUpdate()
{
    const Dataset q_check_update = m_db->select(QStringLiteral(
        "select versions, filename from VERSION_HISTORY\nwhere id = (select max(id) from VERSION_HISTORY)"));
    if (q_check_update.isEmpty())
        return {};
    gsUpdateFileName = q_check_update.value(0, QStringLiteral("FILENAME")).toString();
    return q_check_update.value(0, QStringLiteral("VERSIONS")).toString();
}
