#include "engine/data/BinaryWriter.h"

namespace engine {

void BinaryWriter::Write(int32_t value) {
    // Negative values are written as their unsigned bits, so they always take five bytes.
    auto bits = static_cast<uint32_t>(value);
    while (bits >= 0x80) {
        m_bytes.push_back(static_cast<char>((bits & 0x7F) | 0x80));
        bits >>= 7;
    }
    m_bytes.push_back(static_cast<char>(bits));
}

void BinaryWriter::Write(std::string_view value) {
    // Table sources are refused above 2 GiB before anything is written, so a length always fits.
    Write(static_cast<int32_t>(value.size()));
    m_bytes.append(value);
}

void BinaryWriter::Write(bool value) {
    m_bytes.push_back(value ? 1 : 0);
}

}  // namespace engine
