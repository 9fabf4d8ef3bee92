#pragma once

#include <optional>
#include <string>

namespace engine {

// A library loaded while the program runs, for code that is needed seldom and costs much to load
// (the video codecs bring a hundred libraries and 25 MB with them). It is looked for beside the
// program's own library, then in its ../lib, then where the system looks. Loaded for the rest of
// the program: objects it made may outlive any one user.
class SharedLibrary {
public:
    // Nothing, with the loader's reason in error, when it cannot be found or loaded.
    static std::optional<SharedLibrary> Load(const std::string& fileName, std::string* error);

    // The address of an exported function or object, or null with the reason in error.
    void* Symbol(const char* name, std::string* error) const;

    // An exported name of a library, both loaded at once: null, with why, when either is missing.
    struct Found {
        void* address = nullptr;
        std::string error;
    };
    static Found Find(const std::string& fileName, const char* symbol);

private:
    explicit SharedLibrary(void* handle) : m_handle(handle) {}

    void* m_handle = nullptr;
};

}  // namespace engine
