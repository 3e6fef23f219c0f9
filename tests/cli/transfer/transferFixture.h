#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include "cliRunner.h"
#include "devicelink/emulator/ptyCable.h"
#include "model/displayFile.h"
#include "tests/missingPort.h"

// The transfer verbs' tests: a display file in a temporary folder, cable
// emulators on pseudo terminals, and lumivane-cli run against them.
namespace lumivane::testing {

// A project of several kilobytes whose image holds the byte 27 here and
// there, which the cable protocol sends doubled.
inline TMemImage CompiledProject(int& lastOffset)
{
    TmyProject project;
    for (int s = 0; s < 24; ++s) {
        TmyScreen* screen = project.AddScreen();
        for (int y = 0; y < screen->Height(); ++y)
            for (int x = 0; x < screen->Width(); ++x)
                if ((x * 3 + y * 5 + s) % 4 == 0 || x % 8 == s % 8)
                    screen->SetPixel(x, y, 1);
        screen->text = "screen " + std::to_string(s);
        project.positions[s % 30].Add(screen, 27);
    }
    project.lines[0] = "\x1b\x1b";
    TMemImage image{};
    lastOffset = CompileImage(project, image);
    return image;
}

class TransferVerbs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        image = CompiledProject(lastOffset);
        ASSERT_GT(lastOffset, 1000);
        gdf = dir.filePath(QStringLiteral("sign.gdf"));
        ASSERT_EQ(WriteDisplayFile(gdf.toStdString(), image, lastOffset), "");
    }

    // Serves a cable on a pseudo terminal until the test ends.
    QString StartCable(EmulatorOptions options = {})
    {
        cables.push_back(std::make_unique<PtyCable>(options));
        std::string error;
        EXPECT_TRUE(cables.back()->Start(error)) << error;
        return QString::fromStdString(cables.back()->path());
    }
    PtyCable& Cable(int n = 0) { return *cables.at(static_cast<size_t>(n)); }

    static std::vector<uint8_t> Received(PtyCable& cable)
    {
        return cable.WithEmulator([](CableEmulator& e) { return e.received(); });
    }

    // Settings go to the temporary folder; the ports scanned are `ports`.
    QProcessEnvironment Environment(const QStringList& ports = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigFolder());
        env.insert(QStringLiteral("LUMIVANE_PORTS"), ports.join(QLatin1Char(',')));
        return env;
    }
    CliResult Run(const QStringList& args, const QStringList& ports = {})
    {
        return RunCli(args, Environment(ports));
    }

    struct Interrupted {
        QProcess::ExitStatus status = QProcess::CrashExit;
        int exitCode = -1;
        QByteArray err;
    };
    // Runs lumivane-cli until its standard error shows `shown`, then sends
    // it the signals a tenth of a second apart and waits for it to end.
    Interrupted Interrupt(const QStringList& args, const QByteArray& shown,
                          std::initializer_list<int> numbers)
    {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(testing::CliPath(), args);
        Interrupted result;
        if (!process.waitForStarted(10000))
            return result;
        QElapsedTimer timer;
        timer.start();
        while (!result.err.contains(shown) && process.state() == QProcess::Running &&
               timer.elapsed() < 30000) {
            process.waitForReadyRead(100);
            result.err += process.readAllStandardError();
        }
        for (const int number : numbers) {
            ::kill(static_cast<pid_t>(process.processId()), number);
            QThread::msleep(100);
        }
        process.waitForFinished(30000);
        result.status = process.exitStatus();
        result.exitCode = process.exitCode();
        result.err += process.readAllStandardError();
        return result;
    }

    QString ConfigFolder() const { return dir.filePath(QStringLiteral("config")); }
    QString StoredSetting(const QString& name) const
    {
        QSettings settings(ConfigFolder() + QStringLiteral("/Lumivane/setings.conf"), QSettings::IniFormat);
        return settings.value(name).toString();
    }
    // Whether the cable comes to be switched on (or off) within a few
    // seconds: the emulator takes in what the program sent in a thread of
    // its own, paced when the line is, so the last command may still be on
    // its way when the program has ended.
    bool CableBecomes(bool on, int n = 0)
    {
        QElapsedTimer timer;
        timer.start();
        while (Cable(n).WithEmulator([](CableEmulator& e) { return e.cableOn(); }) != on) {
            if (timer.elapsed() > 10000)
                return false;
            QThread::msleep(20);
        }
        return true;
    }
    // Ports that do not exist, named after this process.
    static QString MissingName(int n) { return MissingPortName(n); }
    static QString Missing(int n) { return MissingPort(n); }

    QTemporaryDir dir;
    TMemImage image{};
    int lastOffset = -1;
    QString gdf;
    std::vector<std::unique_ptr<PtyCable>> cables;
};

}  // namespace lumivane::testing
