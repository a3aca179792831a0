/*
 * Dialog that adds or edits one log entry. The caller sets SAVE_MODE and EntryID, and every show
 * resets m_record. It then either reads the stored entry with its change counter or fills in the
 * current date and time, and loads the record into the controls. collect copies the controls back
 * into m_record, cutting texts to their lengths; it runs when a text box finishes editing and
 * before saving. Saving sends the values to DAY_LOG_INS, or to DAY_LOG_UPD with the ID and change
 * counter, and a stale update reloads the stored entry so the user can edit it again.
 */
#include "TfmTelLogEdit.h"

#include "DateEdit.h"
#include "DbError.h"
#include "FirebirdErrors.h"
#include "Prompt.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("통화기록부 등록/수정");
const QString kInsert = QStringLiteral("INSERT");
const QString kEdit = QStringLiteral("EDIT");

// Sets the object name and returns the same widget with its type kept, so creation and naming fit
// in one expression.
template <typename W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QLineEdit *nameEdit(const QString &name)
{
    auto *edit = named(new QLineEdit, name);
    // Typing is limited to the same length that collect cuts names to.
    edit->setMaxLength(TelLog::Record::kNameLength);
    return edit;
}

void fillCodes(QComboBox *box, const QList<TelLog::Code> &codes)
{
    // Uses the codes' dialog texts; unlike the list's filter boxes, there is no 전체 item.
    for (const TelLog::Code &code : codes)
        box->addItem(code.dialogText, code.value);
}

void selectData(QComboBox *box, const QVariant &value)
{
    const int index = box->findData(value.toInt());
    // A value that is not found in the box selects the first item.
    box->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

TfmTelLogEdit::TfmTelLogEdit(TdmDBCommon &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TfmTelLogEdit"));
    setWindowTitle(kCaption);
    keepVisualTabOrder(this);
    buildForm();
}

// The boxes lose the focus while they are destroyed; the record is gone by then.
TfmTelLogEdit::~TfmTelLogEdit()
{
    for (QLineEdit *edit : {edtInTime, edtReceiver, edtDamdang, edtCaller})
        edit->disconnect(this);
}

void TfmTelLogEdit::buildForm()
{
    dtpInDate = named(new DateEdit, QStringLiteral("dtpInDate"));
    edtInTime = named(new QLineEdit, QStringLiteral("edtInTime"));
    // collect does not cut the time, so this limit alone bounds its length.
    edtInTime->setMaxLength(10);
    cbbKind = named(new QComboBox, QStringLiteral("cbbKind"));
    fillCodes(cbbKind, TelLog::kinds());
    mmoInDesc = named(new QPlainTextEdit, QStringLiteral("mmoInDesc"));
    cbbState = named(new QComboBox, QStringLiteral("cbbState"));
    fillCodes(cbbState, TelLog::states());
    edtReceiver = nameEdit(QStringLiteral("edtReceiver"));
    mmoReturnDesc = named(new QPlainTextEdit, QStringLiteral("mmoReturnDesc"));
    edtDamdang = nameEdit(QStringLiteral("edtDamdang"));
    edtCaller = nameEdit(QStringLiteral("edtCaller"));
    // Filled by SetCenter on every show.
    cbbCenter = named(new QComboBox, QStringLiteral("cbbCenter"));

    auto *group = new QGroupBox(kCaption);
    auto *form = new QFormLayout(group);
    auto *when = new QHBoxLayout;
    when->addWidget(dtpInDate);
    when->addWidget(edtInTime);
    form->addRow(QStringLiteral("일시"), when);
    form->addRow(QStringLiteral("구분"), cbbKind);
    form->addRow(QStringLiteral("수신내용"), mmoInDesc);
    form->addRow(QStringLiteral("처리여부"), cbbState);
    form->addRow(QStringLiteral("수신자(받은사람)"), edtReceiver);
    form->addRow(QStringLiteral("처리내용"), mmoReturnDesc);
    form->addRow(QStringLiteral("담당자(대상자)"), edtDamdang);
    form->addRow(QStringLiteral("발신자(방문자)"), edtCaller);
    form->addRow(QStringLiteral("센터"), cbbCenter);

    auto *save = named(new QPushButton(QStringLiteral("저장")), QStringLiteral("btnSave"));
    auto *cancel = named(new QPushButton(QStringLiteral("취소")), QStringLiteral("btnCancel"));
    connect(save, &QPushButton::clicked, this, &TfmTelLogEdit::btnSaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // Each text box hands its text to the edit record when it loses the focus.
    for (QLineEdit *edit : {edtInTime, edtReceiver, edtDamdang, edtCaller})
        connect(edit, &QLineEdit::editingFinished, this, &TfmTelLogEdit::collect);
}

void TfmTelLogEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show, not only the first, so the controls are reloaded each time the dialog
    // opens.
    FormShow();
}

void TfmTelLogEdit::FormShow()
{
    m_dm.SetCenter(cbbCenter);
    // Cleared first so that nothing from an earlier show survives.
    m_record = TelLog::Record{};
    // Any mode other than EDIT is treated as a new entry.
    if (SAVE_MODE == kEdit) {
        if (!readEntry()) {
            // Queued so that the reject runs after the show event has finished; the controls are
            // not loaded in this case.
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        edtReceiver->setFocus();
    } else {
        m_record.in_date = QDate::currentDate();
        // Example: at 14:05:37 the stored time becomes 14:05.
        m_record.in_time = QTime::currentTime().toString(QStringLiteral("hh:mm"));
    }
    loadRecord();
    collect(); // stored names longer than the dialog allows are cut here too
}

// The stored entry and its change counter; false (after saying so) when it is gone.
bool TfmTelLogEdit::readEntry()
{
    Dataset entry;
    // A database error returns false here without the missing-row message.
    if (!runGuarded([&] { entry = m_dm.connection().selectProc(QStringLiteral("DAY_LOG_SEL_BYID"), {EntryID}); }))
        return false;
    if (entry.isEmpty()) {
        // An ID that has no row, such as an entry deleted elsewhere, is reported as a missing row.
        Prompt::instance().message(FirebirdErrors::userText(DbError::Kind::MissingRow), Prompt::Icon::Warning);
        return false;
    }
    // The centre is set in its box directly rather than through m_record, and loadRecord leaves
    // that box alone.
    selectData(cbbCenter, entry.value(QStringLiteral("CENTER_ID")));
    m_record.in_date = entry.value(QStringLiteral("IN_DATE")).toDate();
    m_record.in_time = entry.value(QStringLiteral("IN_TIME")).toString();
    m_record.in_kind = entry.value(QStringLiteral("IN_KIND")).toInt();
    m_record.receiver = entry.value(QStringLiteral("RECEIVED")).toString();
    m_record.damdang = entry.value(QStringLiteral("DAMDANG")).toString();
    m_record.caller = entry.value(QStringLiteral("CALLER")).toString();
    m_record.receive_desc = entry.value(QStringLiteral("IN_DESC")).toString();
    m_record.is_done = entry.value(QStringLiteral("IS_DONE")).toInt();
    m_record.response_dec = entry.value(QStringLiteral("RETURN_DESC")).toString();
    // Sent with the next update; rereading after a stale save refreshes it.
    m_changeNo = entry.value(QStringLiteral("CHANGE_NO")).toInt();
    return true;
}

void TfmTelLogEdit::loadRecord()
{
    // A missing or invalid stored date shows today instead.
    dtpInDate->setDate(m_record.in_date.isValid() ? m_record.in_date : QDate::currentDate());
    edtInTime->setText(m_record.in_time);
    selectData(cbbKind, m_record.in_kind);
    mmoInDesc->setPlainText(m_record.receive_desc);
    selectData(cbbState, m_record.is_done);
    edtReceiver->setText(m_record.receiver);
    mmoReturnDesc->setPlainText(m_record.response_dec);
    edtDamdang->setText(m_record.damdang);
    edtCaller->setText(m_record.caller);
}

void TfmTelLogEdit::collect()
{
    const int n = TelLog::Record::kNameLength;
    m_record.in_date = dtpInDate->date();
    m_record.in_time = edtInTime->text();
    m_record.in_kind = cbbKind->currentData().toInt();
    // Descriptions are cut to 255 characters, so a 300-character text keeps only its first 255.
    m_record.receive_desc = mmoInDesc->toPlainText().left(255);
    m_record.is_done = cbbState->currentData().toInt();
    // Names are cut to kNameLength, the boxes' maximum length, so longer stored names shrink here.
    m_record.receiver = edtReceiver->text().left(n);
    m_record.response_dec = mmoReturnDesc->toPlainText().left(255);
    m_record.damdang = edtDamdang->text().left(n);
    m_record.caller = edtCaller->text().left(n);
}

void TfmTelLogEdit::btnSaveClick()
{
    // The memos and combo boxes are not connected to collect, so their current values are taken
    // here.
    collect();
    const TelLog::Record &r = m_record;
    // Ten values in the order the procedures take them, with the centre last.
    QVariantList values = {r.in_date, r.in_time,      r.in_kind, r.receiver,     r.damdang,
                           r.caller,  r.receive_desc, r.is_done, r.response_dec, cbbCenter->currentData().toInt()};
    // runGuarded reports the kind of failure here; Other remains when it reports none.
    DbError::Kind failure = DbError::Kind::Other;
    const bool saved = runGuarded([&] {
        if (SAVE_MODE == kEdit) {
            // An update takes the ID first and the change counter last, twelve values in all.
            values.prepend(EntryID);
            values.append(m_changeNo); // a stale save is refused
            m_dm.connection().execProc(QStringLiteral("DAY_LOG_UPD"), values);
        } else {
            m_dm.connection().execProc(QStringLiteral("DAY_LOG_INS"), values);
        }
    }, &failure);
    // Any other failure, or a stale save whose entry cannot be reread, leaves the dialog open with
    // the user's input.
    if (saved) {
        accept();
    } else if (failure == DbError::Kind::StaleRow && readEntry()) {
        // The other workstation's change is shown, to be edited again on top of it.
        loadRecord();
        // Brings m_record back in line with the controls just loaded.
        collect();
    }
}
