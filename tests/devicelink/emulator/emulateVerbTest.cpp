// lumivane-cli emulate, end to end: a separate process serving a pseudo
// terminal that QSerialPort talks to, stopped by a signal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>

#include "devicelink/emulator/cableEmulator.h"
#include "devicelink/emulatorPorts.h"
#include "serialHelpers.h"

namespace lumivane {
namespace {

using Bytes = std::vector<uint8_t>;
using lumivane::testing::Exchange;
using lumivane::testing::OpenLikeTheDriver;

// The build defines LUMIVANE_CLI_PATH as a string literal holding the path of the program to run.
QString CliPath() { return QStringLiteral(LUMIVANE_CLI_PATH); }

// Runs one emulator process at a time, with its files in a temporary folder. Tests start it with
// StartEmulator(), talk to the returned path and end it with Terminate(); TearDown() catches a
// process left running.
class EmulateVerbTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return QDir(dir_.path()).filePath(QLatin1String(name)); }
    QString RuntimeFolder() const { return PathOf("runtime"); }
    // Must match the place where the child announces itself, the lumivane folder below its
    // XDG_RUNTIME_DIR.
    QString Announcements() const { return PathOf("runtime/lumivane"); }

    // Starts the verb and returns the terminal path it printed, or nothing.
    QString StartEmulator(const QStringList& options)
    {
        // Its announcement goes to a runtime folder of the test's own.
        QDir().mkpath(RuntimeFolder());
        // Access for the owner alone, as the XDG base directory rules demand of a runtime folder.
        QFile::setPermissions(RuntimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Starts from the full system environment, so the child loses nothing and differs in one
        // variable.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
        process_.setProcessEnvironment(environment);
        process_.start(CliPath(), QStringList{QStringLiteral("emulate")} + options);
        if (!process_.waitForStarted(5000)) return {};
        QByteArray line;
        // The path may arrive in pieces, so reading goes on until the newline. If nothing more
        // comes within 5 seconds, the loop ends with what there is.
        while (!line.endsWith('\n') && process_.waitForReadyRead(5000))
            line += process_.readAllStandardOutput();
        return QString::fromLocal8Bit(line).trimmed();
    }

    // The ports announced, once there are any (the announcement follows
    // the path on standard output).
    QStringList AnnouncedPorts() const
    {
        // Looks up to 100 times with 50 ms between, about 5 seconds in all, then returns whatever
        // the last look finds.
        for (int wait = 0; wait < 100 && RunningEmulatorPorts(Announcements()).isEmpty(); ++wait)
            QThread::msleep(50);
        return RunningEmulatorPorts(Announcements());
    }

    // Stops it the way a user or a service manager would.
    int Terminate()
    {
        // On Unix this sends SIGTERM, which the program can handle in order to save its image and
        // remove its announcement.
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished();
            return -1;
        }
        // Returns the exit code only for a process that ended by itself. Death by a signal, or a
        // forced kill after 5 seconds, gives -1, so a result of 0 means an orderly shutdown.
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    // A failed ASSERT leaves the test before Terminate(), so a child still running is killed and
    // waited for here.
    void TearDown() override
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    QTemporaryDir dir_;
    QProcess process_;
};

TEST_F(EmulateVerbTest, ServesTheImageAndSavesItOnTermination)
{
    // The starting image is 200 bytes, shorter than the memory, with one byte that stands out at
    // address 100.
    QByteArray start(200, '\0');
    start[100] = 9;
    {
        QFile file(PathOf("in.bin"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(start);
    }
    const QString path = StartEmulator({QStringLiteral("--image"), PathOf("in.bin"), QStringLiteral("--save"),
                                        PathOf("out.bin"), QStringLiteral("--baud"), QStringLiteral("115200"),
                                        QStringLiteral("--latency-ms"), QStringLiteral("1")});
    // An empty path means that the program did not start or printed nothing; its error output then
    // goes into the failure message.
    ASSERT_FALSE(path.isEmpty()) << process_.readAllStandardError().toStdString();

    QSerialPort port;
    ASSERT_TRUE(OpenLikeTheDriver(port, path)) << port.errorString().toStdString();
    EXPECT_EQ(Exchange(port, {27, 112}, 2), (Bytes{27, 103}));
    // Switch on, write 1 2 27 at address 0, stop; read one byte at 100.
    const Bytes reply = Exchange(
        port, {27, 49, 27, 98, 160, 0, 0, 1, 2, 27, 27, 27, 101, 27, 98, 160, 0, 100, 27, 98, 161, 27, 82, 1},
        4);
    // The answer is 27 68, the data byte and its checksum. The 9 comes from address 100 of the
    // starting image, which shows that --image was loaded.
    EXPECT_EQ(reply, (Bytes{27, 68, 9, CableEmulator::Crc8(Bytes{9})}));
    port.close();

    // The image is written on the way out, so the process must have finished before out.bin is
    // read.
    EXPECT_EQ(Terminate(), 0) << process_.readAllStandardError().toStdString();
    QFile out(PathOf("out.bin"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray saved = out.readAll();
    ASSERT_EQ(saved.size(), 32768);
    // The 27 was sent doubled on the line but is stored once. Address 3 was not written and keeps
    // the 0 of the starting image.
    EXPECT_EQ(saved.left(4), QByteArray("\x01\x02\x1b\x00", 4));
    EXPECT_EQ(saved[100], 9);
    // Address 200 is the first one beyond the 200 bytes loaded, so it reads as erased.
    EXPECT_EQ(static_cast<uint8_t>(saved[200]), 0xFF);
    QFile in(PathOf("in.bin"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), start) << "--save leaves the starting image alone";
}

// Follows the announcement through both endings: after an orderly stop the file is gone, and after
// a kill the next look removes it.
TEST_F(EmulateVerbTest, AnnouncesItsPortWhileItServes)
{
    const QString path = StartEmulator({});
    ASSERT_FALSE(path.isEmpty()) << process_.readAllStandardError().toStdString();
    EXPECT_EQ(AnnouncedPorts(), QStringList{path});
    EXPECT_EQ(Terminate(), 0);
    EXPECT_TRUE(RunningEmulatorPorts(Announcements()).isEmpty());
    EXPECT_TRUE(QDir(Announcements()).entryList(QDir::Files).isEmpty());

    // Killed, it cannot remove its file; the next look passes over it and
    // clears it away.
    const QString again = StartEmulator({});
    // The same QProcess can be started again because Terminate() waited for the first run to end.
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(AnnouncedPorts(), QStringList{again});
    process_.kill();
    process_.waitForFinished();
    // This look must come before the folder check below, since it is what removes the dead
    // process's file.
    EXPECT_TRUE(RunningEmulatorPorts(Announcements()).isEmpty());
    EXPECT_TRUE(QDir(Announcements()).entryList(QDir::Files).isEmpty());
}

// An --image file that does not exist yet is accepted. Without --save the memory goes to that same
// file at the end.
TEST_F(EmulateVerbTest, NewImageFileIsCreatedAtTheEnd)
{
    const QString path = StartEmulator({QStringLiteral("--image"), PathOf("new.bin")});
    ASSERT_FALSE(path.isEmpty()) << process_.readAllStandardError().toStdString();
    EXPECT_EQ(Terminate(), 0);
    // The whole memory is written, even though nothing was sent to the cable.
    EXPECT_EQ(QFile(PathOf("new.bin")).size(), 32768);
}

// With --stop-after 1 the first request gets its two bytes and the same request a second time gets
// none.
TEST_F(EmulateVerbTest, FaultOptionsReachTheCable)
{
    const QString path = StartEmulator({QStringLiteral("--stop-after"), QStringLiteral("1")});
    ASSERT_FALSE(path.isEmpty());
    QSerialPort port;
    ASSERT_TRUE(OpenLikeTheDriver(port, path));
    EXPECT_EQ(Exchange(port, {27, 112}, 2), (Bytes{27, 103}));
    EXPECT_TRUE(Exchange(port, {27, 112}, 2, 300).empty());
    port.close();
    // A cable that has gone silent must still shut down in order.
    EXPECT_EQ(Terminate(), 0);
}

TEST_F(EmulateVerbTest, RefusesBadUsageAndBadImages)
{
    {
        // The inner block closes the file, so all 40000 bytes are written before a child process
        // reads it. That is more than the 32768 that fit.
        QFile big(PathOf("big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(40000, '\0'));
    }
    // Exit code 2 stands for wrong arguments, 1 for files that cannot be used. The message must
    // appear somewhere in the error output.
    struct Case {
        QStringList args;
        int exitCode;
        QString message;
    };
    const Case cases[] = {
        {{QStringLiteral("--baud"), QStringLiteral("fast")}, 2, QStringLiteral("--baud")},
        {{QStringLiteral("--stop-after"), QStringLiteral("-1")}, 2, QStringLiteral("--stop-after")},
        {{QStringLiteral("extra")}, 2, QStringLiteral("extra")},
        {{QStringLiteral("--image"), PathOf("big.bin")}, 1, PathOf("big.bin") + QStringLiteral(": larger")},
        // A file that cannot be saved is refused at the start, not at the end.
        {{QStringLiteral("--save"), dir_.path()}, 1, dir_.path() + QStringLiteral(":Is a directory")},
        {{QStringLiteral("--image"), PathOf("missing/new.bin")},
         1,
         PathOf("missing/new.bin") + QStringLiteral(":No such file or directory")},
        {{QStringLiteral("--save"),
          QStringLiteral("/sys/lumivane-emulator.bin")},  // root may not write there either
         1,
         QStringLiteral("/sys/lumivane-emulator.bin:Permission denied")},
    };
    for (const Case& c : cases) {
        QProcess process;
        process.start(CliPath(), QStringList{QStringLiteral("emulate")} + c.args);
        // These runs must end by themselves; a child that started serving would still be running
        // after 5 seconds and fail here.
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), c.exitCode) << c.args.join(' ').toStdString();
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
        // Standard output is where a terminal path would be printed, so a refused start has to
        // leave it empty.
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
}

}  // namespace
}  // namespace lumivane
