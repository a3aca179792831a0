#pragma once

// Opens a comparison window on the fixture's member and drives it as the user does.
#include "../analysis/AnalysisFixture.h"
#include "../members/WidgetLookup.h"
#include "CompareWindowBase.h"
#include "DataGrid.h"
#include "GridView.h"
#include "ThumbnailStrip.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

template<typename Window>
class CompareWindowDriver {
public:
    std::unique_ptr<AnalysisFixture> fx = std::make_unique<AnalysisFixture>();
    std::unique_ptr<Window> window;

    void open()
    {
        CompareWindowBase::Hooks hooks;
        hooks.runDialog = [](QDialog &) { return false; };
        window = std::make_unique<Window>(*fx->dm, hooks);
        window->resize(1400, 900);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    ThumbnailStrip *strip() { return child<ThumbnailStrip>(window.get(), "ImageEnMView"); }

    // A double-click on thumbnail `row` places its photograph.
    void place(int row)
    {
        doubleClick(strip(), strip()->visualItemRect(strip()->item(row)).center());
    }

    // A view takes a double click only on the item its preceding press hit, as a user's does.
    static void doubleClick(QAbstractItemView *view, QPoint at)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    void clickThumbnail(int row)
    {
        QListWidgetItem *item = strip()->item(row);
        QTest::mouseClick(strip()->viewport(), Qt::LeftButton, {}, strip()->visualItemRect(item).center());
    }

    // A command of the set list's popup menu.
    void setCommand(const QString &text)
    {
        for (QAction *action : window->setMenu()->actions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no set command ") + text));
    }

    // A double-click on row `recNo` of the set list loads that set.
    void loadSet(int recNo)
    {
        GridView *view = window->setGrid()->view();
        const QModelIndex index = view->model()->index(recNo, 1);
        doubleClick(view, view->visualRect(index).center());
    }

    void click(const char *button) { QTest::mouseClick(child<QAbstractButton>(window.get(), button), Qt::LeftButton); }

    // Focuses a control and sends keys to the window, as the platform delivers them.
    void keys(QWidget *control, std::initializer_list<Qt::Key> sequence)
    {
        control->setFocus();
        for (Qt::Key key : sequence)
            QTest::keyClick(window->windowHandle(), key);
    }

    // Another member becomes current while the window is hidden; showing it loads that member.
    void showWithMember(const QString &uid)
    {
        window->hide();
        AnalysisFixture::chooseMember(uid, QStringLiteral("박서연"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->CURRENT_MEMBER_UID, uid);
    }

    int rowsOf(const QString &sql, const QVariantList &params = {})
    {
        return fx->db().select(sql, params).recordCount();
    }
};
