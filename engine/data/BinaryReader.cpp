/*
 * Decodes integers, strings, booleans and raw slices from a byte view, moving one shared position
 * forward. A read that fails records its reason through Fail and leaves the position where that
 * read began, so the caller can still report it. Strings build on the integer read for their
 * length.
 */
#include "engine/data/BinaryReader.h"

#include "engine/data/Utf8.h"

namespace engine {

bool BinaryReader::Fail(std::string reason) {
    m_error = std::move(reason);
    return false;
}

bool BinaryReader::ReadLonger(int32_t& value) {
    const size_t start = m_position;
    uint32_t bits = 0;
    for (int group = 0;; ++group) {
        if (m_position >= m_bytes.size()) {
            m_position = start;
            return Fail("truncated 7-bit integer at byte " + std::to_string(start));
        }
        const auto byte = static_cast<uint8_t>(m_bytes[m_position++]);
        // The fifth byte carries the top four bits and nothing more.
        if (group == 4 && byte > 0x0F) {
            m_position = start;
            return Fail("7-bit integer longer than 32 bits at byte " + std::to_string(start));
        }
        // Bytes AC 02 give 0x2C = 44, then 2 << 7 = 256, together 300.
        bits |= static_cast<uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) {
            value = static_cast<int32_t>(bits);
            return true;
        }
    }
}

bool BinaryReader::Read(std::string& value) {
    const size_t start = m_position;
    int32_t length = 0;
    if (!Read(length)) {
        return false;
    }
    if (length < 0) {
        // Goes back to before the length prefix, not just before the text.
        m_position = start;
        return Fail("negative string length " + std::to_string(length) + " at byte " + std::to_string(start));
    }
    const size_t left = Remaining();
    if (static_cast<size_t>(length) > left) {
        m_position = start;
        return Fail("string of " + std::to_string(length) + " bytes at byte " + std::to_string(start) +
                    " but only " + std::to_string(left) + " left after its length");
    }
    const std::string_view bytes = m_bytes.substr(m_position, static_cast<size_t>(length));
    if (!IsValidUtf8(bytes)) {
        m_position = start;
        return Fail("string at byte " + std::to_string(start) + " is not valid UTF-8");
    }
    // Position and value change only once every check has passed, so a failed read leaves the
    // caller's string alone.
    m_position += bytes.size();
    value.assign(bytes);
    return true;
}

bool BinaryReader::Read(bool& value) {
    if (AtEnd()) {
        return Fail("truncated boolean at byte " + std::to_string(m_position));
    }
    value = m_bytes[m_position++] != 0;
    return true;
}

bool BinaryReader::ReadBytes(size_t count, std::string_view& bytes) {
    if (count > Remaining()) {
        return Fail("needs " + std::to_string(count) + " bytes at byte " + std::to_string(m_position) +
                    ", only " + std::to_string(Remaining()) + " left");
    }
    // The view points into the reader's own source buffer, so it is valid only while that buffer
    // lives.
    bytes = m_bytes.substr(m_position, count);
    m_position += count;
    return true;
}

}  // namespace engine
