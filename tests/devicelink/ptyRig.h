#pragma once

#include <gtest/gtest.h>

#include <QEventLoop>
#include <memory>
#include <string>

#include "devicelink/emulator/ptyCable.h"
#include "devicelink/iomemThread.h"

namespace lumivane::testing {

// A cable emulator on a pseudo terminal, serving until the test ends.
inline std::unique_ptr<PtyCable> StartPtyCable(EmulatorOptions options = {})
{
    auto cable = std::make_unique<PtyCable>(options);
    std::string error;
    EXPECT_TRUE(cable->Start(error)) << error;
    return cable;
}

// Runs a transfer in its own thread, serving its view meanwhile, as the
// transfer dialog does.
inline void RunInThread(TiomemThread& thread)
{
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread.start();
    loop.exec();
    thread.wait();
}

}  // namespace lumivane::testing
