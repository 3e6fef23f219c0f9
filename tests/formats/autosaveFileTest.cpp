// Autosave files: the project with where it came from, and what a damaged
// one says.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "formats/autosaveFile.h"
#include "formats/projectJson.h"
#include "tests/model/projectFixtures.h"

namespace lumivane::testing {
namespace {

// Writes a project and its origin to JSON, reads them back and compares both halves. The second
// frame at position 7 shows the screen the fixture project already holds, so a shared screen makes
// the trip as well.
TEST(AutosaveFile, KeepsTheProjectAndWhereItCameFrom)
{
    TmyProject project = MakeLetterAProject();
    project.positions[7].Add(project.screens[0].get(), 9);
    // The 123 milliseconds matter: if either direction dropped fractions of a second, the
    // comparison of written below would fail.
    const QDateTime written = QDateTime::fromString(QStringLiteral("2026-12-16T05:20:00.123Z"), Qt::ISODateWithMs);
    // One pass has a file name, the other a null QString, which stands for a project that has no
    // file name yet.
    for (const QString& original : {QStringLiteral("/home/ann/show.gdf"), QString()}) {
        const TAutosaveContent read = AutosaveFromJson(AutosaveToJson(project, {original, 7, 1, written}));
        // This must be an ASSERT, because the next line dereferences read.project.
        ASSERT_TRUE(read.project) << read.error.toStdString();
        // The projects are compared through their JSON text, so a difference in anything
        // ProjectToJson writes shows up here.
        EXPECT_EQ(QJsonDocument(ProjectToJson(*read.project)).toJson(), QJsonDocument(ProjectToJson(project)).toJson());
        EXPECT_EQ(read.info.originalName, original);
        EXPECT_EQ(read.info.position, 7);
        EXPECT_EQ(read.info.row, 1);
        EXPECT_EQ(read.info.written, written);
    }
}

// Screens no frame shows (left in the pool by undone pastes, imports and
// duplicates) are not written; the frames keep their own screens.
TEST(AutosaveFile, OnlyTheScreensFramesShowAreWritten)
{
    TmyProject project;
    std::vector<TmyScreen*> pool;
    // Screen i has the letter 'a' + i and one lit pixel at column i, so a mix-up of texts or
    // pixels can be told apart later.
    for (int i = 0; i < 6; ++i) {
        pool.push_back(project.AddScreen());
        pool.back()->text = std::string(1, static_cast<char>('a' + i));
        pool.back()->SetPixel(i, 0, 1);
    }
    // The order of use is "e", "b", while the pool order is "b", "e". Writing only these two
    // renumbers them from 4 and 1 to 1 and 0, and the frames must follow.
    project.positions[0].Add(pool[4], 1);
    project.positions[0].Add(pool[1], 2);
    project.positions[9].Add(pool[4], 3);
    const QByteArray json = AutosaveToJson(project, {QString(), 0, 0, QDateTime::currentDateTimeUtc()});
    const TAutosaveContent read = AutosaveFromJson(json);
    ASSERT_TRUE(read.project) << read.error.toStdString();
    ASSERT_EQ(read.project->screens.size(), 2u);
    EXPECT_EQ(read.project->screens[0]->text, "b") << "pool order";
    EXPECT_EQ(read.project->screens[1]->text, "e");
    const auto& frames = read.project->positions[0].frames;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].screen->text, "e");
    EXPECT_EQ(frames[0].screen->GetPixel(4, 0), 1);
    EXPECT_EQ(frames[1].screen->text, "b");
    // Compares pointers, not contents: two equal copies of "e" would fail.
    EXPECT_EQ(read.project->positions[9].frames.at(0).screen, frames[0].screen) << "still one shared screen";
    EXPECT_FALSE(json.contains("\"text\":\"a\"")) << json.constData();
    EXPECT_EQ(ProjectToJson(project)[QStringLiteral("screens")].toArray().size(), 6) << "dump shows the pool";
}

TEST(AutosaveFile, ADamagedFileSaysWhatIsWrong)
{
    const QByteArray project = QJsonDocument(ProjectToJson(TmyProject())).toJson(QJsonDocument::Compact);
    // Wraps header fields and a project into one JSON object. The fields must end with a comma,
    // since "project" follows directly.
    const auto file = [&](const char* fields, const QByteArray& inner) {
        return QByteArray("{") + fields + "\"project\": " + inner + "}";
    };
    // A header that is correct in every field; the last two cases pair it with a bad project.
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
    // Only the start of the message is compared, so the parser's own wording after "offset 0: "
    // may vary.
    for (const auto& c : cases) {
        const TAutosaveContent read = AutosaveFromJson(c.json);
        EXPECT_FALSE(read.project) << c.json.constData();
        EXPECT_TRUE(read.error.startsWith(QString::fromLatin1(c.error))) << c.json.constData() << " -> " << read.error.toStdString();
    }
    // The counter-check: the good header with the good project opens, so the refusals above come
    // from the part each case changed.
    EXPECT_TRUE(AutosaveFromJson(file(good, project)).project);
}

}  // namespace
}  // namespace lumivane::testing
