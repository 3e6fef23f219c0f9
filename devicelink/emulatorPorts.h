#pragma once

#include <QString>
#include <QStringList>

namespace lumivane {

// A running cable emulator (lumivane-cli emulate) tells where it serves: a
// file of its own, "emulator-PID.port", in the user's runtime folder
// (EmulatorFolder()), holding the pseudo terminal's path on one line. The
// emulator holds a lock on the file while it runs; the lock goes with the
// process however it ends, so a file nobody holds is a leftover, not a
// running emulator.
QString EmulatorFolder();

// Announces a port while it lives; the file goes when it ends.
class TEmulatorAnnouncement {
public:
    TEmulatorAnnouncement() = default;
    ~TEmulatorAnnouncement();
    TEmulatorAnnouncement(const TEmulatorAnnouncement&) = delete;
    TEmulatorAnnouncement& operator=(const TEmulatorAnnouncement&) = delete;

    // Writes the file into `folder` (made, for this user alone, when
    // missing); false with the reason when it cannot.
    bool Announce(const QString& port, const QString& folder, QString& error);
    // The announcement's file; empty before Announce or after a failure.
    const QString& fileName() const { return fileName_; }

private:
    void Withdraw();

    QString fileName_;
    int fd_ = -1;
};

// The ports of the emulators running now, announced in `folder`, sorted.
// Leftover files (an emulator killed before it could remove its own) are
// removed; a file that does not name a character device is passed over.
QStringList RunningEmulatorPorts(const QString& folder = EmulatorFolder());

// How the port list shows a port: a running emulator's as "/dev/pts/3
// (cable emulator)", any other by its name.
QString PortCaption(const QString& port, const QStringList& emulators);

}  // namespace lumivane
