/*
 * Adds a finished object to the context's drawing, makes it the only selected object, then fires
 * the creation and selection callbacks when set.
 */
#include "imaging/DrawTool.h"

namespace kinetrix::imaging {

ObjectHandle DrawTool::commitObject(const DrawObject &object)
{
    ToolContext &ctx = context();
    const ObjectHandle handle = ctx.drawing->add(object);
    ctx.drawing->selectOnly(handle);
    if (ctx.objectCreated)
        ctx.objectCreated(handle);
    if (ctx.selectionChanged)
        ctx.selectionChanged();
    return handle;
}

} // namespace kinetrix::imaging
