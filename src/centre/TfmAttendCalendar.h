#pragma once

#include "AttendanceMonth.h"

#include <QDialog>
#include <QLabel>
#include <array>

class QSpinBox;
class TdmDBCommon;

// One day of the member calendar: its number, a circle when attended, green when today.
class AttendTile : public QLabel {
    Q_OBJECT
public:
    explicit AttendTile(QColor textColor, QWidget *parent = nullptr);
    void setTile(const AttendanceMonth::Tile &tile);
    const AttendanceMonth::Tile &tile() const { return m_tile; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AttendanceMonth::Tile m_tile;
};

// "출석표": one member's month, a tile per day with a circle on the days attended. It
// re-reads on every attendance change from any workstation.
class TfmAttendCalendar : public QDialog {
    Q_OBJECT
public:
    TfmAttendCalendar(TdmDBCommon &dm, const QString &memberUid, QWidget *parent = nullptr);

    AttendTile *tile(int index) const { return admTile.at(std::size_t(index)); }
    QSpinBox *yearBox() const { return spnYear; }
    QSpinBox *monthBox() const { return spnMonth; }

public slots:
    void btnSearchClick();

signals:
    void monthShown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLayout *buildToolbar();
    QLayout *buildTiles();

    TdmDBCommon &m_dm;
    QString MemberUID;
    QSpinBox *spnYear;
    QSpinBox *spnMonth;
    std::array<AttendTile *, AttendanceMonth::kTiles> admTile{};
    bool m_shown = false;
};
