#include "cli/signalHandlers.h"

#include <algorithm>
#include <csignal>
#include <thread>

#ifdef _WIN32
#include <windows.h>

#include "model/platformFiles.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace lumivane::cli {

namespace {

// What a signal handler may reach: a lock-free atomic, set only while an
// AbortOnSignals lives.
std::atomic<std::atomic<bool>*> abortTarget{nullptr};
// A handler may interrupt code at any point, so an atomic built on a lock could deadlock there;
// the build stops if either type needs one.
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<std::atomic<bool>*>::is_always_lock_free);

// The default action for a signal, set from within its handler.
void RestoreDefault(int signal)
{
#ifdef _WIN32
    std::signal(signal, SIG_DFL);
#else
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
#endif
}

extern "C" void OnAbortSignal(int signal)
{
    std::atomic<bool>* target = abortTarget.load();
    // exchange gives the earlier value: the first signal finds false, leaves true and returns,
    // while the second finds true and falls through to the default action.
    if (target == nullptr || !target->exchange(true)) {
#ifdef _WIN32
        std::signal(signal, OnAbortSignal);  // Windows resets a handler once it runs
#endif
        return;
    }
    // A second signal: its default action ends the program as soon as this
    // handler returns.
    RestoreDefault(signal);
    std::raise(signal);
}

#ifndef _WIN32
// The write end of the pipe through which a stop signal wakes the waiting
// thread; a signal handler can reach nothing else. Set only while a
// StopSignals is installed.
int stopPipeWrite = -1;

extern "C" void OnStopSignal(int)
{
    // The interrupted code may be about to read errno from its own failed call, so write must not
    // leave its value behind.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopPipeWrite, &byte, 1);
    errno = saved;
}
#endif

}  // namespace

#ifdef _WIN32
struct SignalHandlers::Previous {
    std::vector<void (*)(int)> handlers;
};

SignalHandlers::SignalHandlers(std::initializer_list<int> numbers, void (*handler)(int))
    : signals_(numbers), previous_(std::make_unique<Previous>())
{
    for (const int number : signals_)
        previous_->handlers.push_back(std::signal(number, handler));
}

SignalHandlers::~SignalHandlers()
{
    for (size_t i = 0; i < signals_.size(); ++i) {
        // A signal that std::signal refused is stored as SIG_ERR, which keeps the two lists in
        // step but is no handler to put back.
        if (previous_->handlers[i] != SIG_ERR)
            std::signal(signals_[i], previous_->handlers[i]);
    }
}

// Windows tells a console program of Ctrl+C, Ctrl+Break and its console
// closing through a handler on a thread of its own, which sets this event.
// Set only while a StopSignals is installed.
namespace {

HANDLE stopEvent = nullptr;

BOOL WINAPI OnConsoleStop(DWORD)
{
    SetEvent(stopEvent);
    return TRUE;
}

}  // namespace

StopSignals::~StopSignals()
{
    if (stopEvent == nullptr) return;
    SetConsoleCtrlHandler(OnConsoleStop, FALSE);
    CloseHandle(stopEvent);
    stopEvent = nullptr;
}

bool StopSignals::Install(QString& error)
{
    stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stopEvent == nullptr || !SetConsoleCtrlHandler(OnConsoleStop, TRUE)) {
        error = QString::fromStdString(WindowsErrorText(GetLastError()));
        if (stopEvent != nullptr) CloseHandle(stopEvent);
        stopEvent = nullptr;
        return false;
    }
    return true;
}

void StopSignals::Wait() { WaitForSingleObject(stopEvent, INFINITE); }

bool StopSignals::WaitFor(std::chrono::nanoseconds timeout)
{
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    return WaitForSingleObject(stopEvent, static_cast<DWORD>(std::max<long long>(ms, 0))) == WAIT_OBJECT_0;
}
#else
struct SignalHandlers::Previous {
    std::vector<struct sigaction> actions;
};

SignalHandlers::SignalHandlers(std::initializer_list<int> numbers, void (*handler)(int))
    : signals_(numbers), previous_(std::make_unique<Previous>())
{
    previous_->actions.resize(signals_.size());
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < signals_.size(); ++i)
        ::sigaction(signals_[i], &action, &previous_->actions[i]);
}

SignalHandlers::~SignalHandlers()
{
    for (size_t i = 0; i < signals_.size(); ++i)
        ::sigaction(signals_[i], &previous_->actions[i], nullptr);
}

bool StopSignals::Install(QString& error)
{
    if (::pipe2(fds_, O_CLOEXEC) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Set before the handlers are installed, because a signal may arrive straight after that.
    stopPipeWrite = fds_[1];
    handlers_ =
        std::make_unique<SignalHandlers>(std::initializer_list<int>{SIGINT, SIGTERM, SIGHUP}, OnStopSignal);
    return true;
}

void StopSignals::Wait()
{
    char byte = 0;
    // A signal that came before the call has left its byte in the pipe, so Wait then returns at
    // once. Each call takes one byte.
    while (::read(fds_[0], &byte, 1) < 0 && errno == EINTR) {
    }
}

bool StopSignals::WaitFor(std::chrono::nanoseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    // A fixed deadline keeps interruptions from stretching the wait: each round asks only for what
    // is left, 1.5 s becoming 1 s and 500000000 ns. The floor of 0 matters because ppoll rejects a
    // negative time.
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        const auto left = std::max(std::chrono::nanoseconds(0), deadline - Clock::now());
        const std::chrono::seconds whole = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec wait{static_cast<time_t>(whole.count()), static_cast<long>((left - whole).count())};
        pollfd pipe{fds_[0], POLLIN, 0};
        const int ready = ::ppoll(&pipe, 1, &wait, nullptr);
        if (ready > 0) {
            char byte = 0;
            [[maybe_unused]] const ssize_t got = ::read(fds_[0], &byte, 1);
            return true;
        }
        // SA_RESTART does not cover ppoll, so the stop signal itself can end it with EINTR; the
        // next round then finds the byte.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

StopSignals::~StopSignals()
{
    handlers_.reset();
    stopPipeWrite = -1;
    for (int fd : fds_) {
        if (fd >= 0)
            ::close(fd);
    }
}
#endif

AbortOnSignals::AbortOnSignals(std::atomic<bool>& abortRequested)
{
    abortTarget = &abortRequested;
    handlers_ = std::make_unique<SignalHandlers>(std::initializer_list<int>{SIGINT, SIGTERM}, OnAbortSignal);
}

AbortOnSignals::~AbortOnSignals()
{
    handlers_.reset();
    abortTarget = nullptr;
}

}  // namespace lumivane::cli
