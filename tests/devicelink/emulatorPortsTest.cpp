// The announcements of running cable emulators, as the port list reads them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "devicelink/emulatorPorts.h"
#include "tests/missingPort.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lumivane {
namespace {

// Each test gets a temporary folder of its own. The descriptors in held_ stand in for living
// emulators: as long as one is open its file stays locked, and TearDown ends them all.
class EmulatorPorts : public ::testing::Test {
protected:
    // The folder lies one level below the temporary one and does not exist at first. Put creates
    // it for the files it writes; in the first test the announcement has to create it.
    QString Folder() const { return QDir(dir_.path()).filePath(QStringLiteral("lumivane")); }

    // A file in the folder as an emulator (held) or a killed one (not held)
    // would leave it.
    void Put(const char* name, const QByteArray& content, bool held)
    {
        QDir().mkpath(Folder());
        const QByteArray path = QFile::encodeName(QDir(Folder()).filePath(QLatin1String(name)));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, content.constData(), content.size()), content.size());
        if (held) {
            // An flock lock belongs to the open file description, so code that opens the file
            // again meets the lock even within the same process. That lets one test process be
            // both the emulator and the reader of the list.
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            // The descriptor has to stay open, because closing it would give up the lock and turn
            // the file into one left by a killed emulator.
            held_.push_back(fd);
        } else {
            ::close(fd);
        }
    }
    bool Exists(const char* name) const { return QFile::exists(QDir(Folder()).filePath(QLatin1String(name))); }

    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the files are closed by the time
        // QTemporaryDir removes the folder.
        for (const int fd : held_)
            ::close(fd);
    }

    QTemporaryDir dir_;
    std::vector<int> held_;
};

TEST_F(EmulatorPorts, AnAnnouncementListsThePortWhileItLives)
{
    {
        TEmulatorAnnouncement announcement;
        QString error;
        ASSERT_TRUE(announcement.Announce(QStringLiteral("/dev/null"), Folder(), error)) << error.toStdString();
        EXPECT_TRUE(QFile::exists(announcement.fileName()));
        // The announcement made this folder itself, so the check covers the permissions it chose:
        // neither the group nor others may read it.
        EXPECT_EQ(QFile::permissions(Folder()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        EXPECT_EQ(RunningEmulatorPorts(Folder()), QStringList{QStringLiteral("/dev/null")});
    }
    // The block has ended and destroyed the announcement, which must take its file along; an entry
    // that is merely no longer listed would fail the next check.
    EXPECT_TRUE(RunningEmulatorPorts(Folder()).isEmpty());
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
}

TEST_F(EmulatorPorts, OnlyHeldFilesNamingATerminalAreRunningEmulators)
{
    struct Case {
        const char* name;
        QByteArray content;
        bool held;
        bool listed;
        bool kept;
    };
    // Each entry but the first breaks one condition for being listed. Only the second, which
    // nobody holds, is also deleted; a held file stays, however unusable its content is.
    const Case cases[] = {
        {"emulator-1.port", "/dev/zero\n", true, true, true},
        {"emulator-2.port", "/dev/null\n", false, false, false},           // left by a killed emulator
        {"emulator-3.port", testing::MissingPort(3).toUtf8() + "\n", true, false, true},  // gone already
        {"emulator-4.port", QFile::encodeName(dir_.path()) + "\n", true, false, true},  // not a device
        {"emulator-5.port", "/dev/full", true, false, true},                // not written to its end
        {"emulator-6.port", "dev/full\n", true, false, true},               // not a full path
        {"emulator-7.port", QByteArray(2000, '/') + "\n", true, false, true},
        {"emulator-8.tmp", "/dev/full\n", true, false, true},               // not yet announced
        {"other.port", "/dev/full\n", true, false, true},
    };
    for (const Case& c : cases)
        Put(c.name, c.content, c.held);
    // Reading the list is also what removes the abandoned file, so it has to come before the
    // checks of which files are left.
    EXPECT_EQ(RunningEmulatorPorts(Folder()), QStringList{QStringLiteral("/dev/zero")});
    for (const Case& c : cases)
        EXPECT_EQ(Exists(c.name), c.kept) << c.name;
}

TEST_F(EmulatorPorts, TheListSaysWhichPortIsAnEmulator)
{
    // The caption depends only on whether the name is in the given list; no such device needs to
    // exist for this test.
    const QStringList emulators = {QStringLiteral("/dev/pts/3")};
    EXPECT_EQ(PortCaption(QStringLiteral("/dev/pts/3"), emulators), QStringLiteral("/dev/pts/3 (cable emulator)"));
    EXPECT_EQ(PortCaption(QStringLiteral("ttyUSB0"), emulators), QStringLiteral("ttyUSB0"));
}

}  // namespace
}  // namespace lumivane
#endif
