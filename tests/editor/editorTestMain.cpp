#include <gtest/gtest.h>

#include <QApplication>

#include "formats/videoFrames.h"

int main(int argc, char** argv)
{
    // The windows are driven without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The videos are read by the module the programs load, from where it is built.
    lumivane::SetVideoModuleFolder(QStringLiteral(LUMIVANE_VIDEO_MODULE_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
