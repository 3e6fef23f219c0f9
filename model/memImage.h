#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "myAnim.h"

namespace lumivane {

// The sign's EEPROM content, which is also the content of a display file.
//
//   0    60  position table: 30 little-endian offsets of animation records, 0 = no frames
//   60    1  display width
//   61    1  display height
//   62  512  screen table: 256 little-endian offsets of screen records, used entries first
//   574      mode byte, then three text lines each ended by 0, then the screen
//            records in number order, then the animation records in position order
//
// Screen record: L = packed size + 1, the packed bitmap, kind (0 text, 1 drawn),
// the text, 0.  Animation record: (1, screen number, time) per frame, 9,
// a reserved byte, the position number, 0.
inline constexpr int kMemSize = 32768;
inline constexpr int kHeaderSize = 574;
inline constexpr int kPositionTableOffset = 0;
inline constexpr int kWidthOffset = 60;
inline constexpr int kHeightOffset = 61;
inline constexpr int kScreenTableOffset = 62;
inline constexpr int kMaxScreens = 256;
inline constexpr int kMaxLineBytes = 16;        // what the decoder takes of a text line
inline constexpr int kMaxScreenTextBytes = 13;  // what the decoder takes of a screen text
inline constexpr int kMaxScreenHeight = 16;
inline constexpr uint8_t kFrameMark = 1;
inline constexpr uint8_t kAnimEndMark = 9;
// What the records cost besides their frames and bitmaps: a frame's entry
// (1, screen number, time), an animation record's end (9, reserved,
// position, 0), a screen record without text (length, kind, final 0).
inline constexpr int kFrameEntryBytes = 3;
inline constexpr int kAnimRecordBytes = 4;
inline constexpr int kScreenRecordExtra = 3;

using TMemImage = std::array<uint8_t, kMemSize>;

// Compiles the project into a cleared image and returns lastOffset, the
// offset of the last byte written, or -1 when the project needs more than
// 256 screens or more than 32768 bytes. Writes the scratch fields index,
// packed and address of the pool's screens.
int CompileImage(const TmyProject& project, TMemImage& image);

// How many distinct screens the frames of the 30 positions show.
int CountUsedScreens(const TmyProject& project);

// Why an image cannot be decoded; offset is where the trouble is, or -1.
struct ImageError {
    std::string message;
    int offset = -1;
};

struct DecodeResult {
    std::optional<TmyProject> project;
    ImageError error;
    explicit operator bool() const { return project.has_value(); }
};

// Builds a new project from an image. A mode byte above 5 keeps
// modeIfInvalid, as the editor keeps its selection. Reads nothing outside the
// image; any damage is reported instead of a half-built project.
DecodeResult DecodeImage(const TMemImage& image, int modeIfInvalid = kDefaultMode);

// Checks the header's format bytes: the answer is empty when the image can
// be a display image.
std::optional<ImageError> CheckImageFormat(const TMemImage& image);

// Whether the image is what an erased EEPROM reads as: a header of 0xFF
// bytes alone, where no image was ever written.
bool IsErasedImage(const TMemImage& image);

// What a read from the sign gives a user who wanted the image on it.
inline constexpr const char* kErasedSignText = "the sign holds no image (its memory is erased)";

// "Memory Used: 2 %" for the memory gauge's hint.
std::string MemoryUsedText(int lastOffset);

}  // namespace lumivane
