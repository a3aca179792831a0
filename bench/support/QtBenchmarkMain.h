#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

// main() of every benchmark: widgets, fonts and pixmaps need an application object, and
// without a display the offscreen platform is used.
// `beforeExit` runs while the application object still exists (a benchmark's data module, say).
inline int runQtBenchmarks(int argc, char **argv, const std::function<void()> &beforeExit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return 0;
}
