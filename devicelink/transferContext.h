#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "model/memImage.h"

namespace lumivane {

// Result codes of a transfer attempt.
inline constexpr uint16_t kTransferOk = 0;
inline constexpr uint16_t kBusFailure = 1;        // a start, byte write or block read not confirmed
inline constexpr uint16_t kVerifyMismatch = 3;    // a byte read back differs from memImage
inline constexpr uint16_t kPageNotConfirmed = 4;  // the stop after a written page was not confirmed
inline constexpr uint16_t kAborted = 9;           // a key was pressed during the transfer

// What a result code means, for people: "bus failure", ...
std::string ResultCodeMeaning(int code);

// How a transfer ended. The code of the last attempt stays apart from the
// outcome: a transfer the user gave up on has failed, whatever the code.
struct TTransferOutcome {
    enum class Kind {
        NotRun,     // no transfer has ended yet
        Succeeded,  // the last attempt ended with code 0
        Failed,     // the last attempt ended with `code` and the user cancelled
        Error,      // a port error (or another fault) ended the transfer; see message
    };
    Kind kind = Kind::NotRun;
    int code = 0;
    std::string message;

    bool succeeded() const { return kind == Kind::Succeeded; }
};

// The state one transfer shares between its owner (the transfer dialog or
// the command line) and the transfer thread. The owner sets memImage,
// memSize, abortRequested and showSuccess before the thread starts and must
// not touch memImage or memSize until it has ended.
struct TTransferContext {
    // The image to write, or where a read puts the sign's memory.
    TMemImage memImage{};
    // How many bytes of memImage a transfer covers, 1 to 32768.
    int memSize = 0;
    // Result code of the current attempt.
    uint16_t transferError = kTransferOk;
    // Set by a key press in the transfer dialog; the next status update
    // turns it into code 9. Cleared by the owner when a transfer starts.
    std::atomic<bool> abortRequested{false};
    // Whether a successful transfer is announced.
    bool showSuccess = true;
    TTransferOutcome outcome;
};

}  // namespace lumivane
