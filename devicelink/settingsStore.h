#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

class QSettings;
class QVariant;

namespace lumivane {

// A stored value that cannot be read as asked (a list where a text is
// expected), or a write that did not reach the store.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The per-user settings: window placements "Form1" and "Form2" and the cable
// settings COM_PORT, PORT_TYPE, SPEED and AUTO_CONF, kept by QSettings under
// the organization "Lumivane" and the application "setings" (on Linux
// ~/.config/Lumivane/setings.conf, or under $XDG_CONFIG_HOME).
//
// Without an open key every operation does nothing, reads give 0 or an empty
// text, and the program runs without settings.
class TSettingsStore {
public:
    static constexpr const char* kOrganization = "Lumivane";
    static constexpr const char* kApplication = "setings";

    TSettingsStore();
    ~TSettingsStore();
    TSettingsStore(const TSettingsStore&) = delete;
    TSettingsStore& operator=(const TSettingsStore&) = delete;

    // Opens the key, creating it when missing. When it can be neither read
    // nor written the store stays closed.
    void OpenSettings();
    void CloseSettings();
    bool IsOpen() const { return settingsKey != nullptr; }

    // The value as a 32-bit integer; 0 when there is no key or no such value,
    // or the value is not a 32-bit integer. Never fails.
    int32_t ReadIntegerSetting(const QString& name) const;
    // The same, but nothing when there is no key or no such value, or the
    // value is not a 32-bit integer: for settings whose 0 means something.
    std::optional<int32_t> ReadOptionalIntegerSetting(const QString& name) const;
    // The value as a text; empty when there is no key or no such value.
    // Throws SettingsError for a value of another kind.
    QString ReadSetting(const QString& name) const;
    // Stores a text at once. Throws SettingsError when it cannot be stored.
    void WriteSetting(const QString& name, const QString& value);
    // Stores a 32-bit integer at once, as ReadIntegerSetting reads it back.
    void WriteIntegerSetting(const QString& name, int32_t value);

private:
    void Write(const QString& name, const QVariant& value);

    std::unique_ptr<QSettings> settingsKey;
};

}  // namespace lumivane
