#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// Application-wide keyboard navigation: Enter moves to the next control, Ctrl+Enter presses
// the window's default button, Down and Up move between edit boxes. Installed as an event
// filter on the application for as long as the object lives.
class TAppManager : public QObject {
    Q_OBJECT
public:
    TAppManager(bool EnterThrough, bool UpdownThrough, QObject *parent = nullptr);
    ~TAppManager() override;

    // A control that sets this property to true keeps Ctrl+Enter for itself.
    static const char *wantsReturnProperty() { return "wantsReturn"; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleEnter(QWidget *widget, QKeyEvent *key);
    bool handleArrow(QWidget *widget, QKeyEvent *key);

    bool ReturnNext;
    bool UpdownNext;
};
