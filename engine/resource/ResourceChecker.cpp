/*
 * Sorts each resource of the wanted version list into one of three outcomes: served by the shipped
 * copy, kept in the read-write area, or to be downloaded. Files that lose their place are deleted
 * on the way, including those the old list recorded and the new one dropped. The rewritten list
 * comes last and holds just the kept files, so it describes the area as the pass left it.
 */
#include "engine/resource/ResourceChecker.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/resource/ResourceCodec.h"

namespace engine {
namespace {

bool RemoveFile(const std::filesystem::path& path) {
    std::error_code ec;
    // A missing file gives false without an error, so callers can count the result as real
    // deletions and no warning is logged.
    const bool removed = std::filesystem::remove(path, ec);
    if (ec) {
        Log::Warning("cannot remove outdated resource " + path.string() + ": " + ec.message());
    }
    return removed;
}

bool ShippedCopyMatches(const ResourceAreas& areas, const VersionList* shipped,
                        const VersionListResource& r) {
    const VersionListResource* listed = shipped != nullptr ? shipped->Find(r.Name) : nullptr;
    if (listed == nullptr || !listed->SameContentAs(r)) {
        return false;
    }
    // The shipped area is read-only and was verified when it was built: its list is trusted,
    // but a missing file still has to be downloaded.
    std::error_code ec;
    const auto path = ResourcePathIn(areas.ReadOnlyPath, r.Name);
    // On failure file_size returns the largest uintmax_t, which a Length of -1 would equal after
    // the cast, so ec is tested as well, after the call has set it.
    return path && std::filesystem::file_size(*path, ec) == static_cast<uintmax_t>(r.Length) && !ec;
}

}  // namespace

bool FileMatchesResource(const std::filesystem::path& path, const VersionListResource& resource) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The cheap size test spares reading and hashing a file of the wrong length. The length is
    // tested again on the bytes read, since the file may change in between.
    if (ec || size != static_cast<uintmax_t>(resource.Length)) {
        return false;
    }
    auto bytes = ReadWholeFile(path);
    return bytes && static_cast<int64_t>(bytes->size()) == resource.Length &&
           ResourceHash(*bytes) == resource.HashCode;
}

ResourceCheckResult ResourceChecker::Check(const VersionList& versionList) const {
    ResourceCheckResult result;
    // Nothing writes the area yet: what an earlier run left half-written goes before it is counted.
    if (const size_t leftovers = RemoveAtomicWriteLeftovers(m_areas.ReadWritePath); leftovers > 0) {
        Log::Info("removed " + std::to_string(leftovers) + " half-written files of an earlier run");
    }
    const std::optional<VersionList> shipped = VersionList::Load(m_areas.ShippedListPath());
    // A list that does not load counts as empty: valid files are then still kept, but each is
    // counted as moved.
    const VersionList recorded = VersionList::Load(m_areas.ReadWriteListPath()).value_or(VersionList{});
    const auto contentRoot = m_areas.ReadWriteContentPath();

    // Starts without entries, so a resource that still has to be downloaded is not recorded as
    // held.
    VersionList kept;
    kept.ApplicableGameVersion = versionList.ApplicableGameVersion;
    kept.InternalResourceVersion = versionList.InternalResourceVersion;

    for (const auto& r : versionList.Resources) {
        // Names were checked when the list was parsed; this keeps a hand-built list safe too.
        const auto local = ResourcePathIn(contentRoot, r.Name);
        if (!local) {
            Log::Warning("resource name leaves the resource area and is refused: " + r.Name);
            continue;
        }
        std::error_code ec;
        // An error here reads as absent, which leads to a download unless the shipped copy
        // matches.
        const bool present = std::filesystem::exists(*local, ec);
        const bool valid = present && FileMatchesResource(*local, r);
        // The shipped copy wins even over a valid local one, which is deleted and left out of the
        // new list.
        if (ShippedCopyMatches(m_areas, shipped ? &*shipped : nullptr, r)) {
            if (present && RemoveFile(*local)) {
                ++result.RemovedCount;
            }
            continue;
        }
        if (valid) {
            const VersionListResource* was = recorded.Find(r.Name);
            if (was == nullptr || !was->SameContentAs(r)) {
                ++result.MovedCount;
            }
            kept.Put(r);
            continue;
        }
        if (present && RemoveFile(*local)) {
            ++result.RemovedCount;  // damaged or outdated: it must not shadow anything meanwhile
        }
        ++result.UpdateCount;
        result.UpdateTotalLength += r.Length;
        result.UpdateTotalCompressedLength += r.CompressedLength;
        result.ToUpdate.push_back(r);
    }

    for (const auto& old : recorded.Resources) {
        if (versionList.Find(old.Name) != nullptr) {
            continue;
        }
        const auto local = ResourcePathIn(contentRoot, old.Name);
        if (local && RemoveFile(*local)) {
            ++result.RemovedCount;
        }
    }

    // A failed write is only logged: the next check judges files by their bytes again, so valid
    // ones are not downloaded twice.
    if (auto error = WriteFileAtomically(m_areas.ReadWriteListPath(), kept.ToJson())) {
        Log::Error("cannot write the read-write resource list: " + *error);
    }
    return result;
}

}  // namespace engine
