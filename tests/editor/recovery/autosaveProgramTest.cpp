// The built program killed with SIGKILL after an autosave, and its work
// recovered by the next editor.
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

#include "editor/recovery/autosave.h"
#include "formats/projectJson.h"
#include "tests/editor/editorFixture.h"
#include "tests/editor/vncKeyboard.h"

namespace lumivane::testing {
namespace {

// The first autosave under a folder, wherever the program keeps them.
QString FindAutosave(const QString& folder)
{
    QDirIterator it(folder, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).dir().dirName() == QLatin1String("autosave"))
            return path;
    }
    return {};
}

TEST_F(EditorTest, TheWorkOfAProgramKilledWithSigkillIsRecoveredExactly)
{
    // The program's own folders, settings (two seconds between autosaves)
    // and screen, which this test types on.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString config = home.filePath(QStringLiteral("config"));
    const QString data = home.filePath(QStringLiteral("data"));
    {
        QSettings settings(QDir(config).filePath(QStringLiteral("%1/%2.conf")
                                                     .arg(QString::fromLatin1(TSettingsStore::kOrganization),
                                                          QString::fromLatin1(TSettingsStore::kApplication))),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("AUTOSAVE"), 2);
    }
    const int port = FreePort();
    ASSERT_GT(port, 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:size=1024x768:port=%1").arg(port));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QDir(qEnvironmentVariable("LUMIVANE_BUILD_DIR")).filePath(QStringLiteral("lumivane")), {});
    ASSERT_TRUE(program.waitForStarted());

    // The frame list has the focus at the start: typing a name and Enter
    // makes a text frame.
    TVncKeyboard keyboard;
    ASSERT_TRUE(keyboard.Connect(port, 20000));
    QTest::qWait(500);
    ASSERT_TRUE(keyboard.Type("KILL"));
    ASSERT_TRUE(keyboard.Key(TVncKeyboard::kReturn));

    QString autosave;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(autosave = FindAutosave(data)).isEmpty(); }, 20000));
    program.kill();   // SIGKILL: nothing of the program runs any more
    program.waitForFinished();
    ASSERT_FALSE(autosave.isEmpty());
    // Where the README and lumivane(1) say it is.
    EXPECT_EQ(QFileInfo(autosave).path(), QDir(data).filePath(QStringLiteral("Lumivane/Lumivane/autosave")));
    const TAutosaveContent written = AutosaveFromJson(ReadAll(autosave));
    ASSERT_TRUE(written.project) << written.error.toStdString();
    ASSERT_EQ(written.project->positions[0].Count(), 1);
    EXPECT_EQ(written.project->positions[0].frames[0].screen->text, "KILL");

    // The next editor finds the file whose program is gone and recovers it.
    autosaveFolder = QFileInfo(autosave).path();
    prompts.recoveryChoices = {{TRecoveryChoice::Recover}};
    TForm1& editor = Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.recoveryOffers.empty(); }, 2000));
    ASSERT_EQ(prompts.recoveryOffers.front().size(), 1u);
    EXPECT_FALSE(prompts.recoveryOffers.front()[0].thumbnail.isNull());
    EXPECT_EQ(QJsonDocument(ProjectToJson(editor.project())).toJson(),
              QJsonDocument(ProjectToJson(*written.project)).toJson());
    EXPECT_FALSE(editor.saved());
    EXPECT_FALSE(QFileInfo::exists(autosave));
    // The editor lets its own lock go before its folder goes.
    form.reset();
}

}  // namespace
}  // namespace lumivane::testing
