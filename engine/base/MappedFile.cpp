/*
 * Maps a regular file read-only and hands the mapping to a single owner, which unmaps it when
 * destroyed or assigned over. Open closes the descriptor on each path after a successful open. A
 * null pointer with size zero stands for an empty file and for a moved-from object, and neither is
 * unmapped.
 */
#include "engine/base/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

std::optional<MappedFile> MappedFile::Open(const std::filesystem::path& path, std::string* error) {
    const auto fail = [&](const char* what, int code) {
        if (error) {
            *error = std::string(what) + " " + path.string() + ": " + std::strerror(code);
        }
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return fail("cannot open", errno);
    }
    struct stat info {};
    const bool statted = ::fstat(fd, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode)) {
        // A directory passes fstat without setting errno, so EINVAL supplies the reason; a real
        // failure's errno is saved before close can change it.
        const int code = statted ? EINVAL : errno;
        ::close(fd);
        return fail("cannot read", code);
    }
    const auto size = static_cast<size_t>(info.st_size);
    if (size == 0) {
        // An empty file has no pages to map; its bytes are simply none.
        ::close(fd);
        return MappedFile(nullptr, 0);
    }
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    const int code = errno;
    ::close(fd);  // the mapping keeps the file
    if (data == MAP_FAILED) {
        return fail("cannot map", code);
    }
    return MappedFile(data, size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this test, assigning an object to itself would unmap the pages it is meant to keep.
    if (this != &other) {
        if (m_data != nullptr) {
            ::munmap(m_data, m_size);
        }
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

MappedFile::~MappedFile() {
    if (m_data != nullptr) {
        ::munmap(m_data, m_size);
    }
}

}  // namespace engine
