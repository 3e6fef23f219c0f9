/*
 * Moves the EEPROM content between memory and a raw file whose first byte is address 0. Both
 * methods return false on failure with the path and reason in error, and leave error untouched on
 * success. Neither changes the parser or bus state.
 */
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <algorithm>

#include "devicelink/emulator/cableEmulator.h"

namespace lumivane {

namespace {

std::string Describe(const std::string& path, const QString& reason)
{
    return path + ": " + reason.toStdString();
}

}  // namespace

bool CableEmulator::LoadImage(const std::string& path, std::string& error)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = Describe(path, file.errorString());
        return false;
    }
    // One byte more than fits tells an oversized file from a full one
    // without trusting size(), which is 0 for pipes and some special files.
    const QByteArray bytes = file.read(kEepromSize + 1);
    if (file.error() != QFileDevice::NoError) {
        error = Describe(path, file.errorString());
        return false;
    }
    // Reading 32769 bytes means the file is too large; exactly 32768 passes.
    if (bytes.size() > kEepromSize) {
        error = Describe(path, QStringLiteral("larger than the EEPROM's %1 bytes").arg(kEepromSize));
        return false;
    }
    // Reached only after every check. A 100-byte file leaves addresses 100 to 32767 at 0xFF.
    eeprom_.fill(0xFF);
    std::copy(bytes.begin(), bytes.end(), eeprom_.begin());
    return true;
}

bool CableEmulator::SaveImage(const std::string& path, std::string& error)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = Describe(path, file.errorString());
        return false;
    }
    const auto* data = reinterpret_cast<const char*>(eeprom_.data());
    // A short write skips the commit, so the existing file stays in place.
    if (file.write(data, kEepromSize) != kEepromSize || !file.commit()) {
        error = Describe(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace lumivane
