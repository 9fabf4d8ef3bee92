#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes the whole file under a temporary name, flushes it to disk and renames it over the target,
// so a crash leaves either the old file or the new one, never half of one. Parent folders are made.
// Returns an error text on failure.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// A crash between writing and renaming leaves the temporary file behind ("name.tmp<pid>_<n>").
bool IsAtomicWriteLeftover(const std::filesystem::path& path);
// Removes such leftovers anywhere below folder; call it only while nothing writes there. Returns
// how many were removed.
size_t RemoveAtomicWriteLeftovers(const std::filesystem::path& folder);

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
