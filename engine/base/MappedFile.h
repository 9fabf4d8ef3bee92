#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

// A file's bytes mapped read-only. Its pages come from the file as they are read and the system
// may drop them again, so a large file of which little is used (a CJK font, of which a screen
// needs a few hundred glyphs) costs what is used rather than its size. Files are replaced by
// renaming a new one over them, never rewritten in place, so the mapped bytes stay as they were.
class MappedFile {
public:
    // Nothing, with the reason in error, when the file cannot be opened or mapped.
    static std::optional<MappedFile> Open(const std::filesystem::path& path, std::string* error);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::span<const uint8_t> Bytes() const { return {static_cast<const uint8_t*>(m_data), m_size}; }

private:
    MappedFile(void* data, size_t size) : m_data(data), m_size(size) {}

    void* m_data = nullptr;
    size_t m_size = 0;
};

}  // namespace engine
