#pragma once

#include <QImage>

namespace kinetrix::imaging::editor {
class ImageEditorView;
}

// The part of the photograph the view shows now (as zoomed and scrolled), with its drawing,
// in the photograph's own pixels; null when the view is empty. The clipboard is not used.
QImage visiblePicture(const kinetrix::imaging::editor::ImageEditorView &view);
