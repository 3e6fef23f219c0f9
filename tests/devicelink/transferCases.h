#pragma once

#include "devicelink/emulator/cableEmulator.h"

namespace lumivane {

// A write of an image of memSize bytes: the pages it takes and the blocks
// its verify reads.
struct PageCase {
    int memSize;
    int pages;
    int verifyBlocks;
};

// A cable fault and the error code the transfer ends with.
struct FaultCase {
    const char* name;
    EmulatorFaults faults;
    int code;
};

}  // namespace lumivane
