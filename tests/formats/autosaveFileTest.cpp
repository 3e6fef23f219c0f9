// Autosave files: the project with where it came from, and what a damaged
// one says.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "formats/autosaveFile.h"
#include "formats/projectJson.h"
#include "tests/model/projectFixtures.h"

namespace lumivane::testing {
namespace {

TEST(AutosaveFile, KeepsTheProjectAndWhereItCameFrom)
{
    TmyProject project = MakeLetterAProject();
    project.positions[7].Add(project.screens[0].get(), 9);
    const QDateTime written = QDateTime::fromString(QStringLiteral("2026-12-16T05:20:00.123Z"), Qt::ISODateWithMs);
    for (const QString& original : {QStringLiteral("/home/ann/show.gdf"), QString()}) {
        const TAutosaveContent read = AutosaveFromJson(AutosaveToJson(project, {original, 7, 1, written}));
        ASSERT_TRUE(read.project) << read.error.toStdString();
        EXPECT_EQ(QJsonDocument(ProjectToJson(*read.project)).toJson(), QJsonDocument(ProjectToJson(project)).toJson());
        EXPECT_EQ(read.info.originalName, original);
        EXPECT_EQ(read.info.position, 7);
        EXPECT_EQ(read.info.row, 1);
        EXPECT_EQ(read.info.written, written);
    }
}

TEST(AutosaveFile, ADamagedFileSaysWhatIsWrong)
{
    const QByteArray project = QJsonDocument(ProjectToJson(TmyProject())).toJson(QJsonDocument::Compact);
    const auto file = [&](const char* fields, const QByteArray& inner) {
        return QByteArray("{") + fields + "\"project\": " + inner + "}";
    };
    const char* good = R"("autosave": 1, "original": null, "position": 0, "row": 0, "written": "2026-12-16T05:20:00Z", )";
    const struct {
        QByteArray json;
        const char* error;
    } cases[] = {
        {"", "offset 0: "},
        {"[]", "not an autosave of this version"},
        {file(R"("autosave": 2, )", project), "not an autosave of this version"},
        {file(R"("autosave": 1, "original": 5, )", project), "original: not a file name"},
        {file(R"("autosave": 1, "original": null, "position": 30, "row": 0, "written": "2026-12-16T05:20:00Z", )", project),
         "position: missing or out of range"},
        {file(R"("autosave": 1, "original": null, "position": 0, "row": -1, "written": "2026-12-16T05:20:00Z", )", project),
         "row: missing or out of range"},
        {file(R"("autosave": 1, "original": null, "position": 0, "row": 0, "written": "yesterday", )", project),
         "written: missing or out of range"},
        {file(good, "[]"), "project: missing"},
        {file(good, R"({"width": 0, "height": 10})"), "project.width: 0 is outside 1 to 255"},
    };
    for (const auto& c : cases) {
        const TAutosaveContent read = AutosaveFromJson(c.json);
        EXPECT_FALSE(read.project) << c.json.constData();
        EXPECT_TRUE(read.error.startsWith(QString::fromLatin1(c.error))) << c.json.constData() << " -> " << read.error.toStdString();
    }
    EXPECT_TRUE(AutosaveFromJson(file(good, project)).project);
}

}  // namespace
}  // namespace lumivane::testing
