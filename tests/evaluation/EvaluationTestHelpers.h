#pragma once

// Reading lists and clicking catalogue nodes in the evaluation tests.
#include "Dataset.h"
#include "PostureDragViews.h"

#include <QList>
#include <QTest>

// The values of one field, row by row.
inline QList<int> column(const Dataset &rows, const QString &field)
{
    QList<int> values;
    for (int i = 0; i < rows.recordCount(); ++i)
        values << rows.value(i, field).toInt();
    return values;
}

// Clicks the node of the catalogue tree with this ID, as the user would; false when it is missing.
inline bool clickNode(CatalogueTree *tree, int id)
{
    QTreeWidgetItemIterator it(tree);
    while (*it && (*it)->data(0, CatalogueTree::kIdRole).toInt() != id)
        ++it;
    if (!*it)
        return false;
    tree->scrollToItem(*it);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
    return tree->currentItem() == *it;
}
