#pragma once

#include "imaging/DrawTool.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

namespace kinetrix::imaging {

// Mouse tools by string id. standard() knows every tool of the image editor:
// select, line, lineAngle, angle, ruler, ellipse, box, text, polyline, callout,
// regionRect, regionEllipse, regionPolygon, regionMagic.
class ToolRegistry
{
public:
    using Factory = std::function<std::unique_ptr<DrawTool>()>;

    static ToolRegistry standard();

    void add(const QString &id, Factory factory);
    bool contains(const QString &id) const { return m_factories.contains(id); }
    std::unique_ptr<DrawTool> create(const QString &id) const; // nullptr for an unknown id
    QStringList ids() const { return m_order; }

private:
    QHash<QString, Factory> m_factories;
    QStringList m_order;
};

} // namespace kinetrix::imaging
