#include "app/ScreenCapture.h"

#include <algorithm>
#include <cstdio>

namespace hall::app {

ScreenCapture::ScreenCapture(std::filesystem::path dir, Sources sources)
    : m_dir(std::move(dir)), m_sources(std::move(sources)) {}

void ScreenCapture::Update(double now) {
    std::vector<OpenForm> forms = m_sources.forms();
    if (forms != m_forms) {
        // Named after a form that is new in the set; after the top one when one only closed.
        std::string name = forms.empty() ? "none" : forms.back().name;
        for (const OpenForm& form : forms) {
            if (std::find(m_forms.begin(), m_forms.end(), form) == m_forms.end()) {
                name = form.name;
            }
        }
        m_forms = std::move(forms);
        // A change before the last one was pictured replaces it: only settled screens are kept.
        std::erase_if(m_pending, [](const Pending& p) { return p.forms; });
        m_pending.push_back({now + kSettleSeconds, name, true});
    }
    if (!m_sawMain && m_sources.procedure() == kMainProcedure) {
        m_sawMain = true;
        m_pending.push_back({now + kSettleSeconds, kMainProcedure, false});
    }
    while (!m_pending.empty() && now >= m_pending.front().at) {
        Pending due = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        char number[16];
        std::snprintf(number, sizeof number, "%03d-", ++m_count);
        std::string safe = due.name;
        // Layout names are plain words; anything else must not leave the folder.
        std::replace_if(
            safe.begin(), safe.end(), [](char c) { return c == '/' || c == '\\' || c == '.'; }, '_');
        auto file = m_dir / (number + safe + ".png");
        m_sources.capture(file);
        m_written.push_back(file);
    }
}

}  // namespace hall::app
