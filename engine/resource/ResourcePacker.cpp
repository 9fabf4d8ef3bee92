/*
 * Turns a content folder into the compressed files and version list that a backend serves for one
 * version. Options are checked before anything is written; then each file is read, hashed,
 * compressed, written and entered in the list. The list is serialised once all files are in,
 * because its own lengths and hashes go into the version record. The first error ends the run, and
 * files already written stay in the output folder.
 */
#include "engine/resource/ResourcePacker.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/AtomicFile.h"
#include "engine/resource/ResourceCodec.h"
#include "engine/resource/ResourceModes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Compares ASCII ranges directly, so the answer does not depend on the locale.
bool IsPlainWord(std::string_view text, std::string_view extra) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        extra.find(c) != std::string_view::npos;
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> CheckOptions(const ResourcePackOptions& o) {
    std::error_code ec;
    if (!fs::is_directory(o.ContentDir, ec)) {
        return "content folder not found: " + o.ContentDir.string();
    }
    // Platform and game version become folder names, so separators are refused. The platform may
    // not hold a dot either, which keeps ".." from climbing out of OutDir.
    if (!IsPlainWord(o.Platform, "_-")) {
        return "platform must be a plain word such as Android: '" + o.Platform + "'";
    }
    if (!IsPlainWord(o.GameVersion, ".")) {
        return "game version must be dotted numbers such as 0.4: '" + o.GameVersion + "'";
    }
    if (o.ResourceVersion < 0) {
        return "resource version must not be negative";
    }
    return std::nullopt;
}

std::optional<std::string> AddResource(const ResourcePackOptions& o, const fs::path& versionRoot,
                                       const std::string& name, VersionList& list) {
    auto bytes = ReadWholeFile(o.ContentDir / name);
    if (!bytes) {
        return "cannot read " + (o.ContentDir / name).string();
    }
    const std::string compressed = CompressResource(*bytes);
    // Empty means failure here, since an empty file still compresses to a non-empty stream.
    if (compressed.empty()) {
        return "cannot compress " + name;
    }
    VersionListResource r;
    r.Name = name;
    // Both forms are measured: the compressed figures describe the file as served, the plain ones
    // the file after inflating.
    r.Length = static_cast<int64_t>(bytes->size());
    r.HashCode = ResourceHash(*bytes);
    r.CompressedLength = static_cast<int64_t>(compressed.size());
    r.CompressedHashCode = ResourceHash(compressed);
    if (auto error = WriteFileAtomically(versionRoot / name, compressed)) {
        return error;
    }
    // Entered only after the write succeeded, so the list never names a file that was not written.
    list.Put(std::move(r));
    return std::nullopt;
}

}  // namespace

std::string ResourceVersionDir(std::string_view gameVersion, int32_t resourceVersion) {
    std::string dir(gameVersion);
    for (char& c : dir) {
        if (c == '.') {
            c = '_';
        }
    }
    return dir + "_" + std::to_string(resourceVersion);
}

std::optional<std::string> PackResources(const ResourcePackOptions& o, ResourcePackResult* result) {
    if (auto error = CheckOptions(o)) {
        return error;
    }
    const std::string versionDir = ResourceVersionDir(o.GameVersion, o.ResourceVersion);
    const fs::path versionRoot = o.OutDir / o.Platform / versionDir;

    VersionList list;
    list.ApplicableGameVersion = o.GameVersion;
    list.InternalResourceVersion = o.ResourceVersion;
    std::error_code ec;
    // A failed step sets ec and ends the loop; the test after it then reports an error instead of
    // packing a list that is silently too short.
    for (auto it = fs::recursive_directory_iterator(o.ContentDir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            continue;
        }
        // Generic form uses forward slashes on every platform, so a name such as "ui/icon.png" is
        // the same wherever the pack is built.
        const std::string name = it->path().lexically_relative(o.ContentDir).generic_string();
        // Without a filter everything is packed. Filtering comes before the name check, so a file
        // that only ships may have a name that would be refused as a resource.
        if (o.IsUpdatable && !o.IsUpdatable(name)) {
            continue;
        }
        if (!IsSafeResourceName(name)) {
            return "file name cannot be a resource name (backslash, colon or control character): " + name;
        }
        if (auto error = AddResource(o, versionRoot, name, list)) {
            return error;
        }
    }
    if (ec) {
        return "cannot list " + o.ContentDir.string() + ": " + ec.message();
    }

    const std::string text = list.ToJson();
    const std::string compressed = CompressResource(text);
    // The record keeps both lengths as int32_t, so anything above 2147483647 bytes would not
    // survive the casts below.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ||
        compressed.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        return "version list is too long for the version record";
    }
    VersionListInfo info{static_cast<int32_t>(text.size()), ResourceHash(text),
                         static_cast<int32_t>(compressed.size()), ResourceHash(compressed)};
    if (auto error = WriteFileAtomically(versionRoot / ResourceAreas::VersionListFileName, compressed)) {
        return error;
    }
    if (o.ShippedListPath) {
        // The shipped list is written as plain text, while the served one is compressed; both come
        // from the same string.
        if (auto error = WriteFileAtomically(*o.ShippedListPath, text)) {
            return error;
        }
    }
    nlohmann::ordered_json record = {{"latestGameVersion", o.GameVersion},
                                     {"internalResourceVersion", o.ResourceVersion},
                                     {"versionListLength", info.Length},
                                     {"versionListHashCode", info.HashCode},
                                     {"versionListCompressedLength", info.CompressedLength},
                                     {"versionListCompressedHashCode", info.CompressedHashCode}};
    if (auto error = WriteFileAtomically(o.OutDir / "version.json", record.dump(2) + "\n")) {
        return error;
    }
    // Filled only after every write succeeded, so on an error the caller's result stays untouched.
    if (result != nullptr) {
        result->List = std::move(list);
        result->Info = info;
        result->VersionDir = versionDir;
    }
    return std::nullopt;
}

}  // namespace engine
