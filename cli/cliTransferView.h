#pragma once

#include <QString>

#include "devicelink/cableDetection.h"
#include "devicelink/i2c.h"
#include "devicelink/transferView.h"

namespace lumivane::cli {

// Status texts and progress of a transfer on standard error: a progress bar
// redrawn in place on a terminal, one line per status text otherwise. The
// error question is answered Retry as many times as allowed, then Cancel;
// an abort (code 9) is never retried.
class TCliTransferView : public TTransferView {
public:
    // bus is the cable whose silence a retry line names (TransferFailureText).
    explicit TCliTransferView(int retries, const Ti2c* bus = nullptr);
    ~TCliTransferView() override;

    void ShowStatus(const QString& text) override;
    void SetProgressMax(int max) override;
    void SetProgressPosition(int position) override;
    bool AskRetry(int code) override;
    void ShowSuccess() override;
    void ShowVerifyMismatch(const TVerifyMismatch& mismatch) override;
    void ShowPortError(const QString& message) override;

    // Ends the progress line so that what follows starts on a line of its own.
    void EndLine();

private:
    void Draw();
    void PrintLine(const QString& text);

    const bool terminal_;
    const Ti2c* bus_;
    int retriesLeft_;
    int retriesAllowed_;
    QString status_;
    int max_ = 0;
    int position_ = 0;
    bool hasPosition_ = false;
    bool lineOpen_ = false;
    QString drawn_;
};

// A status text with its progress bar: "Writing ...        [####......]  14%".
QString ProgressText(const QString& status, int max, int position, bool hasPosition);

// Whether standard error is a terminal, where progress is drawn in place.
bool StandardErrorIsTerminal();

// "Data was trasferred correctly" on standard error, for a transfer that
// tells its success itself once it has done what follows it.
void PrintSuccess();

// The port controls of the command line: detection texts go to standard
// error as lines.
class TCliPortControls : public TPortSettings {
public:
    using TPortSettings::TPortSettings;
    void ShowStatus(const QString& text) override;
};

}  // namespace lumivane::cli
