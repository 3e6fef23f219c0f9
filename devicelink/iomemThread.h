#pragma once

#include <QString>
#include <QThread>
#include <array>
#include <cstdint>
#include <functional>

#include "devicelink/i2c.h"
#include "devicelink/transferContext.h"
#include "devicelink/transferView.h"

namespace lumivane {

// The EEPROM behind the cable: 32768 bytes, written in 64-byte pages and read
// in 256-byte blocks; its 16-bit address goes out high byte first right after
// a start with 0xA0.
inline constexpr uint8_t kEepromWriteAddress = 0xA0;
inline constexpr uint8_t kEepromReadAddress = 0xA1;
inline constexpr int kEepromPageSize = 64;
inline constexpr int kEepromBlockSize = 256;

// What a failed attempt's code means, for people: ResultCodeMeaning, but a
// bus failure on a cable where nothing answered names the port as a search
// for the cable does (NoAnswerText).
std::string TransferFailureText(int code, const Ti2c* bus);

// One transfer between memImage and the sign's EEPROM. Attempts follow each
// other until one succeeds or the user cancels in the error box; the outcome
// lands in the context.
//
// start() runs the transfer in its own thread: the view is then called in
// the thread that made this object, which must run an event loop meanwhile.
// RunTransfer() runs it in the calling thread, the view called directly.
// The bus is opened, used and closed in the thread that runs the transfer.
class TiomemThread : public QThread {
    Q_OBJECT
public:
    TiomemThread(TTransferContext& context, TTransferView& view, QObject* parent = nullptr);

    // Every attempt, then the outcome in context().outcome. Port errors and
    // other faults end the transfer as a failure with their message; nothing
    // escapes.
    void RunTransfer();

    TTransferContext& context() { return ctx; }

    Ti2c* bus = nullptr;  // set before the transfer starts; not owned
    int progMax = 0;
    int progPos = 0;
    QString statusText;

protected:
    void run() override;
    // One attempt after another; returns when the last has been answered.
    virtual void Execute() = 0;

    // Selects an EEPROM address: start with 0xA0 and the two address bytes,
    // which are sent only while no code is pending.
    void SetAddress(uint16_t address);
    // Reads 256-byte block b (a repeated start with 0xA1 after the address);
    // false, with the code set, when the bus fails.
    bool ReadBlock(int b, std::array<uint8_t, kEepromBlockSize>& block);
    // Reads back the first memSize bytes and compares them with memImage.
    void Verify();
    void UpdateStatus();
    void SetStatus(const QString& text);  // statusText, then UpdateStatus
    // Tells the outcome of an attempt; true when the user asked to retry.
    bool ShowResult();
    // The end of every attempt: Verify when asked, the port closed,
    // "Finished ..." and ShowResult. True when the user asked to retry.
    bool FinishAttempt(bool verify);

    void Synchronize(const std::function<void()>& call);

    TTransferContext& ctx;
    TTransferView& view;
    uint8_t deviceAddress = kEepromWriteAddress;
};

// Writes the first memSize bytes in whole pages, then verifies them.
class TWriteThread : public TiomemThread {
    Q_OBJECT
public:
    using TiomemThread::TiomemThread;

protected:
    void Execute() override;
};

// Reads memSize bytes (whole blocks) into memImage, then verifies them with a
// second read.
class TReadThread : public TiomemThread {
    Q_OBJECT
public:
    using TiomemThread::TiomemThread;

protected:
    void Execute() override;
};

}  // namespace lumivane
