#pragma once

#include <signal.h>

#include <atomic>
#include <initializer_list>
#include <memory>
#include <vector>

namespace lumivane::cli {

// Puts a handler on the signals while it lives and the previous handlers
// back when it ends. Interrupted system calls are restarted.
class SignalHandlers {
public:
    SignalHandlers(std::initializer_list<int> numbers, void (*handler)(int));
    ~SignalHandlers();
    SignalHandlers(const SignalHandlers&) = delete;
    SignalHandlers& operator=(const SignalHandlers&) = delete;

private:
    std::vector<int> signals_;
    std::vector<struct sigaction> previous_;
};

// While a transfer runs: the first SIGINT or SIGTERM sets its abort request,
// as a key pressed in the transfer dialog does, so that the transfer ends
// through code 9 at its next status update and switches the cable off; a
// second one ends the program at once. One at a time.
class AbortOnSignals {
public:
    explicit AbortOnSignals(std::atomic<bool>& abortRequested);
    ~AbortOnSignals();
    AbortOnSignals(const AbortOnSignals&) = delete;
    AbortOnSignals& operator=(const AbortOnSignals&) = delete;

private:
    std::unique_ptr<SignalHandlers> handlers_;
};

}  // namespace lumivane::cli
