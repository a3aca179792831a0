/*
 * Keeps an integer position clamped to [minimum, maximum] and mirrors it into a buddy line edit.
 * Arrow clicks go through step, which clamps, writes the number into the edit and emits clicked.
 * Typed text reaches followBuddy, which moves the position without emitting anything. Because
 * setPosition writes the text, textChanged also fires and followBuddy re-reads the same clamped
 * value.
 */
#include "imaging/editor/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kinetrix::imaging::editor {

UpDown::UpDown(QLineEdit *buddy, int minimum, int maximum, int position, QWidget *parent)
    : QWidget(parent), m_buddy(buddy), m_up(new QToolButton(this)), m_down(new QToolButton(this)), m_min(minimum),
      m_max(maximum), m_position(std::clamp(position, minimum, maximum))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton *b : {m_up, m_down}) {
        // Holding an arrow repeats its click, so the position keeps stepping until it reaches the
        // range end.
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        layout->addWidget(b);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_buddy, &QLineEdit::textChanged, this, &UpDown::followBuddy);
}

void UpDown::setPosition(int position)
{
    m_position = std::clamp(position, m_min, m_max);
    m_buddy->setText(QString::number(m_position));
}

void UpDown::step(int delta)
{
    setPosition(m_position + delta);
    emit clicked(m_position);
}

void UpDown::followBuddy(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Unparseable text leaves the position as it was. In-range parsing is clamped without
    // rewriting the text: typing "12" with a range of 1 to 10 sets position 10 while the edit
    // still shows "12".
    if (ok)
        m_position = std::clamp(value, m_min, m_max);
}

} // namespace kinetrix::imaging::editor
