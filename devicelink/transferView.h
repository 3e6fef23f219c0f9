#pragma once

#include <QString>
#include <cstdint>

namespace lumivane {

// Where a verify found the sign's memory different from the image.
struct TVerifyMismatch {
    int block = 0;         // 256-byte block number
    int offset = 0;        // offset inside the block
    uint8_t readBack = 0;  // what the sign holds
    uint8_t expected = 0;  // what the image holds
};

// The diagnostic the dialog shows in its caption: the block, the offset in
// the block and the byte read back, in decimal, "5 17 255".
QString VerifyDiagnosticText(const TVerifyMismatch& mismatch);

// What a transfer shows and asks while it runs. The transfer thread calls
// these in the thread that owns the thread object (the user-interface
// thread), and waits until each call has returned.
class TTransferView {
public:
    virtual ~TTransferView() = default;

    // The status panel's text: "Writing ...", "Verifing ...", ...
    virtual void ShowStatus(const QString& text) = 0;
    virtual void SetProgressMax(int max) = 0;
    virtual void SetProgressPosition(int position) = 0;
    // The error box "Error N" with Retry and Cancel; true for Retry.
    virtual bool AskRetry(int code) = 0;
    // The box "Data was trasferred correctly".
    virtual void ShowSuccess() = 0;
    virtual void ShowVerifyMismatch(const TVerifyMismatch& mismatch) = 0;
    // A port error ended the transfer: message names the port and the
    // system's text.
    virtual void ShowPortError(const QString& message) = 0;
};

}  // namespace lumivane
