/*
 * Runs the resource update end to end on real files: content is packed, served over loopback HTTP,
 * listed, checked, downloaded and installed into a device's data folder, while the events on the
 * bus are recorded. The tests follow the order the manager needs, which is UpdateVersionList, then
 * CheckResources, then UpdateResources, with Frame() pumping manager and bus so that callbacks and
 * events arrive. Most tests disturb one stage, such as the served bytes, an installed file or a
 * list, and then look at the counts, the retries and the files on disk. Where the order of events
 * must be exact, a scripted downloader takes the place of the network.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ResourceTestSupport.h"
#include "engine/events/EventBus.h"
#include "engine/resource/CurlDownloader.h"
#include "engine/resource/ResourceCodec.h"
#include "engine/resource/ResourcePacker.h"
#include "engine/resource/ResourceUpdateEvents.h"
#include "engine/resource/ResourceUpdateManager.h"

namespace engine {
namespace {

using restest::FileServer;
using restest::ReadFile;
using restest::TempDir;
using restest::WriteFile;
namespace fs = std::filesystem;

const std::string Layout = "Assets/GameMain/Perfabs/UI/UIMain.prefab";
// The space and the characters outside ASCII make this name one that has to be escaped in a
// download address.
const std::string Model = "Assets/GameMain/Perfabs/Model/香炉 1.prefab";
const std::string Music = "Assets/GameMain/Music/bg.mp3";
const std::string Table = "Assets/GameMain/DataTables/Item.txt";

// Makes bytes with little pattern, so that compression can hardly shrink them and the transfer
// stays large. The same seed gives the same bytes on every run. The 32-bit state wraps on
// overflow, which is well defined for unsigned values, and the top byte is used because the low
// bits of such a generator repeat after few steps.
std::string NoisyBytes(size_t count, uint32_t seed) {
    std::string bytes(count, '\0');
    for (auto& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// The five numbers of a resource check, compared as one value. They start at -1, which no real
// count or length can be, so a callback that never came cannot pass for a check that found
// nothing.
struct Check {
    int32_t moved = -1, removed = -1, update = -1;
    int64_t length = -1, compressedLength = -1;
    bool operator==(const Check&) const = default;
};
// GoogleTest finds this operator through the namespace of Check and uses it to print a mismatch in
// words.
std::ostream& operator<<(std::ostream& out, const Check& c) {
    return out << "moved " << c.moved << " removed " << c.removed << " update " << c.update << " length "
               << c.length << " compressed " << c.compressedLength;
}

// What the subscribed handlers saw. The log leaves progress out, since over a real connection the
// number of progress events varies from run to run; the full sequence is only compared when the
// downloader is scripted.
struct Recorded {
    std::vector<std::string> log;  // "start Name retry", "success Name", "failure Name retry/total"
    std::vector<std::string> all;  // every start, changed and success in the order delivered
    std::map<std::string, int64_t> lastChanged;
};

// Plays the transfers of the packed resources in a fixed script and logs what it reports, in order:
// each poll finishes the oldest transfer and moves every other one on by a byte.
class ScriptedDownloader final : public IDownloader {
public:
    // The pack is held by reference and has to outlive this object; the folder and the prefix are
    // copies.
    ScriptedDownloader(const ResourcePackResult& pack, fs::path content, std::string prefix)
        : m_pack(pack), m_content(std::move(content)), m_prefix(std::move(prefix)) {}

    DownloadId Start(const DownloadRequest& request, ProgressCallback progress,
                     CompletionCallback completion) override {
        // A request is matched to its resource by building the address of every listed one and
        // comparing. The prefix must therefore be the one the manager uses, or the name stays
        // empty.
        std::string name;
        for (const auto& r : m_pack.List.Resources) {
            if (ResourceDownloadUri(m_prefix, r.Name) == request.Url) {
                name = r.Name;
            }
        }
        log.push_back("start " + name);
        // The counter is raised before use, so the first id is 1.
        m_running.push_back({++m_next, name, 0, std::move(progress), std::move(completion)});
        return m_next;
    }
    void Cancel(DownloadId id) override {
        // A cancelled transfer just disappears; its completion is not called.
        std::erase_if(m_running, [id](const Transfer& t) { return t.id == id; });
    }
    void Poll() override {
        if (m_running.empty()) {
            return;
        }
        // The transfer is taken out of the list before its completion runs, because a completion
        // that calls Start or Cancel changes that list.
        Transfer first = std::move(m_running.front());
        m_running.erase(m_running.begin());
        // Logged ahead of the call, so a start that the completion sets off is written after the
        // success that caused it.
        log.push_back("success " + first.name);
        // The body is compressed afresh from the content folder, which relies on CompressResource
        // giving the bytes whose length and hash the packer listed.
        first.completion(true, CompressResource(ReadFile(m_content / first.name)));
        // With three transfers running, the first poll finishes the first and moves the others to
        // 1, the second finishes the next and moves the last to 2, and the third finishes that
        // one.
        for (auto& t : m_running) {
            log.push_back("changed " + t.name + " " + std::to_string(++t.sent));
            t.progress(t.sent);
        }
    }

    std::vector<std::string> log;

private:
    struct Transfer {
        DownloadId id;
        std::string name;
        int64_t sent;
        ProgressCallback progress;
        CompletionCallback completion;
    };
    const ResourcePackResult& m_pack;
    fs::path m_content;
    std::string m_prefix;
    std::vector<Transfer> m_running;
    DownloadId m_next = 0;
};

// A content folder packed by respack's library, served on loopback, and a device with a data folder.
class ResourceUpdateTest : public ::testing::Test {
protected:
    // The order matters: the content must exist before Pack reads it, and MakeManager needs both
    // the server's port and the version folder the pack produced. The shipped folder starts out
    // empty, so by default the device has neither a shipped list nor shipped files.
    void SetUp() override {
        content = temp.Path() / "content";
        served = temp.Path() / "served";
        WriteFile(content / Layout, std::string(2000, '{'));
        WriteFile(content / Model, "{\"name\":\"incense burner\"}");
        WriteFile(content / Music, NoisyBytes(200'000, 7));
        WriteFile(content / Table, "1\tlamp");
        Pack(1);
        server = std::make_unique<FileServer>(served);
        areas.ReadOnlyPath = temp.Path() / "shipped";
        areas.ReadWritePath = temp.Path() / "data" / "resources";
        fs::create_directories(areas.ReadOnlyPath);
        MakeManager();
        Subscribe();
    }

    void Pack(int32_t version) {
        ResourcePackOptions options;
        options.ContentDir = content;
        options.OutDir = served;
        options.Platform = "Android";
        options.GameVersion = "0.4";
        options.ResourceVersion = version;
        // Names below DataTables are marked as not updatable, which is why Table is missing from
        // every expected download.
        options.IsUpdatable = [](std::string_view name) {
            return !name.starts_with("Assets/GameMain/DataTables/");
        };
        ASSERT_FALSE(PackResources(options, &pack).has_value());
    }

    void MakeManager(IDownloader* with = nullptr) {
        // Without this the new manager would be built while the old one still existed, and two of
        // them would share the data folder and the bus for a moment.
        manager.reset();
        manager = std::make_unique<ResourceUpdateManager>(ResourceMode::Updatable, areas,
                                                          with ? *with : downloader, bus);
        // The prefix contains the version folder of the current pack, so after another Pack a new
        // manager is needed to reach the new files.
        manager->SetUpdatePrefixUri(server->Prefix("Android/" + pack.VersionDir));
        // Two retries make three attempts, numbered 0, 1 and 2 in the events.
        manager->SetUpdateRetryCount(2);
    }

    // Subscribes to the bus and not to a manager, so one call also serves the managers made later.
    // The handlers look up the manager and the pack when an event arrives, and so compare with the
    // current ones.
    void Subscribe() {
        subs.emplace_back(
            bus, ResourceUpdateStartEventArgs::EventID(), [this](const void*, const GameEventArgs& a) {
                const auto& e = static_cast<const ResourceUpdateStartEventArgs&>(a);
                events.log.push_back("start " + e.Name + " " + std::to_string(e.RetryCount));
                events.all.push_back("start " + e.Name);
                EXPECT_EQ(e.CompressedLength, pack.List.Find(e.Name)->CompressedLength);
                EXPECT_EQ(e.CurrentLength, 0);
                EXPECT_EQ(e.DownloadUri, ResourceDownloadUri(manager->UpdatePrefixUri(), e.Name));
            });
        subs.emplace_back(
            bus, ResourceUpdateChangedEventArgs::EventID(), [this](const void*, const GameEventArgs& a) {
                const auto& e = static_cast<const ResourceUpdateChangedEventArgs&>(a);
                // A name seen for the first time reads as 0 here, because the map creates the
                // missing entry.
                EXPECT_GE(e.CurrentLength, events.lastChanged[e.Name])
                    << "within one attempt bytes only grow";
                EXPECT_LE(e.CurrentLength, e.CompressedLength);
                events.lastChanged[e.Name] = e.CurrentLength;
                events.all.push_back("changed " + e.Name + " " + std::to_string(e.CurrentLength));
            });
        subs.emplace_back(bus, ResourceUpdateSuccessEventArgs::EventID(),
                          [this](const void*, const GameEventArgs& a) {
                              const auto& e = static_cast<const ResourceUpdateSuccessEventArgs&>(a);
                              events.log.push_back("success " + e.Name);
                              events.all.push_back("success " + e.Name);
                              const auto* r = pack.List.Find(e.Name);
                              EXPECT_EQ(e.Length, r->Length);
                              EXPECT_EQ(e.CompressedLength, r->CompressedLength);
                              EXPECT_EQ(fs::path(e.DownloadPath), areas.ReadWriteContentPath() / e.Name);
                          });
        subs.emplace_back(bus, ResourceUpdateFailureEventArgs::EventID(),
                          [this](const void*, const GameEventArgs& a) {
                              const auto& e = static_cast<const ResourceUpdateFailureEventArgs&>(a);
                              events.log.push_back("failure " + e.Name + " " + std::to_string(e.RetryCount) +
                                                   "/" + std::to_string(e.TotalRetryCount));
                              EXPECT_FALSE(e.ErrorMessage.empty());
                              events.lastChanged[e.Name] = 0;  // the retry starts from nothing
                          });
    }

    // The manager goes first, so that what it puts on the bus can be delivered in the same frame.
    void Frame() {
        manager->Update();
        bus.Update();
    }

    bool InstallVersionList() {
        // Stays empty until one of the two callbacks has run, so the wait ends on success and on
        // failure alike. If neither comes in time, the function returns false.
        std::optional<bool> ok;
        manager->UpdateVersionList(
            pack.Info, [&](const std::string&, const std::string&) { ok = true; },
            [&](const std::string&, const std::string& error) {
                ok = false;
                ADD_FAILURE() << error;
            });
        EXPECT_TRUE(restest::PumpUntil([&] { Frame(); }, [&] { return ok.has_value(); }));
        return ok.value_or(false);
    }

    Check CheckResources() {
        Check result;
        int calls = 0;
        manager->CheckResources(
            [&](int32_t moved, int32_t removed, int32_t update, int64_t length, int64_t compressed) {
                result = {moved, removed, update, length, compressed};
                ++calls;
            });
        // Two frames are enough for the answer, and the second would show one that comes twice.
        // Without an answer the result keeps its -1 values and matches no expectation.
        Frame();
        Frame();
        EXPECT_EQ(calls, 1);
        return result;
    }

    // Runs the update to its end; the completion must come exactly once.
    bool UpdateResources() {
        int calls = 0;
        bool result = false;
        manager->UpdateResources([&](bool ok) {
            result = ok;
            ++calls;
        });
        EXPECT_TRUE(restest::PumpUntil([&] { Frame(); }, [&] { return calls > 0; }));
        for (int i = 0; i < 5; ++i) {
            Frame();  // delivers the last events; a second completion would show here
        }
        EXPECT_EQ(calls, 1);
        return result;
    }

    // Builds the check result for the given downloads from the current pack: the update count is
    // the number of names, and the lengths are the sums of their list entries. Each name must be
    // in that list, because the entry is used without a test for null.
    Check Expected(int32_t moved, int32_t removed, std::vector<std::string> names) {
        Check c{moved, removed, static_cast<int32_t>(names.size()), 0, 0};
        for (const auto& n : names) {
            c.length += pack.List.Find(n)->Length;
            c.compressedLength += pack.List.Find(n)->CompressedLength;
        }
        return c;
    }

    fs::path Installed(const std::string& name) const { return areas.ReadWriteContentPath() / name; }

    // Members are destroyed from the bottom up, and the order relies on it: the subscriptions go
    // before the bus they were made with, the manager before the downloader and bus it was given,
    // and the server stops before the folder it serves is removed.
    TempDir temp;
    fs::path content, served;
    ResourcePackResult pack;
    std::unique_ptr<FileServer> server;
    ResourceAreas areas;
    EventBus bus;
    CurlDownloader downloader;
    std::unique_ptr<ResourceUpdateManager> manager;
    std::vector<EventSubscription> subs;
    Recorded events;
};

TEST_F(ResourceUpdateTest, FirstRunDownloadsEverythingAndSecondCheckFindsNothing) {
    EXPECT_EQ(manager->CheckVersionList(1), CheckVersionListResult::NeedUpdateVersion);
    ASSERT_TRUE(InstallVersionList());
    EXPECT_EQ(manager->CheckVersionList(1), CheckVersionListResult::Updated);
    // The same installed list is current for version 1 and outdated for version 2; only the number
    // asked for differs.
    EXPECT_EQ(manager->CheckVersionList(2), CheckVersionListResult::NeedUpdateVersion);

    EXPECT_EQ(CheckResources(), Expected(0, 0, {Layout, Music, Model}));
    ASSERT_TRUE(UpdateResources());
    for (const auto& name : {Layout, Model, Music}) {
        EXPECT_EQ(ReadFile(Installed(name)), ReadFile(content / name)) << name;
        // The last progress event must report the full compressed length, so a progress bar
        // reaches its end.
        EXPECT_EQ(events.lastChanged[name], pack.List.Find(name)->CompressedLength) << name;
    }
    EXPECT_FALSE(fs::exists(Installed(Table))) << "shipped-only content is not served";
    std::vector<std::string> expected{"start " + Music + " 0", "start " + Layout + " 0",
                                      "start " + Model + " 0", "success " + Music,
                                      "success " + Layout,     "success " + Model};
    // Parallel downloads may finish in any order, so both lists are sorted and only the set of
    // events is compared, with a retry count of 0 for every start.
    std::sort(expected.begin(), expected.end());
    std::sort(events.log.begin(), events.log.end());
    EXPECT_EQ(events.log, expected);

    // The count is taken before a second manager opens the same data folder. If it is unchanged at
    // the end, the later start fetched nothing at all, and an update with nothing to do still
    // reported success.
    const int requests = server->Requests();
    MakeManager();  // a later start of the application
    EXPECT_EQ(manager->CheckVersionList(1), CheckVersionListResult::Updated);
    EXPECT_EQ(CheckResources(), Expected(0, 0, {}));
    EXPECT_TRUE(UpdateResources());
    EXPECT_EQ(server->Requests(), requests);
}

TEST_F(ResourceUpdateTest, ShippedCopiesAreNotDownloadedAndStaleDownloadsGo) {
    // The application ships the same layout and music the backend lists.
    for (const auto& name : {Layout, Music}) {
        WriteFile(areas.ReadOnlyPath / name, ReadFile(content / name));
    }
    // The shipped list names everything but the model, which leaves the model as the only thing to
    // download.
    VersionList shipped = pack.List;
    shipped.Remove(Model);
    WriteFile(areas.ShippedListPath(), shipped.ToJson());
    // A download from an older run that the shipped copy now supersedes.
    WriteFile(Installed(Layout), ReadFile(content / Layout));
    ASSERT_TRUE(InstallVersionList());
    // The one removal is the old layout download, which the shipped copy makes needless. The music
    // is neither removed nor fetched.
    EXPECT_EQ(CheckResources(), Expected(0, 1, {Model}));
    EXPECT_FALSE(fs::exists(Installed(Layout)));
    ASSERT_TRUE(UpdateResources());
    EXPECT_EQ(ReadFile(Installed(Model)), ReadFile(content / Model));
}

TEST_F(ResourceUpdateTest, DamagedInstalledFileIsFoundAndDownloadedAgain) {
    ASSERT_TRUE(InstallVersionList());
    // The result is not needed here, but the check is: UpdateResources works from it and fails
    // without one.
    CheckResources();
    ASSERT_TRUE(UpdateResources());

    std::string damaged = ReadFile(Installed(Music));
    damaged[1000] ^= 0x01;  // same length, one bit off
    WriteFile(Installed(Music), damaged);
    fs::remove(Installed(Model));
    // Both files have to be fetched, yet only one counts as removed: the damaged music is deleted
    // by the check, while the model was already gone.
    EXPECT_EQ(CheckResources(), Expected(0, 1, {Music, Model}));
    EXPECT_FALSE(fs::exists(Installed(Music))) << "a damaged file must not be used meanwhile";
    ASSERT_TRUE(UpdateResources());
    EXPECT_EQ(ReadFile(Installed(Music)), ReadFile(content / Music));
    EXPECT_EQ(ReadFile(Installed(Model)), ReadFile(content / Model));
    // The repaired files must also be back in the installed list, or this check would report them
    // again.
    EXPECT_EQ(CheckResources(), Expected(0, 0, {}));
}

// A run killed between writing a file and renaming it into place leaves the temporary file; the
// next check clears such leftovers and nothing else.
TEST_F(ResourceUpdateTest, HalfWrittenFilesOfAKilledRunAreClearedAtTheNextCheck) {
    ASSERT_TRUE(InstallVersionList());
    CheckResources();
    ASSERT_TRUE(UpdateResources());
    // What marks a leftover is a name that ends in ".tmp", digits, an underscore and digits again.
    // It applies beside the list as well as inside the content folder.
    const fs::path leftovers[] = {Installed(Model + ".tmp4242_0"), Installed(Music + ".tmp17_12"),
                                  areas.ReadWritePath / "GameResourceList.json.tmp99_3"};
    // Each of these misses one part of that pattern: no digits, no underscore, a letter in place
    // of the first number, or more text after the last one.
    const fs::path kept[] = {Installed(Model + ".tmp"), Installed(Music + ".tmp17"),
                             Installed(Layout + ".tmpx_1"), Installed("notes.tmp1_2.txt")};
    for (const auto& path : leftovers) {
        WriteFile(path, "half");
    }
    for (const auto& path : kept) {
        WriteFile(path, "kept");
    }
    // Clearing leftovers does not show in the counts: nothing is reported as removed, although
    // three files go.
    EXPECT_EQ(CheckResources(), Expected(0, 0, {}));
    for (const auto& path : leftovers) {
        EXPECT_FALSE(fs::exists(path)) << path;
    }
    for (const auto& path : kept) {
        EXPECT_TRUE(fs::exists(path)) << path;
    }
}

TEST_F(ResourceUpdateTest, WholeFilesMissingFromTheListAreTakenInAndDroppedOnesRemoved) {
    ASSERT_TRUE(InstallVersionList());
    CheckResources();
    ASSERT_TRUE(UpdateResources());
    fs::remove(areas.ReadWriteListPath());  // as if the list write had been lost in a crash
    // All three files are whole, so they are entered in the list again, which counts as moved, and
    // nothing is downloaded.
    EXPECT_EQ(CheckResources(), Expected(3, 0, {}));
    // A second check finds nothing to take in, so the rebuilt list was kept.
    EXPECT_EQ(CheckResources(), Expected(0, 0, {}));

    // The next resource version drops the model and changes the layout.
    fs::remove(content / Model);
    WriteFile(content / Layout, std::string(2500, '['));
    // Packs into the same served folder, so the running server can hand out the new version
    // without a restart.
    Pack(2);
    MakeManager();
    EXPECT_EQ(manager->CheckVersionList(2), CheckVersionListResult::NeedUpdateVersion);
    ASSERT_TRUE(InstallVersionList());
    // Two files go, the dropped model and the outdated layout, but only the layout has a successor
    // to download. The music is unchanged and stays, although the resource version is new.
    EXPECT_EQ(CheckResources(), Expected(0, 2, {Layout}));
    EXPECT_FALSE(fs::exists(Installed(Model)));
    ASSERT_TRUE(UpdateResources());
    EXPECT_EQ(ReadFile(Installed(Layout)), std::string(2500, '['));
}

TEST_F(ResourceUpdateTest, BrokenDownloadsFailAfterTheRetriesAndInstallNothing) {
    struct Case {
        const char* what;
        FileServer::Tamper tamper;
    };
    const Case cases[] = {
        {"wrong bytes, right length",
         [](const std::string&, std::string& body) {
             // One flipped bit keeps the length right, so only the hash can give it away.
             body.back() ^= 0x20;
             return true;
         }},
        {"truncated",
         [](const std::string&, std::string& body) {
             body.resize(body.size() / 2);
             return true;
         }},
        {"longer",
         [](const std::string&, std::string& body) {
             body += "trailing";
             return true;
         }},
        {"missing", [](const std::string&, std::string&) { return false; }},
    };
    ASSERT_TRUE(InstallVersionList());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with empty records, so the attempts of the case before are not counted
        // again.
        events = {};
        server->SetTamper([&](const std::string& path, std::string& body) {
            // Only the music is tampered with; the other resources pass through and must still
            // install.
            return path.ends_with("bg.mp3") ? c.tamper(path, body) : true;
        });
        // The first case finds all three resources missing. It installs the other two, so from the
        // second case on only the music is left. The comparison is between pointers, which works
        // because both sides come from the same array.
        EXPECT_EQ(CheckResources().update, c.what == cases[0].what ? 3 : 1);
        EXPECT_FALSE(UpdateResources());
        EXPECT_FALSE(fs::exists(Installed(Music)));
        // Read from the disk, because that is what a later start of the application would go by.
        auto installed = VersionList::Load(areas.ReadWriteListPath());
        ASSERT_TRUE(installed);
        EXPECT_EQ(installed->Find(Music), nullptr);
        EXPECT_NE(installed->Find(Layout), nullptr) << "the other resources still install";
        std::vector<std::string> music;
        for (const auto& line : events.log) {
            // The lines of other resources may fall anywhere between these, so the music's lines
            // are picked out before their order is compared.
            if (line.find(Music) != std::string::npos) {
                music.push_back(line);
            }
        }
        // Three attempts, each a start followed by its failure. The number after the slash is the
        // retry count set in MakeManager and stays 2 throughout.
        EXPECT_EQ(music, (std::vector<std::string>{"start " + Music + " 0", "failure " + Music + " 0/2",
                                                   "start " + Music + " 1", "failure " + Music + " 1/2",
                                                   "start " + Music + " 2", "failure " + Music + " 2/2"}));
    }
}

TEST_F(ResourceUpdateTest, AFailedAttemptIsRetriedAndThenSucceeds) {
    ASSERT_TRUE(InstallVersionList());
    int served = 0;
    server->SetTamper([&served](const std::string& path, std::string& body) {
        // The name is tested first, so requests for other files do not advance the counter. Only
        // the first music request is cut to 10 bytes; the next one gets the whole body.
        if (path.ends_with("bg.mp3") && served++ == 0) {
            body.resize(10);
        }
        return true;
    });
    CheckResources();
    ASSERT_TRUE(UpdateResources());
    EXPECT_EQ(ReadFile(Installed(Music)), ReadFile(content / Music));
    // One failure numbered 0, one start numbered 1 and one success together show that a single
    // retry was enough.
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "failure " + Music + " 0/2"), 1);
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "start " + Music + " 1"), 1);
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "success " + Music), 1);
}

// Installing a download takes a while off the main thread; the events of other downloads that came
// meanwhile still come after its success, in the order the downloads produced them.
TEST_F(ResourceUpdateTest, EventsKeepTheOrderOfTheDownloadsWhileFilesAreWritten) {
    // The version list is installed through the real downloader first, since the scripted one
    // knows only the packed resources.
    ASSERT_TRUE(InstallVersionList());
    ScriptedDownloader scripted(pack, content, manager->UpdatePrefixUri());
    MakeManager(&scripted);
    // Added beside the fixture's own handler, this one reads the file at the moment the event is
    // delivered, when it must already be complete.
    subs.emplace_back(bus, ResourceUpdateSuccessEventArgs::EventID(),
                      [this](const void*, const GameEventArgs& a) {
                          const auto& e = static_cast<const ResourceUpdateSuccessEventArgs&>(a);
                          EXPECT_EQ(ReadFile(Installed(e.Name)), ReadFile(content / e.Name))
                              << "success before the file is whole";
                      });
    EXPECT_EQ(CheckResources().update, 3);
    ASSERT_TRUE(UpdateResources());
    // Both sides use the same wording, so this compares every start, progress step and success in
    // sequence, across resources too.
    EXPECT_EQ(events.all, scripted.log);
    // Equal logs could also both be cut short; the count makes sure that all three downloads came
    // to their end.
    EXPECT_EQ(std::count_if(events.all.begin(), events.all.end(),
                            [](const std::string& line) { return line.starts_with("success "); }),
              3);
    for (const auto& name : {Layout, Model, Music}) {
        EXPECT_EQ(ReadFile(Installed(name)), ReadFile(content / name)) << name;
    }
}

// A file that cannot be written is a failed attempt like a broken download: retried, then given up,
// and the update reports failure.
TEST_F(ResourceUpdateTest, AFileThatCannotBeWrittenFailsItsAttempts) {
    ASSERT_TRUE(InstallVersionList());
    EXPECT_EQ(CheckResources().update, 3);
    // Puts a folder with a file in it where the music should go, so that renaming the download
    // into place fails. It is created after the check, which still counted the music as simply
    // missing.
    WriteFile(Installed(Music) / "in the way", "a folder where the file goes");
    subs.emplace_back(
        bus, ResourceUpdateFailureEventArgs::EventID(), [](const void*, const GameEventArgs& a) {
            // The message has to name the step that failed, which tells this failure apart from a
            // broken download.
            const auto& e = static_cast<const ResourceUpdateFailureEventArgs&>(a);
            EXPECT_NE(e.ErrorMessage.find("cannot rename"), std::string::npos) << e.ErrorMessage;
        });
    EXPECT_FALSE(UpdateResources());
    EXPECT_EQ(ReadFile(Installed(Layout)), ReadFile(content / Layout));
    // The failed attempts must leave what stands in the way untouched.
    EXPECT_TRUE(fs::is_directory(Installed(Music)));
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "failure " + Music + " 2/2"), 1);
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), "success " + Music), 0);
    auto installed = VersionList::Load(areas.ReadWriteListPath());
    ASSERT_TRUE(installed);
    // A file that was not written must not be listed, or the next check would take it for
    // installed.
    EXPECT_EQ(installed->Find(Music), nullptr);
    EXPECT_NE(installed->Find(Model), nullptr);
}

TEST_F(ResourceUpdateTest, VersionListThatFailsAnyCheckIsNotInstalled) {
    // A well-formed download whose list names a file outside the resource area.
    VersionList hostile = pack.List;
    hostile.Resources.push_back({"../../escape.txt", 1, 1, 1, 1});
    const std::string hostileText = hostile.ToJson();
    const std::string hostileCompressed = CompressResource(hostileText);
    // Lengths and hashes are computed from this very list, so they all match and only the path in
    // it can cause the refusal.
    const VersionListInfo hostileInfo{static_cast<int32_t>(hostileText.size()), ResourceHash(hostileText),
                                      static_cast<int32_t>(hostileCompressed.size()),
                                      ResourceHash(hostileCompressed)};
    struct Case {
        const char* what;
        VersionListInfo info;
        std::string body;
    };
    VersionListInfo wrongHash = pack.Info;
    // Flipping one bit is sure to give another hash, whatever the real one is.
    wrongHash.HashCode ^= 1;
    VersionListInfo wrongCompressedHash = pack.Info;
    wrongCompressedHash.CompressedHashCode ^= 1;
    VersionListInfo shorter = pack.Info;
    // The real file is then one byte longer than the record says.
    shorter.CompressedLength -= 1;
    const Case cases[] = {
        {"hash differs", wrongHash, ""},
        {"compressed hash differs", wrongCompressedHash, ""},
        {"longer than the record says", shorter, ""},
        {"names a path outside the area", hostileInfo, hostileCompressed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string body = c.body;
        // The hook owns a copy of the body, since it runs on the server's side and stays set after
        // this step. An empty body means that the real file is served, so in those cases the fault
        // lies in the record alone.
        server->SetTamper([body](const std::string&, std::string& served) {
            if (!body.empty()) {
                served = body;
            }
            return true;
        });
        std::optional<std::string> failure;
        bool succeeded = false;
        manager->UpdateVersionList(
            c.info, [&](const std::string&, const std::string&) { succeeded = true; },
            [&](const std::string& uri, const std::string& error) {
                EXPECT_EQ(uri, manager->UpdatePrefixUri() + "/GameResourceVersion.json");
                failure = error;
            });
        ASSERT_TRUE(restest::PumpUntil([&] { Frame(); }, [&] { return failure || succeeded; }));
        EXPECT_TRUE(failure);
        // A refused list must leave no trace: there is no file on disk, and the manager goes on
        // asking for the version.
        EXPECT_FALSE(fs::exists(areas.VersionListPath()));
        EXPECT_EQ(manager->CheckVersionList(1), CheckVersionListResult::NeedUpdateVersion);
    }
    EXPECT_FALSE(fs::exists(temp.Path() / "escape.txt"));
}

TEST_F(ResourceUpdateTest, UpdateBeforeAnyCheckFailsOnce) {
    int calls = 0;
    manager->UpdateResources([&](bool ok) {
        EXPECT_FALSE(ok);
        ++calls;
    });
    EXPECT_EQ(calls, 0) << "never called back from inside the request";
    Frame();
    // The answer has to come within two frames, and the second would reveal a repeated one.
    Frame();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
