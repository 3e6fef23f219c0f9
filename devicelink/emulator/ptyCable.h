#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devicelink/emulator/cableEmulator.h"

namespace lumivane {

// Serves a cable emulator on a POSIX pseudo terminal, so that programs reach
// it through a real serial-port stack by the slave's path (/dev/pts/N).
//
// A background thread feeds the emulator what arrives and sends its replies,
// paced like the wire when options.baud is set: 10 bit times per byte (8N1)
// in both directions, and options.turnaroundUs between the last byte of a
// command and the first byte of its reply.
//
// The master and one slave descriptor stay open for the cable's whole life:
// the slave can then be opened and closed by clients any number of times
// without the master seeing a hang-up. Bytes sent while no client has the
// slave open wait in the slave's input queue until a client clears it.
class PtyCable {
public:
    explicit PtyCable(EmulatorOptions options = {});
    ~PtyCable();
    PtyCable(const PtyCable&) = delete;
    PtyCable& operator=(const PtyCable&) = delete;

    // Creates the pseudo terminal and starts serving. On failure error says
    // what the system refused.
    bool Start(std::string& error);
    // Stops serving and waits for the thread; the terminal stays until the
    // PtyCable is destroyed. Safe to call more than once.
    void Stop();

    std::string path() const { return path_; }
    bool running() const { return thread_.joinable(); }

    // Thread-safe snapshots and changes while serving.
    CableEmulator::Counters counters() const;
    void ResetCounters();
    std::array<uint8_t, CableEmulator::kEepromSize> eeprom() const;
    template <class Function>
    auto WithEmulator(Function&& function)
    {
        std::lock_guard lock(mutex_);
        return function(emulator_);
    }

    // Direct access, for use while not serving only.
    CableEmulator& emulator() { return emulator_; }

private:
    void Serve();
    void Send(const std::vector<uint8_t>& reply, std::chrono::steady_clock::time_point start);
    bool SleepUntil(std::chrono::steady_clock::time_point deadline);
    bool WaitWritable(int timeoutMs);

    EmulatorOptions options_;
    std::chrono::nanoseconds byteTime_;
    mutable std::mutex mutex_;
    CableEmulator emulator_;
    int master_ = -1;
    int slave_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::string path_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::chrono::steady_clock::time_point outFree_;
};

}  // namespace lumivane
