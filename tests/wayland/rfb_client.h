#pragma once

// Just enough of the RFB protocol (RFC 6143) to give a VNC server real pointer and keyboard
// input: the handshake without authentication, then PointerEvent and KeyEvent messages.

#include <QSize>
#include <QString>
#include <cstdint>

namespace tesu::test {

class RfbClient {
public:
    RfbClient() = default;
    ~RfbClient();
    RfbClient(const RfbClient&) = delete;
    RfbClient& operator=(const RfbClient&) = delete;

    // Connects to 127.0.0.1:port and shakes hands, every read within timeoutMs; false with
    // the reason in Problem() when that fails.
    bool Connect(int port, int timeoutMs);
    QString Problem() const { return m_problem; }
    // The size of the server's screen, from its greeting.
    QSize ScreenSize() const { return m_screen; }

    // The pointer at (x, y) with these buttons held: bit 0 left, 1 middle, 2 right.
    bool Pointer(int x, int y, int buttons);
    // A key by its X keysym, pressed or released.
    bool Key(std::uint32_t keysym, bool down);

private:
    bool Send(const void* data, std::size_t size);
    bool Receive(void* data, std::size_t size);

    int m_fd = -1;
    QSize m_screen;
    QString m_problem;
};

} // namespace tesu::test
