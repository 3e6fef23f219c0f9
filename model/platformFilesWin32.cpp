/*
 * Replaces a file by way of a temporary one in the same folder. StartReplacing turns down a
 * read-only target and otherwise hands back an open handle and the temporary's path, which the
 * caller must then close and delete or move. ReplaceFileContent writes, flushes, closes and swaps,
 * in that order; CheckReplaceable runs only the opening step and removes what it made. Errors
 * travel as text, an empty string meaning success.
 */
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "model/platformFiles.h"

namespace lumivane {

namespace {

std::string SystemText(DWORD error) { return WindowsErrorText(error); }

// Creates a new, empty file beside target, named after it, for writing; it
// takes the folder's inherited permissions.
HANDLE CreateFileBeside(const std::filesystem::path& target, std::filesystem::path& name)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(random() & 0xFFFFFF));
        // The name is put together in the system's wide characters: a file
        // name need not fit the code page of narrow texts.
        name = folder / (L"." + target.filename().wstring() + L"." + std::filesystem::path(suffix).wstring());
        const HANDLE handle =
            CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a name that is already taken is worth another suffix; any other error ends the
        // search at once.
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return handle;
    }
    return INVALID_HANDLE_VALUE;
}

bool Exists(const std::filesystem::path& file, DWORD& attributes)
{
    attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES;
}

// Opens the new file that is to replace file: an empty string, or why it
// cannot be. A file its owner made read-only is not replaced behind their
// back.
std::string StartReplacing(const std::filesystem::path& file, std::filesystem::path& temp, HANDLE& handle)
{
    DWORD attributes = 0;
    if (Exists(file, attributes) && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return SystemText(ERROR_ACCESS_DENIED);
    handle = CreateFileBeside(file, temp);
    return handle == INVALID_HANDLE_VALUE ? SystemText(GetLastError()) : std::string();
}

}  // namespace

std::string WindowsErrorText(unsigned long error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message;
    if (length > 0) {
        // The first call only measures. As the length is passed explicitly, size counts no
        // terminator and the second call fills the string exactly.
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        message.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), message.data(), size, nullptr, nullptr);
    } else {
        message = "error " + std::to_string(error);
    }
    LocalFree(text);
    // System messages end in a line break, so "Access is denied.\r\n" becomes "Access is denied".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

std::string ReplaceFileContent(const std::filesystem::path& file, const uint8_t* data, std::size_t size)
{
    std::filesystem::path temp;
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (std::string refused = StartReplacing(file, temp, handle); !refused.empty())
        return refused;

    // The error code is read before the call, since CloseHandle and DeleteFileW may change the
    // thread's last error.
    auto fail = [&](DWORD error) {
        CloseHandle(handle);
        DeleteFileW(temp.c_str());
        return SystemText(error);
    };
    std::size_t done = 0;
    while (done < size) {
        DWORD written = 0;
        // WriteFile takes a 32-bit count, so larger data goes out in pieces of at most 1 GiB: 2.5
        // GiB as 1, 1 and 0.5.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
        if (!WriteFile(handle, data + done, chunk, &written, nullptr))
            return fail(GetLastError());
        done += written;
    }
    if (!FlushFileBuffers(handle))
        return fail(GetLastError());
    // The handle was opened without sharing, so it must be closed before the file can be moved.
    // From here on fail must not be used, as it would close the handle again.
    CloseHandle(handle);
    // ReplaceFileW keeps the replaced file's attributes and permissions.
    DWORD attributes = 0;
    // Without MOVEFILE_REPLACE_EXISTING the move fails if file has appeared since the check,
    // rather than overwriting it.
    const BOOL moved = Exists(file, attributes)
                           ? ReplaceFileW(file.c_str(), temp.c_str(), nullptr, 0, nullptr, nullptr)
                           : MoveFileExW(temp.c_str(), file.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!moved) {
        const DWORD error = GetLastError();
        DeleteFileW(temp.c_str());
        return SystemText(error);
    }
    return {};
}

std::string CheckReplaceable(const std::filesystem::path& file)
{
    std::filesystem::path temp;
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (std::string refused = StartReplacing(file, temp, handle); !refused.empty())
        return refused;
    CloseHandle(handle);
    DeleteFileW(temp.c_str());
    return {};
}

}  // namespace lumivane
