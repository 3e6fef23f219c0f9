/*
 * Finds the serial port with the programming cable and holds the port and speed chosen for it.
 * LoadSettings fills the controls from the stored settings and so comes before ConnectCable, which
 * takes port and speed from them. With AutoConf off the selected port is taken untested; with it
 * on, that port is probed first and then the listed ones until a cable answers. bus_ carries the
 * result: it points to the caller's Ti2c_com, or is null when no cable was found.
 */
#include "devicelink/cableDetection.h"

#include <algorithm>
#include <exception>

#include "devicelink/serialPort.h"

namespace lumivane {

QString SpeedText(int position)
{
    return QStringLiteral("code %1, line %2 baud").arg(position).arg(kCableBaudRate);
}

QString CableChecklist()
{
    return QStringLiteral("Check that the cable is plugged in and that you may open its port, or start a "
                          "cable emulator (lumivane-cli emulate) to work without a sign.");
}

TPortSettings::TPortSettings(const QStringList& ports) { SetPorts(ports); }

void TPortSettings::SetPorts(const QStringList& ports)
{
    ports_ = ports;
    // An earlier selection is lost. For an empty list the index is -1, which SelectedPort turns
    // into an empty name.
    selected_ = ports_.isEmpty() ? -1 : 0;
}

QString TPortSettings::SelectedPort() const { return selected_ < 0 ? QString() : ports_.at(selected_); }

bool TPortSettings::SelectPort(const QString& name)
{
    const qsizetype index = ports_.indexOf(name);
    // An unknown or empty name leaves the earlier selection in place.
    if (name.isEmpty() || index < 0) return false;
    selected_ = static_cast<int>(index);
    return true;
}

void TPortSettings::SetSpeedPosition(int position) { speed_ = std::clamp(position, 0, kMaxSpeed); }

TCableConnector::TCableConnector(Ti2c_com& i2cCom, TSettingsStore& store, TPortControls& controls,
                                 PortLister listPorts)
    : i2cCom_(i2cCom), store_(store), controls_(controls), listPorts_(std::move(listPorts))
{
}

void TCableConnector::LoadSettings()
{
    try {
        store_.ReadSetting(QStringLiteral("PORT_TYPE"));
    } catch (const SettingsError&) {
    }

    try {
        comPortName_ = store_.ReadSetting(QStringLiteral("COM_PORT"));
        controls_.SelectPort(comPortName_);
    } catch (const SettingsError&) {
        const QStringList ports = controls_.Ports();
        if (!ports.isEmpty()) controls_.SelectPort(ports.last());
    }

    // SPEED holds the position plus one, so that a missing value (0) means
    // the default.
    const int32_t speed = store_.ReadIntegerSetting(QStringLiteral("SPEED"));
    // A stored 5 gives position 4 and a stored 1 gives position 0.
    controls_.SetSpeedPosition(speed > 0 ? speed - 1 : TPortControls::kScanSpeed);

    // Only a stored -1 switches the search off; a missing value, read as 0, leaves it on.
    controls_.SetAutoConf(store_.ReadIntegerSetting(QStringLiteral("AUTO_CONF")) != -1);
}

bool TCableConnector::ConnectCable()
{
    if (controls_.AutoConf())
        AutoConfigure();
    else
        OpenSelectedPort();
    return bus_ != nullptr;
}

void TCableConnector::OpenSelectedPort()
{
    // Cleared first, so that no pointer from an earlier connection remains if a call below throws.
    bus_ = nullptr;
    i2cCom_.SetPort(controls_.SelectedPort().toStdString());
    i2cCom_.SetSpeed(static_cast<uint8_t>(controls_.SpeedPosition()));
    bus_ = &i2cCom_;
}

void TCableConnector::NoteOpenFailure()
{
    const std::optional<PortError>& failure = i2cCom_.OpenFailure();
    // No port chosen at all is no port that failed.
    if (!failure || failure->port().empty())
        return;
    const QString line = QString::fromStdString(failure->what());
    // The selected port may be tried again in the scan, so the same line can come twice; it is
    // kept once.
    if (!openFailures_.contains(line))
        openFailures_.append(line);
    const QString hint = QString::fromStdString(failure->hint());
    if (!hint.isEmpty() && !hints_.contains(hint))
        hints_.append(hint);
}

void TCableConnector::AutoConfigure()
{
    openFailures_.clear();
    hints_.clear();
    notFound_.clear();
    try {
        OpenSelectedPort();
        if (bus_->Detect()) {
            controls_.ShowStatus(QStringLiteral("Cable detected"));
            return;
        }
    } catch (const std::exception&) {
    }
    NoteOpenFailure();
    // OpenSelectedPort set the pointer before the probe failed, and the scan below goes on only
    // while it is null.
    bus_ = nullptr;

    controls_.ShowPleaseWait(true);
    controls_.SetPorts(listPorts_());
    controls_.SetSpeedPosition(TPortControls::kScanSpeed);
    for (const QString& name : controls_.Ports()) {
        if (bus_ != nullptr) break;
        controls_.ShowStatus(QStringLiteral("Testing %1").arg(name));
        // A port that is absent, busy or failing is passed over silently.
        try {
            i2cCom_.SetPort(name.toStdString());
            i2cCom_.SetSpeed(static_cast<uint8_t>(controls_.SpeedPosition()));
            if (i2cCom_.Detect()) {
                // Set before the settings are written: if a write throws, the cable still counts
                // as found and the loop ends.
                bus_ = &i2cCom_;
                controls_.ShowStatus(QStringLiteral("Found %1").arg(name));
                store_.WriteSetting(QStringLiteral("COM_PORT"), name);
                store_.WriteSetting(QStringLiteral("PORT_TYPE"), QStringLiteral("COM"));
                controls_.SelectPort(name);
            }
        } catch (const std::exception&) {
        }
        // The next port reuses i2cCom_, so this port's failure has to be noted before the loop
        // goes on.
        if (bus_ == nullptr) NoteOpenFailure();
    }
    if (bus_ == nullptr) {
        // The ports that answered nothing are not named: a port without the
        // cable is the usual case. One that could not even be opened may be
        // the cable's, kept from the user by the system.
        notFound_ = (QStringList{QStringLiteral("Programming cable not found")} + openFailures_ + hints_)
                        .join(QLatin1Char('\n'));
        controls_.ShowStatus(notFound_);
    }
    controls_.ShowPleaseWait(false);
}

}  // namespace lumivane
