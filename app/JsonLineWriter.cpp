#include "app/JsonLineWriter.h"

namespace hall::app {

void JsonLineWriter::Write(const nlohmann::ordered_json& line) {
    // Replace invalid UTF-8 instead of throwing: a reply must never end the program.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(m_mutex);
    std::fputs(text.c_str(), m_out);
    std::fputc('\n', m_out);
    std::fflush(m_out);
}

}  // namespace hall::app
