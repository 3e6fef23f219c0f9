#include "devicelink/winSerialPort.h"

#include <windows.h>

#include <algorithm>

#include "model/platformFiles.h"

namespace lumivane {

namespace {

// At most this much is taken from the driver in one read.
constexpr DWORD kReadChunk = 512;
// A write may take its bytes' time on the line and this much more; one that
// does not get out in time is no error of the port: the missing reply tells.
constexpr DWORD kWriteSlackMs = 200;
constexpr DWORD kWritePerByteMs = 50;

TPortFailure FailureOf(DWORD error)
{
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return TPortFailure::NotFound;
        // Windows opens a serial port for one program at a time and refuses
        // the others access.
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return TPortFailure::Busy;
        default:
            return TPortFailure::Other;
    }
}

// What a port that has gone away (a USB adapter unplugged) answers.
bool IsGone(DWORD error)
{
    return error == ERROR_BAD_COMMAND || error == ERROR_DEVICE_NOT_CONNECTED || error == ERROR_GEN_FAILURE ||
           error == ERROR_INVALID_HANDLE || error == ERROR_ACCESS_DENIED || error == ERROR_FILE_NOT_FOUND ||
           error == ERROR_OPERATION_ABORTED;
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

}  // namespace

std::unique_ptr<TSerialPort> MakeSystemSerialPort()
{
    return std::make_unique<TWinSerialPort>();
}

QString SystemLocation(const QString& name)
{
    if (name.startsWith(QLatin1String("\\\\")) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char('/')))
        return name;
    return QStringLiteral("\\\\.\\") + name.toUpper();
}

TWinSerialPort::~TWinSerialPort()
{
    Close();
}

void TWinSerialPort::Open()
{
    if (IsOpen())
        return;
    input_.clear();
    inputPos_ = 0;
    if (name_.empty()) {
        openError_ = "no port selected";
        throw PortError(name_, openError_);
    }
    const QString location = SystemLocation(QString::fromStdString(name_));
    HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(location.utf16()),
                                GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const TPortFailure kind = FailureOf(error);
        const std::string reason =
            kind == TPortFailure::Busy ? std::string("in use by another program") : WindowsErrorText(error);
        openError_ = "cannot open " + Utf8(location) + ": " + reason;
        throw PortError(name_, openError_, kind);
    }

    // The line as the cable wants it; a device that is no serial port (a
    // file, a printer) refuses the state.
    DCB state{};
    state.DCBlength = sizeof state;
    COMMTIMEOUTS timeouts{};
    // A read of n bytes waits at most the read time-out for them (ReadByte
    // asks for what has come, or for one byte).
    timeouts.ReadIntervalTimeout = 0;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(kCableReadTimeout.count());
    timeouts.WriteTotalTimeoutMultiplier = kWritePerByteMs;
    timeouts.WriteTotalTimeoutConstant = kWriteSlackMs;
    const char* step = nullptr;
    if (!GetCommState(handle, &state)) {
        step = "not a serial port";
    } else {
        state.BaudRate = kCableBaudRate;
        state.ByteSize = 8;
        state.Parity = NOPARITY;
        state.StopBits = ONESTOPBIT;
        state.fBinary = TRUE;
        state.fParity = FALSE;
        state.fOutxCtsFlow = FALSE;
        state.fOutxDsrFlow = FALSE;
        state.fDtrControl = DTR_CONTROL_DISABLE;
        state.fRtsControl = RTS_CONTROL_DISABLE;
        state.fDsrSensitivity = FALSE;
        state.fOutX = FALSE;
        state.fInX = FALSE;
        state.fErrorChar = FALSE;
        state.fNull = FALSE;
        state.fAbortOnError = FALSE;
        if (!SetCommState(handle, &state))
            step = "cannot set the line to 115200 baud 8N1";
        else if (!SetCommTimeouts(handle, &timeouts))
            step = "cannot set the read and write time-outs";
    }
    if (step != nullptr) {
        const DWORD error = GetLastError();
        CloseHandle(handle);
        openError_ = Utf8(location) + ": " + step + " (" + WindowsErrorText(error) + ")";
        throw PortError(name_, openError_);
    }
    PurgeComm(handle, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
    openError_.clear();
    handle_ = handle;
}

void TWinSerialPort::Close()
{
    if (handle_ == nullptr)
        return;
    CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
    input_.clear();
    inputPos_ = 0;
}

void* TWinSerialPort::Handle() const
{
    if (handle_ == nullptr)
        throw PortError(name_, openError_.empty() ? std::string("the port is not open") : openError_);
    return handle_;
}

void TWinSerialPort::RaiseIoError(unsigned long error) const
{
    if (IsGone(error))
        throw PortError(name_, "the port was closed or disconnected");
    throw PortError(name_, WindowsErrorText(error));
}

void TWinSerialPort::PurgeInput()
{
    const HANDLE handle = static_cast<HANDLE>(Handle());
    input_.clear();
    inputPos_ = 0;
    if (!PurgeComm(handle, PURGE_RXABORT | PURGE_RXCLEAR))
        RaiseIoError(GetLastError());
}

void TWinSerialPort::Write(std::span<const uint8_t> bytes)
{
    const HANDLE handle = static_cast<HANDLE>(Handle());
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 16));
        if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr))
            RaiseIoError(GetLastError());
        // Timed out: what did not get out is left to the reply's time-out.
        if (written == 0)
            return;
        done += written;
    }
}

int TWinSerialPort::ReadByte()
{
    const HANDLE handle = static_cast<HANDLE>(Handle());
    if (inputPos_ >= input_.size()) {
        // What the driver holds already is taken in one read; with nothing
        // there, one byte is waited for. (A larger read would wait out the
        // whole time-out for bytes that never come.)
        DWORD want = 1;
        DWORD errors = 0;
        COMSTAT status{};
        if (ClearCommError(handle, &errors, &status) && status.cbInQue > 0)
            want = std::min<DWORD>(status.cbInQue, kReadChunk);
        input_.resize(want);
        inputPos_ = 0;
        DWORD got = 0;
        if (!ReadFile(handle, input_.data(), want, &got, nullptr)) {
            const DWORD error = GetLastError();
            input_.clear();
            RaiseIoError(error);
        }
        input_.resize(got);
        if (got == 0)
            return -1;
    }
    return input_[inputPos_++];
}

}  // namespace lumivane
