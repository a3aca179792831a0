// The reading order of a window's controls: rows left to right whatever order they were
// made in, a panel beside a form read as one block, hidden controls left out; the first
// field (not a button) has the focus when the window opens, and a memo passes Tab on.
#include "VisualTabOrder.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A 2 x 2 grid whose controls are made column by column.
void gridMadeByColumns(QDialog &d)
{
    auto *grid = new QGridLayout(&d);
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 2; ++row)
            grid->addWidget(new QLineEdit(QStringLiteral("r%1c%2").arg(row).arg(column), &d), row, column);
    for (QLineEdit *e : d.findChildren<QLineEdit *>())
        e->setObjectName(e->text());
}

// A photo button at the foot of a left column, beside a form of three rows.
void panelBesideForm(QDialog &d)
{
    auto *row = new QHBoxLayout(&d);
    auto *left = new QVBoxLayout;
    left->addStretch();
    left->addWidget(named(new QPushButton(QStringLiteral("사진"), &d), "photo"));
    auto *form = new QWidget(&d);
    auto *fields = new QVBoxLayout(form);
    for (const char *name : {"first", "second", "third"})
        fields->addWidget(named(new QLineEdit(form), name));
    fields->addSpacing(60);
    row->addLayout(left);
    row->addWidget(form);
}

// A column of three edits made bottom up, the middle one hidden.
void hiddenInColumn(QDialog &d)
{
    auto *column = new QVBoxLayout(&d);
    QList<QWidget *> edits;
    for (const char *name : {"bottom", "middle", "top"})
        edits.prepend(named(new QLineEdit(&d), name));
    for (QWidget *e : edits)
        column->addWidget(e);
    edits.at(1)->hide();
}

QStringList names(const QList<QWidget *> &widgets)
{
    QStringList result;
    for (const QWidget *w : widgets)
        result << w->objectName();
    return result;
}

} // namespace

class TestVisualTabOrder : public QObject {
    Q_OBJECT

    std::unique_ptr<QDialog> open(const QString &layout)
    {
        auto dialog = std::make_unique<QDialog>();
        if (layout == u"grid")
            gridMadeByColumns(*dialog);
        else if (layout == u"panel")
            panelBesideForm(*dialog);
        else
            hiddenInColumn(*dialog);
        keepVisualTabOrder(dialog.get());
        dialog->show();
        return dialog;
    }

private slots:
    void readingOrder_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("focused");
        QTest::newRow("grid rows") << "grid" << QStringList{u"r0c0"_s, u"r0c1"_s, u"r1c0"_s, u"r1c1"_s} << "r0c0";
        QTest::newRow("panel as a block") << "panel" << QStringList{u"photo"_s, u"first"_s, u"second"_s, u"third"_s} << "first";
        QTest::newRow("hidden left out") << "hidden" << QStringList{u"top"_s, u"bottom"_s} << "top";
    }
    void readingOrder()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, order);
        QFETCH(QString, focused);
        const auto dialog = open(layout);
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QCOMPARE(names(visualFocusOrder(dialog.get())), order);
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        // Tab walks the same order round the window.
        dialog->findChild<QWidget *>(order.first())->setFocus();
        QStringList walked;
        for (int i = 0; i < order.size(); ++i) {
            walked << QApplication::focusWidget()->objectName();
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Tab);
        }
        QCOMPARE(walked, order);
        QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
    }

    void memoPassesTabOn()
    {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *memo = named(new QPlainTextEdit(&dialog), "memo");
        layout->addWidget(memo);
        layout->addWidget(named(new QLineEdit(&dialog), "after"));
        keepVisualTabOrder(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), memo);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("after"));
        QCOMPARE(memo->toPlainText(), QString());
    }
};

QTEST_MAIN(TestVisualTabOrder)
#include "tst_visualtaborder.moc"
