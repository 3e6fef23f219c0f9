/*
 * Moves an image between memory and the sign's EEPROM over the bus and checks it by reading it
 * back. RunTransfer guards the whole run and turns exceptions into an error outcome; within it,
 * Execute makes attempts until FinishAttempt reports that no retry is wanted. ctx.transferError
 * links the steps: the helpers set it and the loops stop on it. View calls pass through
 * Synchronize, so they run in the thread that owns the object while the transfer waits.
 */
#include "devicelink/iomemThread.h"

#include <QMetaObject>
#include <array>
#include <exception>

#include "devicelink/i2c_com.h"
#include "devicelink/serialPort.h"

namespace lumivane {

std::string ResultCodeMeaning(int code)
{
    switch (code) {
        case kTransferOk:
            return "success";
        case kBusFailure:
            return "bus failure: the sign's memory did not answer";
        case kVerifyMismatch:
            return "verify mismatch: the sign's memory differs from the data";
        case kPageNotConfirmed:
            return "a written page was not confirmed";
        case kAborted:
            return "aborted";
        default:
            return "unknown error";
    }
}

std::string TransferFailureText(int code, const Ti2c* bus)
{
    // Only the cable on a serial line tells silence apart from a refusal.
    const auto* cable = dynamic_cast<const Ti2c_com*>(bus);
    if (code == kBusFailure && cable != nullptr && cable->NothingAnswered())
        return NoAnswerText(cable->PortName());
    return ResultCodeMeaning(code);
}

QString VerifyDiagnosticText(const TVerifyMismatch& mismatch)
{
    return QStringLiteral("%1 %2 %3").arg(mismatch.block).arg(mismatch.offset).arg(mismatch.readBack);
}

TiomemThread::TiomemThread(TTransferContext& context, TTransferView& transferView, QObject* parent)
    : QThread(parent), ctx(context), view(transferView)
{
}

void TiomemThread::run() { RunTransfer(); }

void TiomemThread::RunTransfer()
{
    ctx.outcome = {};
    QString failure;
    if (bus == nullptr) {
        failure = QStringLiteral("no cable connected");
    } else if (ctx.memSize < 1 || ctx.memSize > kMemSize) {
        failure = QStringLiteral("nothing to transfer: %1 bytes").arg(ctx.memSize);
    } else {
        try {
            Execute();
            // ShowResult has stored the outcome by now, so the error outcome below must not
            // replace it.
            return;
        } catch (const PortError& error) {
            failure = QString::fromStdString(error.what());
        } catch (const std::exception& error) {
            failure = QString::fromStdString(error.what());
        }
        // The port is released in the thread that opened it; a second error
        // on the way changes nothing of what is reported.
        try {
            bus->Close();
        } catch (const std::exception&) {
        }
    }
    ctx.outcome = {TTransferOutcome::Kind::Error, ctx.transferError, failure.toStdString()};
    Synchronize([&] { view.ShowPortError(failure); });
}

void TiomemThread::Synchronize(const std::function<void()>& call)
{
    // thread() is the thread the object belongs to, not the one it runs. A blocking queued call to
    // the current thread would deadlock, hence the direct call. As the caller waits either way,
    // lambdas may capture its locals by reference.
    if (QThread::currentThread() == thread())
        call();
    else
        QMetaObject::invokeMethod(this, call, Qt::BlockingQueuedConnection);
}

// The high byte goes first: 0x1240 is sent as 0x12, then 0x40.
void TiomemThread::SetAddress(uint16_t address)
{
    deviceAddress = kEepromWriteAddress;
    if (!bus->Start(deviceAddress)) ctx.transferError = kBusFailure;
    if (ctx.transferError == kTransferOk && !bus->WriteByte(static_cast<uint8_t>(address >> 8)))
        ctx.transferError = kBusFailure;
    if (ctx.transferError == kTransferOk && !bus->WriteByte(static_cast<uint8_t>(address & 0xFF)))
        ctx.transferError = kBusFailure;
}

// True means only that the block's bytes arrived. A failed address start or an abort seen by
// UpdateStatus leaves its code in ctx.transferError without a false here, so callers check that
// too.
bool TiomemThread::ReadBlock(int b, std::array<uint8_t, kEepromBlockSize>& block)
{
    SetAddress(static_cast<uint16_t>(b * kEepromBlockSize));
    if (!bus->Start(kEepromReadAddress)) {
        ctx.transferError = kBusFailure;
        return false;
    }
    progPos = b;
    UpdateStatus();
    if (!bus->ReadBytes(block)) {
        ctx.transferError = kBusFailure;
        return false;
    }
    bus->Stop();
    return true;
}

void TiomemThread::SetStatus(const QString& text)
{
    statusText = text;
    UpdateStatus();
}

void TiomemThread::Verify()
{
    bus->Open();
    // Rounds up: 300 bytes make (300 + 255) / 256 = 2 blocks, and the second compares only bytes
    // 256 to 299.
    const int blocks = (ctx.memSize + kEepromBlockSize - 1) / kEepromBlockSize;
    progMax = blocks - 1;
    std::array<uint8_t, kEepromBlockSize> block{};
    for (int b = 0; b < blocks; ++b) {
        if (!ReadBlock(b, block))
            break;
        for (int i = 0; i < kEepromBlockSize; ++i) {
            const int index = b * kEepromBlockSize + i;
            if (index >= ctx.memSize) break;
            const uint8_t expected = ctx.memImage[static_cast<size_t>(index)];
            const uint8_t readBack = block[static_cast<size_t>(i)];
            if (readBack != expected) {
                const TVerifyMismatch mismatch{b, i, readBack, expected};
                Synchronize([&] { view.ShowVerifyMismatch(mismatch); });
                ctx.transferError = kVerifyMismatch;
                break;
            }
        }
        // Ends the loop after a mismatch or an abort, and after the first block when a code was
        // already pending before Verify began.
        if (ctx.transferError != kTransferOk) break;
    }
    bus->Stop();
    bus->Close();
}

// An abort request becomes code 9 here and replaces a code already pending. Progress runs up to
// progMax - 1 and position 0 is left out: writing 256 bytes sets a maximum of 255 and shows 64,
// 128 and 192.
void TiomemThread::UpdateStatus()
{
    Synchronize([&] {
        if (ctx.abortRequested) ctx.transferError = kAborted;
        view.ShowStatus(statusText);
        if (progMax - 1 > 1) view.SetProgressMax(progMax - 1);
        if (progPos > 0 && progPos <= progMax - 1) view.SetProgressPosition(progPos);
    });
}

bool TiomemThread::FinishAttempt(bool verify)
{
    if (verify) {
        progPos = 0;
        SetStatus(QStringLiteral("Verifing ..."));
        Verify();
    }
    // Verify has closed the bus itself, but a read that skipped it has not. This also frees the
    // port before ShowResult waits for the user's answer.
    bus->Close();
    SetStatus(QStringLiteral("Finished ..."));
    return ShowResult();
}

bool TiomemThread::ShowResult()
{
    bool retry = false;
    Synchronize([&] {
        const int code = ctx.transferError;
        if (code != kTransferOk) {
            retry = view.AskRetry(code);
            if (!retry) ctx.outcome = {TTransferOutcome::Kind::Failed, code, TransferFailureText(code, bus)};
        } else {
            ctx.outcome = {TTransferOutcome::Kind::Succeeded, code, {}};
            if (ctx.showSuccess) view.ShowSuccess();
        }
    });
    return retry;
}

void TWriteThread::Execute()
{
    do {
        ctx.transferError = kTransferOk;
        progPos = 0;
        // Ti2c_com::Open records a port that failed to open instead of throwing; the next Start
        // raises the error and RunTransfer reports it.
        bus->Open();
        SetStatus(QStringLiteral("Writing ..."));

        progMax = ctx.memSize;
        int address = 0;
        // A last partial page goes out whole, with whatever the buffer holds
        // beyond memSize.
        const int pages = (ctx.memSize + kEepromPageSize - 1) / kEepromPageSize;
        // 100 bytes make (100 + 63) / 64 = 2 pages, so 128 bytes are sent.
        for (int page = 0; page < pages; ++page) {
            if (ctx.transferError != kTransferOk) continue;
            UpdateStatus();
            SetAddress(static_cast<uint16_t>(address));
            // With a code pending, SetAddress sends the start but no address bytes, so no data may
            // follow.
            if (ctx.transferError != kTransferOk) break;
            for (int i = 0; i < kEepromPageSize; ++i) {
                if (!bus->WriteByte(ctx.memImage[static_cast<size_t>(page * kEepromPageSize + i)]))
                    ctx.transferError = kBusFailure;
            }
            // Ti2c_com only queues the page; the checksum request in Stop sends it. Even with
            // every address and data byte doubled that is 2 * 66 + 2 = 134 bytes, well within its
            // queue of 1024.
            if (!bus->Stop()) {
                ctx.transferError = kPageNotConfirmed;
                break;
            }
            address += kEepromPageSize;
            progPos = address;
        }
        // The verification runs also after a failed page.
    } while (FinishAttempt(true));
}

void TReadThread::Execute()
{
    std::array<uint8_t, kEepromBlockSize> block{};
    do {
        ctx.transferError = kTransferOk;
        progPos = 0;
        SetStatus(QStringLiteral("Initializing"));
        bus->Open();
        SetStatus(QStringLiteral("Reading data ..."));

        // Rounds down where Verify rounds up, so memSize must be a multiple of 256: 300 would read
        // 1 block but compare 2.
        const int blocks = ctx.memSize / kEepromBlockSize;
        progMax = blocks;
        for (int b = 0; b < blocks; ++b) {
            if (!ReadBlock(b, block))
                break;
            // Copied before the code is checked, so memImage keeps the blocks of a read that then
            // fails or is aborted.
            std::copy(block.begin(), block.end(), ctx.memImage.begin() + b * kEepromBlockSize);
            // A key press (code 9 from the status update) or an address start
            // that was not confirmed (code 1) ends the reading after this block.
            if (ctx.transferError != kTransferOk)
                break;
        }
        // Only a read that succeeded is read again to verify it.
    } while (FinishAttempt(ctx.transferError == kTransferOk));
}

}  // namespace lumivane
