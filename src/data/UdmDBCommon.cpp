/*
 * Implements the company data module: it owns the Database for one company file, loads lookup
 * tables and serves member pictures and thumbnails to UI sinks. DataModuleCreate upgrades the
 * schema, reads image descriptions and centres, clears the picture cache and subscribes to server
 * events. Pictures come either straight from stored procedures or through a MemberPictureCache
 * whose callbacks call those same procedures. Local edits and server notifications are emitted as
 * signals, so other caches can follow them through followStoredChanges. Thumbnail strips are
 * filled by decoding the gathered JPEGs in parallel.
 */
#include "UdmDBCommon.h"

#include "BackupEngine.h"
#include "GlobalVar.h"
#include "Provisioning.h"
#include "ThumbnailDecoder.h"

#include <QComboBox>

// The global pointer to the live module; the destructor clears it only while it still points at
// that instance.
TdmDBCommon *dmDBCommon = nullptr;

namespace {
const QString kId = QStringLiteral("ID");
const QString kThumb = QStringLiteral("THUMB_DATA");
const QString kPictureReplaced = QStringLiteral("CUSTOMER_IMAGE3_IMAGE_UPD0");

// Runs finishThumbnails() however the filling ends.
struct FinishOnExit {
    ThumbnailSink &strip;
    // Also runs during unwinding, so a throwing query or decode still lets the strip finish its
    // update.
    ~FinishOnExit() { strip.finishThumbnails(); }
};

// Fills a strip from the visible rows of a dataset or of the picture cache; `bytesOf` gives
// the JPEG a row's thumbnail is drawn from. A picture without image adds no thumbnail; one
// whose bytes cannot be decoded shows the placeholder, so the user sees it is there.
template <typename Source>
void fillStrip(ThumbnailSink &strip, Source &source, const std::function<QByteArray(int row)> &bytesOf)
{
    FinishOnExit finish{strip};
    strip.clearThumbnails();
    const int count = source.recordCount();
    // images and names grow together, so the i-th decoded thumbnail matches names[i] even when
    // rows without bytes are skipped.
    QList<QByteArray> images;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QByteArray bytes = bytesOf(i);
        if (bytes.isEmpty())
            continue;
        images << bytes;
        names << source.value(i, kId).toString();
    }
    // All bytes are gathered first, so bytesOf, which may query the database, runs on this thread
    // and only the decoding is parallel.
    const QList<QImage> thumbnails = ThumbnailDecoder::decodeAll(images);
    for (int i = 0; i < thumbnails.size(); ++i)
        strip.appendThumbnail(thumbnails.at(i).isNull() ? ThumbnailDecoder::placeholder() : thumbnails.at(i),
                              names.at(i));
    // Leaves the source positioned on its first row once the strip is filled.
    source.first();
}
} // namespace

TdmDBCommon::TdmDBCommon(const ServerConfig &config, const QString &compId, QObject *parent)
    : QObject(parent), vtCustomerImage(pictureView()), m_db(std::make_unique<Database>(config, config.companyDatabasePath(compId)))
{
    connect(m_db.get(), &Database::notification, this, &TdmDBCommon::serverEvent);
    // Only the picture-replacement event is handled here; the main cache drops its fetched data
    // before picturesReplaced tells other caches to do the same.
    connect(this, &TdmDBCommon::serverEvent, this, [this](const QString &name) {
        if (name != kPictureReplaced)
            return;
        vtCustomerImage.forgetFetched();
        emit picturesReplaced();
    });
}

TdmDBCommon::~TdmDBCommon()
{
    if (dmDBCommon == this)
        dmDBCommon = nullptr;
}

QStringList TdmDBCommon::eventNames()
{
    // DataModuleCreate subscribes to each of these names.
    return {QStringLiteral("CUSTOMER_AIUD_event"), QStringLiteral("LESSON_CUSTOMER_AIUD0"),
            QStringLiteral("LESSON_ATTENDANCE_AIUD0"), QStringLiteral("CASH_INOUT_AIUD0"),
            QStringLiteral("PRODUCT_SALE_AIUD0"), QStringLiteral("SCHEDULERTABLE_AIUD0"),
            QStringLiteral("NPRACTICE_AIUD0"), kPictureReplaced, kinetrix::backup::restoreSignOutEvent()};
}

void TdmDBCommon::DataModuleCreate()
{
    // Runs first, so the tables read next are in their upgraded form.
    Provisioning::openAndUpgrade(*m_db, SchemaManager::Kind::Company);
    IMAGE_DESCRIPT_LIST = m_db->select(QStringLiteral("select ID, DESCRIPTS from IMAGE_DESCRIPT_LIST order by ID"));
    refreshCenters();
    vtCustomerImage.clear();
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
    // The UID from the first row becomes gsCheckID, the key that reloadPictureList queries by.
    gsCheckID = PICTURE_DATA_SEL.value(QStringLiteral("UID")).toString();
}

void TdmDBCommon::RetrieveThumbnailList(ThumbnailSink &strip)
{
    // Re-reads the UID from the current row of PICTURE_DATA_SEL, so RetrieveMemberPicture must
    // have run before this.
    gsCheckID = PICTURE_DATA_SEL.value(QStringLiteral("UID")).toString();
    reloadPictureList();
    RetrieveThumbnails(strip);
}

void TdmDBCommon::reloadPictureList()
{
    CUSTOMER_IMAGE3_SEL = m_db->selectProc(QStringLiteral("CUSTOMER_IMAGE3_THUMB_SEL"), {gsCheckID});
}

void TdmDBCommon::RetrieveThumbnails(ThumbnailSink &strip)
{
    fillStrip(strip, CUSTOMER_IMAGE3_SEL, [this](int row) {
        const QByteArray thumbnail = CUSTOMER_IMAGE3_SEL.value(row, kThumb).toByteArray();
        // A picture stored before thumbnails were kept is drawn from its photograph.
        if (!thumbnail.isEmpty() || CUSTOMER_IMAGE3_SEL.value(row, QStringLiteral("HAS_IMAGE")).toInt() == 0)
            return thumbnail;
        return pictureImage(CUSTOMER_IMAGE3_SEL.value(row, kId).toString());
    });
}

QByteArray TdmDBCommon::pictureImage(const QString &img_id)
{
    // IMAGE_DATA is taken from the first row of the procedure's result.
    return m_db->selectProc(QStringLiteral("CUSTOMER_IMAGE3_IMAGE_SEL"), {img_id})
        .value(0, QStringLiteral("IMAGE_DATA"))
        .toByteArray();
}

void TdmDBCommon::RetrieveLocalThumbnails(ThumbnailSink &strip) { RetrieveLocalThumbnails(vtCustomerImage, strip); }

void TdmDBCommon::RetrieveLocalThumbnails(MemberPictureCache &view, ThumbnailSink &strip)
{
    // Each thumbnail comes from the cache's thumbnail(), keyed by the row's ID.
    fillStrip(strip, view, [&view](int row) { return view.thumbnail(view.value(row, kId).toString()); });
}

MemberPictureCache TdmDBCommon::pictureView()
{
    // The first callback lists a shooting's pictures and the second fetches one full image; both
    // query m_db only when the cache asks.
    return MemberPictureCache(
        [this](const QString &check_id) { return m_db->selectProc(QStringLiteral("CUSTOMER_IMAGE3_THUMB_SEL"), {check_id}); },
        [this](const QString &img_id) { return pictureImage(img_id); });
}

void TdmDBCommon::followStoredChanges(MemberPictureCache &view, QObject *owner, std::function<void()> replaced)
{
    // owner is the connection context, so the links end when owner is destroyed; view is captured
    // by reference and must live at least that long.
    connect(this, &TdmDBCommon::drawingStored, owner,
            [&view](const QString &id, const QByteArray &drawing) { view.setDrawing(id, drawing); });
    connect(this, &TdmDBCommon::pictureRemoved, owner, [&view](const QString &id) { view.remove(id); });
    connect(this, &TdmDBCommon::picturesReplaced, owner, [&view, replaced = std::move(replaced)] {
        view.forgetFetched();
        if (replaced)
            replaced();
    });
}

void TdmDBCommon::CreateMemberLocalPicture(const QString &mem_id) { CreateMemberLocalPicture(vtCustomerImage, mem_id); }

void TdmDBCommon::CreateMemberLocalPicture(MemberPictureCache &view, const QString &mem_id)
{
    // An empty member id leaves the view as it was.
    if (mem_id.isEmpty())
        return;
    // Without blob columns: a shooting's pictures are fetched when they are first read.
    view.load(m_db->selectProc(QStringLiteral("CUSTOMER_IMAGE3_SEL_CUSTID_HEAD"), {mem_id}));
}

void TdmDBCommon::SelectLocalPictureByID(const QString &check_id) { SelectLocalPictureByID(vtCustomerImage, check_id); }

void TdmDBCommon::SelectLocalPictureByID(MemberPictureCache &view, const QString &check_id) { view.narrow(check_id); }

QByteArray TdmDBCommon::localImage(const QString &img_id) const { return vtCustomerImage.image(img_id); }

void TdmDBCommon::RetrieveLocalDrawings(DrawingLayerSink &layer, const QString &img_id)
{
    RetrieveLocalDrawings(vtCustomerImage, layer, img_id);
}

void TdmDBCommon::RetrieveLocalDrawings(const MemberPictureCache &view, DrawingLayerSink &layer, const QString &img_id)
{
    // An unknown id leaves the layer untouched rather than clearing it.
    if (view.contains(img_id))
        layer.loadDrawingFromBytes(view.drawing(img_id));
}

void TdmDBCommon::updateLocalDrawing(const QString &img_id, const QByteArray &drawing)
{
    // The main cache is updated first; other caches learn of the change through drawingStored.
    vtCustomerImage.setDrawing(img_id, drawing);
    emit drawingStored(img_id, drawing);
}

void TdmDBCommon::removeLocalPicture(const QString &img_id)
{
    vtCustomerImage.remove(img_id);
    emit pictureRemoved(img_id);
}

void TdmDBCommon::SetCenter(QComboBox *srcItems)
{
    srcItems->clear();
    // Index 0 is the all-centres entry with data 0, and each centre follows with its ID as item
    // data.
    srcItems->addItem(QStringLiteral("전체"), 0);
    for (int i = 0; i < t_center.recordCount(); ++i)
        srcItems->addItem(t_center.value(i, QStringLiteral("C_NAME")).toString(), t_center.value(i, kId));
    srcItems->setCurrentIndex(0);
}

QString TdmDBCommon::CheckUpdate()
{
    // The latest row is the one with the highest ID, which is not necessarily the highest version.
    const Dataset q_check_update = m_db->select(QStringLiteral(
        "select versions, filename from VERSION_HISTORY\nwhere id = (select max(id) from VERSION_HISTORY)"));
    // An empty VERSION_HISTORY returns an empty version and leaves gsUpdateFileName unchanged.
    if (q_check_update.isEmpty())
        return {};
    gsUpdateFileName = q_check_update.value(0, QStringLiteral("FILENAME")).toString();
    return q_check_update.value(0, QStringLiteral("VERSIONS")).toString();
}
