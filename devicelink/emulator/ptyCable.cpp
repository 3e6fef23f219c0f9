#include "devicelink/emulator/ptyCable.h"

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lumivane {

#ifdef _WIN32
// Windows has no pseudo terminals (a pair of virtual null-modem ports is the
// nearest thing, and needs a driver); there the emulator is reached
// in-process only (emulatedPort.h).
PtyCable::PtyCable(EmulatorOptions options) : options_(options), byteTime_(0), emulator_(options) {}

PtyCable::~PtyCable() = default;

bool PtyCable::Start(std::string& error)
{
    error = "pseudo terminals are not available on this platform";
    return false;
}

void PtyCable::Stop() {}
#else
namespace {

using Clock = std::chrono::steady_clock;

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A reply goes out in slices, each once its last byte would have crossed the
// line, so that a reader sees bytes arrive roughly as they would from a cable.
constexpr size_t kSliceBytes = 16;
// How long a reply may wait for room in the terminal before it is dropped,
// as a cable's bytes are lost when nobody reads the port.
constexpr int kWriteWaitMs = 200;
// After an unexpected error on the master, the thread pauses this long
// before trying again instead of spinning.
constexpr auto kErrorPause = std::chrono::milliseconds(10);

void CloseFd(int& fd)
{
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

PtyCable::PtyCable(EmulatorOptions options)
    : options_(options),
      // 8N1: a start bit, eight data bits and a stop bit per byte.
      byteTime_(options.baud > 0 ? std::chrono::nanoseconds(10'000'000'000LL / options.baud)
                                 : std::chrono::nanoseconds(0)),
      emulator_(options)
{
}

PtyCable::~PtyCable()
{
    Stop();
    CloseFd(slave_);
    CloseFd(master_);
    CloseFd(wakeRead_);
    CloseFd(wakeWrite_);
}

bool PtyCable::Start(std::string& error)
{
    if (running()) return true;
    if (master_ < 0) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0) {
            error = SystemError("posix_openpt");
            return false;
        }
        char name[128];
        if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
            ::ptsname_r(master_, name, sizeof name) != 0) {
            error = SystemError("pseudo terminal");
            CloseFd(master_);
            return false;
        }
        // The line is bare bytes: no echo, no line editing, no CR/LF mapping.
        slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios settings{};
        if (slave_ < 0 || ::tcgetattr(slave_, &settings) != 0) {
            error = SystemError(name);
            CloseFd(slave_);
            CloseFd(master_);
            return false;
        }
        ::cfmakeraw(&settings);
        ::cfsetspeed(&settings, B115200);
        if (::tcsetattr(slave_, TCSANOW, &settings) != 0) {
            error = SystemError(name);
            CloseFd(slave_);
            CloseFd(master_);
            return false;
        }
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        path_ = name;
    }
    if (wakeRead_ < 0) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
            error = SystemError("pipe");
            return false;
        }
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
    stopping_ = false;
    thread_ = std::thread(&PtyCable::Serve, this);
    return true;
}

void PtyCable::Stop()
{
    if (!thread_.joinable()) return;
    stopping_ = true;
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &wake, 1);
    thread_.join();
    char drain[16];
    while (::read(wakeRead_, drain, sizeof drain) > 0) {
    }
}

#endif  // _WIN32

CableEmulator::Counters PtyCable::counters() const
{
    std::lock_guard lock(mutex_);
    return emulator_.counters();
}

void PtyCable::ResetCounters()
{
    std::lock_guard lock(mutex_);
    emulator_.ResetCounters();
}

std::array<uint8_t, CableEmulator::kEepromSize> PtyCable::eeprom() const
{
    std::lock_guard lock(mutex_);
    return emulator_.eeprom();
}

#ifndef _WIN32
void PtyCable::Serve()
{
    // Wake-ups on time matter more here than the power saved by timer slack.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    const auto byteTime = byteTime_;
    const auto turnaround = std::chrono::microseconds(std::max(0, options_.turnaroundUs));
    Clock::time_point inFree = Clock::now();
    outFree_ = inFree;
    uint8_t buffer[4096];

    while (!stopping_) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno != EINTR) std::this_thread::sleep_for(kErrorPause);
            continue;
        }
        if (fds[1].revents != 0 || stopping_) break;
        if ((fds[0].revents & POLLIN) == 0) {
            // A hang-up or error without data: nothing to read, do not spin on it.
            std::this_thread::sleep_for(kErrorPause);
            continue;
        }
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count <= 0) {
            if (count == 0 || (errno != EAGAIN && errno != EINTR)) std::this_thread::sleep_for(kErrorPause);
            continue;
        }
        // The bytes cross the line one after the other from the moment they
        // were handed over, or from when the line became free.
        const Clock::time_point first = std::max(Clock::now(), inFree);
        for (ssize_t i = 0; i < count; ++i) {
            std::vector<uint8_t> reply;
            {
                std::lock_guard lock(mutex_);
                reply = emulator_.Receive(std::span<const uint8_t>(buffer + i, 1));
            }
            if (!reply.empty()) Send(reply, first + byteTime * (i + 1) + turnaround);
        }
        inFree = first + byteTime * count;
    }
}

void PtyCable::Send(const std::vector<uint8_t>& reply, Clock::time_point start)
{
    const auto byteTime = byteTime_;
    start = std::max(start, outFree_);
    size_t sent = 0;
    while (sent < reply.size() && !stopping_) {
        const size_t slice = std::min(kSliceBytes, reply.size() - sent);
        if (!SleepUntil(start + byteTime * (sent + slice))) return;
        size_t done = 0;
        while (done < slice) {
            const ssize_t written = ::write(master_, reply.data() + sent + done, slice - done);
            if (written > 0) {
                done += static_cast<size_t>(written);
            } else if (written < 0 && errno == EINTR) {
                continue;
            } else if (written < 0 && errno == EAGAIN && WaitWritable(kWriteWaitMs)) {
                continue;
            } else {
                outFree_ = Clock::now();
                return;  // nobody takes the bytes: they are lost, as on a real line
            }
        }
        sent += slice;
    }
    outFree_ = start + byteTime * reply.size();
}

bool PtyCable::SleepUntil(Clock::time_point deadline)
{
    // Waits on the wake-up pipe rather than sleeping, so that Stop never
    // waits for a long turnaround or a slow line.
    for (;;) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) return true;
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec timeout{static_cast<time_t>(nanoseconds / 1'000'000'000),
                               static_cast<long>(nanoseconds % 1'000'000'000)};
        pollfd wake{wakeRead_, POLLIN, 0};
        const int ready = ::ppoll(&wake, 1, &timeout, nullptr);
        if (ready > 0 || stopping_) return false;
    }
}

bool PtyCable::WaitWritable(int timeoutMs)
{
    pollfd fds[2] = {{master_, POLLOUT, 0}, {wakeRead_, POLLIN, 0}};
    return ::poll(fds, 2, timeoutMs) > 0 && (fds[0].revents & POLLOUT) != 0 && fds[1].revents == 0;
}

#endif  // _WIN32

}  // namespace lumivane
