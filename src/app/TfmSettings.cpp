#include "TfmSettings.h"

#include "AppSettings.h"
#include "GlobalVar.h"
#include "InputModes.h"
#include "Prompt.h"
#include "UpdateServerDialog.h"
#include "VisualTabOrder.h"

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
QLineEdit *addEdit(QWidget *parent, QFormLayout *form, const QString &caption, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    form->addRow(caption, edit);
    return edit;
}
} // namespace

TfmSettings::TfmSettings(const QString &appFolder, SecretStore *secrets, QWidget *parent)
    : QDialog(parent), m_appFolder(appFolder.isEmpty() ? settingsFolder() : appFolder), m_secrets(secrets)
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
    for (QLineEdit *edit : {edtCompName, edtAddress1, edtAddress2})
        preferKoreanInput(edit);

    auto *sizes = new QGroupBox(QStringLiteral("분석창 이미지 크기"), this);
    auto *sizeForm = new QFormLayout(sizes);
    addWidthRow(sizeForm, QStringLiteral("자세조회 이미지크기"), QStringLiteral("Width1"), &tbWidth1, &speWidth1);
    addWidthRow(sizeForm, QStringLiteral("비교분석 이미지크기"), QStringLiteral("Width2"), &tbWidth2, &speWidth2);

    auto *btnSave = new QPushButton(QStringLiteral("저장"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    auto *btnCancel = new QPushButton(QStringLiteral("취소"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *btnUpdateServer = new QPushButton(QStringLiteral("업데이트 서버 설정..."), this);
    btnUpdateServer->setObjectName(QStringLiteral("btnUpdateServer"));
    btnUpdateServer->setAutoDefault(false);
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
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnSave, &QPushButton::clicked, this, &TfmSettings::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnUpdateServer, &QPushButton::clicked, this, &TfmSettings::btnUpdateServerClick);
    FormShow();
}

void TfmSettings::addWidthRow(QFormLayout *form, const QString &caption, const QString &name, QSlider **slider,
                              QSpinBox **spin)
{
    auto *s = new QSlider(Qt::Horizontal, this);
    s->setObjectName(QStringLiteral("tb") + name);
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
    const ReportInfo info = ReportInfo::load(m_appFolder, &problems);
    edtCompName->setText(info.compName);
    edtTel1->setText(info.tel1);
    edtTel2->setText(info.tel2);
    edtAddress1->setText(info.address1);
    edtAddress2->setText(info.address2);
    speWidth1->setValue(info.analysisWidth);
    speWidth2->setValue(info.compareWidth);
    edtCompName->setFocus();
    if (!problems.isEmpty())
        Prompt::instance().message(problems.join(u'\n'), Prompt::Icon::Warning);
}

void TfmSettings::btnSaveClick()
{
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
