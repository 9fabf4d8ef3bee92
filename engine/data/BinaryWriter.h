/*
 * Appends integers, strings, booleans and raw bytes to one growing buffer, which the caller then
 * inspects or moves out.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Writes the binary row format that BinaryReader reads.
class BinaryWriter {
public:
    void Write(int32_t value);
    void Write(std::string_view value);
    void Write(const std::string& value) { Write(std::string_view(value)); }
    void Write(bool value);
    void WriteBytes(std::string_view bytes) { m_bytes.append(bytes); }

    const std::string& Bytes() const { return m_bytes; }
    // Moves the buffer out, so call it last, when writing is finished.
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

}  // namespace engine
