// The JSON project in-process: what it writes reads back as the same
// project, in every format and also when the project no longer fits a sign.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "formats/projectJson.h"
#include "tests/model/projectFixtures.h"

namespace lumivane::testing {
namespace {

// One string for a whole project, used both as input for the reader and to compare two projects.
QByteArray Json(const TmyProject& project)
{
    return QJsonDocument(ProjectToJson(project)).toJson(QJsonDocument::Compact);
}

TEST(ProjectJson, WhatIsWrittenReadsBackAsTheSameProject)
{
    for (const Format format : kFormats) {
        TmyProject project;
        project.SetDisplayFormat(format.width, format.height);
        project.mode = 5;
        // A control byte, 0x7F and 0xFF: line texts are raw bytes, not UTF-8, and must come
        // through JSON unchanged.
        project.lines = {"\x01\x7F\xFF", "line", ""};
        TmyScreen* text = AddScreen(project, "A\x80", true, 1);
        TmyScreen* picture = AddScreen(project, "", false, 2);
        // No frame shows this screen, yet it must come back, because ProjectToJson writes the
        // whole pool.
        AddScreen(project, "unused", false, 3);
        project.positions[0].Add(text, 0);
        // Together with the 0 above, 255 covers both ends of a time stored in one byte.
        project.positions[29].Add(picture, 255);
        project.positions[29].Add(text, 43);
        const JsonProjectResult read = ProjectFromJson(Json(project), RenderTextScreen());
        ASSERT_TRUE(read.project) << read.error.toStdString();
        EXPECT_EQ(Json(*read.project), Json(project)) << format.width << " x " << format.height;
        // The text screen was added first, so it is screens[0]; equal pointers show that sharing
        // survived.
        EXPECT_EQ(read.project->positions[29].frames[1].screen, read.project->screens[0].get());
    }
}

// 300 different screens are more than the 256 a memory image can number. JSON has no such limit,
// so nothing may be dropped on the way.
TEST(ProjectJson, AProjectTooBigForTheSignIsKeptWhole)
{
    TmyProject project;
    for (int i = 0; i < 300; ++i)
        project.positions[i % kPositionCount].Add(AddScreen(project, std::to_string(i), true, i), 43);
    TMemImage image{};
    // Makes sure the project really is too big; otherwise the rest would prove nothing.
    ASSERT_LT(CompileImage(project, image), 0);
    const JsonProjectResult read = ProjectFromJson(Json(project), RenderTextScreen());
    ASSERT_TRUE(read.project) << read.error.toStdString();
    EXPECT_EQ(read.project->screens.size(), 300u);
    EXPECT_EQ(Json(*read.project), Json(project));
}

// The default-made RenderTextScreen offers no way to draw the "A", so the reader has to refuse the
// screen and name the path of the absent field.
TEST(ProjectJson, ATextScreenWithoutPixelsNeedsARenderer)
{
    const QByteArray json = R"({"width": 8, "height": 2, "screens": [{"text": "A", "isText": true}]})";
    const JsonProjectResult read = ProjectFromJson(json, RenderTextScreen());
    EXPECT_FALSE(read.project);
    EXPECT_EQ(read.error, QStringLiteral("screens[0].pixels: missing"));
}

}  // namespace
}  // namespace lumivane::testing
