#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "devicelink/i2c_com.h"
#include "devicelink/portList.h"
#include "devicelink/settingsStore.h"

namespace lumivane {

// The controls that choose the cable's port: the port list (cbCOM), the
// speed bar (tbSpeed), "Auto configure" (chkAutoConf), the status panel and
// the "Please Wait" panel. The transfer dialog implements it over its
// widgets; TPortSettings holds the same state without any.
// What a position of the speed bar selects, for the label beside it: the
// code the cable gets for the sign's bus (what rate each code gives is the
// cable's own business) and the rate of the serial line to the cable.
QString SpeedText(int position);

// What a user whose cable did not answer should check: the cable, the
// port's permission, or an emulator standing in for the sign.
QString CableChecklist();

class TPortControls {
public:
    static constexpr int kMaxSpeed = 16;
    // Where the speed bar starts, and where a scan leaves it.
    static constexpr int kDesignSpeed = 3;
    static constexpr int kScanSpeed = 4;

    virtual ~TPortControls() = default;

    virtual QStringList Ports() const = 0;
    // Replaces the entries; the first becomes the selected one.
    virtual void SetPorts(const QStringList& ports) = 0;
    // The selected entry's text, empty when none is selected.
    virtual QString SelectedPort() const = 0;
    // Selects the entry with that name; false, and the selection unchanged,
    // when there is none.
    virtual bool SelectPort(const QString& name) = 0;

    // 0 to 16; values outside are brought into range.
    virtual int SpeedPosition() const = 0;
    virtual void SetSpeedPosition(int position) = 0;

    virtual bool AutoConf() const = 0;
    virtual void SetAutoConf(bool on) = 0;

    // Shown at once: a scan keeps the user-interface thread busy.
    virtual void ShowStatus(const QString& text) = 0;
    virtual void ShowPleaseWait(bool shown) = 0;
};

class TPortSettings : public TPortControls {
public:
    explicit TPortSettings(const QStringList& ports = {});

    QStringList Ports() const override { return ports_; }
    void SetPorts(const QStringList& ports) override;
    QString SelectedPort() const override;
    bool SelectPort(const QString& name) override;
    int SpeedPosition() const override { return speed_; }
    void SetSpeedPosition(int position) override;
    bool AutoConf() const override { return autoConf_; }
    void SetAutoConf(bool on) override { autoConf_ = on; }
    void ShowStatus(const QString& text) override { status_ = text; }
    void ShowPleaseWait(bool shown) override { pleaseWait_ = shown; }

    const QString& status() const { return status_; }
    bool pleaseWait() const { return pleaseWait_; }

private:
    QStringList ports_;
    int selected_ = -1;
    int speed_ = kDesignSpeed;
    bool autoConf_ = true;
    QString status_;
    bool pleaseWait_ = false;
};

// Decides which port the cable is on before a transfer: with "Auto
// configure" the selected port is probed first, then every port of a fresh
// list until the cable answers, and the port found is stored as COM_PORT;
// without it the selected port is taken untested.
class TCableConnector {
public:
    using PortLister = std::function<QStringList()>;

    TCableConnector(Ti2c_com& i2cCom, TSettingsStore& store, TPortControls& controls,
                    PortLister listPorts = SerialPortNames);

    // Applies the stored PORT_TYPE, COM_PORT, SPEED and AUTO_CONF to the
    // controls.
    void LoadSettings();
    // AutoConfigure or OpenSelectedPort; true when there is a cable to use.
    // Leaves the port closed.
    bool ConnectCable();
    // Takes the selected port and speed without testing them.
    void OpenSelectedPort();
    // Finds the cable; reports on the status panel.
    void AutoConfigure();

    // The cable for the next transfer, or none.
    Ti2c* bus() const { return bus_; }
    // COM_PORT as read by LoadSettings.
    const QString& comPortName() const { return comPortName_; }
    // After a search that found no cable: "Programming cable not found",
    // then a line for each port that could not be opened, with the reason,
    // and what to do about a permission the user lacks. Empty otherwise.
    const QString& notFoundText() const { return notFound_; }

private:
    // Notes why the port just probed could not be opened, if it could not.
    void NoteOpenFailure();

    Ti2c_com& i2cCom_;
    TSettingsStore& store_;
    TPortControls& controls_;
    PortLister listPorts_;
    Ti2c* bus_ = nullptr;
    QString comPortName_;
    QStringList openFailures_;
    QStringList hints_;
    QString notFound_;
};

}  // namespace lumivane
