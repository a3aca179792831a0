/*
 * Saves and restores a grid layout as ini sections named "<name>.<field>". Saving writes every
 * column's visual position, width, visibility, sort direction, group position and summary kind
 * from the header and model. Restoring applies sizes and visibility per column and collects
 * positions, sort and groups. It then moves sections in ascending visual order and sets the groups
 * and the sort last, each of which rebuilds the model.
 */
#include "GridLayout.h"

#include "GridModel.h"
#include "IniFile.h"

#include <QHeaderView>
#include <map>

namespace {
const QString kIndex = QStringLiteral("Index");
const QString kWidth = QStringLiteral("Width");
const QString kVisible = QStringLiteral("Visible");
const QString kSort = QStringLiteral("SortOrder"); // none, asc, desc
const QString kGroup = QStringLiteral("GroupIndex");
const QString kSummary = QStringLiteral("Summary"); // none, sum, count, custom

QString sectionName(const QString &name, const QString &field) { return name + u'.' + field; }

const QStringList &summaryNames()
{
    // Indexed by int(SummaryKind), so this order must match the enumerators None, Sum, Count,
    // Custom.
    static const QStringList names = {QStringLiteral("none"), QStringLiteral("sum"), QStringLiteral("count"),
                                      QStringLiteral("custom")};
    return names;
}
} // namespace

void GridLayout::save(IniFile &ini, const QString &name, const GridModel &model, const QHeaderView &header)
{
    const QList<int> groups = model.groupColumns();
    for (int c = 0; c < model.columns().size(); ++c) {
        const GridColumn &column = model.columns().at(c);
        const QString section = sectionName(name, column.field);
        // The index is visual, so it records where the user dragged the column.
        ini.setValue(section, kIndex, QString::number(header.visualIndex(c)));
        ini.setValue(section, kWidth, QString::number(header.sectionSize(c)));
        ini.setValue(section, kVisible, header.isSectionHidden(c) ? QStringLiteral("0") : QStringLiteral("1"));
        QString sort = QStringLiteral("none");
        // Only the model's current sort column writes asc or desc; every other column writes none.
        if (model.sortColumn() == c)
            sort = model.sortOrder() == Qt::AscendingOrder ? QStringLiteral("asc") : QStringLiteral("desc");
        ini.setValue(section, kSort, sort);
        // The column's position in the group list, or -1 when it is not grouped.
        ini.setValue(section, kGroup, QString::number(groups.indexOf(c)));
        ini.setValue(section, kSummary, summaryNames().at(int(column.summary)));
    }
}

void GridLayout::restore(const IniFile &ini, const QString &name, GridModel &model, QHeaderView &header)
{
    std::map<int, int> byIndex; // visual index -> column
    std::map<int, int> groups;  // group position -> column
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    for (int c = 0; c < model.columns().size(); ++c) {
        const QString section = sectionName(name, model.columns().at(c).field);
        // A column without a saved Index is skipped entirely and keeps its defaults.
        if (!ini.contains(section, kIndex))
            continue;
        // Two columns saved with the same index leave only the later one in the map, and the
        // earlier one is not moved.
        byIndex[ini.value(section, kIndex).toInt()] = c;
        const int width = ini.value(section, kWidth).toInt();
        // A missing or non-positive width keeps the current one.
        if (width > 0)
            header.resizeSection(c, width);
        header.setSectionHidden(c, ini.value(section, kVisible, QStringLiteral("1")) == u"0");
        const QString sort = ini.value(section, kSort);
        // When several columns say asc or desc, the last one in column order wins.
        if (sort == u"asc" || sort == u"desc") {
            sortColumn = c;
            sortOrder = sort == u"asc" ? Qt::AscendingOrder : Qt::DescendingOrder;
        }
        const int group = ini.value(section, kGroup, QStringLiteral("-1")).toInt();
        // Group positions are ordered by the map, so gaps collapse: saved positions 0 and 2 become
        // levels 0 and 1.
        if (group >= 0)
            groups[group] = c;
        const int summary = int(summaryNames().indexOf(ini.value(section, kSummary)));
        GridColumn &column = model.column(c);
        // Unknown names give -1 and keep the default. Custom is accepted only when the column has
        // a customSummary to compute it.
        if (summary >= 0 && (summary != int(SummaryKind::Custom) || column.customSummary))
            column.summary = SummaryKind(summary);
    }
    for (const auto &[visual, column] : byIndex)
        header.moveSection(header.visualIndex(column), std::min(visual, header.count() - 1));
    QList<int> groupList;
    for (const auto &entry : groups)
        groupList << entry.second;
    model.setGroupColumns(groupList);
    if (sortColumn >= 0) {
        // The sort comes after the groups so the final rebuild uses both.
        model.sort(sortColumn, sortOrder);
        header.setSortIndicator(sortColumn, sortOrder);
    }
}
