#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>
#include <optional>

#include "devicelink/cableDetection.h"
#include "devicelink/fleetWrite.h"
#include "devicelink/i2c_com.h"
#include "devicelink/iomemThread.h"
#include "devicelink/transferContext.h"
#include "devicelink/transferView.h"
#include "editor/widgets/liveLabel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QVBoxLayout;
class QProgressBar;
class QPushButton;
class QSlider;
class QStatusBar;

namespace lumivane {

class TDifferencesDialog;
class TSettingsStore;
class TUserPrompts;

// The transfer dialog ("Flash"): writes the compiled project to the sign,
// reads the sign's memory, and chooses the cable's port and speed. It is
// made once when the program starts and lives until the end, so that its
// choices carry over from one use to the next. It holds the program's one
// cable and the transfer buffer.
class TForm2 : public QDialog, public TPortControls, public TTransferView {
    Q_OBJECT

public:
    TForm2(TSettingsStore& store, TUserPrompts& prompts, QWidget* parent = nullptr,
           TCableConnector::PortLister listPorts = SerialPortNames);
    ~TForm2() override;

    // The transfer buffer and the state a transfer shares with its thread.
    TTransferContext& context() { return context_; }
    bool Transferring() const
    {
        return thread_ != nullptr || readBack_ != nullptr || (fleet_ && fleet_->Running());
    }
    // How the last transfer ended, and whether it was a read.
    const TTransferOutcome& LastOutcome() const { return lastOutcome_; }
    bool LastWasRead() const { return lastWasRead_; }
    // True once after a read that succeeded: the buffer then holds the sign's
    // memory for the editor to take.
    bool TakeReadImage();
    // Why the last connection or transfer failed, for the command line; empty
    // when it did not.
    const QString& FailureText() const { return failure_; }
    // What the transfers since the dialog was last shown came to, for the
    // editor's status bar: "Written to ttyUSB0 and verified", "Read from
    // ttyUSB0", "Writing to ttyUSB0 failed: Error 3"; empty when none ran.
    const QString& ResultText() const { return result_; }

    bool ConnectCable();
    void Button1Click();   // Read
    void Button2Click();   // Write
    void Button3Click();   // Save settings
    void chkAutoConfClick();
    void ThreadDone();
    // Connect to the cable as configured and switch it on (it stays on until
    // the next switch-off), or off. False when no cable could be reached.
    bool CableOn();
    bool CableOff();

    // "All cables": Write finds every cable and writes them all at once,
    // each with a line in lstCables. Kept as the setting ALL_CABLES.
    void chkAllCablesClick();
    // Reads the sign whose verify failed and shows where it differs from the
    // project (differences() while that dialog is open).
    void ShowDifferencesClick();
    TDifferencesDialog* differences() const;

    // When set, showing the dialog starts a write at once, without the
    // success box; cleared as soon as that write has started.
    bool autoWrite = false;
    bool closeWhenDone = false;

    // The port controls.
    QStringList Ports() const override;
    void SetPorts(const QStringList& ports) override;
    QString SelectedPort() const override;
    bool SelectPort(const QString& name) override;
    int SpeedPosition() const override;
    void SetSpeedPosition(int position) override;
    bool AutoConf() const override;
    void SetAutoConf(bool on) override;
    void ShowStatus(const QString& text) override;
    void ShowPleaseWait(bool shown) override;

    // What a transfer shows and asks.
    void SetProgressMax(int max) override;
    void SetProgressPosition(int position) override;
    bool AskRetry(int code) override;
    void ShowSuccess() override;
    void ShowVerifyMismatch(const TVerifyMismatch& mismatch) override;
    void ShowPortError(const QString& message) override;

    // The widgets, under their component names.
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QComboBox* cbCOM = nullptr;
    QSlider* tbSpeed = nullptr;
    TLiveLabel* lblSpeed = nullptr;  // what the speed bar's position means
    QCheckBox* chkAutoConf = nullptr;
    QLabel* Panel1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    TLiveLabel* statusPanel = nullptr;
    QCheckBox* chkAllCables = nullptr;
    QListWidget* lstCables = nullptr;           // a line a cable of the last "All cables" write
    QPushButton* btnShowDifferences = nullptr;  // beside the status, after a verify mismatch
    QLabel* lblCableHint = nullptr;             // what to check when no cable answered

public slots:
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWidgets();
    void EnsurePorts() const;
    void FillPortList(const QStringList& ports) const;
    void FormCreate();
    void FormShow();
    void FormClose();
    void EnableButtons();
    void DisableButtons();
    void StartThread(std::unique_ptr<TiomemThread> thread, bool read);
    void FormKeyPress();
    void TellWhyNotFound();
    // Shows or hides what to check when no cable answered.
    void ShowCableHint(bool shown);
    // The "All cables" controls, beside the described ones (Unit2Cables.cpp).
    void BuildCableWidgets(QVBoxLayout* left);
    void FitSize();
    void WriteAllCables();
    void WriteCables(const QStringList& ports);
    void CablesDone();
    void ReadBackDone();
    // Shows "Show differences" for the port whose verify failed, or hides it.
    void OfferDifferences(const QString& port);
    void WriteAgain();

    TSettingsStore& store_;
    TUserPrompts& prompts_;
    TTransferContext context_;
    Ti2c_com i2cCom;
    TCableConnector::PortLister listPorts_;
    TCableConnector connector_;
    bool autoConf = true;
    mutable bool portsListed_ = false;
    mutable QString pendingPort_;
    std::unique_ptr<TiomemThread> thread_;
    bool threadIsRead_ = false;
    TTransferOutcome lastOutcome_;
    bool lastWasRead_ = false;
    bool readImageReady_ = false;
    QString failure_;
    QString result_;
    // The byte the last verify found different, for the differences dialog.
    std::optional<TVerifyMismatch> lastMismatch_;

    // "All cables" and "Show differences".
    std::unique_ptr<TFleetWrite> fleet_;
    std::vector<std::unique_ptr<TTransferView>> rows_;
    bool writeAgainAll_ = false;  // the failed verify was one of an "All cables" write
    QString differencesPort_;
    Ti2c_com readBackCable_;
    TTransferContext readBackContext_;
    std::unique_ptr<TReadThread> readBack_;
    QPointer<TDifferencesDialog> differences_;
};

}  // namespace lumivane
