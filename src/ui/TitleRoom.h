#pragma once

#include <QObject>

class QFont;
class QString;

// A narrow dialog gets its title cut by the window manager ("퇴강(환…회원관리"). Installed on
// the application, this widens a resizable dialog, when it is first shown, to the width its
// whole title needs (the title, " — " and the display name, beside the manager's buttons),
// never past the screen.
class TitleRoom : public QObject {
public:
    explicit TitleRoom(QObject *parent = nullptr) : QObject(parent) {}

    // The frame width that shows `title` whole in the title bar.
    static int widthFor(const QString &title, const QFont &font);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
