/*
 * Reads, searches, changes and writes the lists of resources, and turns resource names into file
 * paths and download addresses. Parse accepts a list only as a whole: one bad number, name, length
 * or duplicate refuses it. It leaves Resources sorted by name, and Find, Put and Remove rely on
 * that order for their binary searches. Names pass IsSafeResourceName both when a list is parsed
 * and when a path is built, so a name from the network cannot point outside the root by its
 * spelling.
 */
#include "engine/resource/VersionList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr size_t MaxNameLength = 1024;

// Only the exact segments "." and ".." are refused; "..." or "a..b" are ordinary names.
bool IsSafeSegment(std::string_view segment) {
    return !segment.empty() && segment != "." && segment != "..";
}

void SetError(std::string* error, std::string text) {
    // Callers that do not want the reason pass null.
    if (error != nullptr) {
        *error = std::move(text);
    }
}

// Numbers come from the network and from disk: a value out of the field's range or with a fraction
// refuses the list rather than being wrapped or cut.
template <typename T>
T WholeNumber(const nlohmann::json& object, const char* key) {
    // A missing key throws here, and Parse turns that into a refused list, as it does with the
    // exceptions below.
    const nlohmann::json& value = object.at(key);
    constexpr auto low = std::numeric_limits<T>::min();
    constexpr auto high = std::numeric_limits<T>::max();
    // Must be tested before is_number_integer, which is also true for unsigned values: a number
    // above the int64_t maximum would wrap when read as signed. The parser stores whole numbers
    // without a minus sign as unsigned, so the next branch sees the negative ones.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(high)) {
            return static_cast<T>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number >= low && number <= high) {
            return static_cast<T>(number);
        }
    } else if (value.is_number_float()) {
        // Whole values written as floats are accepted: 1e3 gives 1000, while 3.5 is refused. For
        // int32_t, 2147483647.0 still fits and 2147483648.0 does not. For int64_t the maximum
        // itself rounds up to 2 to the power 63 as a double, so the comparison has to be "less
        // than".
        const double number = value.get<double>();
        // The bounds are exact doubles; high + 1 is the first value out of range.
        if (std::trunc(number) == number && number >= static_cast<double>(low) &&
            number < static_cast<double>(high) + 1.0) {
            return static_cast<T>(number);
        }
    } else {
        throw std::invalid_argument(std::string(key) + " is not a number");
    }
    // Reached by numbers of any kind that fit no branch above, such as 4294967295 for an int32_t.
    throw std::out_of_range(std::string(key) + " is not a whole number in range");
}

// Compares in the same order as the sort in Parse; the binary searches would miss entries if the
// two differed.
auto ByName(const VersionListResource& resource, std::string_view name) {
    return resource.Name < name;
}

}  // namespace

// Accepts relative names with "/" between segments, such as "ui/main.png", and refuses
// "ui/../main.png". The rules are the same on every platform, so a list is valid everywhere or
// nowhere.
bool IsSafeResourceName(std::string_view name) {
    if (name.empty() || name.size() > MaxNameLength) {
        return false;
    }
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // The comparison uses the unsigned byte: as a signed char, the bytes of UTF-8 letters
        // would be negative and count as control characters. Backslash and colon are refused
        // because Windows reads them as a separator and a drive mark.
        if (byte < 0x20 || byte == 0x7f || c == '\\' || c == ':') {
            return false;
        }
    }
    size_t start = 0;
    while (true) {
        // For "ui/" the second round starts at the end of the name and finds an empty segment, so
        // a trailing slash is refused as well.
        const size_t slash = name.find('/', start);
        const std::string_view segment =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!IsSafeSegment(segment)) {
            return false;  // also refuses a leading "/" and a doubled one
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

std::optional<std::filesystem::path> ResourcePathIn(const std::filesystem::path& root,
                                                    std::string_view name) {
    // The check has to come before the join: appending an absolute path with "/" would replace
    // root instead of extending it.
    if (!IsSafeResourceName(name)) {
        return std::nullopt;
    }
    return root / std::filesystem::path(std::string(name));
}

// Joins prefix and name with a slash, added only if the prefix does not end in one, and
// percent-encodes the name byte by byte. The prefix is taken as it is. Slashes in the name stay,
// since they separate path segments.
std::string ResourceDownloadUri(std::string_view prefix, std::string_view name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string uri(prefix);
    if (uri.empty() || uri.back() != '/') {
        uri.push_back('/');
    }
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            uri.push_back(c);
        } else {
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes "%20". A two-byte UTF-8 letter becomes two such groups.
            uri.push_back('%');
            uri.push_back(Hex[byte >> 4]);
            uri.push_back(Hex[byte & 0x0f]);
        }
    }
    return uri;
}

// The result points into Resources, so a later Put or Remove can invalidate it. Null means the
// name is not listed.
const VersionListResource* VersionList::Find(std::string_view name) const {
    auto it = std::lower_bound(Resources.begin(), Resources.end(), name, ByName);
    return it != Resources.end() && it->Name == name ? &*it : nullptr;
}

void VersionList::Put(VersionListResource resource) {
    auto it = std::lower_bound(Resources.begin(), Resources.end(), resource.Name, ByName);
    if (it != Resources.end() && it->Name == resource.Name) {
        *it = std::move(resource);
    } else {
        // it is the first entry with a greater name, or the end, so inserting before it keeps the
        // list sorted without sorting again.
        Resources.insert(it, std::move(resource));
    }
}

void VersionList::Remove(std::string_view name) {
    auto it = std::lower_bound(Resources.begin(), Resources.end(), name, ByName);
    if (it != Resources.end() && it->Name == name) {
        Resources.erase(it);
    }
}

// Writes the keys that Parse reads, so a written list can be loaded again. The ordered JSON type
// keeps the keys in the order given here instead of sorting them.
std::string VersionList::ToJson() const {
    nlohmann::ordered_json resources = nlohmann::ordered_json::array();
    for (const auto& r : Resources) {
        resources.push_back({{"name", r.Name},
                             {"length", r.Length},
                             {"hashCode", r.HashCode},
                             {"compressedLength", r.CompressedLength},
                             {"compressedHashCode", r.CompressedHashCode}});
    }
    nlohmann::ordered_json root = {{"applicableGameVersion", ApplicableGameVersion},
                                   {"internalResourceVersion", InternalResourceVersion},
                                   {"resources", std::move(resources)}};
    return root.dump(1);
}

std::optional<VersionList> VersionList::Parse(std::string_view text, std::string* error) {
    // With exceptions switched off, broken text gives a discarded value, which is tested below.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        SetError(error, "version list is not a JSON object");
        return std::nullopt;
    }
    try {
        VersionList list;
        list.ApplicableGameVersion = root.at("applicableGameVersion").get<std::string>();
        list.InternalResourceVersion = WholeNumber<int32_t>(root, "internalResourceVersion");
        for (const auto& item : root.at("resources")) {
            VersionListResource r;
            r.Name = item.at("name").get<std::string>();
            r.Length = WholeNumber<int64_t>(item, "length");
            r.HashCode = WholeNumber<int32_t>(item, "hashCode");
            r.CompressedLength = WholeNumber<int64_t>(item, "compressedLength");
            r.CompressedHashCode = WholeNumber<int32_t>(item, "compressedHashCode");
            if (!IsSafeResourceName(r.Name)) {
                SetError(error, "version list names a resource outside the resource area: " + r.Name);
                return std::nullopt;
            }
            // Only lengths are held to zero or more; hash codes are signed and may be negative.
            if (r.Length < 0 || r.CompressedLength < 0) {
                SetError(error, "version list gives a negative length for " + r.Name);
                return std::nullopt;
            }
            list.Resources.push_back(std::move(r));
        }
        // Lists may arrive in any order. Sorting sets up the order the searches need and also
        // brings equal names together, so comparing neighbours is enough to find duplicates.
        std::sort(list.Resources.begin(), list.Resources.end(),
                  [](const auto& a, const auto& b) { return a.Name < b.Name; });
        auto duplicate = std::adjacent_find(list.Resources.begin(), list.Resources.end(),
                                            [](const auto& a, const auto& b) { return a.Name == b.Name; });
        if (duplicate != list.Resources.end()) {
            SetError(error, "version list names a resource twice: " + duplicate->Name);
            return std::nullopt;
        }
        return list;
    } catch (const std::exception& e) {
        SetError(error, std::string("version list is malformed: ") + e.what());
        return std::nullopt;
    }
}

// A missing file returns nothing without a log entry, as it is normal before a first install. A
// file that is there but unreadable or refused also returns nothing, but with a warning.
std::optional<VersionList> VersionList::Load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return std::nullopt;
    }
    auto text = ReadWholeFile(path);
    // This text stands if the file gives no content; otherwise Parse replaces it with its own
    // reason when it refuses the list.
    std::string error = "cannot be read";
    std::optional<VersionList> list;
    if (text) {
        list = Parse(*text, &error);
    }
    if (!list) {
        Log::Warning("resource list " + path.string() + " is damaged and is ignored: " + error);
    }
    return list;
}

}  // namespace engine
