/*
 * Builds an account list widget over a UserAccounts built on the given connection. The first show,
 * and each refresh, reloads the users of gsCompID into m_users and rebuilds the grid from them.
 * The change-kind and delete buttons act on the focused row's login id, and the add button opens
 * the add dialog; each refreshes on success. The add dialog is run through the replaceable
 * runDialog, so its exec call can be swapped out.
 */
#include "TfmUserAssign.h"

#include "CommonTexts.h"
#include "GlobalVar.h"
#include "Prompt.h"
#include "TfmUserAdd.h"
#include "VisualTabOrder.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton *newButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}
} // namespace

TfmUserAssign::TfmUserAssign(Database &accountDb, QWidget *parent)
    : QWidget(parent), m_accounts(accountDb)
{
    setObjectName(QStringLiteral("fmUserAssign"));
    setWindowTitle(QStringLiteral("사용자관리"));
    keepVisualTabOrder(this);
    btnAdd = newButton(this, QStringLiteral("btnAdd"), QStringLiteral("추가"));
    btnDelete = newButton(this, QStringLiteral("btnDelete"), QStringLiteral("삭제"));
    btnRefresh = newButton(this, QStringLiteral("btnRefresh"), QStringLiteral("새로고침"));
    btnChangeKind = newButton(this, QStringLiteral("btnChangeKind"), QStringLiteral("권한변경"));

    // Five read-only columns, with one whole row selectable at a time; fillGrid writes cells in
    // this column order.
    gridUser = new QTableWidget(0, 5, this);
    gridUser->setObjectName(QStringLiteral("gridUser"));
    gridUser->setHorizontalHeaderLabels({QStringLiteral("성명"), QStringLiteral("로그인ID"), QStringLiteral("사용권한"),
                                         QStringLiteral("이메일"), QStringLiteral("등록일자")});
    gridUser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridUser->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridUser->setSelectionMode(QAbstractItemView::SingleSelection);
    gridUser->verticalHeader()->hide();
    gridUser->horizontalHeader()->setStretchLastSection(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnRefresh);
    buttons->addWidget(btnChangeKind);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(gridUser);

    connect(btnAdd, &QPushButton::clicked, this, &TfmUserAssign::btnAddClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfmUserAssign::btnDeleteClick);
    // The default runs the dialog modally; assigning runDialog after construction replaces it.
    runDialog = [](QDialog &dialog) { return dialog.exec() == QDialog::Accepted; };
    connect(btnRefresh, &QPushButton::clicked, this, &TfmUserAssign::refresh);
    connect(btnChangeKind, &QPushButton::clicked, this, &TfmUserAssign::btnChangeKindClick);
}

void TfmUserAssign::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Loads the list on the first show only; later shows keep the grid as it is until a refresh.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfmUserAssign::FormShow()
{
    runGuarded([this] {
        m_users = m_accounts.companyUsers(gsCompID);
        fillGrid();
    });
}

void TfmUserAssign::refresh()
{
    runGuarded([this] {
        m_users = m_accounts.companyUsers(gsCompID);
        fillGrid();
    });
}

void TfmUserAssign::fillGrid()
{
    // The row focused before the rebuild is kept, clamped to the new last row: with row 4 focused
    // and only four users left, focus moves to row 3. With nothing focused, it starts at row 0.
    const int focused = qMax(gridUser->currentRow(), 0);
    // setRowCount drops rows past the new count, and every remaining cell gets a fresh item below.
    gridUser->setRowCount(m_users.recordCount());
    for (int row = 0; row < m_users.recordCount(); ++row) {
        const QStringList cells{m_users.value(row, QStringLiteral("USER_NAME")).toString(),
                                m_users.value(row, QStringLiteral("LOGIN_ID")).toString(),
                                UserAccounts::kindText(m_users.value(row, QStringLiteral("USER_KIND")).toInt()),
                                m_users.value(row, QStringLiteral("EMAIL")).toString(),
                                m_users.value(row, QStringLiteral("REG_DATE")).toDate().toString(Qt::ISODate)};
        for (int column = 0; column < cells.size(); ++column)
            gridUser->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    if (m_users.recordCount() > 0)
        gridUser->setCurrentCell(qMin(focused, m_users.recordCount() - 1), 0);
}

bool TfmUserAssign::focusedAccount(QString *loginId, int *kind) const
{
    const int row = gridUser->currentRow();
    // currentRow is -1 when nothing is focused; the bound check also covers a grid row beyond the
    // loaded records.
    if (row < 0 || row >= m_users.recordCount())
        return false;
    *loginId = m_users.value(row, QStringLiteral("LOGIN_ID")).toString();
    *kind = m_users.value(row, QStringLiteral("USER_KIND")).toInt();
    return true;
}

void TfmUserAssign::btnChangeKindClick()
{
    QString loginId;
    int kind = 0;
    if (!focusedAccount(&loginId, &kind))
        return;
    // The new kind comes from UserAccounts::switchedKind, and the grid is reloaded only when the
    // change succeeded.
    if (runGuarded([&] { m_accounts.setKind(loginId, UserAccounts::switchedKind(kind)); }))
        refresh();
}

void TfmUserAssign::btnAddClick()
{
    TfmUserAdd dialog(m_accounts, gsCompID, this);
    if (runDialog(dialog))
        refresh();
}

void TfmUserAssign::btnDeleteClick()
{
    QString loginId;
    int kind = 0;
    if (!focusedAccount(&loginId, &kind))
        return;
    // Deletion needs a yes answer to the shared warning prompt; any other answer leaves the
    // account untouched.
    if (!Prompt::instance().askYesNo(CommonTexts::deleteQuestion, CommonTexts::deleteCaption, Prompt::Icon::Warning))
        return;
    if (runGuarded([&] { m_accounts.remove(loginId); }))
        refresh();
}
