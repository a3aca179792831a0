#include "TfmMain.h"

#include "GlobalVar.h"
#include "UdmDBCommon.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

TfmMain::TfmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("자세평가 및 회원관리"));
    resize(1280, 800);
    auto *file = menuBar()->addMenu(QStringLiteral("파일"));
    file->addAction(QStringLiteral("종료"), this, &QWidget::close);
    lblUser = new QLabel(QStringLiteral("사용자: %1").arg(gsUserName), this);
    lblCenters = new QLabel(this);
    statusBar()->addWidget(lblUser);
    statusBar()->addWidget(lblCenters);
}

void TfmMain::showDataModuleState()
{
    if (dmDBCommon)
        lblCenters->setText(QStringLiteral("센터 %1곳").arg(dmDBCommon->t_center.recordCount()));
}
