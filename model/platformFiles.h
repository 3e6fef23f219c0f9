#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// The few file operations whose system calls differ between POSIX systems
// (platformFilesPosix.cpp) and Windows (platformFilesWin32.cpp). Errors come
// back as the system's own text, for the caller to put after a file's name.
namespace lumivane {

// Gives file the bytes in one step: they are written to a new file beside it,
// flushed to the disk, and the new file then takes file's place, so that a
// failure (a full disk, a crash) leaves any previous file as it was. A file
// that is replaced keeps its permissions; a new one gets those any new file
// gets there. A file its owner made read-only is not replaced. Returns an
// empty string or what went wrong.
std::string ReplaceFileContent(const std::filesystem::path& file, const uint8_t* data, std::size_t size);

// Whether ReplaceFileContent could write file, found out without touching an
// existing file: an empty string or what stands in the way.
std::string CheckReplaceable(const std::filesystem::path& file);

#ifdef _WIN32
// The system's text for a Windows error code (GetLastError), in UTF-8 like
// every other text of the program, without the final full stop.
std::string WindowsErrorText(unsigned long error);
#endif

}  // namespace lumivane
