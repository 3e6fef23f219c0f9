/*
 * Makes a running cable emulator's port known to the same user's other programs through small
 * files in a runtime folder. Announce writes the port's path to a file named after the process and
 * holds an exclusive flock on it until Withdraw. RunningEmulatorPorts reads those files and takes
 * a refused shared lock as the sign that the emulator still runs. The kernel drops the lock when
 * the process ends, so a file left by a crash is recognised and removed by the next listing. On
 * Windows nothing is announced or listed.
 */
#include "devicelink/emulatorPorts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifndef _WIN32
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lumivane {

namespace {

// A path and a newline; anything longer is not an announcement.
constexpr qsizetype kMaxAnnouncementBytes = 1024;

// Process 4321 gets emulator-4321.port; its draft, emulator-4321.tmp, does not match the pattern
// that readers list.
QString AnnouncementName(qint64 pid, const char* suffix)
{
    return QStringLiteral("emulator-%1.%2").arg(pid).arg(QLatin1String(suffix));
}

}  // namespace

QString EmulatorFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : QDir(runtime).filePath(QStringLiteral("lumivane"));
}

QString PortCaption(const QString& port, const QStringList& emulators)
{
    return emulators.contains(port) ? QStringLiteral("%1 (cable emulator)").arg(port) : port;
}

TEmulatorAnnouncement::~TEmulatorAnnouncement()
{
    Withdraw();
}

#ifdef _WIN32

bool TEmulatorAnnouncement::Announce(const QString&, const QString&, QString& error)
{
    error = QStringLiteral("announcing an emulator is not available on this platform");
    return false;
}

void TEmulatorAnnouncement::Withdraw() {}

QStringList RunningEmulatorPorts(const QString&)
{
    return {};
}

#else

bool TEmulatorAnnouncement::Announce(const QString& port, const QString& folder, QString& error)
{
    // A repeated call would reuse the file name and overwrite fd_, so the earlier announcement
    // goes first; it stays withdrawn even if this call fails.
    Withdraw();
    if (folder.isEmpty()) {
        error = QStringLiteral("there is no runtime folder to announce the emulator in");
        return false;
    }
    // Only this user reads what is announced here.
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        error = QStringLiteral("%1: cannot make the folder").arg(folder);
        return false;
    }
    const qint64 pid = QCoreApplication::applicationPid();
    const QByteArray draft = QFile::encodeName(QDir(folder).filePath(AnnouncementName(pid, "tmp")));
    const QByteArray final = QFile::encodeName(QDir(folder).filePath(AnnouncementName(pid, "port")));
    // O_CLOEXEC matters for the lock: a program started from here would otherwise inherit the
    // descriptor and keep the lock after this process ends.
    const int fd = ::open(draft.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = QStringLiteral("%1: %2").arg(QFile::decodeName(draft), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Locked before it takes its name, so that no reader ever sees the
    // announcement without its lock.
    const QByteArray line = QFile::encodeName(port) + '\n';
    // The lock belongs to the open file, not to its name, so it survives the rename.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::write(fd, line.constData(), line.size()) != line.size() ||
        ::rename(draft.constData(), final.constData()) != 0) {
        error = QStringLiteral("%1: %2").arg(QFile::decodeName(final), QString::fromLocal8Bit(std::strerror(errno)));
        ::unlink(draft.constData());
        ::close(fd);
        return false;
    }
    // Kept open on purpose: closing the descriptor would release the lock.
    fd_ = fd;
    fileName_ = QFile::decodeName(final);
    return true;
}

void TEmulatorAnnouncement::Withdraw()
{
    if (fd_ < 0)
        return;
    // The name goes first: a reader then never finds the file unlocked.
    ::unlink(QFile::encodeName(fileName_).constData());
    ::close(fd_);
    fd_ = -1;
    fileName_.clear();
}

QStringList RunningEmulatorPorts(const QString& folder)
{
    QStringList ports;
    if (folder.isEmpty())
        return ports;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("emulator-*.port")}, QDir::Files | QDir::Hidden)) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        // Shared, so that two programs listing at the same moment do not take each other for an
        // emulator.
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            // Nobody holds it: its emulator ended without removing it.
            ::unlink(path.constData());
            ::close(fd);
            continue;
        }
        // Taken before another call can change errno; a lock that failed for any other reason
        // proves no emulator, and the file is skipped.
        const bool held = errno == EWOULDBLOCK;
        // The extra byte exposes an overlong file: 1024 bytes pass, a read of 1025 is rejected.
        QByteArray text(kMaxAnnouncementBytes + 1, '\0');
        const ssize_t got = held ? ::read(fd, text.data(), static_cast<size_t>(text.size())) : -1;
        ::close(fd);
        if (got <= 0 || got > kMaxAnnouncementBytes)
            continue;
        text.truncate(got);
        const qsizetype end = text.indexOf('\n');
        if (end < 0)
            continue;
        const QByteArray port = text.first(end);
        // Only a terminal is a port; the file names nothing else to open.
        struct stat info {};
        if (!port.startsWith('/') || ::stat(port.constData(), &info) != 0 || !S_ISCHR(info.st_mode))
            continue;
        const QString portName = QFile::decodeName(port);
        if (!ports.contains(portName))
            ports << portName;
    }
    ports.sort();
    return ports;
}

#endif

}  // namespace lumivane
