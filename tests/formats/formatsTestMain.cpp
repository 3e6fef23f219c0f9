/*
 * Runs the linked GoogleTest tests inside a Qt GUI application.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "formats/videoFrames.h"

int main(int argc, char** argv)
{
    // Must precede QGuiApplication, whose constructor reads it; a non-empty value is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    lumivane::SetVideoModuleFolder(QStringLiteral(LUMIVANE_VIDEO_MODULE_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
