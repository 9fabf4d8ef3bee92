#pragma once

#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>

namespace hall::app {

// Writes one JSON object per line to standard output, whole lines only, whatever thread writes.
class JsonLineWriter {
public:
    explicit JsonLineWriter(std::FILE* out = stdout) : m_out(out) {}
    void Write(const nlohmann::ordered_json& line);

private:
    std::mutex m_mutex;
    std::FILE* m_out;
};

}  // namespace hall::app
