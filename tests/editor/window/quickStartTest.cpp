// The README's Quick start, step by step, as a newcomer follows it: a fresh
// home, the editor's frames typed and touched up, saved, and written to the
// emulated sign that "lumivane-cli emulate" serves.
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "editor/transfer/Unit2.h"
#include "model/displayFile.h"
#include "tests/editor/editorFixture.h"

namespace lumivane::testing {
namespace {

class QuickStart : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The user's runtime folder, where running emulators announce their
        // ports, is a fresh one of the test's own.
        oldRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        hadRuntime_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        ASSERT_TRUE(runtime_.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
        qunsetenv("LUMIVANE_PORTS");
    }
    void TearDown() override
    {
        dialog_.reset();
        if (emulator_.state() != QProcess::NotRunning) {
            emulator_.terminate();
            if (!emulator_.waitForFinished(5000))
                emulator_.kill();
            emulator_.waitForFinished();
        }
        if (hadRuntime_)
            qputenv("XDG_RUNTIME_DIR", oldRuntime_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        EditorTest::TearDown();
    }

    // "lumivane-cli emulate", in a terminal of its own: the path it prints.
    QString StartEmulator()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.remove(QStringLiteral("LUMIVANE_PORTS"));
        emulator_.setProcessEnvironment(environment);
        emulator_.start(QStringLiteral(LUMIVANE_CLI_PATH), {QStringLiteral("emulate")});
        if (!emulator_.waitForStarted(5000))
            return {};
        QByteArray line;
        while (!line.endsWith('\n') && emulator_.waitForReadyRead(5000))
            line += emulator_.readAllStandardOutput();
        // Announced once it says so.
        QByteArray said;
        while (!said.contains("transfer dialog lists it") && emulator_.waitForReadyRead(5000))
            said += emulator_.readAllStandardError();
        return QString::fromLocal8Bit(line).trimmed();
    }

    QTemporaryDir runtime_;
    QByteArray oldRuntime_;
    bool hadRuntime_ = false;
    QProcess emulator_;
    std::unique_ptr<TForm2> dialog_;
};

TEST_F(QuickStart, TheStepsOfTheReadmeWorkAsWritten)
{
    // 1. The editor starts in the format 72 x 10.
    TForm1& form = Show();
    dialog_ = std::make_unique<TForm2>(store, prompts, &form);
    form.SetTransferDialog(dialog_.get());
    ASSERT_EQ(form.project().dispWidth, 72);

    // 2. Position 00 is selected; a word typed into the empty row and Enter
    // make a frame; Down on the last row opens a new empty row for the next.
    EXPECT_EQ(form.pozicia->currentRow(), 0);
    TypeName(0, QStringLiteral("Open"));
    QTest::keyClick(form.pgm, Qt::Key_Down);
    TypeName(1, QStringLiteral("today"));
    const TmyAnim& frames = form.project().positions[0];
    ASSERT_EQ(frames.Count(), 2);
    EXPECT_EQ(frames.frames[0].screen->text, "Open");
    EXPECT_EQ(frames.frames[1].screen->text, "today");

    // 3. The Pencil touches up the frame shown.
    form.actPencil->trigger();
    ClickCell(1, 1);
    QTest::mouseClick(form.DrawGrid1, Qt::LeftButton, {}, form.DrawGrid1->CellRect(70, 0).center());
    EXPECT_EQ(frames.frames[1].screen->GetPixel(70, 0), 1);

    // 5. Save writes a display file.
    const QString show = files.filePath(QStringLiteral("show.gdf"));
    prompts.saveNames = {show};
    form.actSave->trigger();
    ASSERT_TRUE(QFile::exists(show));

    // Without a sign: the emulator, which the port list names as such, and
    // Write, which finds it, writes and reads back.
#ifdef _WIN32
    GTEST_SKIP() << "the emulator serves pseudo terminals, which Windows does not have";
#endif
    const QString port = StartEmulator();
    ASSERT_FALSE(port.isEmpty()) << emulator_.readAllStandardError().toStdString();
    QStringList listed;
    QTimer::singleShot(0, dialog_.get(), [&] {
        for (int i = 0; i < dialog_->cbCOM->count(); ++i)
            listed << dialog_->cbCOM->itemText(i);
        // The emulator's entry chosen, as the search leaves the port it
        // found: Write, with Auto configure on, tries it first and so
        // sends nothing to this machine's real serial ports.
        EXPECT_TRUE(dialog_->AutoConf());
        dialog_->SelectPort(port);
        QTest::mouseClick(dialog_->Button2, Qt::LeftButton);
        QElapsedTimer waited;
        waited.start();
        while (dialog_->Transferring() && waited.elapsed() < 60000)
            QTest::qWait(20);
        dialog_->reject();
    });
    form.SpeedButton1Click();
    EXPECT_TRUE(listed.contains(port + QStringLiteral(" (cable emulator)"))) << listed.join(", ").toStdString();
    EXPECT_TRUE(dialog_->LastOutcome().succeeded()) << dialog_->FailureText().toStdString();
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("Data was trasferred correctly")});

    // And the sign holds the file, as "lumivane-cli verify" says.
    QProcess verify;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsFolder.path());
    verify.setProcessEnvironment(environment);
    verify.start(QStringLiteral(LUMIVANE_CLI_PATH), {QStringLiteral("verify"), show, QStringLiteral("--port"), port});
    ASSERT_TRUE(verify.waitForFinished(60000));
    EXPECT_EQ(verify.exitCode(), 0) << verify.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace lumivane::testing
