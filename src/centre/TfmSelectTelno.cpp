/*
 * Member picker for several matching enrolments. Each row of `matches` becomes one list line of
 * name, masked telephone and lecture, in row order. Clicking a line stores that line's index and
 * accepts the dialog. The list is not sorted, so the index equals the dataset row number.
 */
#include "TfmSelectTelno.h"

#include "Dataset.h"
#include "VisualTabOrder.h"

#include <QFont>
#include <QListWidget>
#include <QVBoxLayout>

// The walk runs from the end: it keeps the last four digits and turns every earlier digit into
// '*', leaving non-digits such as hyphens in place. Example: "010-1234-5678" becomes
// "***-****-5678". Surrounding spaces are trimmed first, and a number with four digits or fewer
// comes back unchanged.
QString TfmSelectTelno::maskedTel(const QString &tel)
{
    QString masked = tel.trimmed();
    int digitsLeft = 4;
    for (qsizetype i = masked.size() - 1; i >= 0; --i) {
        if (!masked.at(i).isDigit())
            continue;
        if (digitsLeft > 0)
            --digitsLeft;
        else
            masked[i] = u'*';
    }
    return masked;
}

TfmSelectTelno::TfmSelectTelno(const Dataset &matches, QWidget *parent)
    : QDialog(parent), lstMembers(new QListWidget(this))
{
    setObjectName(QStringLiteral("TfmSelectTelno"));
    setWindowTitle(QStringLiteral("회원선택"));
    lstMembers->setObjectName(QStringLiteral("lstMembers"));
    QFont large = lstMembers->font();
    large.setPointSize(18); // chosen by touch at the reception
    lstMembers->setFont(large);
    // The lecture too: the line chosen decides the enrolment, and one member may have several.
    for (int r = 0; r < matches.recordCount(); ++r)
        lstMembers->addItem(QStringLiteral("%1  %2  %3")
                                .arg(matches.value(r, QStringLiteral("CNAME")).toString(),
                                     maskedTel(matches.value(r, QStringLiteral("CTEL")).toString()),
                                     matches.value(r, QStringLiteral("L_NAME")).toString()));
    // One click both chooses and closes. m_chosen is set before accept(), so chosenRow() is
    // already valid when exec returns.
    connect(lstMembers, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_chosen = lstMembers->row(item);
        accept();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstMembers);
    resize(420, 320);
    keepVisualTabOrder(this);
}
