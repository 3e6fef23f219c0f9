// File > Open Recent: the display files opened or saved last.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "editor/recovery/recentFiles.h"
#include "editor/recovery/recentMenu.h"
#include "model/displayFile.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

// Exercises the recent list first as a plain function over a table of lists, then through the
// editor's window and its menu. The window tests write real display files, queue their names in
// the scripted prompts, trigger the open and save actions, and compare the form's list with the
// texts of the menu. The prompts hand out one name per dialog, so a queue has to be filled before
// the action that uses it. The fixture's settings store carries the list from one form to the
// next.
TEST(RecentFileList, NewestFirstWithoutDuplicatesAtMostEight)
{
    const QStringList eight = {"/s/1.gdf", "/s/2.gdf", "/s/3.gdf", "/s/4.gdf",
                               "/s/5.gdf", "/s/6.gdf", "/s/7.gdf", "/s/8.gdf"};
    const struct {
        const char* name;
        QStringList before;
        QString added;
        QStringList after;
    } cases[] = {
        {"IntoAnEmptyList", {}, "/s/a.gdf", {"/s/a.gdf"}},
        {"InFront", {"/s/a.gdf"}, "/s/b.gdf", {"/s/b.gdf", "/s/a.gdf"}},
        {"AgainMovesToTheFront", {"/s/a.gdf", "/s/b.gdf", "/s/c.gdf"}, "/s/b.gdf", {"/s/b.gdf", "/s/a.gdf", "/s/c.gdf"}},
        {"TheSameFileUnderAnotherSpelling", {"/s/a.gdf", "/s/b.gdf"}, "/s/x/../b.gdf", {"/s/b.gdf", "/s/a.gdf"}},
        {"TheOldestDropsOut", eight, "/s/9.gdf", QStringList{"/s/9.gdf"} + eight.mid(0, 7)},
    };
    // The list keeps absolute names: on Windows "/s/a.gdf" is on the
    // current drive.
    const auto absolute = [](const QStringList& names) {
        QStringList result;
        for (const QString& name : names)
            result << QFileInfo(name).absoluteFilePath();
        return result;
    };
    // The added name goes in as written, without `absolute`, so the function itself has to resolve
    // it: "/s/x/../b.gdf" must match the "/s/b.gdf" already in the list.
    for (const auto& c : cases)
        EXPECT_EQ(AddRecentFile(absolute(c.before), c.added), absolute(c.after)) << c.name;
}

class RecentFilesTest : public EditorTest {
protected:
    // The width marks the file: a test that opens it again recognises it by the project's
    // dispWidth.
    QString WriteProject(const QString& name, int width)
    {
        TmyProject project;
        project.SetDisplayFormat(width, 10);
        TMemImage image{};
        const int last = CompileImage(project, image);
        const QString path = files.filePath(name);
        EXPECT_TRUE(WriteDisplayFile(path.toStdString(), image, last).empty());
        return path;
    }
    // Separators are left out, so an index into this list can differ from one into the menu's
    // actions().
    QStringList MenuTexts() const
    {
        QStringList texts;
        for (QAction* action : form->recentMenu().MenuRecent->actions())
            if (!action->isSeparator())
                texts << QDir::fromNativeSeparators(action->text());
        return texts;
    }
};

TEST_F(RecentFilesTest, OpenedAndSavedFilesAreKeptInOrderAcrossRuns)
{
    const QString a = WriteProject(QStringLiteral("a.gdf"), 72);
    const QString b = WriteProject(QStringLiteral("b&c.gdf"), 60);
    const QString saved = files.filePath(QStringLiteral("saved.gdf"));
    Show();
    EXPECT_FALSE(form->recentMenu().MenuRecent->menuAction()->isEnabled());
    // Opening a again moves it in front of b, and the save then puts its own file before both:
    // saved, a, b.
    prompts.openNames = {a, b, a};
    for (int i = 0; i < 3; ++i)
        form->actOpen->trigger();
    prompts.saveNames = {saved};
    form->actSave->trigger();
    const QStringList expected = {saved, a, b};
    EXPECT_EQ(form->RecentFiles(), expected);
    // A single & in a menu text marks the shortcut key, so the one in the name b&c.gdf has to be
    // doubled to be shown.
    EXPECT_EQ(MenuTexts(), (QStringList{"&1 " + saved, "&2 " + a, "&3 " + files.filePath("b&&c.gdf"), "Clear list"}));
    EXPECT_TRUE(form->recentMenu().MenuRecent->menuAction()->isEnabled());

    // The next run of the program finds the same list.
    form.reset();
    // The settings are closed and opened again so that the list has to come back from what was
    // stored.
    store.CloseSettings();
    store.OpenSettings();
    Show();
    EXPECT_EQ(form->RecentFiles(), expected);
    EXPECT_EQ(MenuTexts().size(), 4);

    // An entry opens its file.
    form->recentMenu().MenuRecent->actions().at(2)->trigger();
    // The third entry is b, whose width of 60 tells it from a with 72.
    EXPECT_EQ(form->project().dispWidth, 60);
    EXPECT_EQ(form->fileName(), b);
    EXPECT_EQ(form->RecentFiles(), (QStringList{b, saved, a}));
}

TEST_F(RecentFilesTest, AFileThatNoLongerExistsIsNamedAndLeavesTheList)
{
    const QString a = WriteProject(QStringLiteral("a.gdf"), 48);
    const QString gone = WriteProject(QStringLiteral("gone.gdf"), 60);
    Show();
    prompts.openNames = {a, gone};
    form->actOpen->trigger();
    form->actOpen->trigger();
    ASSERT_TRUE(QFile::remove(gone));
    // Unsaved work, so that a question about it or its loss would show below.
    form->AddTextFrame("work");

    form->recentMenu().MenuRecent->actions().at(0)->trigger();
    EXPECT_EQ(prompts.messages, QStringList{gone + QStringLiteral(":the file no longer exists")});
    EXPECT_EQ(form->RecentFiles(), QStringList{a});
    EXPECT_EQ(MenuTexts(), (QStringList{"&1 " + a, "Clear list"}));
    // Nothing was asked and the work is still there.
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_EQ(form->project().positions[0].Count(), 1);
}

TEST_F(RecentFilesTest, ClearListEmptiesIt)
{
    const QString a = WriteProject(QStringLiteral("a.gdf"), 48);
    Show();
    prompts.openNames = {a};
    form->actOpen->trigger();
    form->recentMenu().actClearRecent->trigger();
    EXPECT_TRUE(form->RecentFiles().isEmpty());
    // The entry that clears stays in the menu, though the menu itself is disabled while there are
    // no files.
    EXPECT_EQ(MenuTexts(), QStringList{"Clear list"});
    EXPECT_FALSE(form->recentMenu().MenuRecent->menuAction()->isEnabled());
}

}  // namespace
}  // namespace lumivane::testing
