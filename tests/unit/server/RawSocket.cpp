/*
 * Talks to the server over a plain TCP socket, so that tests can send any bytes they like and see
 * when the connection is closed.
 */
#include "RawSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hall::server::test {

RawSocket::RawSocket(int port) {
    m_Fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_Fd >= 0 && connect(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(m_Fd);
        m_Fd = -1;
    }
}

RawSocket::~RawSocket() {
    if (m_Fd >= 0) {
        close(m_Fd);
    }
}

bool RawSocket::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL
        // turns a write to a closed connection into an error instead of a SIGPIPE that would end
        // the test program.
        ssize_t sent = send(m_Fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::string RawSocket::Receive(std::chrono::milliseconds wait, std::string_view until) {
    std::string received;
    auto deadline = std::chrono::steady_clock::now() + wait;
    // The search covers everything received so far, so a mark split over two reads is still found.
    while (!m_Closed && (until.empty() || received.find(until) == std::string::npos)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd ready{m_Fd, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char buffer[4096];
        ssize_t got = recv(m_Fd, buffer, sizeof buffer, 0);
        // Zero means the server closed the connection, a negative result an error such as a reset;
        // both count as closed.
        if (got <= 0) {
            m_Closed = true;
            break;
        }
        received.append(buffer, static_cast<std::size_t>(got));
    }
    return received;
}

bool RawSocket::ClosedWithin(std::chrono::milliseconds wait) {
    Receive(wait);
    return m_Closed;
}

}  // namespace hall::server::test
