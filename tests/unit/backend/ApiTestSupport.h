/*
 * Shared helpers for request tests: a fixture that swaps the global base address, a table checker
 * for built requests, and a guard that switches the process locale. Both the fixture and the guard
 * change process-wide state and undo it when they end.
 */
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "backend/ApiRequest.h"
#include "core/Const.h"

namespace hall {

// Builders read URL_BASE when they run; each test sets its own and puts the old one back.
class ApiTest : public ::testing::Test {
protected:
    static constexpr const char* kBase = "https://api.example.test:8443/v";

    void SetUp() override {
        m_savedBase = Const::URL_BASE;
        Const::URL_BASE = kBase;
    }
    void TearDown() override { Const::URL_BASE = m_savedBase; }

    static std::string Url(const std::string& rest) { return kBase + rest; }

private:
    std::string m_savedBase;
};

// One built request beside its expected parts. An empty optional body means no body at all, which
// differs from an empty string.
struct RequestCase {
    const char* name;
    ApiRequest actual;
    HttpMethod method;
    std::string url;
    std::optional<std::string> body;
};

inline void ExpectRequests(const std::vector<RequestCase>& cases) {
    for (const auto& row : cases) {
        // Adds the row's name to failure messages, as the checks share the same lines.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.actual.method, row.method);
        EXPECT_EQ(row.actual.url, row.url);
        EXPECT_EQ(row.actual.body, row.body);
    }
}

// Switches the whole process (C and C++) to a locale whose decimal separator is ",", and back.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            // Tried first because std::locale throws for an unknown name, whereas setlocale just
            // returns null. If no name is installed, the guard stays inactive and changes nothing.
            if (std::setlocale(LC_ALL, name) != nullptr) {
                m_cppSaved = std::locale::global(std::locale(name));
                m_active = true;
                return;
            }
        }
    }
    ~CommaDecimalLocale() {
        if (m_active) {
            std::locale::global(m_cppSaved);
            std::setlocale(LC_ALL, "C");
        }
    }
    // A copy would restore the locale a second time.
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool Active() const { return m_active; }

private:
    bool m_active = false;
    std::locale m_cppSaved;
};

}  // namespace hall
