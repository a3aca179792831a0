/*
 * Builds drawing tools by string id. standard() fills a registry with one factory per editor tool.
 * add() keeps a hash from id to factory and a list of ids in first-added order. create() calls the
 * stored factory, so each call yields a new, independent tool.
 */
#include "imaging/ToolRegistry.h"

#include "imaging/RegionTools.h"
#include "imaging/SelectTool.h"
#include "imaging/ShapeTools.h"

namespace kinetrix::imaging {

namespace {

// Wraps construction of Tool in a lambda that captures its constructor arguments by value at
// registration, so every create() call builds with the same arguments.
template<typename Tool, typename... Args>
ToolRegistry::Factory factory(Args... args)
{
    return [=] { return std::unique_ptr<DrawTool>(new Tool(args...)); };
}

} // namespace

ToolRegistry ToolRegistry::standard()
{
    ToolRegistry r;
    r.add(QStringLiteral("select"), factory<SelectTool>());
    r.add(QStringLiteral("line"), factory<DragObjectTool>(QStringLiteral("line"), ObjectKind::Line));
    r.add(QStringLiteral("lineAngle"), factory<LineAngleTool>());
    r.add(QStringLiteral("angle"), factory<AngleTool>());
    r.add(QStringLiteral("ruler"), factory<RulerTool>());
    r.add(QStringLiteral("ellipse"), factory<DragObjectTool>(QStringLiteral("ellipse"), ObjectKind::Ellipse));
    r.add(QStringLiteral("box"), factory<DragObjectTool>(QStringLiteral("box"), ObjectKind::Box));
    r.add(QStringLiteral("text"), factory<DragObjectTool>(QStringLiteral("text"), ObjectKind::Text));
    r.add(QStringLiteral("polyline"), factory<PolylineTool>());
    r.add(QStringLiteral("callout"), factory<CalloutTool>());
    r.add(QStringLiteral("regionRect"), factory<DragRegionTool>(RegionSelection::Shape::Rectangle));
    r.add(QStringLiteral("regionEllipse"), factory<DragRegionTool>(RegionSelection::Shape::Ellipse));
    r.add(QStringLiteral("regionPolygon"), factory<PolygonRegionTool>());
    r.add(QStringLiteral("regionMagic"), factory<SameColourRegionTool>());
    return r;
}

// Adding an id again replaces its factory but keeps its first position in ids(), so the order list
// never holds duplicates.
void ToolRegistry::add(const QString &id, Factory f)
{
    if (!m_factories.contains(id))
        m_order.append(id);
    m_factories.insert(id, std::move(f));
}

std::unique_ptr<DrawTool> ToolRegistry::create(const QString &id) const
{
    const auto it = m_factories.constFind(id);
    // An unknown id returns nullptr without calling any factory, so callers must check the result.
    return it == m_factories.cend() ? nullptr : (*it)();
}

} // namespace kinetrix::imaging
