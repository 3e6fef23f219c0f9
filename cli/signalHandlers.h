#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <vector>

// Signals are a POSIX service; on Windows the C library knows SIGINT and
// SIGTERM only, and nothing can wait for them (signalHandlers.cpp has both
// sides).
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
    struct Previous;
    std::vector<int> signals_;
    std::unique_ptr<Previous> previous_;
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

// Turns SIGINT, SIGTERM and SIGHUP into a byte on a pipe while it lives, so
// that Wait returns, and puts the previous handlers back when it ends. One
// at a time.
class StopSignals {
public:
    StopSignals() = default;
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // False, with the reason, where the signals cannot be waited for.
    bool Install(QString& error);
    void Wait();
    // Waits at most `timeout` for a signal: true when one came.
    bool WaitFor(std::chrono::nanoseconds timeout);

private:
    int fds_[2] = {-1, -1};
    std::unique_ptr<SignalHandlers> handlers_;
};

}  // namespace lumivane::cli
