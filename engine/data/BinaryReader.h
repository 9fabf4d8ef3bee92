#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Reads the binary row format from one buffer. Every read checks the bounds before it touches a
// byte; a failed read leaves a reason in Error() and the caller stops.
//   integers: 7 bits per byte, low group first, high bit set while more bytes follow; a 32-bit
//             value (negative ones as their two's-complement bits) takes at most five bytes;
//   strings:  a 7-bit-encoded byte length, then that many UTF-8 bytes;
//   booleans: one byte, 0 = false, anything else = true.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Read(int32_t& value) {
        // Most integers and lengths take one byte.
        if (m_position < m_bytes.size() && static_cast<uint8_t>(m_bytes[m_position]) < 0x80) {
            value = static_cast<uint8_t>(m_bytes[m_position++]);
            return true;
        }
        return ReadLonger(value);
    }
    bool Read(std::string& value);
    bool Read(bool& value);
    // A view of the next count bytes, for framing.
    bool ReadBytes(size_t count, std::string_view& bytes);

    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_bytes.size() - m_position; }
    bool AtEnd() const { return m_position == m_bytes.size(); }
    const std::string& Error() const { return m_error; }

private:
    bool ReadLonger(int32_t& value);
    bool Fail(std::string reason);

    std::string_view m_bytes;
    size_t m_position = 0;
    std::string m_error;
};

}  // namespace engine
