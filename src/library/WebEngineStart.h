#pragma once

namespace kinetrix::library {

// Settings the web engine reads once, when its first page or profile is made. Run as root,
// Chromium's sandbox refuses to start and takes the whole process with it, so the sandbox
// is switched off then. Called before anything touches the web engine; cheap to repeat.
void prepareWebEngine();

} // namespace kinetrix::library
