/*
 * The member column of the posture editor. It shows the chosen member's name and phone, a grid of
 * that member's shootings copied from the data module, and a thumbnail strip of the focused
 * shooting's pictures. LoadMember takes the member from the global member state, fetches the
 * shootings and shows the first one. Moving the grid focus calls showShooting, which sets
 * gsCheckID and refills the strip. Clicks on the name labels and double-clicks on a shooting are
 * passed on as signals for the owner to handle.
 */
#include "PostureMemberColumn.h"

#include "DataGrid.h"
#include "GlobalVar.h"
#include "Prompt.h"
#include "ThumbnailStrip.h"
#include "UdmDBCommon.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kUid = QStringLiteral("UID");
// The grid's own fields: NO is a running number made here, and the rest are copied from the data
// module's shooting rows.
const QStringList kShootingFields = {QStringLiteral("NO"), QStringLiteral("PICTURE_DATE"), QStringLiteral("PIC_CNT"),
                                     kUid, QStringLiteral("CUST_UID")};
} // namespace

PostureMemberColumn::PostureMemberColumn(TdmDBCommon &dm, QWidget *parent)
    : QWidget(parent), lblName(new QLabel(this)), lblTel(new QLabel(this)), gridCheck(new DataGrid(this)),
      ImageEnMView(new ThumbnailStrip(this)), m_dm(dm), m_pictures(dm.pictureView()), m_shootings(kShootingFields, {})
{
    // A picture replaced on another workstation: the strip shows its new thumbnail.
    dm.followStoredChanges(m_pictures, this, [this] {
        // The refill reads pictures from the database, so runGuarded catches any error there
        // instead of letting it escape the callback.
        runGuarded([this] { ImageEnMView->refillKeepingSelection([this] { refillStrip(); }); });
    });
    setObjectName(QStringLiteral("pnlMember"));
    lblName->setObjectName(QStringLiteral("lblName"));
    lblTel->setObjectName(QStringLiteral("lblTel"));
    for (QLabel *label : {lblName, lblTel}) {
        label->setCursor(Qt::PointingHandCursor);
        label->setStyleSheet(QStringLiteral("font-weight: bold; border: 1px solid #9ab; padding: 4px;"));
        label->setToolTip(QStringLiteral("회원선택"));
        // The filter turns a click on either label into memberPanelClicked.
        label->installEventFilter(this);
    }
    btnRefresh = button("btnRefresh", QStringLiteral("새로고침"));
    btnPersonal = button("btnPersonal", QStringLiteral("인적사항"));
    btnRecord = button("btnRecord", QStringLiteral("기록사항"));
    btnOpenWindow = button("btnOpenWindow", QStringLiteral("창열기"));

    gridCheck->setObjectName(QStringLiteral("gridCheck"));
    gridCheck->setReadOnly(true);
    gridCheck->setFilterRowVisible(false);
    gridCheck->setGroupBoxVisible(false);
    GridColumn no = GridColumn::make(QStringLiteral("NO"), QStringLiteral("No"), 40);
    no.alignment = Qt::AlignCenter;
    gridCheck->setColumns({no, GridColumn::make(QStringLiteral("PICTURE_DATE"), QStringLiteral("촬영일자"), 100),
                           GridColumn::make(QStringLiteral("PIC_CNT"), QStringLiteral("사진"), 50),
                           GridColumn::hidden(kUid), GridColumn::hidden(QStringLiteral("CUST_UID"))});
    // The grid shows m_shootings by pointer. copyShootings therefore replaces its content in the
    // same object and then reloads the grid.
    gridCheck->setDataset(&m_shootings);
    connect(gridCheck, &DataGrid::currentRecordChanged, this, &PostureMemberColumn::showShooting);
    connect(gridCheck, &DataGrid::recordDoubleClicked, this, [this] { emit shootingDoubleClicked(); });

    ImageEnMView->setObjectName(QStringLiteral("ImageEnMView"));
    ImageEnMView->setIconSize(QSize(150, 185));

    auto *member = new QGridLayout;
    member->addWidget(lblName, 0, 0);
    member->addWidget(lblTel, 0, 1);
    member->addWidget(btnRefresh, 1, 0);
    member->addWidget(btnOpenWindow, 1, 1);
    member->addWidget(btnPersonal, 2, 0);
    member->addWidget(btnRecord, 2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(member);
    layout->addWidget(gridCheck, 1);
}

QPushButton *PostureMemberColumn::button(const char *name, const QString &text)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

bool PostureMemberColumn::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == lblName || watched == lblTel) && event->type() == QEvent::MouseButtonRelease) {
        emit memberPanelClicked();
        // Returning true keeps the release from reaching the label itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// False while no member is chosen globally, so an empty choice never counts as a change.
bool PostureMemberColumn::memberChanged() const { return !gsMemberUID.isEmpty() && gsMemberUID != m_memberUid; }

void PostureMemberColumn::LoadMember()
{
    m_memberUid = gsMemberUID;
    lblName->setText(gsMemberName);
    lblTel->setText(gsMemberTel);
    // The order matters: the member's shootings are fetched before the local picture set is built
    // and before copyShootings reads PICTURE_DATA_SEL.
    m_dm.RetrieveMemberPicture(m_memberUid);
    m_dm.CreateMemberLocalPicture(m_pictures, m_memberUid);
    // Clearing this makes showShooting(0) load even when the first shooting's UID equals the one
    // shown last.
    m_shownShooting.clear();
    copyShootings();
    if (m_shootings.isEmpty()) {
        TdmDBCommon::SelectLocalPictureByID(m_pictures, QString()); // nothing of the member shows
        ImageEnMView->clearThumbnails();
        return;
    }
    showShooting(0);
}

void PostureMemberColumn::copyShootings()
{
    const Dataset &source = m_dm.PICTURE_DATA_SEL;
    Dataset rows(kShootingFields, {});
    // Example: three source rows get NO 1, 2 and 3 in source order.
    for (int i = 0; i < source.recordCount(); ++i)
        rows.appendRow({i + 1, source.value(i, QStringLiteral("PICTURE_DATE")), source.value(i, QStringLiteral("PIC_CNT")),
                        source.value(i, kUid), source.value(i, QStringLiteral("CUST_UID"))});
    rows.first();
    // The move assignment keeps m_shootings the same object the grid points at.
    m_shootings = std::move(rows);
    gridCheck->reload();
}

void PostureMemberColumn::showShooting(int recNo)
{
    if (recNo < 0 || recNo >= m_shootings.recordCount())
        return;
    const QString uid = m_shootings.value(recNo, kUid).toString();
    if (uid == m_shownShooting)
        return; // also ends the call that moving the grid's focus below makes
    // This must be set before the grid's focus moves, for the early return above to see the new
    // UID.
    m_shownShooting = uid;
    gridCheck->setCurrentRecNo(recNo);
    m_shootings.moveTo(recNo);
    // The global is set before the fetch, because the fetch below reads gsCheckID.
    gsCheckID = uid;
    // A click in the grid: the shooting's pictures are fetched now, and the server may be gone.
    runGuarded([this] {
        TdmDBCommon::SelectLocalPictureByID(m_pictures, gsCheckID);
        refillStrip();
    });
}

void PostureMemberColumn::refillStrip() { TdmDBCommon::RetrieveLocalThumbnails(m_pictures, *ImageEnMView); }

void PostureMemberColumn::enableThumbnailDrag() { ImageEnMView->setDragSource(true); }

QString PostureMemberColumn::draggedPicture(const QMimeData *mime) const
{
    return ThumbnailStrip::draggedPicture(mime, ImageEnMView);
}

int PostureMemberColumn::focusedShooting() const { return gridCheck->currentRecNo(); }

QString PostureMemberColumn::focusedShootingUid() const
{
    const int recNo = focusedShooting();
    // Empty when the grid has no focused record.
    return recNo < 0 ? QString() : m_shootings.value(recNo, kUid).toString();
}

void PostureMemberColumn::rereadShootings(int recNo)
{
    m_dm.RetrieveMemberPicture(m_memberUid);
    copyShootings();
    // Example: if the reread yields only 4 rows, recNo 4 goes back to 3. With no rows, back is -1,
    // and the focus and gsCheckID stay as they were.
    const int back = std::min(recNo, m_shootings.recordCount() - 1);
    if (back >= 0) {
        m_shootings.moveTo(back);
        gridCheck->setCurrentRecNo(back);
        gsCheckID = m_shootings.value(back, kUid).toString();
    }
}
