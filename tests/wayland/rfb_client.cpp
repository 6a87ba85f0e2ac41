/*
 * Speaks the client side of RFB over one loopback socket: a handshake in a fixed order, then small
 * input messages of fixed size. Connect has to succeed before Pointer or Key, because both write
 * to the descriptor it opens. All traffic goes through Send and Receive, which move exactly the
 * number of bytes asked for or return false with the reason in m_problem. Numbers travel with the
 * most significant byte first and are built by shifts, so the host's byte order does not matter.
 */
#include "rfb_client.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace tesu::test {

namespace {

void PutU16(unsigned char* at, unsigned value) {
    at[0] = static_cast<unsigned char>(value >> 8);
    at[1] = static_cast<unsigned char>(value);
}

unsigned GetU16(const unsigned char* at) {
    return (unsigned{at[0]} << 8) | at[1];
}

std::uint32_t GetU32(const unsigned char* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | at[3];
}

} // namespace

RfbClient::~RfbClient() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RfbClient::Connect(int port, int timeoutMs) {
    // A repeated call starts on a fresh socket, so a caller may retry until the server listens.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // timeval takes whole seconds and the rest in microseconds: 2500 ms becomes 2 s and 500000 us.
    // The limit holds for each single call, not for the handshake as a whole.
    const timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    // Each input is one small message that should reach the server at once.
    const int noDelay = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        m_problem = QStringLiteral("cannot connect: %1").arg(std::strerror(errno));
        return false;
    }
    // ProtocolVersion both ways, then the security types offered; 1 is None.
    char version[12];
    // Eight of the twelve bytes are compared, so any minor version of 3 is accepted.
    if (!Receive(version, sizeof version) || std::memcmp(version, "RFB 003.", 8) != 0)
        return false;
    if (!Send("RFB 003.008\n", 12))
        return false;
    unsigned char count = 0;
    if (!Receive(&count, 1) || count == 0) {
        m_problem = QStringLiteral("the server offers no security type");
        return false;
    }
    std::vector<unsigned char> types(count);
    if (!Receive(types.data(), types.size()))
        return false;
    bool none = false;
    for (unsigned char type : types)
        none = none || type == 1;
    const unsigned char chosen = 1;
    unsigned char result[4];
    // The order of the conditions is the order of the protocol: the choice is sent only if None
    // was offered, and the result is read only after that. Zero means accepted.
    if (!none || !Send(&chosen, 1) || !Receive(result, 4) || GetU32(result) != 0) {
        m_problem = QStringLiteral("the server wants authentication");
        return false;
    }
    // ClientInit (shared), then ServerInit: size, pixel format, name.
    const unsigned char shared = 1;
    unsigned char init[24];
    if (!Send(&shared, 1) || !Receive(init, sizeof init))
        return false;
    m_screen = QSize(static_cast<int>(GetU16(init)), static_cast<int>(GetU16(init + 2)));
    // Bytes 20 to 23 give the length of the name, which is read only to take it off the stream.
    std::vector<unsigned char> name(GetU32(init + 20));
    return Receive(name.data(), name.size());
}

bool RfbClient::Pointer(int x, int y, int buttons) {
    // The mask states which buttons are down now, so a release is another message with that bit
    // clear.
    unsigned char message[6] = {5, static_cast<unsigned char>(buttons)};
    PutU16(message + 2, static_cast<unsigned>(x));
    PutU16(message + 4, static_cast<unsigned>(y));
    return Send(message, sizeof message);
}

bool RfbClient::Key(std::uint32_t keysym, bool down) {
    unsigned char message[8] = {4, static_cast<unsigned char>(down ? 1 : 0)};
    message[4] = static_cast<unsigned char>(keysym >> 24);
    message[5] = static_cast<unsigned char>(keysym >> 16);
    message[6] = static_cast<unsigned char>(keysym >> 8);
    message[7] = static_cast<unsigned char>(keysym);
    return Send(message, sizeof message);
}

bool RfbClient::Send(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error instead of a SIGPIPE that would end the test.
        const ssize_t sent = ::send(m_fd, bytes, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            m_problem = QStringLiteral("cannot send: %1").arg(std::strerror(errno));
            return false;
        }
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool RfbClient::Receive(void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::recv(m_fd, bytes, size, 0);
        // Zero means the server closed in good order; errno says nothing then, so that case has
        // its own text.
        if (got <= 0) {
            m_problem = got == 0 ? QStringLiteral("the server closed the connection")
                                 : QStringLiteral("cannot receive: %1").arg(std::strerror(errno));
            return false;
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace tesu::test
