#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// main() of every benchmark: widgets, fonts and pixmaps need an application object, and
// without a display the offscreen platform is used.
inline int runQtBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
