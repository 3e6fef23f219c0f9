// Autosaves of unsaved work and their recovery at the next start.
#include <QAccessible>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>
#include <climits>
#include <cstring>

#include "editor/recovery/autosave.h"
#include "editor/recovery/recoveryDialog.h"
#include "editor/widgets/statusLine.h"
#include "formats/projectJson.h"
#include "model/displayFile.h"
#include "model/memImage.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

using Answer = TUserPrompts::Answer;

// A project as its frames show it: autosaves keep no screen that no frame
// shows.
QByteArray ProjectJson(const TmyProject& project)
{
    // Projects are compared as compact JSON, so one string comparison covers everything
    // ProjectToJson writes. With Shown on both sides, a project in memory that holds an unused
    // screen still equals its autosave read back.
    return QJsonDocument(ProjectToJson(project, TScreensWritten::Shown)).toJson(QJsonDocument::Compact);
}

// Frames at two positions, a screen no frame shows, text lines with bytes
// above 127 and a mode other than the default.
TmyProject Sample()
{
    TmyProject project;
    project.mode = 2;
    // The hex escape ends at the "t", which is no hex digit, so the third line is three bytes: E9,
    // "t", E9.
    project.lines = {"one", "", "\xE9t\xE9"};
    TmyScreen* a = project.AddScreen();
    a->SetPixel(1, 1, 1);
    a->text = "A";
    a->isText = true;
    TmyScreen* b = project.AddScreen();
    b->SetPixel(71, 9, 1);
    // This third screen gets no frame, so the project holds three screens but ProjectJson writes
    // two.
    project.AddScreen()->SetPixel(3, 3, 1);
    // Screen b is shown at positions 3 and 0, so a project read back must keep a screen shared
    // between frames. The pointers a and b are used here after later AddScreen calls and have to
    // outlast them.
    project.positions[3].Add(a, 43);
    project.positions[3].Add(b, 255);
    project.positions[0].Add(b, 1);
    return project;
}

// The time lies in the past by the minutes given, so 10 gives 600 seconds ago. Recovery offers are
// ordered by it, newest first, and the tests line up their scripted choices with that order.
TAutosaveInfo Info(const QString& original, int minutesAgo, int position = 0, int row = 0)
{
    return {original, position, row, QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo)};
}

// Gives each test an autosave folder of its own and the two-second interval, with helpers to plant
// files left by dead editors and to start further editors on the same folder.
class AutosaveTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(autosaves.isValid());
        // Set before a test makes its first editor, because an editor is given its autosave folder
        // when it is constructed.
        autosaveFolder = autosaves.path();
        // Two seconds is the shortest interval AutosaveSeconds allows while autosaving is on,
        // which keeps these tests quick.
        store.WriteIntegerSetting(QStringLiteral("AUTOSAVE"), 2);
    }

    QStringList Files(const QString& pattern = QStringLiteral("*.json")) const
    {
        // A new QDir on every call reads the folder afresh, so files that came or went since the
        // last call are seen.
        return QDir(autosaveFolder).entryList({pattern}, QDir::Files, QDir::Name);
    }
    static bool WaitForFile(TForm1& editor, int ms = 6000)
    {
        // qWaitFor runs the event loop while it waits, which the editor's timers need in order to
        // fire. The default of 6000 ms is three intervals of two seconds.
        return QTest::qWaitFor([&] { return QFileInfo::exists(editor.autosave()->FilePath()); }, ms);
    }
    bool WaitForOffers(std::size_t dialogs)
    {
        // Counts every dialog since the test began, not new ones: after a second start a test has
        // to wait for 2.
        return QTest::qWaitFor([&] { return prompts.recoveryOffers.size() >= dialogs; }, 2000);
    }
    // An autosave as an editor that died left it.
    QString WriteStale(const QString& name, const TmyProject& project, const TAutosaveInfo& info)
    {
        // Only the .json file is written and no lock beside it, which is how recovery tells it
        // from the file of an editor still running.
        return WriteStaleBytes(name, AutosaveToJson(project, info));
    }
    QString WriteStaleBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(autosaveFolder).filePath(name + QStringLiteral(".json"));
        QFile file(path);
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion can stand only in a function
        // that returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are flushed when the QFile is destroyed on return, so an editor started
        // afterwards reads the whole file.
        file.write(bytes);
        return path;
    }
    // A further editor sharing the settings, prompts and folder of the one from Show. The caller
    // owns it, so it lives until the end of the test that made it. The short wait lets its
    // start-up events run, among them a recovery dialog if there is one.
    std::unique_ptr<TForm1> Another()
    {
        auto editor = std::make_unique<TForm1>(TEditorSetup{store, prompts, {ShippedFonts()}, autosaveFolder});
        editor->show();
        QTest::qWait(30);
        return editor;
    }

    QTemporaryDir autosaves;
};

TEST(AutosaveInterval, FollowsTheSetting)
{
    // No setting means 120 seconds and 0 stays 0. Other values below 2 are raised to 2, so 1 and
    // -5 both give 2. The largest is cut to INT_MAX / 1000 = 2147483 seconds, which as 2147483000
    // milliseconds still fits in an int.
    const struct {
        std::optional<int32_t> setting;
        int seconds;
    } cases[] = {{std::nullopt, 120}, {0, 0}, {1, 2}, {-5, 2}, {2, 2}, {300, 300}, {INT32_MAX, INT_MAX / 1000}};
    // In a failure message -999 stands for the case with no setting.
    for (const auto& c : cases)
        EXPECT_EQ(AutosaveSeconds(c.setting), c.seconds) << (c.setting ? *c.setting : -999);
}

TEST_F(AutosaveTest, AnUnsavedProjectIsWrittenAfterTheIntervalAndNotBefore)
{
    TForm1& editor = Show();
    QTest::qWait(30);
    QElapsedTimer clock;
    // Started before the change, so the time measured cannot come out shorter than the editor's
    // own wait.
    clock.start();
    editor.AddTextFrame("Hello");
    // Well inside the two seconds, so a file found now would have been written too early.
    QTest::qWait(1200);
    EXPECT_TRUE(Files().isEmpty());
    ASSERT_TRUE(WaitForFile(editor));
    // 100 ms short of the interval, as a coarse Qt timer may fire up to 5 percent early.
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_FALSE(editor.saved());   // an autosave is no save

    const TAutosaveContent content = AutosaveFromJson(ReadAll(editor.autosave()->FilePath()));
    ASSERT_TRUE(content.project) << content.error.toStdString();
    EXPECT_EQ(ProjectJson(*content.project), ProjectJson(editor.project()));
    // The project has never been saved, so there is no original name to record.
    EXPECT_EQ(content.info.originalName, QString());
    EXPECT_LE(qAbs(content.info.written.secsTo(QDateTime::currentDateTimeUtc())), 5);
    // This editor's own lock stands beside it.
    EXPECT_EQ(Files(QStringLiteral("*.lock")).size(), 1);

    // The next change is written at the next interval.
    SelectPosition(4);
    editor.poziciaClick();
    editor.AddTextFrame("Again");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The file exists already from the first autosave, so waiting for it to appear would
            // prove nothing. It is read again until it holds the new frame at position 4; a read
            // that gives no project counts as not yet.
            const TAutosaveContent again = AutosaveFromJson(ReadAll(editor.autosave()->FilePath()));
            return again.project && again.project->positions[4].Count() == 1 && again.info.position == 4;
        },
        6000));
}

TEST_F(AutosaveTest, NothingIsWrittenForAProjectSavedBeforeTheInterval)
{
    TForm1& editor = Show();
    editor.AddTextFrame("x");
    // The scripted answer to the file name prompt that the Save action brings up.
    prompts.saveNames = {files.filePath(QStringLiteral("x.gdf"))};
    editor.actSave->trigger();
    // Longer than the interval, so an autosave still pending after the save would have come due by
    // now.
    QTest::qWait(2600);
    // A write already begun but not finished must show up in the check below as well.
    editor.autosave()->WaitForWrites();
    EXPECT_TRUE(Files().isEmpty());
}

enum class Ending { Save, CloseNo, CloseCancel, UndoToSaved };
// One way for unsaved work to end, and whether its autosave must still exist afterwards.
struct EndingCase {
    const char* name;
    Ending ending;
    bool kept;
};

class AutosaveEndingTest : public AutosaveTest, public ::testing::WithParamInterface<EndingCase> {};

// Each case first waits for a real autosave, then ends the work in its own way. The file must stay
// only where unsaved work stays, which is after a cancelled close.
TEST_P(AutosaveEndingTest, TheFileGoesWhenTheWorkIsSavedOrGivenUp)
{
    TForm1& editor = Show();
    editor.AddTextFrame("x");
    ASSERT_TRUE(WaitForFile(editor));
    const QString file = editor.autosave()->FilePath();
    switch (GetParam().ending) {
        case Ending::Save:
            prompts.saveNames = {files.filePath(QStringLiteral("x.gdf"))};
            editor.actSave->trigger();
            break;
        case Ending::CloseNo:
            prompts.yesNoCancel = {Answer::No};
            editor.close();
            break;
        case Ending::CloseCancel:
            // Cancelling leaves the window open with the project still unsaved, so the autosave is
            // still needed.
            prompts.yesNoCancel = {Answer::Cancel};
            editor.close();
            break;
        case Ending::UndoToSaved:
            // The one change is taken back, which returns the project to the state the editor
            // counts as saved.
            editor.undoStack().undo();
            break;
    }
    // Writes still under way are finished first, so the check sees the final state of the folder.
    editor.autosave()->WaitForWrites();
    EXPECT_EQ(QFileInfo::exists(file), GetParam().kept);
    // Of the four endings, only the close answered No takes the window away.
    EXPECT_EQ(editor.isVisible(), GetParam().ending != Ending::CloseNo);
}

// The last argument makes each case's name part of its test name. GoogleTest accepts only letters,
// digits and underscores there, so the names have no spaces.
INSTANTIATE_TEST_SUITE_P(Endings, AutosaveEndingTest,
                         ::testing::Values(EndingCase{"Save", Ending::Save, false},
                                           EndingCase{"CloseAnsweredNo", Ending::CloseNo, false},
                                           EndingCase{"CloseCancelled", Ending::CloseCancel, true},
                                           EndingCase{"UndoneToTheSavedProject", Ending::UndoToSaved, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutosaveTest, TwoEditorsAtOnceKeepTheirOwnFiles)
{
    TForm1& first = Show();
    const auto second = Another();
    first.AddTextFrame("first");
    second->AddTextFrame("second");
    ASSERT_TRUE(WaitForFile(first));
    ASSERT_TRUE(WaitForFile(*second));
    // Both editors run in this one process, so the file names have to differ between editors and
    // not merely between processes.
    EXPECT_NE(first.autosave()->FilePath(), second->autosave()->FilePath());
    EXPECT_EQ(Files().size(), 2);
    for (TForm1* editor : {&first, second.get()}) {
        const TAutosaveContent content = AutosaveFromJson(ReadAll(editor->autosave()->FilePath()));
        ASSERT_TRUE(content.project);
        EXPECT_EQ(ProjectJson(*content.project), ProjectJson(editor->project()));
    }

    // A third editor starting now offers neither: their editors still run.
    const auto third = Another();
    EXPECT_TRUE(prompts.recoveryOffers.empty());

    // Closing one takes its own file only.
    prompts.yesNoCancel = {Answer::No};
    first.close();
    // A closed editor still exists as an object until it is destroyed, so its autosave path can
    // still be asked for.
    EXPECT_FALSE(QFileInfo::exists(first.autosave()->FilePath()));
    EXPECT_TRUE(QFileInfo::exists(second->autosave()->FilePath()));
}

TEST_F(AutosaveTest, DiscardDeletesAndLaterKeepsForTheNextStart)
{
    TmyProject oldProject = Sample();
    const QString older = WriteStale(QStringLiteral("older"), oldProject, Info(QStringLiteral("/signs/old.gdf"), 10, 3));
    const QString newer = WriteStale(QStringLiteral("newer"), TmyProject(), Info({}, 1));
    // The JSON breaks off after "project", so the file is found but cannot be parsed.
    const QString broken = WriteStaleBytes(QStringLiteral("broken"), "{\"autosave\": 1, \"project\": ");
    // Choices are matched to offers by place, and the offers come newest first with the unreadable
    // file last. So Discard goes to "newer" (1 minute old), Later to "older" (10 minutes) and
    // Discard to "broken", whatever the order of writing above.
    prompts.recoveryChoices = {{TRecoveryChoice::Discard, TRecoveryChoice::Later, TRecoveryChoice::Discard}};
    TForm1& editor = Show();
    ASSERT_TRUE(WaitForOffers(1));

    // Newest first; a file that cannot be read comes last, with its reason.
    const std::vector<TRecoveryOffer>& offers = prompts.recoveryOffers.front();
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0].originalName, QString());
    EXPECT_TRUE(offers[0].thumbnail.isNull());   // an empty project
    EXPECT_EQ(offers[1].originalName, QStringLiteral("/signs/old.gdf"));
    // Two pixels for each dot of a 72 by 10 screen, plus 10 in each direction: 154 by 30.
    EXPECT_EQ(offers[1].thumbnail.size(), QSize(72 * 2 + 10, 10 * 2 + 10));
    EXPECT_TRUE(offers[1].problem.isEmpty());
    EXPECT_TRUE(offers[2].problem.startsWith(broken + QLatin1Char(':'))) << offers[2].problem.toStdString();

    EXPECT_FALSE(QFileInfo::exists(newer));
    EXPECT_FALSE(QFileInfo::exists(broken));
    EXPECT_TRUE(QFileInfo::exists(older));
    // Neither deciding on a file nor keeping it for later may leave a lock behind, or the next
    // start would take the kept file for that of a running editor.
    EXPECT_TRUE(Files(QStringLiteral("*.lock")).isEmpty());
    // With nothing recovered, the editor starts on an empty project that counts as saved.
    EXPECT_TRUE(editor.saved());
    EXPECT_TRUE(editor.project().screens.empty());

    // The next start offers the one kept, and it is still whole.
    prompts.recoveryChoices = {{TRecoveryChoice::Later}};
    const auto next = Another();
    ASSERT_TRUE(WaitForOffers(2));
    // recoveryOffers holds one list for each dialog shown, so index 1 is what the second start
    // offered.
    ASSERT_EQ(prompts.recoveryOffers[1].size(), 1u);
    EXPECT_EQ(prompts.recoveryOffers[1][0].originalName, QStringLiteral("/signs/old.gdf"));
    EXPECT_EQ(ProjectJson(*AutosaveFromJson(ReadAll(older)).project), ProjectJson(oldProject));
}

TEST_F(AutosaveTest, RecoverOpensTheProjectUnsavedUnderItsOriginalName)
{
    const TmyProject project = Sample();
    const QString original = files.filePath(QStringLiteral("show.gdf"));
    // Written 3 minutes ago, with position 3 and row 1 selected; the checks below expect that
    // selection back.
    const QString stale = WriteStale(QStringLiteral("crashed"), project, Info(original, 3, 3, 1));
    prompts.recoveryChoices = {{TRecoveryChoice::Recover}};
    TForm1& editor = Show();
    ASSERT_TRUE(WaitForOffers(1));

    EXPECT_EQ(ProjectJson(editor.project()), ProjectJson(project));
    EXPECT_FALSE(editor.saved());
    EXPECT_TRUE(editor.isWindowModified());
    EXPECT_EQ(editor.fileName(), original);
    EXPECT_TRUE(editor.windowTitle().contains(QStringLiteral("show.gdf"))) << editor.windowTitle().toStdString();
    EXPECT_EQ(editor.pozicia->currentRow(), 3);
    EXPECT_EQ(editor.CurrentRow(), 1);
    // Row 1 of position 3 is the second frame. The pointer must lead into the editor's own
    // project, not to a copy of the screen.
    EXPECT_EQ(editor.curScreen, editor.project().positions[3].frames[1].screen);

    // The old file made way for this editor's own, which holds the project.
    EXPECT_FALSE(QFileInfo::exists(stale));
    // Read without waiting for an interval: the editor's own file has to be written as part of the
    // recovery. Otherwise a second crash before the first interval ended would lose the work.
    const TAutosaveContent own = AutosaveFromJson(ReadAll(editor.autosave()->FilePath()));
    ASSERT_TRUE(own.project);
    EXPECT_EQ(ProjectJson(*own.project), ProjectJson(project));
    EXPECT_EQ(own.info.originalName, original);

    // Save asks where, proposing the original name; cancelling keeps it unsaved.
    prompts.saveNames = {QString()};
    // The empty name scripted above stands for a cancelled file prompt.
    editor.actSave->trigger();
    EXPECT_EQ(prompts.saveInitial.last(), original);
    EXPECT_FALSE(editor.saved());
    // Undo has nothing to take back to: the recovered project is the start.
    EXPECT_FALSE(editor.undoStack().canUndo());
}

TEST_F(AutosaveTest, AProjectTooBigForTheSignIsKeptAndRecovered)
{
    Show();
    // Puts 257 frames at one position, more than Save accepts. The autosave has to take them all
    // the same, as the work would otherwise be lost in a crash.
    for (int i = 0; i < 257; ++i)
        form->AddTextFrame(std::to_string(i));
    ASSERT_TRUE(WaitForFile(*form));
    form->autosave()->WaitForWrites();
    // Taken as bytes now, because the project goes with the editor that is destroyed below.
    const QByteArray expected = ProjectJson(form->project());
    // The editor ends without closing, as in a crash.
    form.reset();

    // Scripted before Show, for the dialog comes up while the new editor starts.
    prompts.recoveryChoices = {{TRecoveryChoice::Recover}};
    TForm1& again = Show();
    ASSERT_TRUE(WaitForOffers(1));
    EXPECT_EQ(ProjectJson(again.project()), expected);
    EXPECT_EQ(again.project().positions[0].Count(), 257);
    // The recovered project is still too big, so Save answers with a message about the data.
    again.actSave->trigger();
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages.last().startsWith(QStringLiteral("chybne data")));
}

// Reports a run with nobody to answer, yet still records offers, so the test can tell that none
// was made.
class UnattendedScriptedPrompts : public TScriptedPrompts {
public:
    bool Unattended() const override { return true; }
};

TEST_F(AutosaveTest, QuitAndUnattendedRunsNeverShowTheDialog)
{
    const QString stale = WriteStale(QStringLiteral("crashed"), Sample(), Info({}, 1));
    Open();
    // With "-q" the editor quits by itself once shown, so it must not stop at a recovery dialog.
    form->SetCommandLine({QStringLiteral("-q")});
    form->show();
    QTest::qWait(50);
    EXPECT_FALSE(form->isVisible());

    UnattendedScriptedPrompts quiet;
    // Has prompts of its own, so that offers made by this editor would be told apart from those of
    // the first.
    TForm1 unattended(TEditorSetup{store, quiet, {}, autosaveFolder});
    unattended.show();
    QTest::qWait(50);

    EXPECT_TRUE(prompts.recoveryOffers.empty());
    EXPECT_TRUE(quiet.recoveryOffers.empty());
    // Not asking must not count as Discard: the file stays for a start with someone to answer.
    EXPECT_TRUE(QFileInfo::exists(stale));
}

TEST(RecoveryDialog, OneRecoverAtMostAndCancelKeepsEverything)
{
    QImage thumbnail(20, 10, QImage::Format_RGB32);
    thumbnail.fill(Qt::black);
    const QDateTime now = QDateTime::currentDateTime();
    // The first two can be recovered and differ in whether they were ever saved. The third carries
    // a problem and no thumbnail, as for a file that could not be read.
    const std::vector<TRecoveryOffer> offers = {
        {QStringLiteral("/signs/a.gdf"), now, thumbnail, {}},
        {QString(), now.addSecs(-60), thumbnail, {}},
        {QString(), now.addSecs(-120), QImage(), QStringLiteral("x.json:offset 3: garbage")},
    };
    using C = TRecoveryChoice;
    {
        TRecoveryDialog dialog(offers);
        dialog.show();
        // The first is to be recovered; one that cannot be read cannot be.
        EXPECT_TRUE(dialog.ChoiceButton(0, C::Recover)->isChecked());
        EXPECT_TRUE(dialog.ChoiceButton(1, C::Later)->isChecked());
        EXPECT_FALSE(dialog.ChoiceButton(2, C::Recover)->isEnabled());
        // Only one project can be opened, so choosing Recover in row 1 turns row 0 from Recover
        // back to Later, not to Discard, and nothing is lost by it.
        QTest::mouseClick(dialog.ChoiceButton(1, C::Recover), Qt::LeftButton);
        QTest::mouseClick(dialog.ChoiceButton(2, C::Discard), Qt::LeftButton);
        EXPECT_TRUE(dialog.ChoiceButton(0, C::Later)->isChecked());
        QTest::mouseClick(dialog.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(dialog.Choices(), (std::vector<C>{C::Later, C::Recover, C::Discard}));
    }
    {
        TRecoveryDialog dialog(offers);
        dialog.show();
        // This choice is made and then cancelled: Escape must turn it into Later as well, so that
        // leaving the dialog deletes nothing.
        QTest::mouseClick(dialog.ChoiceButton(0, C::Discard), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.Choices(), (std::vector<C>{C::Later, C::Later, C::Later}));
    }
}

// Each row's choices are told apart by their project, and a long path
// neither widens the dialog nor hides the choices.
TEST(RecoveryDialog, ChoicesAreDescribedByTheirProjectAndLongPathsStayInSight)
{
    // Forty letters, each replaced by the seven characters of "folder/", make a path of 280
    // characters after the start. The "d" inside "folder/" is not replaced in turn, as the
    // replacement does not search its own result.
    const QString deep = QStringLiteral("/home/ann/") +
                         QString(40, QLatin1Char('d')).replace(QLatin1Char('d'), QStringLiteral("folder/"));
    const QDateTime written(QDate(2026, 12, 16), QTime(5, 20));
    // Three kinds of long text: a deep path with many folders, a single name of 200 letters with
    // no slash to break it at, and a long path inside a problem message.
    const std::vector<TRecoveryOffer> offers = {
        {deep + QStringLiteral("show.gdf"), written, QImage(), {}},
        {QStringLiteral("/signs/") + QString(200, QLatin1Char('n')) + QStringLiteral(".gdf"),
         written.addSecs(-60),
         QImage(),
         {}},
        {QString(), written.addSecs(-120), QImage(), deep + QStringLiteral("x.json:offset 3: garbage")},
    };
    QWidget window;
    window.resize(526, 400);
    window.show();
    TRecoveryDialog dialog(offers, &window);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_LE(dialog.width(), 700) << "the widest text is cut to fit";
    using C = TRecoveryChoice;
    // Built with the same locale and format as the description, so the check holds under any
    // locale of the machine.
    const QString time = QLocale().toString(written, QLocale::ShortFormat);
    for (int row = 0; row < 3; ++row) {
        for (const C choice : {C::Recover, C::Discard, C::Later}) {
            QRadioButton* button = dialog.ChoiceButton(row, choice);
            // visibleRegion is empty for a button that its parents clip away completely, even when
            // isVisible would be true.
            EXPECT_FALSE(button->visibleRegion().isEmpty()) << row << " " << button->text().toStdString();
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->text(QAccessible::Name), button->text());
            const QString description = accessible->text(QAccessible::Description);
            // The row without an original name has to say that it was never saved; the others name
            // their file.
            EXPECT_TRUE(
                description.contains(row == 2 ? QStringLiteral("(never saved)") : QStringLiteral(".gdf")))
                << description.toStdString();
            if (row == 0) {
                // The folder is left out of the description, which gives the bare file name and
                // the time.
                EXPECT_EQ(description, QStringLiteral("show.gdf, written ") + time);
            }
        }
    }
    // The button texts repeat from row to row, so a screen reader tells rows 0 and 1 apart by the
    // description alone.
    EXPECT_NE(QAccessible::queryAccessibleInterface(dialog.ChoiceButton(0, C::Recover))
                  ->text(QAccessible::Description),
              QAccessible::queryAccessibleInterface(dialog.ChoiceButton(1, C::Recover))
                  ->text(QAccessible::Description));
}

TEST(AutosaveFailure, SaysTheDiskIsFullOrTheSystemsReasonAndThatWorkIsNotKept)
{
    const QString file = QStringLiteral("/home/ann/.local/share/lumivane/autosave/1.json");
    const QString notKept = QStringLiteral("; unsaved work is not being kept until it can be written");
    // The reasons in order of precedence: a full disk, known from the system error or from the
    // flag, then the system's own text for its error, and the toolkit's text only when there is no
    // system error.
    const struct {
        int systemError;
        const char* toolkitError;
        bool diskFull;
        QString reason;
    } cases[] = {
        {ENOSPC, "Unknown error", false, QStringLiteral("the disk is full")},
#ifdef EDQUOT
        {EDQUOT, "Unknown error", false, QStringLiteral("the disk is full")},
#endif
        {0, "Unknown error", true, QStringLiteral("the disk is full")},
        {EIO, "Unknown error", false, QString::fromLocal8Bit(std::strerror(EIO))},
        {0, "Permission denied", false, QStringLiteral("Permission denied")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutosaveFailureText(file, c.systemError, QString::fromLatin1(c.toolkitError), c.diskFull),
                  file + QLatin1Char(':') + c.reason + notKept)
            << c.systemError;
}

// Failing writes are said once, not at every interval, and once more when
// a write succeeds again.
TEST(AutosaveFailure, SaidOnceAndAgainWhenItCanBeWritten)
{
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("autosave"));
    {
        // The block closes the file at its end but leaves it in place, so the folder cannot be
        // created over it.
        QFile blocking(folder);  // a file where the folder should be
        ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    }
    TAutosave autosave(folder);
    QList<std::pair<bool, QString>> changes;
    int written = 0;
    QObject::connect(&autosave, &TAutosave::FailingChanged, [&](bool failing, const QString& message) {
        changes.append({failing, message});
    });
    // Written is emitted after failed writes too, so it can be waited for in both halves of the
    // test.
    QObject::connect(&autosave, &TAutosave::Written, [&](bool, const QString&) { ++written; });
    // Starts one write and waits until its Written signal has been counted. The count is read
    // before Write, so a signal that comes at once is not missed.
    const auto write = [&] {
        const int before = written;
        autosave.Write("{}");
        return QTest::qWaitFor([&] { return written > before; }, 5000);
    };
    ASSERT_TRUE(write());
    // The second failure must add no change, so one entry is expected after two failed writes.
    ASSERT_TRUE(write());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_TRUE(changes[0].first);
    EXPECT_TRUE(changes[0].second.startsWith(folder + QLatin1Char(':'))) << changes[0].second.toStdString();
    EXPECT_TRUE(
        changes[0].second.endsWith(QStringLiteral("unsaved work is not being kept until it can be written")));
    EXPECT_TRUE(autosave.Failing());

    ASSERT_TRUE(QFile::remove(folder));
    // With the blocking file gone, the write creates the folder itself. The second success, like
    // the second failure, adds no further change.
    ASSERT_TRUE(write());
    ASSERT_TRUE(write());
    ASSERT_EQ(changes.size(), 2);
    EXPECT_FALSE(changes[1].first);
    EXPECT_EQ(changes[1].second, AutosaveWorksAgainText(autosave.FilePath()));
    EXPECT_TRUE(QFileInfo::exists(autosave.FilePath()));
}

// A removal that fails says so, naming the file.
TEST(AutosaveFailure, ARemovalThatFailsSaysWhy)
{
    QTemporaryDir folder;
    TAutosave autosave(folder.path());
    // WriteNow and Remove return the error text, and an empty string when they succeed.
    ASSERT_EQ(autosave.WriteNow("{}"), QString());
    // Something the file cannot be removed as: a folder with a file in it.
    ASSERT_TRUE(QFile::remove(autosave.FilePath()));
    ASSERT_TRUE(QDir().mkpath(autosave.FilePath() + QStringLiteral("/inside")));
    const QString error = autosave.Remove();
    EXPECT_TRUE(error.startsWith(autosave.FilePath() + QStringLiteral(":cannot be removed")))
        << error.toStdString();
    // With the obstacle gone, the same object must write and remove normally again: a failed
    // removal leaves it usable.
    ASSERT_TRUE(QDir(autosave.FilePath()).removeRecursively());
    ASSERT_EQ(autosave.WriteNow("{}"), QString());
    EXPECT_EQ(autosave.Remove(), QString());
    EXPECT_FALSE(QFileInfo::exists(autosave.FilePath()));
}

// An autosave whose project is its display file's, saved after the autosave
// was written, holds no unsaved work: it is not offered, and it goes.
TEST_F(AutosaveTest, AnAutosaveOfTheProjectItsFileHoldsIsNotOffered)
{
    TmyProject project = Sample();
    TMemImage image{};
    // The project goes through the same display file format that the editor reads, so recovery has
    // a real file to compare the autosave with.
    const int last = CompileImage(project, image);
    const QString saved = files.filePath(QStringLiteral("show.gdf"));
    ASSERT_EQ(WriteDisplayFile(saved.toStdString(), image, last), "");
    // Dated 5 minutes back while the display file is written now, so the autosave is older than
    // the save.
    const QString same = WriteStale(QStringLiteral("same"), project, Info(saved, 5));
    TmyProject changed = Sample();
    // One changed value in one frame is enough to make this autosave unsaved work that has to be
    // offered.
    changed.positions[3].frames[0].time = 7;
    const QString other = WriteStale(QStringLiteral("other"), changed, Info(saved, 3));
    prompts.recoveryChoices = {{TRecoveryChoice::Later}};
    Show();
    ASSERT_TRUE(WaitForOffers(1));
    ASSERT_EQ(prompts.recoveryOffers.front().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(same));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(Files(QStringLiteral("*.lock")).isEmpty());
}

// An autosave that cannot be removed on Save is said in the status line;
// at the next start it is not offered, for its project is the saved file's.
TEST_F(AutosaveTest, AnAutosaveThatCannotBeRemovedIsSaidAndNotOfferedAgain)
{
    TForm1& editor = Show();
    editor.AddTextFrame("x");
    ASSERT_TRUE(WaitForFile(editor));
    // No write may be under way when the file is swapped for a folder below, or it could get in
    // between.
    editor.autosave()->WaitForWrites();
    const QString file = editor.autosave()->FilePath();
    // The last autosave, then something that cannot be removed in its place.
    const QByteArray last = AutosaveToJson(editor.project(), Info({}, 0));
    ASSERT_TRUE(QFile::remove(file));
    // A folder that is not empty cannot be deleted as a file, and this holds whatever rights the
    // test runs with.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/inside")));
    const QString saved = files.filePath(QStringLiteral("x.gdf"));
    prompts.saveNames = {saved};
    editor.actSave->trigger();
    // The save itself has succeeded; failing to remove the autosave must not turn it into a failed
    // save.
    ASSERT_TRUE(editor.saved());
    ASSERT_NE(StatusNotice(editor), nullptr);
    EXPECT_TRUE(StatusNotice(editor)->text().startsWith(file + QStringLiteral(":cannot be removed")))
        << StatusNotice(editor)->text().toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(StatusNotice(editor))->text(QAccessible::Name),
              StatusNotice(editor)->text());

    // As a crash would leave it: the saved project under its file's name.
    ASSERT_TRUE(QDir(file).removeRecursively());
    TAutosaveContent content = AutosaveFromJson(last);
    ASSERT_TRUE(content.project);
    // The same project again, now under the name of the file it was saved to, which is where
    // recovery looks for the saved copy.
    WriteStale(QStringLiteral("left"), *content.project, Info(saved, 0));
    prompts.recoveryChoices = {{TRecoveryChoice::Later}};
    const auto next = Another();
    // Time for a dialog that must not come; without it the check below could pass too early.
    QTest::qWait(100);
    EXPECT_TRUE(prompts.recoveryOffers.empty());
}

// Closing with the work given up removes the autosave too; when that fails,
// a box says so, as the window and its status line go.
TEST_F(AutosaveTest, AnAutosaveThatCannotBeRemovedOnCloseIsSaid)
{
    TForm1& editor = Show();
    editor.AddTextFrame("x");
    ASSERT_TRUE(WaitForFile(editor));
    editor.autosave()->WaitForWrites();
    const QString file = editor.autosave()->FilePath();
    ASSERT_TRUE(QFile::remove(file));
    // Again a folder with something in it takes the file's place, so the removal on closing fails.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/inside")));
    prompts.yesNoCancel = {Answer::No};
    editor.close();
    ASSERT_FALSE(editor.isVisible());
    // Exactly one message: the failure is neither lost with the window nor said twice.
    ASSERT_EQ(prompts.messages.size(), 1) << prompts.messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(prompts.messages[0].startsWith(file + QStringLiteral(":cannot be removed")))
        << prompts.messages[0].toStdString();
    ASSERT_TRUE(QDir(file).removeRecursively());
}

}  // namespace
}  // namespace lumivane::testing
