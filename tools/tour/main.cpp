// hall-tour: the guided tour of the app against the reference backend, drawn offscreen, one
// picture a step and a contact sheet of them all. Its checks make it an end-to-end test too: it
// exits 1 when a step's check did not hold.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ContactSheet.h"
#include "TourRunner.h"
#include "TourSteps.h"
#include "support/HallHarness.h"

namespace fs = std::filesystem;
using hall::testing::BackendProcess;
using hall::testing::HallProcess;

namespace {

const char* kUsage =
    "usage: hall-tour [--out DIR] [--steps FILE] [--content DIR]\n"
    "  Starts hall-server and hall (offscreen, 1280x720), walks the tour's steps through the\n"
    "  automation channel, writes one PNG a step and a contact sheet of them all into DIR.\n"
    "  --out DIR       where the pictures go (default: ./tour)\n"
    "  --steps FILE    the table of steps (default: the source tree's tools/tour/steps.json)\n"
    "  --content DIR   the built content (default: the build's content/)\n"
    "  Exits 1 when a check of a step did not hold.\n";

// Every first-visit guide seen: the tour walks the screens, not the guides over them.
void SeenEveryGuide(const fs::path& dataDir) {
    // An ofstream does not create missing directories, so without this the settings file below
    // would silently not be written.
    fs::create_directories(dataDir);
    nlohmann::json settings = nlohmann::json::object();
    for (const char* key : {"ZOpen", "OneOpen", "TwoOpen", "ThreeOpen", "FiveOpen", "CreateName"}) {
        // The double braces make a one-member object, so each key is stored as {"bool": false} and
        // not as a bare false.
        settings[key] = {{"bool", false}};
    }
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the hall process is started on this directory.
    std::ofstream(dataDir / "settings.json") << settings.dump();
}

// Turns a zero-based index into a one-based file stem: index 0 with name "lobby" gives "01-lobby".
// The width is a minimum, so index 99 gives "100-" and nothing is cut.
std::string Numbered(size_t index, const std::string& name) {
    std::ostringstream text;
    text << std::setw(2) << std::setfill('0') << index + 1 << "-" << name;
    return text.str();
}

}  // namespace

// Exits 2 for a bad argument or an unreadable table of steps, 1 when a process does not start, a
// check fails or the contact sheet cannot be written, and 0 otherwise.
int main(int argc, char** argv) {
    fs::path out = "tour";
    fs::path steps = HALL_TOUR_STEPS;
    fs::path content = fs::path(HALL_BUILD_DIR) / "content";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // An option given last, without a value, fails the i + 1 < argc test and falls through to
        // the unknown-argument error. The ++i below consumes the value, so it is not read as an
        // option itself.
        if ((arg == "--out" || arg == "--steps" || arg == "--content") && i + 1 < argc) {
            (arg == "--out" ? out : arg == "--steps" ? steps : content) = argv[++i];
            continue;
        }
        std::cerr << "hall-tour: unknown argument " << arg << "\n" << kUsage;
        return 2;
    }
    // The table is read before the output directory is touched, so a mistake in it leaves the
    // pictures of an earlier tour in place.
    const auto table = hall::tour::ReadTourSteps(steps);
    if (table.error) {
        std::cerr << "hall-tour: " << steps.string() << ": " << *table.error << "\n";
        return 2;
    }
    out = fs::absolute(out);
    // Deletes everything in the chosen directory, whoever put it there. Pictures of removed or
    // renamed steps therefore cannot linger beside the new ones.
    fs::remove_all(out);
    fs::create_directories(out / "run");
    // Has to come before HallProcess is constructed, which is given this same data directory.
    SeenEveryGuide(out / "run" / "data");

    const auto started = std::chrono::steady_clock::now();
    // The backend comes first because SignIn needs its URL. Being declared before the hall, it is
    // also destroyed after it, so the hall does not outlive its server on any return path.
    BackendProcess backend(content, out / "run");
    if (!backend.Started()) {
        std::cerr << "hall-tour: hall-server did not start\n";
        return 1;
    }
    HallProcess hall(content, out / "run" / "data", {"--video", "offscreen", "--size", "1280x720"});
    hall.SignIn(backend.Url(), hall::testing::DemoTokenMessage());
    if (!hall.WaitForProcedure("ProcedureMain")) {
        std::cerr << "hall-tour: the hall did not open\n" << hall.Process().Errors();
        return 1;
    }

    hall::tour::TourRunner runner(hall, 20);
    std::vector<hall::tour::SheetEntry> sheet;
    int failed = 0;
    for (size_t i = 0; i < table.steps.size(); ++i) {
        const auto& step = table.steps[i];
        const auto stepStart = std::chrono::steady_clock::now();
        // A failed check does not end the tour: the failures are printed below and the loop goes
        // on to the next step.
        const auto result = runner.Run(step, out / (Numbered(i, step.name) + ".png"));
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
        std::cout << "tour: " << Numbered(i, step.name) << " " << step.caption << std::fixed
                  << std::setprecision(1) << " (" << took << " s)"
                  << (result.failures.empty() ? "" : "  FAILED") << "\n";
        for (const auto& failure : result.failures) {
            std::cout << "tour:     " << failure << "\n";
        }
        // Counts steps, not failures: a step with three failed checks adds one.
        failed += result.failures.empty() ? 0 : 1;
        // A step without a picture is left off the sheet, but the others keep their own numbers:
        // if step 2 has none, the captions run 1, 3, 4.
        if (!result.picture.empty()) {
            sheet.push_back({result.picture, std::to_string(i + 1) + ". " + step.caption});
        }
    }
    // Asks the hall to quit and gives it up to ten seconds, before the total time is taken; that
    // total covers starting both processes as well as the steps.
    hall.Send({{"cmd", "quit"}});
    hall.Process().Wait(std::chrono::seconds(10));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const fs::path contact = out / "contact-sheet.png";
    // The returned value is an error text, empty on success. A sheet that cannot be written exits
    // 1 even if all checks held, and the summary is then not printed.
    if (auto error =
            hall::tour::WriteContactSheet(sheet, content / "Assets/GameMain/Fonts/SIMHEI.ttf", contact)) {
        std::cerr << "hall-tour: " << *error << "\n";
        return 1;
    }
    std::cout << "tour: " << table.steps.size() << " steps, " << failed << " with a failed check ("
              << std::fixed << std::setprecision(1) << seconds << " s)\n";
    std::cout << "tour: contact sheet: " << contact.string() << "\n";
    return failed == 0 ? 0 : 1;
}
