#include "cli/signalHandlers.h"

namespace lumivane::cli {

namespace {

// What a signal handler may reach: a lock-free atomic, set only while an
// AbortOnSignals lives.
std::atomic<std::atomic<bool>*> abortTarget{nullptr};
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<std::atomic<bool>*>::is_always_lock_free);

extern "C" void OnAbortSignal(int signal)
{
    std::atomic<bool>* target = abortTarget.load();
    if (target == nullptr || !target->exchange(true))
        return;
    // A second signal: its default action ends the program as soon as this
    // handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

}  // namespace

SignalHandlers::SignalHandlers(std::initializer_list<int> numbers, void (*handler)(int))
    : signals_(numbers), previous_(numbers.size())
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < signals_.size(); ++i)
        ::sigaction(signals_[i], &action, &previous_[i]);
}

SignalHandlers::~SignalHandlers()
{
    for (size_t i = 0; i < signals_.size(); ++i)
        ::sigaction(signals_[i], &previous_[i], nullptr);
}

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
