/*
 * Loads a library by trying a list of paths in turn and looks up names in it. Load gathers the
 * loader's reason for each failed path and reports them together only if none works. Handles are
 * not closed here, so an address from Find stays valid after its local SharedLibrary is gone.
 */
#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

namespace engine {
namespace {

// The folder of the binary this code is linked into: the hall library, or a program that links
// the engine itself.
std::filesystem::path OwnFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    std::error_code ec;
    // Resolves symbolic links, so the folder is that of the real file and not of a link to it.
    const auto path = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::filesystem::path() : path.parent_path();
}

std::string LastError() {
    const char* text = dlerror();
    return text != nullptr ? text : "unknown";
}

}  // namespace

std::optional<SharedLibrary> SharedLibrary::Load(const std::string& fileName, std::string* error) {
    std::vector<std::string> candidates;
    // From /app/bin this tries /app/bin/name, then /app/lib/name, then the bare name.
    if (const auto own = OwnFolder(); !own.empty()) {
        candidates.push_back((own / fileName).string());
        candidates.push_back((own.parent_path() / "lib" / fileName).string());
    }
    candidates.push_back(fileName);
    std::string reasons;
    for (const auto& candidate : candidates) {
        // RTLD_NOW makes a missing function fail here, where the next path can be tried, and not
        // at its first call.
        if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return SharedLibrary(handle);
        }
        reasons += (reasons.empty() ? "" : "; ") + LastError();
    }
    if (error) {
        *error = "cannot load " + fileName + ": " + reasons;
    }
    return std::nullopt;
}

void* SharedLibrary::Symbol(const char* name, std::string* error) const {
    // Clears any older error, so that LastError below speaks of this lookup.
    dlerror();
    void* address = dlsym(m_handle, name);
    if (address == nullptr && error) {
        *error = std::string("no ") + name + ": " + LastError();
    }
    return address;
}

SharedLibrary::Found SharedLibrary::Find(const std::string& fileName, const char* symbol) {
    Found found;
    if (auto library = Load(fileName, &found.error)) {
        found.address = library->Symbol(symbol, &found.error);
    }
    return found;
}

}  // namespace engine
