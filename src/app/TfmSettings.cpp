/*
 * Builds a settings dialog that loads the print header, the two analysis picture widths, the
 * marker colour and, when a daily backup is given and applies, the backup folder, then writes them
 * back on save. The constructor creates every widget and ends with FormShow, which fills them from
 * the files in m_appFolder. btnSaveClick checks the backup folder before writing anything, then
 * saves the header, the marker colour and the backup folder in that order, stopping at the first
 * file that fails. edtBackupFolder and lblLastBackup stay null unless the backup group was built,
 * so every backup step either checks them or is reachable only from that group's buttons.
 */
#include "TfmSettings.h"

#include "imaging/editor/ColorButton.h"

#include "AppSettings.h"
#include "BackupSettings.h"
#include "BackupWindows.h"
#include "GlobalVar.h"
#include "InputModes.h"
#include "Prompt.h"
#include "UpdateServerDialog.h"
#include "VisualTabOrder.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

using AppSettings::ReportInfo;

namespace {
// Creates a line edit under the given parent and adds it to the form as one captioned row,
// returning it so the caller can keep a pointer to the field.
QLineEdit *addEdit(QWidget *parent, QFormLayout *form, const QString &caption, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    form->addRow(caption, edit);
    return edit;
}
} // namespace

// With an empty appFolder the two folders differ: settings come from settingsFolder(), while the
// default backup location is derived from gsAppFolder. A non-empty appFolder is used for both.
TfmSettings::TfmSettings(const QString &appFolder, SecretStore *secrets, QWidget *parent, DailyBackup *backup)
    : QDialog(parent), m_appFolder(appFolder.isEmpty() ? settingsFolder() : appFolder),
      m_dataFolder(appFolder.isEmpty() ? gsAppFolder : appFolder), m_secrets(secrets), m_backup(backup)
{
    setObjectName(QStringLiteral("fmSettings"));
    setWindowTitle(QStringLiteral("설정"));
    keepVisualTabOrder(this);

    auto *print = new QGroupBox(QStringLiteral("출력설정"), this);
    auto *printForm = new QFormLayout(print);
    edtCompName = addEdit(print, printForm, QStringLiteral("상호:"), QStringLiteral("edtCompName"));
    edtTel1 = addEdit(print, printForm, QStringLiteral("전화1:"), QStringLiteral("edtTel1"));
    edtTel2 = addEdit(print, printForm, QStringLiteral("전화2:"), QStringLiteral("edtTel2"));
    edtAddress1 = addEdit(print, printForm, QStringLiteral("주소1:"), QStringLiteral("edtAddress1"));
    edtAddress2 = addEdit(print, printForm, QStringLiteral("주소2:"), QStringLiteral("edtAddress2"));
    // Only the company name and the two address fields get the Korean input preference; the phone
    // fields keep the default.
    for (QLineEdit *edit : {edtCompName, edtAddress1, edtAddress2})
        preferKoreanInput(edit);

    auto *sizes = new QGroupBox(QStringLiteral("분석창 이미지 크기"), this);
    auto *sizeForm = new QFormLayout(sizes);
    // addWidthRow fills the slider and spin box members through their addresses, so they are set
    // before FormShow reads them.
    addWidthRow(sizeForm, QStringLiteral("자세조회 이미지크기"), QStringLiteral("Width1"), &tbWidth1, &speWidth1);
    addWidthRow(sizeForm, QStringLiteral("비교분석 이미지크기"), QStringLiteral("Width2"), &tbWidth2, &speWidth2);

    auto *markers = new QGroupBox(QStringLiteral("자세 기준점"), this);
    auto *markerForm = new QFormLayout(markers);
    // Starts at the default marker colour; FormShow replaces it with the stored one.
    btnMarkerColour = new kinetrix::imaging::editor::ColorButton(QColor(QRgb(AppSettings::MarkerSettings::kDefaultColour)), markers);
    btnMarkerColour->setObjectName(QStringLiteral("btnMarkerColour"));
    markerForm->addRow(QStringLiteral("마커 색:"), btnMarkerColour);

    auto *btnSave = new QPushButton(QStringLiteral("저장"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    auto *btnCancel = new QPushButton(QStringLiteral("취소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *btnUpdateServer = new QPushButton(QStringLiteral("업데이트 서버 설정..."), this);
    btnUpdateServer->setObjectName(QStringLiteral("btnUpdateServer"));
    btnUpdateServer->setAutoDefault(false);
    // A user kind of 0 gets the button greyed out with a tooltip; btnUpdateServerClick repeats the
    // check, so a direct call does nothing for that kind either.
    btnUpdateServer->setEnabled(giUserKind != 0);
    if (giUserKind == 0)
        btnUpdateServer->setToolTip(QStringLiteral("관리자만 바꿀 수 있습니다."));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnUpdateServer);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(print);
    layout->addWidget(sizes);
    layout->addWidget(markers);
    // The backup group, and with it edtBackupFolder and lblLastBackup, exists only when a backup
    // object is given and reports that it applies; otherwise those members stay null.
    if (m_backup && m_backup->applies())
        layout->addWidget(backupGroup());
    layout->addLayout(buttons);
    // Fixes the dialog to the layout's size hint, so it cannot be resized and its height follows
    // whether the optional backup group was added.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnSave, &QPushButton::clicked, this, &TfmSettings::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnUpdateServer, &QPushButton::clicked, this, &TfmSettings::btnUpdateServerClick);
    // Runs last, once every field it fills exists.
    FormShow();
}

QGroupBox *TfmSettings::backupGroup()
{
    auto *group = new QGroupBox(QStringLiteral("백업"), this);
    group->setObjectName(QStringLiteral("grpBackup"));
    auto *form = new QFormLayout(group);
    edtBackupFolder = addEdit(group, form, QStringLiteral("백업 폴더:"), QStringLiteral("edtBackupFolder"));
    // The placeholder shows where backups go when the field is left empty: the effective folder of
    // default backup settings for m_dataFolder, followed by a default marker.
    edtBackupFolder->setPlaceholderText(
        QDir::toNativeSeparators(AppSettings::BackupSettings().effectiveFolder(m_dataFolder)) + QStringLiteral(" (기본)"));
    lblLastBackup = new QLabel(group);
    lblLastBackup->setObjectName(QStringLiteral("lblLastBackup"));
    auto *btnBackupNow = new QPushButton(QStringLiteral("지금 백업"), group);
    btnBackupNow->setObjectName(QStringLiteral("btnBackupNow"));
    btnBackupNow->setAutoDefault(false);
    auto *btnRestore = new QPushButton(QStringLiteral("복원..."), group);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    btnRestore->setAutoDefault(false);
    // Restore is limited by user kind in the same way as the update server button, and
    // btnRestoreClick checks again.
    btnRestore->setEnabled(giUserKind != 0);
    if (giUserKind == 0)
        btnRestore->setToolTip(QStringLiteral("관리자만 복원할 수 있습니다."));
    auto *row = new QHBoxLayout;
    row->addWidget(lblLastBackup, 1);
    row->addWidget(btnBackupNow);
    row->addWidget(btnRestore);
    form->addRow(row);
    connect(btnBackupNow, &QPushButton::clicked, this, &TfmSettings::btnBackupNowClick);
    connect(btnRestore, &QPushButton::clicked, this, &TfmSettings::btnRestoreClick);
    return group;
}

bool TfmSettings::backupFolderUsable()
{
    // An empty entry means the default folder and passes. Otherwise the trimmed path must name an
    // existing directory, so a missing path or a plain file is refused with a warning and the
    // field takes focus.
    const QString folder = edtBackupFolder->text().trimmed();
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return true;
    Prompt::instance().message(QStringLiteral("백업 폴더를 찾을 수 없습니다: %1\n드라이브가 연결되어 있는지, 폴더가 있는지 확인하세요.")
                                   .arg(QDir::toNativeSeparators(folder)),
                               Prompt::Icon::Warning);
    edtBackupFolder->setFocus();
    return false;
}

void TfmSettings::btnBackupNowClick()
{
    // the backup goes where the dialog says, so the folder typed is saved first
    if (!backupFolderUsable())
        return;
    // Writes the text as typed, untrimmed; a failed write stops here before any backup runs.
    if (!AppSettings::BackupSettings{edtBackupFolder->text()}.save(m_appFolder)) {
        showErrorBox(QStringLiteral("설정 파일을 저장할 수 없습니다: %1").arg(m_appFolder + AppSettings::BackupSettings::fileName()));
        return;
    }
    if (runBackupWithProgress(*m_backup, this).ok)
        Prompt::instance().message(QStringLiteral("백업을 마쳤습니다."));
    // The status line is refreshed whether or not the backup succeeded, from the last good backup
    // the object reports.
    lblLastBackup->setText(DailyBackup::statusText(m_backup->lastGood()));
}

void TfmSettings::btnRestoreClick()
{
    if (giUserKind == 0)
        return;
    // Only an accepted restore goes on; cancelling leaves this settings dialog open.
    RestoreDialog dialog(*m_backup, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    reject();
    // the restored database takes over at the next start, before anything opens it
    if (QWidget *main = parentWidget() ? parentWidget()->window() : nullptr)
        QMetaObject::invokeMethod(main, &QWidget::close, Qt::QueuedConnection);
}

void TfmSettings::addWidthRow(QFormLayout *form, const QString &caption, const QString &name, QSlider **slider,
                              QSpinBox **spin)
{
    auto *s = new QSlider(Qt::Horizontal, this);
    s->setObjectName(QStringLiteral("tb") + name);
    // Slider and spin box share the same range, so a value from one is never clamped by the other.
    // Qt emits valueChanged only on a real change, so the two connections do not loop.
    s->setRange(ReportInfo::kMinWidth, ReportInfo::kMaxWidth);
    s->setTickPosition(QSlider::NoTicks);
    auto *box = new QSpinBox(this);
    box->setObjectName(QStringLiteral("spe") + name);
    box->setRange(ReportInfo::kMinWidth, ReportInfo::kMaxWidth);
    connect(s, &QSlider::valueChanged, box, &QSpinBox::setValue);
    connect(box, &QSpinBox::valueChanged, s, &QSlider::setValue);
    auto *row = new QHBoxLayout;
    row->addWidget(s, 1);
    row->addWidget(box);
    form->addRow(caption, row);
    *slider = s;
    *spin = box;
}

void TfmSettings::FormShow()
{
    QStringList problems;
    // Problems found while loading are collected rather than stopping the load; the fields are
    // filled with whatever was read, and the warning comes afterwards.
    const ReportInfo info = ReportInfo::load(m_appFolder, &problems);
    edtCompName->setText(info.compName);
    edtTel1->setText(info.tel1);
    edtTel2->setText(info.tel2);
    edtAddress1->setText(info.address1);
    edtAddress2->setText(info.address2);
    // Setting the spin boxes also moves the paired sliders through the connections made in
    // addWidthRow.
    speWidth1->setValue(info.analysisWidth);
    speWidth2->setValue(info.compareWidth);
    btnMarkerColour->setColor(QColor(QRgb(AppSettings::MarkerSettings::colour(m_appFolder))));
    if (edtBackupFolder) {
        edtBackupFolder->setText(AppSettings::BackupSettings::load(m_appFolder).folder);
        lblLastBackup->setText(DailyBackup::statusText(m_backup->lastGood()));
    }
    edtCompName->setFocus();
    if (!problems.isEmpty())
        Prompt::instance().message(problems.join(u'\n'), Prompt::Icon::Warning);
}

void TfmSettings::btnSaveClick()
{
    // The folder check runs before any file is written, so a bad backup folder leaves all three
    // settings files untouched. A later write failure, by contrast, leaves the earlier files
    // already saved.
    if (edtBackupFolder && !backupFolderUsable())
        return;
    ReportInfo info;
    info.compName = edtCompName->text();
    info.tel1 = edtTel1->text();
    info.tel2 = edtTel2->text();
    info.address1 = edtAddress1->text();
    info.address2 = edtAddress2->text();
    info.analysisWidth = speWidth1->value();
    info.compareWidth = speWidth2->value();
    if (!info.save(m_appFolder)) {
        showErrorBox(QStringLiteral("설정 파일을 저장할 수 없습니다: %1").arg(m_appFolder + ReportInfo::fileName()));
        return;
    }
    // rgb() packs the colour as 0xAARRGGBB; the mask keeps only red, green and blue, so opaque red
    // 0xFFFF0000 is stored as 0xFF0000.
    if (!AppSettings::MarkerSettings::setColour(m_appFolder, btnMarkerColour->color().rgb() & 0xffffff)) {
        showErrorBox(QStringLiteral("설정 파일을 저장할 수 없습니다: %1").arg(m_appFolder + AppSettings::MarkerSettings::fileName()));
        return;
    }
    if (edtBackupFolder && !AppSettings::BackupSettings{edtBackupFolder->text()}.save(m_appFolder)) {
        showErrorBox(QStringLiteral("설정 파일을 저장할 수 없습니다: %1").arg(m_appFolder + AppSettings::BackupSettings::fileName()));
        return;
    }
    Prompt::instance().message(QStringLiteral("자료가 저장되었습니다."));
    accept();
}

void TfmSettings::btnUpdateServerClick()
{
    if (giUserKind == 0)
        return;
    UpdateServerDialog dialog(m_appFolder, m_secrets, this);
    dialog.exec();
}
