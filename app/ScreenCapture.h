#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace hall::app {

// Writes a picture of each screen a run passes (`--screenshots DIR`): whenever the set of open
// forms changes, once the new one had time to fade in, and once when the main procedure begins.
// Files are numbered in order and named after the screen: 001-UIMain.png, 002-ProcedureMain.png.
class ScreenCapture {
public:
    struct OpenForm {
        int serial = 0;
        std::string name;  // the form's layout name
        bool operator==(const OpenForm&) const = default;
    };
    struct Sources {
        std::function<std::vector<OpenForm>()> forms;
        std::function<std::string()> procedure;
        // Takes a picture of the next frame into the file.
        std::function<void(const std::filesystem::path&)> capture;
    };
    static constexpr double kSettleSeconds = 0.5;
    static constexpr const char* kMainProcedure = "ProcedureMain";

    ScreenCapture(std::filesystem::path dir, Sources sources);

    // Once a frame, with the time that forms fade in by.
    void Update(double now);
    const std::vector<std::filesystem::path>& Written() const { return m_written; }

private:
    struct Pending {
        double at;
        std::string name;
        bool forms;  // a forms picture is replaced by the next change of the forms
    };

    std::filesystem::path m_dir;
    Sources m_sources;
    std::vector<OpenForm> m_forms;
    bool m_sawMain = false;
    std::vector<Pending> m_pending;
    int m_count = 0;
    std::vector<std::filesystem::path> m_written;
};

}  // namespace hall::app
