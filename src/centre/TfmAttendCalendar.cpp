/*
 * Shows one member's attendance for a chosen month as a seven-column grid of day tiles.
 * AttendanceMonth lays the month out into its fixed number of tiles, and AttendanceStore supplies
 * the days attended. btnSearchClick clears every tile, reads, fills the tiles and then emits
 * monthShown. It runs on the dialog's first show for the current month, on the 확인 button, and
 * whenever the connection reports the attendance event.
 */
#include "TfmAttendCalendar.h"

#include "AttendanceStore.h"
#include "ErrorBox.h"
#include "Prompt.h"
#include "UdmDBCommon.h"
#include "VisualTabOrder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The server event name that triggers a re-read; the constructor's handler compares it exactly.
const QString kEvent = QStringLiteral("LESSON_ATTENDANCE_AIUD0");
// The width and height of each tile in pixels, fixed so the grid keeps its shape whatever the
// numbers.
constexpr int kTileSize = 56;

// Sunday first: red, the weekdays black, Saturday blue.
QColor columnColor(int column)
{
    // Column 0 is Sunday, so tile i takes columnColor(i % 7): tile 13 falls in column 6 and is
    // blue.
    return column == 0 ? QColor(Qt::red) : column == 6 ? QColor(Qt::blue) : QColor(Qt::black);
}
} // namespace

AttendTile::AttendTile(QColor textColor, QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFixedSize(kTileSize, kTileSize);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, textColor);
    setPalette(p);
    // Starts from a default Tile so the text and background are set before any month is read.
    setTile({});
}

void AttendTile::setTile(const AttendanceMonth::Tile &tile)
{
    m_tile = tile;
    // A day of 0 or less shows no number.
    setText(tile.day > 0 ? QString::number(tile.day) : QString());
    QPalette p = palette();
    p.setColor(QPalette::Window, tile.today ? QColor(Qt::green) : QColor(Qt::white));
    setPalette(p);
    update();
}

void AttendTile::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::gray); // the border in grey whatever the weekday's text colour
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Days not attended stop after the border. An attended day gets a 2-pixel red ring inset 8
    // pixels, which is a 40-pixel circle in the 56-pixel tile.
    if (!m_tile.attended)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(220, 40, 40), 2));
    painter.drawEllipse(rect().adjusted(8, 8, -8, -8));
}

TfmAttendCalendar::TfmAttendCalendar(TdmDBCommon &dm, const QString &memberUid, QWidget *parent)
    : QDialog(parent), m_dm(dm), MemberUID(memberUid), spnYear(new QSpinBox), spnMonth(new QSpinBox)
{
    setObjectName(QStringLiteral("TfmAttendCalendar"));
    setWindowTitle(QStringLiteral("출석표"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buildToolbar());
    layout->addWidget(new QLabel(QStringLiteral("원이 그려진 날짜가 출석한 날짜입니다.")));
    layout->addLayout(buildTiles());
    // Any workstation's attendance change reaches the dialog through serverEvent; other event
    // names are ignored.
    connect(&m_dm, &TdmDBCommon::serverEvent, this, [this](const QString &name) {
        if (name == kEvent)
            btnSearchClick();
    });
    keepVisualTabOrder(this);
}

QLayout *TfmAttendCalendar::buildToolbar()
{
    spnYear->setObjectName(QStringLiteral("spnYear"));
    // The range keeps the year at four digits.
    spnYear->setRange(1000, 9999);
    spnMonth->setObjectName(QStringLiteral("spnMonth"));
    spnMonth->setRange(1, 12);
    auto *search = new QPushButton(QStringLiteral("확인"));
    search->setObjectName(QStringLiteral("btnSearch"));
    connect(search, &QPushButton::clicked, this, &TfmAttendCalendar::btnSearchClick);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("조회년월")));
    bar->addWidget(spnYear);
    bar->addWidget(spnMonth);
    bar->addWidget(search);
    bar->addStretch();
    return bar;
}

QLayout *TfmAttendCalendar::buildTiles()
{
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    const QStringList weekdays{QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                               QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토")};
    for (int column = 0; column < 7; ++column) {
        auto *header = new QLabel(weekdays.at(column));
        header->setAlignment(Qt::AlignCenter);
        QPalette p = header->palette();
        p.setColor(QPalette::WindowText, columnColor(column));
        header->setPalette(p);
        grid->addWidget(header, 0, column);
    }
    for (int i = 0; i < AttendanceMonth::kTiles; ++i) {
        auto *tile = new AttendTile(columnColor(i % 7));
        tile->setObjectName(QStringLiteral("admTile%1").arg(i));
        // Tile i goes on row 1 + i / 7, below the weekday headers: tile 8 lands in row 2, column
        // 1.
        admTile.at(std::size_t(i)) = tile;
        grid->addWidget(tile, 1 + i / 7, i % 7);
    }
    return grid;
}

void TfmAttendCalendar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show sets today's year and month and reads. Showing the dialog again keeps
    // the month last chosen.
    if (m_shown)
        return;
    m_shown = true;
    const QDate today = QDate::currentDate();
    spnYear->setValue(today.year());
    spnMonth->setValue(today.month());
    btnSearchClick();
}

void TfmAttendCalendar::btnSearchClick()
{
    // Cleared first so a failed read leaves blank tiles rather than the previous month.
    for (AttendTile *tile : admTile)
        tile->setTile({});
    const int year = spnYear->value();
    const int month = spnMonth->value();
    QSet<int> attended;
    // When runGuarded returns false, the tiles stay blank and monthShown is not emitted.
    if (!runGuarded([&] { attended = AttendanceStore(m_dm.connection()).attendedDays(MemberUID, year, month); }))
        return;
    // Today is taken at each read, so the green tile follows the clock rather than the moment of
    // the first show.
    const auto tiles = AttendanceMonth::tiles(year, month, attended, QDate::currentDate());
    for (int i = 0; i < AttendanceMonth::kTiles; ++i)
        admTile.at(std::size_t(i))->setTile(tiles.at(std::size_t(i)));
    emit monthShown();
}
