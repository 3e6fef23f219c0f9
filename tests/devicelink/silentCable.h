#pragma once

#include <gtest/gtest.h>

#include <string>

#include "devicelink/emulator/cableEmulator.h"

namespace lumivane::testing {

// A cable that falls silent during a read.
struct SilenceCase {
    const char* name;
    EmulatorFaults faults;
};

// The reply to the read of `block` never comes, or breaks off after a few
// bytes. A read costs one reply to open the cable, then four a block.
inline auto SilenceCases(int block)
{
    return ::testing::Values(SilenceCase{"stopsAnswering", {.stopAfterReplies = 1 + 4 * block + 2}},
                             SilenceCase{"replyCutShort", {.cutReadBlock = block}});
}

inline std::string SilenceCaseName(const ::testing::TestParamInfo<SilenceCase>& info)
{
    return info.param.name;
}

}  // namespace lumivane::testing
