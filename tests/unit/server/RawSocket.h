#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace hall::server::test {

// A bare TCP connection to the server on loopback, for requests no HTTP client would send: heads
// that stop half way, bodies that never come.
class RawSocket {
public:
    explicit RawSocket(int port);
    ~RawSocket();
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool Connected() const { return m_Fd >= 0; }
    // False once the server has closed (or reset) the connection.
    bool Send(std::string_view bytes);
    // Whatever arrives within `wait`; sooner when the server closes or once `until` has arrived.
    std::string Receive(std::chrono::milliseconds wait, std::string_view until = {});
    // Whether the server closes the connection within `wait` (reading and dropping what it sends).
    bool ClosedWithin(std::chrono::milliseconds wait);

private:
    int m_Fd = -1;
    bool m_Closed = false;
};

}  // namespace hall::server::test
