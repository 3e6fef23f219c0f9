#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace lumivane::testing {

// A free TCP port on this machine, for a program to listen on.
inline int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// A keyboard for a program that runs on Qt's VNC platform
// (QT_QPA_PLATFORM=vnc:port=N): the smallest client of the remote
// framebuffer protocol, version 3.3 without authentication, that sends key
// events and never asks for a picture.
class TVncKeyboard {
public:
    ~TVncKeyboard()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // Connects, retrying while the program starts; false after timeoutMs.
    bool Connect(int port, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (TryConnect(port))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // X11 key symbols: Latin-1 characters are their own codes.
    static constexpr uint32_t kReturn = 0xFF0D;

    bool Key(uint32_t keysym)
    {
        for (const uint8_t down : {1, 0}) {
            const std::array<uint8_t, 8> message = {4,
                                                    down,
                                                    0,
                                                    0,
                                                    static_cast<uint8_t>(keysym >> 24),
                                                    static_cast<uint8_t>(keysym >> 16),
                                                    static_cast<uint8_t>(keysym >> 8),
                                                    static_cast<uint8_t>(keysym)};
            if (!Send(message.data(), message.size()))
                return false;
        }
        return true;
    }
    bool Type(const std::string& text)
    {
        for (const char c : text)
            if (!Key(static_cast<uint8_t>(c)))
                return false;
        return true;
    }

private:
    bool TryConnect(int port)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return false;
        // Version, the server's choice of no authentication, the shared
        // flag, then the server's initialisation: size, pixel format and a
        // name of the length it gives.
        std::array<uint8_t, 24> buffer{};
        if (!Receive(buffer.data(), 12) || std::memcmp(buffer.data(), "RFB 003.", 8) != 0)
            return false;
        if (!Send(reinterpret_cast<const uint8_t*>("RFB 003.003\n"), 12) || !Receive(buffer.data(), 4) ||
            buffer[3] != 1)
            return false;
        const uint8_t shared = 1;
        if (!Send(&shared, 1) || !Receive(buffer.data(), 24))
            return false;
        uint32_t nameLength = (uint32_t{buffer[20]} << 24) | (uint32_t{buffer[21]} << 16) |
                              (uint32_t{buffer[22]} << 8) | buffer[23];
        for (uint8_t c = 0; nameLength > 0; --nameLength)
            if (!Receive(&c, 1))
                return false;
        return true;
    }
    bool Send(const uint8_t* data, std::size_t size)
    {
        return ::send(fd_, data, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
    }
    bool Receive(uint8_t* data, std::size_t size)
    {
        return ::recv(fd_, data, size, MSG_WAITALL) == static_cast<ssize_t>(size);
    }

    int fd_ = -1;
};

}  // namespace lumivane::testing
