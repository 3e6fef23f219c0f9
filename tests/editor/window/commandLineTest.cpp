// The command line: opening files, writing them to the sign, the cable
// commands and quitting, in the window and as a user's script runs it.

#include <QProcess>
#include <QProcessEnvironment>

#include "tests/namedPipe.h"
#include "devicelink/emulator/ptyCable.h"
#include "editor/transfer/Unit2.h"
#include "model/displayFile.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

// A display file of an empty project of the given format.
QString WriteProjectFile(const QTemporaryDir& folder, const QString& name, int width, int height)
{
    // The project is compiled to the sign's memory image first; last is the index of the image's
    // last byte in use and tells the writer where to stop.
    TmyProject project;
    project.SetDisplayFormat(width, height);
    TMemImage image{};
    const int last = CompileImage(project, image);
    const QString path = folder.filePath(name);
    // An empty result means success. A failure is recorded here, but the path is returned all the
    // same.
    EXPECT_TRUE(WriteDisplayFile(path.toStdString(), image, last).empty());
    return path;
}

class CommandLineTest : public EditorTest {
protected:
    // Shows the window with these arguments and lets the command line run.
    void Run(const QStringList& arguments)
    {
        Open();
        dialog = std::make_unique<TForm2>(store, prompts, form.get(), [] { return QStringList(); });
        form->SetTransferDialog(dialog.get());
        // The dialog and the arguments have to be in place before show(), since the command line
        // runs once the window is up and may need the dialog for writing.
        form->SetCommandLine(arguments);
        form->show();
        // Gives the event loop 20 ms to work; the tests read the outcome as soon as Run() returns.
        QTest::qWait(20);
    }
    void TearDown() override
    {
        // The dialog was built on the form, so it goes first, while the form still exists.
        dialog.reset();
        EditorTest::TearDown();
    }
    std::unique_ptr<TForm2> dialog;
};

TEST_F(CommandLineTest, TwoFilesOpenOneAfterTheOther)
{
    const QString first = WriteProjectFile(files, QStringLiteral("first.gdf"), 48, 16);
    const QString second = WriteProjectFile(files, QStringLiteral("second.gdf"), 33, 6);
    Run({first, second});
    // The two files have different widths, 48 and 33, so the result shows which one was loaded
    // last.
    EXPECT_EQ(form->project().dispWidth, 33);
    EXPECT_EQ(form->fileName(), second);
    EXPECT_EQ(form->CommandLineStatus(), 0);
    EXPECT_TRUE(form->isVisible());
}

struct WalkCase {
    const char* name;
    QStringList arguments;   // "FILE" stands for a 48 x 16 display file
    int width;               // the format afterwards
    bool visible;
};

class WalkTest : public CommandLineTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, ArgumentsAreTakenAsDescribed)
{
    const QString file = WriteProjectFile(files, QStringLiteral("file.gdf"), 48, 16);
    QStringList arguments = GetParam().arguments;
    // The path is known only when the test runs, so the cases carry a placeholder, which is
    // replaced wherever it occurs in an argument.
    arguments.replaceInStrings(QStringLiteral("FILE"), file);
    Run(arguments);
    EXPECT_EQ(form->project().dispWidth, GetParam().width);
    EXPECT_EQ(form->isVisible(), GetParam().visible);
    // None of these argument lists counts as an error, not even an "-f" with nothing after it.
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(" | ").toStdString();
}

// A width of 72 means that no file was loaded. The arguments are taken from left to right: "-q"
// before the file quits with the format still at 72, after it with 48. Options are case sensitive,
// so "-F" is ignored and the file after it opens as a plain argument.
INSTANTIATE_TEST_SUITE_P(
    Arguments, WalkTest,
    ::testing::Values(WalkCase{"FileAfterF", {QStringLiteral("-f"), QStringLiteral("FILE")}, 48, true},
                      WalkCase{"FLastOpensNothing", {QStringLiteral("-f")}, 72, true},
                      WalkCase{"QuitFirst", {QStringLiteral("-q"), QStringLiteral("FILE")}, 72, false},
                      WalkCase{"QuitAfterFile", {QStringLiteral("FILE"), QStringLiteral("-q")}, 48, false},
                      WalkCase{"OtherOptionsIgnored",
                               {QStringLiteral("-F"), QStringLiteral("-z"), QStringLiteral("-"), QStringLiteral("FILE")},
                               48, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, FOptionConsumesTheNextArgumentWhateverItLooksLike)
{
    Run({QStringLiteral("-f"), QStringLiteral("-q")});
    // "-q" was taken as a file name: it did not quit, and it did not load.
    EXPECT_TRUE(form->isVisible());
    // The name is kept although the load failed, and the failure shows in one message and a status
    // of 1.
    EXPECT_EQ(form->fileName(), QStringLiteral("-q"));
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(form->CommandLineStatus(), 1);
}

TEST_F(CommandLineTest, AFailedLoadSkipsTheWrite)
{
    const QString missing = files.filePath(QStringLiteral("missing.gdf"));
    Run({missing, QStringLiteral("-x")});
    EXPECT_EQ(form->CommandLineStatus(), 1);
    EXPECT_FALSE(dialog->isVisible());
    // The "-x" after the file must not start a transfer, or the sign would get a project other
    // than the one asked for. The single message below is the one about the load.
    EXPECT_EQ(dialog->LastOutcome().kind, TTransferOutcome::Kind::NotRun);
    EXPECT_EQ(form->fileName(), missing);
    ASSERT_EQ(prompts.messages.size(), 1);
}

// ---- the program itself, as a script runs it ----

QString Program()
{
    // The tests that start the program need this variable to name the folder it was built in.
    return QDir(qEnvironmentVariable("LUMIVANE_BUILD_DIR")).filePath(QStringLiteral("lumivane"));
}

// The values here stand for a run that did not end by itself; -1 differs from the 0 and 1 the
// tests expect.
struct ProgramRun {
    int status = -1;
    QString errors;
};

ProgramRun RunProgram(const QStringList& arguments, const QString& ports, const QString& config)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display is needed this way, and the folder given for settings and data keeps the run away
    // from those of the user.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LUMIVANE_PORTS"), ports);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), config);
    process.setProcessEnvironment(environment);
    process.start(Program(), arguments);
    // Gives up after 60 seconds. The second wait lets the killed process end before the QProcess
    // object is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(ProgramCommandLine, WritesAFileToTheSignAndEndsWithItsStatus)
{
#ifdef _WIN32
    GTEST_SKIP() << "the emulator serves pseudo terminals, which Windows does not have";
#endif
    QTemporaryDir folder;
    PtyCable cable;
    std::string error;
    ASSERT_TRUE(cable.Start(error)) << error;
    // A second cable that can be opened but never answers, for the run in which no sign is found.
    PtyCable silent(EmulatorOptions{.faults = {.silent = true}});
    ASSERT_TRUE(silent.Start(error)) << error;

    TmyProject project;
    TmyScreen* screen = project.AddScreen();
    screen->SetPixel(2, 2, 1);
    screen->text = "script";
    project.positions[0].Add(screen, 30);
    TMemImage image{};
    const int last = CompileImage(project, image);
    const QString file = folder.filePath(QStringLiteral("show.gdf"));
    ASSERT_TRUE(WriteDisplayFile(file.toStdString(), image, last).empty());

    const ProgramRun ok = RunProgram({file, QStringLiteral("-x"), QStringLiteral("-q")},
                                     QString::fromStdString(cable.path()), folder.path());
    EXPECT_EQ(ok.status, 0) << ok.errors.toStdString();
    const auto eeprom = cable.eeprom();
    // The bytes from 0 to last are compared, which makes last + 1 of them; what the EEPROM holds
    // beyond that is not checked.
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + last + 1, eeprom.begin()));

    const ProgramRun noCable = RunProgram({file, QStringLiteral("-x"), QStringLiteral("-q")},
                                          QString::fromStdString(silent.path()), folder.path());
    EXPECT_EQ(noCable.status, 1);
    // With "-q" there is no one to read a message box, so a script has to find the reason on the
    // error stream.
    EXPECT_TRUE(noCable.errors.contains(QStringLiteral("Programming cable not found"))) << noCable.errors.toStdString();

    const QString missing = folder.filePath(QStringLiteral("missing.gdf"));
    // Uses the cable that works, so the status of 1 can come only from the missing file.
    const ProgramRun noFile = RunProgram({missing, QStringLiteral("-x"), QStringLiteral("-q")},
                                         QString::fromStdString(cable.path()), folder.path());
    EXPECT_EQ(noFile.status, 1);
    EXPECT_TRUE(noFile.errors.contains(missing)) << noFile.errors.toStdString();
}

// A named pipe nobody writes to would block open() for good: the program
// refuses it at once, whichever way the file is named.
TEST(ProgramCommandLine, ANamedPipeIsRefusedWithoutWaiting)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe.gdf"));
    // Where no pipe can be made the test is skipped, as there is nothing to refuse.
    if (!testing::MakeNamedPipe(QFile::encodeName(pipe).constData()))
        GTEST_SKIP() << "no named pipes among this system's files";
    // The pipe is named once as a plain argument and once after "-f", as both ways have to refuse
    // it.
    for (const QStringList& arguments : {QStringList{pipe, QStringLiteral("-q")},
                                         QStringList{QStringLiteral("-f"), pipe, QStringLiteral("-q")}}) {
        const ProgramRun run = RunProgram(arguments, QString(), folder.path());
        // A program stuck in open() would be killed by RunProgram() after 60 seconds and return
        // -1, so waiting fails this line too.
        EXPECT_EQ(run.status, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.errors.contains(pipe + QStringLiteral(":not a regular file")))
            << run.errors.toStdString();
    }
}

}  // namespace
}  // namespace lumivane::testing
