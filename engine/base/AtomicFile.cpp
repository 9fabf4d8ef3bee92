/*
 * Writes files through a temporary sibling and a rename, finds and removes the temporaries an
 * interrupted write leaves, and reads files whole. The name built in WriteFileAtomically and the
 * pattern tested in IsAtomicWriteLeftover must stay in step, or the clean-up misses leftovers or
 * deletes other files.
 */
#include "engine/base/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace {

std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            return "cannot create folder " + path.parent_path().string() + ": " + ec.message();
        }
    }
    std::filesystem::path temp = path;
    // The process id separates processes and the counter separates calls within one, so parallel
    // writers get different temporaries. Staying in the target's folder keeps the rename within
    // one directory.
    temp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return ErrnoText("cannot create " + temp.string());
    }
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Built before close and unlink, which may change errno.
            std::string error = ErrnoText("cannot write " + temp.string());
            ::close(fd);
            ::unlink(temp.c_str());
            return error;
        }
        // write may take only part of the bytes; the rest goes round again.
        data += written;
        left -= static_cast<size_t>(written);
    }
    // Must come before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (::fsync(fd) != 0) {
        std::string error = ErrnoText("cannot flush " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return error;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string error = ErrnoText("cannot rename " + temp.string());
        ::unlink(temp.c_str());
        return error;
    }
    return std::nullopt;
}

bool IsAtomicWriteLeftover(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const size_t mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark == 0) {
        return false;
    }
    // "a.json.tmp12_3" leaves "12_3" and passes; "a.tmp12" has no joint and "a.tmp1_2_3" leaves
    // "2_3" after it, so both fail.
    const std::string_view tail = std::string_view(name).substr(mark + 4);
    const size_t joint = tail.find('_');
    auto digits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return joint != std::string_view::npos && digits(tail.substr(0, joint)) && digits(tail.substr(joint + 1));
}

size_t RemoveAtomicWriteLeftovers(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> leftovers;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && IsAtomicWriteLeftover(it->path())) {
            // Only collected here, since it is unspecified whether a running directory walk
            // notices entries deleted meanwhile.
            leftovers.push_back(it->path());
        }
    }
    size_t removed = 0;
    for (const auto& path : leftovers) {
        removed += std::filesystem::remove(path, ec) ? 1 : 0;
    }
    return removed;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    // An empty file inserts nothing and sets only out's failbit, so the caller still gets an empty
    // string, not an empty optional.
    out << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return out.str();
}

}  // namespace engine
