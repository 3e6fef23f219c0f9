// Saving and opening display files from the window, dropping them on it,
// and closing it with unsaved work.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <functional>

#include "tests/namedPipe.h"
#include "model/displayFile.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

using Answer = TUserPrompts::Answer;

// The expected bytes are compiled before the save, and a project of another size replaces the
// saved one before Open, so what is checked at the end can only have come from the file.
TEST_F(EditorTest, SaveThenOpenGivesTheSameBytesAndProject)
{
    TForm1& form = Show();
    form.AddTextFrame("One");
    form.AddTextFrame("Two");
    form.project().positions[0].frames[1].screen->SetPixel(5, 5, 1);
    form.Edit3->setText(QStringLiteral("line"));
    form.TextLineEdited(1, QStringLiteral("line"));
    form.ModeChosen(1);
    // Compiled after the last edit and before the save, so it serves as the reference for both the
    // file and the reopened project.
    const QByteArray expected = Compiled(form.project());

    const QString name = files.filePath(QStringLiteral("show.gdf"));
    prompts.saveNames = {name};
    form.actSave->trigger();
    EXPECT_EQ(ReadAll(name), expected);
    EXPECT_TRUE(form.saved());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Lumivane 2018.1 - show.gdf[*]"));

    // No answer is queued because the project was just saved: neither the new project nor Open has
    // work to ask about.
    prompts.yesNoCancel = {};
    form.NewProject(33, 6);
    prompts.openNames = {name};
    form.actOpen->trigger();
    // The project being replaced is 33 wide, so 72 shows that the size was read from the file too.
    EXPECT_EQ(form.project().dispWidth, 72);
    EXPECT_EQ(Compiled(form.project()), expected);
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("line"));
    EXPECT_EQ(form.ComboBox2->currentIndex(), 1);
    EXPECT_TRUE(form.saved());
    // Opening starts a fresh history; undo cannot lead back into the project that was replaced.
    EXPECT_EQ(form.undoStack().count(), 0);
    // The next save proposes the file opened.
    prompts.saveNames = {QString()};
    form.actSave->trigger();
    EXPECT_EQ(prompts.saveInitial.last(), name);
}

TEST_F(EditorTest, SaveOfAProjectThatDoesNotFitShowsChybneData)
{
    TForm1& form = Show();
    // Each frame brings its own screen, so the names 0 to 256 make 257 screens, one past the limit
    // of 256. The check has to come before the file dialog, which is why no save name is queued.
    for (int i = 0; i < 257; ++i)
        form.AddTextFrame(std::to_string(i));
    form.actSave->trigger();
    EXPECT_EQ(prompts.messages,
              QStringList{QStringLiteral(
                  "chybne data\nthe frames show 257 screens, more than the 256 the sign holds")});
    EXPECT_TRUE(prompts.saveInitial.isEmpty());  // no dialog
    EXPECT_FALSE(form.saved());
}

TEST_F(EditorTest, AFailedSaveSaysWhyAndKeepsTheProjectUnsaved)
{
    TForm1& form = Show();
    form.AddTextFrame("x");
    // The parent folders do not exist, so the file cannot be created even though the dialog
    // returned a name.
    const QString name = files.filePath(QStringLiteral("no/such/folder/x.gdf"));
    prompts.saveNames = {name};
    form.actSave->trigger();
    ASSERT_EQ(prompts.messages.size(), 1);
    // Only the file name and the colon are compared; the reason that follows is left open.
    EXPECT_TRUE(prompts.messages[0].startsWith(name + QStringLiteral(":")))
        << prompts.messages[0].toStdString();
    EXPECT_FALSE(form.saved());
}

// One row of the table of files that must not open. The test field becomes part of the test's
// name, so it has to be unique and free of spaces and punctuation; the name field is the file's
// name inside the test's folder.
struct BadFile {
    const char* test;
    const char* name;
    QByteArray content;  // empty: the file does not exist
};

class BadFileTest : public EditorTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, OpenKeepsTheProjectAndNamesTheFile)
{
    const BadFile& c = GetParam();
    TForm1& form = Show();
    form.AddTextFrame("keep");
    // Marks the frame as saved, so that Open asks nothing, and saved() at the end shows that the
    // failed open left the history alone.
    form.undoStack().setClean();
    const QString name = files.filePath(QString::fromLatin1(c.name));
    if (!c.content.isEmpty()) {
        // The QFile lives only in this block: its destructor flushes and closes the file before
        // Open reads it.
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
    }
    prompts.openNames = {name};
    form.actOpen->trigger();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith(name + QStringLiteral(":")))
        << prompts.messages[0].toStdString();
    ASSERT_EQ(form.project().positions[0].Count(), 1);
    EXPECT_EQ(form.project().positions[0].frames[0].screen->text, "keep");
    EXPECT_TRUE(form.saved());
    EXPECT_EQ(form.fileName(), name);  // carried to the save dialog all the same
}

QByteArray FrameNamingMissingScreen()
{
    TmyProject project;
    TMemImage image{};
    // CompileImage returns the index of the last byte used, not a length, so the image is last + 1
    // bytes long and the next free byte is at last + 1.
    const int last = CompileImage(project, image);
    // Position 0 gets a frame that names screen 5, which does not exist.
    image[0] = static_cast<uint8_t>((last + 1) & 0xFF);
    // The address is stored low byte first. With last = 576, for example, 577 is written as 65 and
    // 2, since 2 * 256 + 65 = 577.
    image[1] = static_cast<uint8_t>((last + 1) >> 8);
    const uint8_t record[] = {1, 5, 43, 9, 0, 0, 0};
    std::copy(std::begin(record), std::end(record), image.begin() + last + 1);
    return QByteArray(reinterpret_cast<const char*>(image.data()), last + 1 + sizeof record);
}

// The first 62 bytes of a display file: it would open as an empty project.
QByteArray CutShort()
{
    TmyProject project;
    project.SetDisplayFormat(72, 10);
    TMemImage image{};
    CompileImage(project, image);
    // QByteArray copies the bytes it is given here, so the result outlives the local image.
    return QByteArray(reinterpret_cast<const char*>(image.data()), 62);
}

// The parameters are built when the tests are registered, before any fixture or window exists, so
// the helpers use only the model. The empty content of Missing means that the test writes no file.
INSTANTIATE_TEST_SUITE_P(Files, BadFileTest,
                         ::testing::Values(BadFile{"Missing", "missing.gdf", {}},
                                           BadFile{"Erased", "erased.gdf", QByteArray(32768, '\xFF')},
                                           BadFile{"CutShort", "cut.gdf", CutShort()},
                                           BadFile{"MissingScreen", "screen.gdf",
                                                   FrameNamingMissingScreen()}),
                         [](const auto& info) { return std::string(info.param.test); });

TEST_F(EditorTest, AfterAFailedOpenTheTitleNamesTheFileShown)
{
    TForm1& form = Show();
    form.AddTextFrame("keep");
    const QString good = files.filePath(QStringLiteral("good.gdf"));
    prompts.saveNames = {good};
    form.actSave->trigger();
    ASSERT_EQ(form.windowTitle(), QStringLiteral("Lumivane 2018.1 - good.gdf[*]"));

    const QString bad = files.filePath(QStringLiteral("bad.gdf"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(32768, '\xFF'));
    // This QFile object lives until the end of the test, so it must be closed here for the bytes
    // to be on disk when Open reads them.
    file.close();
    prompts.openNames = {bad};
    form.actOpen->trigger();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Lumivane 2018.1 - good.gdf[*]"));
    // shownFile() stays with the file whose project is in the window, while fileName() moves on to
    // the name last tried, as BadFileTest expects.
    EXPECT_EQ(form.shownFile(), good);

    // A new project comes from no file.
    form.actNew->trigger();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Lumivane 2018.1[*]"));
}

// Something that has a file name but is no regular file. The make function returns false where the
// system cannot create it, and the test is then skipped; kind is the wording expected in the
// message.
struct NotAFile {
    const char* name;
    std::function<bool(const QString&)> make;
    const char* kind;
};

class NotAFileTest : public EditorTest, public ::testing::WithParamInterface<NotAFile> {};

// Opening a named pipe for reading can block until a writer appears, so the kind has to be checked
// before the open or the window would hang.
TEST_P(NotAFileTest, OpenRefusesItAtOnceAndKeepsTheProject)
{
    TForm1& form = Show();
    form.AddTextFrame("keep");
    form.undoStack().setClean();
    const QString name = files.filePath(QStringLiteral("thing.gdf"));
    if (!GetParam().make(name))
        GTEST_SKIP() << "this system cannot make " << GetParam().kind;
    prompts.openNames = {name};
    form.actOpen->trigger();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0],
              name + QStringLiteral(":not a regular file (%1)").arg(QString::fromLatin1(GetParam().kind)));
    EXPECT_EQ(form.project().positions[0].frames[0].screen->text, "keep");
    EXPECT_TRUE(form.saved());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    ::testing::Values(NotAFile{"NamedPipe",
                               [](const QString& name) {
                                   // The temporary from encodeName() lives until the end of the
                                   // full expression, so the pointer stays valid during the call.
                                   return testing::MakeNamedPipe(QFile::encodeName(name).constData());
                               },
                               "a named pipe"},
                      NotAFile{"Folder", [](const QString& name) { return QDir().mkdir(name); }, "a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, OpenAsksAboutUnsavedWork)
{
    TForm1& form = Show();
    form.AddTextFrame("work");
    prompts.yesNoCancel = {Answer::Cancel};
    form.actOpen->trigger();
    EXPECT_TRUE(prompts.openInitial.isEmpty());  // no dialog after Cancel
    EXPECT_EQ(form.project().positions[0].Count(), 1);
}

TEST_F(EditorTest, ADroppedDisplayFileOpensAsOpenDoes)
{
    TForm1& form = Show();
    TmyProject other;
    other.SetDisplayFormat(48, 16);
    TMemImage image{};
    const int last = CompileImage(other, image);
    const QString name = files.filePath(QStringLiteral("dropped.gdf"));
    // WriteDisplayFile returns the error text; an empty string means success.
    ASSERT_TRUE(WriteDisplayFile(name.toStdString(), image, last).empty());

    form.AddTextFrame("work");
    prompts.yesNoCancel = {Answer::No};
    // Both events keep only a pointer to this object, so it has to outlive them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(name)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    // Exactly one question for the whole gesture: the drag entering the window asks nothing, the
    // drop does.
    EXPECT_EQ(prompts.asked, QStringList{QStringLiteral("Save current data?")});
    EXPECT_EQ(form.project().dispWidth, 48);
    EXPECT_EQ(form.fileName(), name);
}

TEST_F(EditorTest, ClosingWithUnsavedWorkAsks)
{
    TForm1& form = Show();
    form.AddTextFrame("work");
    prompts.yesNoCancel = {Answer::Cancel};
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());

    prompts.yesNoCancel = {Answer::Yes};
    // The project has no file yet, so answering Yes leads on to the save dialog, and the window
    // closes only after that save.
    prompts.saveNames = {files.filePath(QStringLiteral("closing.gdf"))};
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(QFileInfo::exists(files.filePath(QStringLiteral("closing.gdf"))));
}

}  // namespace
}  // namespace lumivane::testing
