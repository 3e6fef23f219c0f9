/*
 * Checks the device link's CRC-8 from two sides: the lookup table against the bitwise rule that
 * generates it, and the running register against fixed results for whole byte strings.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "devicelink/crc8.h"

namespace lumivane {
namespace {

uint8_t Crc(std::initializer_list<uint8_t> bytes)
{
    uint8_t reg = 0xFF;
    for (uint8_t b : bytes) Crc8Update(reg, b);
    return reg;
}

TEST(Crc8, TableFollowsItsRule)
{
    for (int i = 0; i < 256; ++i) {
        int value = i;
        for (int bit = 0; bit < 8; ++bit) value = (value & 1) != 0 ? (value >> 1) ^ 0xA1 : value >> 1;
        EXPECT_EQ(Crc8Table[i], value) << "entry " << i;
    }
    const uint8_t first[16] = {0x00, 0x91, 0x61, 0xF0, 0xC2, 0x53, 0xA3, 0x32,
                               0xC7, 0x56, 0xA6, 0x37, 0x05, 0x94, 0x64, 0xF5};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Crc8Table[i], first[i]);
}

TEST(Crc8, CheckValues)
{
    uint8_t reg = 0xFF;
    for (char c : std::string_view("123456789")) Crc8Update(reg, static_cast<uint8_t>(c));
    EXPECT_EQ(reg, 0x15);
    // The replies a page write's start and stop expect.
    EXPECT_EQ(Crc({0xA0, 0x1B, 0x53}), 0x8D);
    // The register runs on from the start through its ESC "S", the address 0, 0 and the data byte
    // 27, which counts twice because it travels doubled.
    EXPECT_EQ(Crc({0xA0, 0x1B, 0x53, 0x00, 0x00, 0x1B, 0x1B, 0x1B, 0x53}), 0xAA);
}

}  // namespace
}  // namespace lumivane
