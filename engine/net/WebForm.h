#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Text fields of an HTML form, sent as application/x-www-form-urlencoded.
class WebForm {
public:
    static constexpr const char* kContentType = "application/x-www-form-urlencoded";

    void AddField(std::string name, std::string value) {
        m_fields.emplace_back(std::move(name), std::move(value));
    }
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return m_fields; }
    // "name=value&..." with both sides percent-encoded, in the order the fields were added.
    std::string Encode() const;

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

}  // namespace engine
