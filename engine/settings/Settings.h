#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Persistent typed key/value store, one JSON file in the data folder.
class Settings {
public:
    using Value = std::variant<bool, int, float, std::string>;

    Settings() = default;
    explicit Settings(std::filesystem::path file) : m_file(std::move(file)) {}

    void SetFile(std::filesystem::path file) { m_file = std::move(file); }
    const std::filesystem::path& File() const { return m_file; }

    // Reads the file. A missing file gives no settings; a damaged one is logged and replaced by
    // defaults (the empty store) at the next save. Returns false only for a damaged file.
    bool Load();
    // Writes every setting whole to a temporary file, flushed and renamed over the old one.
    bool Save() const;

    bool HasSetting(const std::string& key) const { return m_values.count(key) > 0; }
    bool RemoveSetting(const std::string& key) { return m_values.erase(key) > 0; }
    void RemoveAllSettings() { m_values.clear(); }
    size_t Count() const { return m_values.size(); }
    const std::map<std::string, Value>& Values() const { return m_values; }

    bool GetBool(const std::string& key, bool fallback = false) const { return Get(key, fallback); }
    int GetInt(const std::string& key, int fallback = 0) const { return Get(key, fallback); }
    float GetFloat(const std::string& key, float fallback = 0) const { return Get(key, fallback); }
    std::string GetString(const std::string& key, const std::string& fallback = {}) const {
        return Get(key, fallback);
    }

    void SetBool(const std::string& key, bool value) { m_values[key] = value; }
    void SetInt(const std::string& key, int value) { m_values[key] = value; }
    void SetFloat(const std::string& key, float value) { m_values[key] = value; }
    void SetString(const std::string& key, const std::string& value) { m_values[key] = value; }

private:
    template <class T>
    T Get(const std::string& key, const T& fallback) const {
        auto it = m_values.find(key);
        if (it == m_values.end()) {
            return fallback;
        }
        if (const T* value = std::get_if<T>(&it->second)) {
            return *value;
        }
        return fallback;
    }

    std::filesystem::path m_file;
    std::map<std::string, Value> m_values;
};

}  // namespace engine
