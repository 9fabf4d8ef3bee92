/*
 * Sends a DesktopHost the app's messages by name and checks three results: the messages it posts
 * to the inbox, the text the overlay shows, and the requests that reach a local HTTP server. The
 * fixture joins one scene, view, inbox and HTTP client, and a test calls MakeHost before its first
 * host->Call. Answers that need no network are read at once with Posted, while uploads and
 * payments are waited for with AwaitPosted, which keeps polling the client. The server runs on a
 * thread of its own, so what it records is locked or atomic.
 */
#include "app/DesktopHost.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/DesktopHostView.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "support/Deadline.h"

namespace hall::app {
namespace {

using Key = engine::Keyboard::Key;
const char* const kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const std::string kToken = "desk-token-7";

// The function-local static loads the font on the first call, and later fixtures share that one
// instance instead of reading the file again.
std::shared_ptr<const engine::Font> TestFont() {
    static std::shared_ptr<const engine::Font> font(engine::Font::FromFile(kFontPath).font);
    return font;
}

// The eight-byte PNG signature followed by plain text, so the start is a PNG's but the rest is no
// decodable image. The tag makes each body different, which lets a test tell from an upload which
// file it came from.
std::string PngBytes(char tag) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + "png-body-" + tag;
}

// The same idea with the first four bytes of a JPEG, so the two kinds of picture differ in content
// as well as in file name.
std::string JpegBytes(char tag) {
    return std::string("\xFF\xD8\xFF\xE0", 4) + "jpeg-body-" + tag;
}

// The reference backend's two development endpoints, recording what reached them.
class FakeBackend {
public:
    // Handlers are registered before the port is bound, and the port is picked by the system, so
    // test processes can run side by side. The wait at the end keeps a very short test from
    // reaching stop() before the listening loop has begun.
    FakeBackend() {
        m_server.Post("/dev/upload", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's threads. The lock spans the whole handler, so storing
            // an upload and numbering its answer cannot interleave with another request.
            std::lock_guard lock(m_mutex);
            if (req.get_header_value("X-Access-Token") != kToken) {
                res.status = 401;
                res.set_content(R"({"success":false,"code":401,"message":"登录已失效"})", "application/json");
                return;
            }
            m_uploads.push_back({req.get_header_value("Content-Type"), req.body});
            // Built after the push, so the first accepted upload is answered with .../1. A refused
            // upload is neither stored nor numbered.
            nlohmann::json answer{{"success", true},
                                  {"result", "http://pictures/" + std::to_string(m_uploads.size())}};
            res.set_content(answer.dump(), "application/json");
        });
        m_server.Post("/dev/pay", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the token and the id are looked at, so a refused payment counts too
            // and a count of 0 means that no request arrived.
            ++m_payments;
            if (req.get_header_value("X-Access-Token") == kToken &&
                req.get_param_value("exchangeId") == "3") {
                res.set_content(R"({"success":true,"code":200,"message":"充值成功","result":"60"})",
                                "application/json");
                return;
            }
            res.status = 404;
            res.set_content(R"({"success":false,"code":404,"message":"充值项不存在"})", "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~FakeBackend() {
        // listen_after_bind returns once the server is stopped, so the stop has to come before the
        // join. Destroying a thread that is still joinable would end the process.
        m_server.stop();
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    // Returns a copy made under the lock, which the caller can read while the server keeps
    // running.
    std::vector<std::pair<std::string, std::string>> Uploads() {
        std::lock_guard lock(m_mutex);
        return m_uploads;
    }
    int Payments() const { return m_payments; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    // Content type and body of each accepted upload, in order of arrival.
    std::vector<std::pair<std::string, std::string>> m_uploads;
    std::atomic<int> m_payments = 0;
};

// A folder that lives as long as the object. The process id in its name keeps parallel test runs
// apart, and clearing it first removes what an earlier process with the same id may have left.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    void Write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and complete when Write returns.
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
};

class DesktopHostTest : public ::testing::Test {
protected:
    // The members, view included, are already built when this body runs; the scene got the address
    // of services, whose Input is filled in here before a test starts.
    DesktopHostTest() {
        services.Input = &events;
        events.SetScreenSize({1920, 1080});
        events.AddScene(scene);
    }

    // Separate from the constructor because tests need different options. An empty photos path
    // stands for having no photo folder, and a second call would replace the host.
    void MakeHost(std::filesystem::path photos = {}, std::string searchPath = "") {
        DesktopHost::Options options;
        // The server compares the header with kToken alone, so a host that sent this whole
        // comma-separated message as its token would be answered with 401.
        options.tokenMessage = kToken + ",1,2,,false";
        options.backendUrl = backend.Url();
        options.photos = std::move(photos);
        options.searchPath = std::move(searchPath);
        host = std::make_unique<DesktopHost>(inbox, view, http, std::move(options));
    }

    // One frame of the overlay with what the window delivered in it.
    void Frame(std::vector<std::pair<Key, bool>> keys = {}, std::string text = "", float dt = 0.016f) {
        // Keys and text must be in place before Update, which is where the view reads them. The
        // keyboard is not touched afterwards, so a test can still ask it about this frame's
        // presses and releases.
        keyboard.BeginFrame();
        for (auto [key, down] : keys) {
            down ? keyboard.Press(key) : keyboard.Release(key);
        }
        typed = std::move(text);
        view.Update(dt);
        // Cleared so that a later Update does not receive the same text twice.
        typed.clear();
    }
    // Takes the waiting messages out of the inbox. Tests that loop over cases count on this when
    // they expect exactly one message per round.
    std::vector<engine::HostInbox::Message> Posted() {
        std::vector<engine::HostInbox::Message> messages;
        inbox.Deliver([&](const engine::HostInbox::Message& m) { messages.push_back(m); });
        return messages;
    }
    // Polls the network until a message is posted, within a few seconds.
    std::vector<engine::HostInbox::Message> AwaitPosted() {
        // Returns as soon as one message is pending. After five seconds it returns an empty list,
        // so a missing answer shows up in the caller's size check instead of hanging the test.
        const auto end = hall::testing::DeadlineIn(std::chrono::seconds(5));
        while (inbox.Pending() == 0 && std::chrono::steady_clock::now() < end) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Posted();
    }
    // Walks the node tree with an explicit stack and also finds hidden nodes, which tests need in
    // order to check that a dialog is inactive. Later siblings are visited first, so among
    // siblings with the same name the last one is found.
    engine::Node& Overlay(const std::string& name) {
        std::vector<engine::Node*> stack{view.Root()};
        while (!stack.empty()) {
            engine::Node* node = stack.back();
            stack.pop_back();
            if (node->Name() == name) {
                return *node;
            }
            for (size_t i = 0; i < node->ChildCount(); ++i) {
                stack.push_back(node->Child(i));
            }
        }
        ADD_FAILURE() << "no overlay node " << name;
        // ADD_FAILURE does not stop the test, so a valid reference is still needed; the root
        // serves as one.
        return *view.Root();
    }
    // The texts of the overlay's labels that are shown.
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (auto* text : view.Root()->GetComponentsInChildren<engine::Text>()) {
            texts.push_back(text->GetText());
        }
        return texts;
    }
    // Matches a part of a label, so a size or a hint is found inside a longer text. An empty part
    // would match the first label.
    bool Shows(const std::string& part) {
        for (const auto& text : ShownTexts()) {
            if (text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Members are built in this order and destroyed in reverse: the host goes before the inbox,
    // view and client it was given, and the server stops last. The view comes after the scene,
    // keyboard and typed text it uses.
    FakeBackend backend;
    engine::SceneServices services;
    engine::EventSystem events;
    engine::Scene scene{"Game", &services};
    engine::Keyboard keyboard;
    engine::HostInbox inbox;
    engine::HttpClient http;
    std::string typed;
    // The lambda reads typed at the moment the view asks, so Frame only has to set the string
    // before Update.
    DesktopHostView view{{scene, keyboard, [this] { return typed; }, TestFont()}};
    std::unique_ptr<DesktopHost> host;
};

TEST_F(DesktopHostTest, TheMobileDataQuestionStartsTheUpdateOnlyWhenAgreed) {
    MakeHost();
    // Declining comes first and the same host then asks again, so the second round also shows that
    // a declined question can be reopened.
    for (bool agree : {false, true}) {
        host->Call("NetworkFlowTipFromUlvar",
                   {std::string("12.5MB"), std::string("正在使用移动网络，是否继续？")});
        ASSERT_TRUE(Overlay("NetworkFlowTip").ActiveInHierarchy());
        EXPECT_TRUE(Shows("正在使用移动网络，是否继续？"));
        EXPECT_TRUE(Shows("12.5MB"));
        Overlay(agree ? "btnAgree" : "btnDecline").GetComponent<engine::Button>()->Press();
        EXPECT_FALSE(Overlay("NetworkFlowTip").ActiveInHierarchy());
        auto posted = Posted();
        if (agree) {
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0].name, "StartUpdateResources");
        } else {
            EXPECT_TRUE(posted.empty());
        }
    }
}

TEST_F(DesktopHostTest, TheQuestionIsOnTopOfEveryFormAndTakesTheTap) {
    MakeHost();
    // A form's full-screen image on the highest form group's canvas.
    engine::Node& form = scene.CreateRoot("Form");
    form.AddComponent<engine::RectTransform>();
    // The overlay has to sort above this value for the tap to reach its button.
    form.AddComponent<engine::Canvas>().SetSortingOrder(29999);
    form.AddComponent<engine::CanvasScaler>();
    engine::Node& cover = form.CreateChild("Cover");
    // Stretched over the whole canvas, so if the form were on top, the tap would land on this
    // image wherever the button is.
    cover.AddComponent<engine::RectTransform>().StretchToParent();
    cover.AddComponent<engine::Image>();
    host->Call("NetworkFlowTipFromUlvar", {std::string("1MB"), std::string("继续？")});
    // Lays the overlay out first, since the tap position is taken from the button's rectangle.
    scene.Update({});
    engine::Node& agree = Overlay("btnAgree");
    const glm::vec2 at = agree.Rect()->WorldRect().center();
    // Down and up at the same point make a click through the event system, unlike the other tests,
    // which press the button directly and would not notice something covering it.
    events.PointerDown(0, events.WorldToWindow(at));
    events.PointerUp(0, events.WorldToWindow(at));
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "StartUpdateResources");
}

TEST_F(DesktopHostTest, TheKeyboardBoxAnswersTheTextCutToItsLength) {
    MakeHost();
    struct Case {
        std::string content;
        int maxNumber;
        std::vector<std::string> typing;  // one frame each; "\b" is a Backspace
        bool viaButton;
        std::string answer;
    };
    // In the first row the limit of 4 is filled by 祖先 and 安康, so abc is dropped. The limit counts
    // characters, not UTF-8 bytes: four bytes would hold just one of these. In the second row 0
    // means no limit, and Backspace removes the whole of 寿 before 福 is added. In the third row the
    // opening content itself is cut from five characters to three.
    const std::vector<Case> cases = {
        {"", 4, {"祖先", "安康", "abc"}, false, "祖先安康"},
        {"长寿", 0, {"\b", "福"}, true, "长福"},
        {"一二三四五", 3, {}, false, "一二三"},
    };
    for (const auto& c : cases) {
        host->Call("OpenKeyboardWithContentFromUlvar",
                   {c.content, std::string("请输入"), int32_t{0}, int32_t{c.maxNumber}});
        ASSERT_TRUE(view.KeyboardBox().IsOpen());
        for (const auto& typing : c.typing) {
            if (typing == "\b") {
                // Press and release take a frame each, so the key is up again before the next
                // input.
                Frame({{Key::Backspace, true}});
                Frame({{Key::Backspace, false}});
            } else {
                Frame({}, typing);
            }
        }
        // Checked before confirming, so the cut has to be visible in the box and not just applied
        // to the answer.
        EXPECT_TRUE(Shows(c.answer));
        if (c.viaButton) {
            Overlay("btnOK").GetComponent<engine::Button>()->Press();
        } else {
            Frame({{Key::Enter, true}});
            Frame({{Key::Enter, false}});
        }
        EXPECT_FALSE(view.KeyboardBox().IsOpen());
        auto posted = Posted();
        ASSERT_EQ(posted.size(), 1u) << c.answer;
        EXPECT_EQ(posted[0].name, "UCallContent");
        EXPECT_EQ(posted[0].argument.value_or(""), c.answer);
    }
}

TEST_F(DesktopHostTest, TheKeyboardBoxShowsTheHintWhileEmpty) {
    MakeHost();
    host->Call("OpenKeyboardWithContentFromUlvar",
               {std::string(), std::string("写下心愿"), int32_t{0}, int32_t{20}});
    Frame();
    EXPECT_TRUE(Shows("写下心愿"));
    Frame({}, "愿");
    // The typed 愿 also occurs in the hint 写下心愿, so the hint has to be gone before the next check
    // says anything about the typed text.
    EXPECT_FALSE(Shows("写下心愿"));
    EXPECT_TRUE(Shows("愿"));
}

TEST_F(DesktopHostTest, EscapeClosesTheKeyboardBoxWithoutAnswerAndDoesNotReachTheApp) {
    MakeHost();
    host->Call("OpenKeyboardWithContentFromUlvar",
               {std::string("草稿"), std::string(), int32_t{0}, int32_t{10}});
    Frame({{Key::Escape, true}});
    EXPECT_FALSE(view.KeyboardBox().IsOpen());
    // The view shares this keyboard with the app and has swallowed the press during its Update, so
    // code that asks later in the frame sees no Escape.
    EXPECT_FALSE(keyboard.GetKeyDown(Key::Escape));
    // The release comes a frame later; the app's back key reads key-ups.
    Frame({{Key::Escape, false}});
    EXPECT_FALSE(keyboard.GetKeyUp(Key::Escape));
    EXPECT_TRUE(Posted().empty());
    // With the box closed, Escape is the app's again.
    Frame({{Key::Escape, true}});
    Frame({{Key::Escape, false}});
    EXPECT_TRUE(keyboard.GetKeyUp(Key::Escape));
}

TEST_F(DesktopHostTest, PhotosAreUploadedInNameOrderAndAnsweredAsTheirAddresses) {
    TempFolder photos("desk-photos");
    // Written out of order on purpose. By name the pictures are a.jpg, b.png and d.png, with
    // a0-notes.txt falling between the first two; c.png.txt has .png in its name but not as its
    // extension.
    photos.Write("b.png", PngBytes('b'));
    photos.Write("a.jpg", JpegBytes('a'));
    photos.Write("a0-notes.txt", "not a picture");
    photos.Write("c.png.txt", "still not a picture");
    photos.Write("d.png", PngBytes('d'));
    MakeHost(photos.path);
    // Asks for two pictures, so a.jpg and b.png are sent and d.png is left out.
    host->Call("StartAlubm", {int32_t{2}});
    auto posted = AwaitPosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "UCallPhotoPath");
    auto message = nlohmann::json::parse(posted[0].argument.value_or(""));
    // The server numbers uploads as they arrive, so /1 is a.jpg and /2 is b.png. Both addresses
    // come in a single message.
    EXPECT_EQ(message, nlohmann::json::parse(R"({"picPaths":["http://pictures/1","http://pictures/2"]})"));
    auto uploads = backend.Uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0], std::make_pair(std::string("image/jpeg"), JpegBytes('a')));
    EXPECT_EQ(uploads[1], std::make_pair(std::string("image/png"), PngBytes('b')));
}

// Each shot of the camera is the next picture of the folder, uploaded anew, round again after the last.
TEST_F(DesktopHostTest, TheCameraTakesTheNextPictureEachTime) {
    TempFolder photos("desk-camera");
    photos.Write("b.png", PngBytes('b'));
    photos.Write("a.jpg", JpegBytes('a'));
    photos.Write("a0-notes.txt", "not a picture");
    photos.Write("d.png", PngBytes('d'));
    MakeHost(photos.path);
    // Three pictures and four shots give a, b, d and then a again.
    for (int shot = 0; shot < 4; ++shot) {
        host->Call("StartCamera", {});
        auto posted = AwaitPosted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].name, "UCallPhotoPath");
        const auto paths = nlohmann::json::parse(posted[0].argument.value_or(""))["picPaths"];
        // The number rises even when a picture repeats: the fourth shot sends a.jpg again and must
        // answer /4, so an address remembered from the first shot would fail here.
        EXPECT_EQ(paths, nlohmann::json::array({"http://pictures/" + std::to_string(shot + 1)}));
    }
    auto uploads = backend.Uploads();
    ASSERT_EQ(uploads.size(), 4u);
    EXPECT_EQ(uploads[0].second, JpegBytes('a'));
    EXPECT_EQ(uploads[1].second, PngBytes('b'));
    EXPECT_EQ(uploads[2].second, PngBytes('d'));
    EXPECT_EQ(uploads[3].second, JpegBytes('a'));
}

TEST_F(DesktopHostTest, WithoutAPhotoFolderTheAlbumTellsWhyAndAnswersNothing) {
    MakeHost();
    host->Call("StartAlubm", {int32_t{3}});
    // The shown text has to name the option that supplies the folder, since the app itself gets no
    // answer, not even an empty list.
    EXPECT_TRUE(Shows("--photos"));
    http.Poll();
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(backend.Uploads().empty());
}

TEST_F(DesktopHostTest, PaymentAnswersSuccessOrTheServersMessage) {
    MakeHost();
    struct Case {
        int32_t exchangeId;
        std::string name;
        std::string argument;
    };
    // The server accepts id 3 and answers 99 with status 404. The failure text comes from the JSON
    // body despite the error status, and the success argument is the body's message, not its
    // result of 60.
    for (const Case& c : {Case{3, "UCallPaySuccess", "充值成功"}, Case{99, "UCallPayFail", "充值项不存在"}}) {
        host->Call("RequestPayListFromUlvar", {c.exchangeId});
        ASSERT_TRUE(Overlay("NetworkFlowTip").ActiveInHierarchy()) << "the payment sheet asks first";
        Overlay("btnAgree").GetComponent<engine::Button>()->Press();
        auto posted = AwaitPosted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].name, c.name);
        EXPECT_EQ(posted[0].argument.value_or(""), c.argument);
    }
}

TEST_F(DesktopHostTest, ACancelledPaymentAnswersFailureWithItsTextAndPaysNothing) {
    MakeHost();
    host->Call("RequestPayListFromUlvar", {int32_t{3}});
    Overlay("btnDecline").GetComponent<engine::Button>()->Press();
    // Declining is answered without a network round trip, so the inbox can be read right away.
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "UCallPayFail");
    EXPECT_EQ(posted[0].argument.value_or(""), DesktopHost::kPaymentCancelled);
    // A second question (here a second payment) answers an open sheet as cancelled.
    host->Call("RequestPayListFromUlvar", {int32_t{3}});
    // Opening the second sheet posts the first one's failure. The second is still open, so exactly
    // one message is waiting.
    host->Call("RequestPayListFromUlvar", {int32_t{3}});
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "UCallPayFail");
    http.Poll();
    EXPECT_EQ(backend.Payments(), 0) << "nothing reached the backend's payment";
}

TEST_F(DesktopHostTest, ToastsStackAndFadeAway) {
    MakeHost();
    host->Call("CallTocast", {std::string("网络连接失败")});
    host->Call("CallTocast", {std::string("已点赞")});
    EXPECT_TRUE(Shows("网络连接失败"));
    EXPECT_TRUE(Shows("已点赞"));
    // Each toast has its own CanvasGroup, listed in the order shown: index 0 is the older one.
    // These are plain pointers and must not be used once the toasts are removed.
    auto toasts = view.Root()->GetComponentsInChildren<engine::CanvasGroup>();
    ASSERT_EQ(toasts.size(), 2u);
    Frame({}, "", 1.0f);
    // Fully shown, the newer one below the older.
    EXPECT_FLOAT_EQ(toasts[0]->Alpha(), 1);
    EXPECT_GT(toasts[0]->GetNode().Rect()->AnchoredPosition().y,
              toasts[1]->GetNode().Rect()->AnchoredPosition().y);
    // Brings the time shown to 1.0 + 1.4 = 2.4 seconds, by which the older toast is fading. The
    // next 0.2 makes 2.6, and once the frame has ended its text is gone.
    Frame({}, "", 1.4f);
    EXPECT_LT(toasts[0]->Alpha(), 1);
    Frame({}, "", 0.2f);
    scene.EndOfFrame();
    EXPECT_FALSE(Shows("网络连接失败"));
}

TEST_F(DesktopHostTest, ProgressShowsItsShareAndGoesWhenTheHallIsShown) {
    MakeHost();
    host->Call("SetProgressFromUlvar", {std::string("50.00%"), std::string("正在更新资源")});
    ASSERT_TRUE(Overlay("Progress").ActiveInHierarchy());
    EXPECT_TRUE(Shows("正在更新资源"));
    EXPECT_TRUE(Shows("50.00%"));
    // The percentage arrives as text and sets the fill's width: 50.00% must give half the bar's
    // width.
    EXPECT_FLOAT_EQ(Overlay("Fill").Rect()->SizeDelta().x, Overlay("Bar").Rect()->SizeDelta().x / 2);
    host->Call("EnterGame", {});
    EXPECT_FALSE(Overlay("Progress").ActiveInHierarchy());
}

TEST_F(DesktopHostTest, WebPagesOpenWithXdgOpenAsOneArgumentAndOtherAddressesDoNot) {
    TempFolder bin("desk-bin");
    const auto record = bin.path / "opened.txt";
    bin.Write("xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + record.string() + ".part'\nmv '" +
                              record.string() + ".part' '" + record.string() + "'\n");
    // Includes the execute permission, without which the script could not be started.
    std::filesystem::permissions(bin.path / "xdg-open", std::filesystem::perms::owner_all);
    // The first folder does not exist, so the search has to go on to the second entry of the
    // colon-separated list.
    MakeHost({}, "/nonexistent:" + bin.path.string());
    // The characters &, ;, space and $( ) would be split or expanded by a shell. The record must
    // read 1| followed by the unchanged address, which shows that it was passed as a single
    // argument.
    const std::string url = "https://example.org/pay?a=1&b=2;echo hi $(id)";
    host->Call("OpenWebViewWithContent", {url});
    const auto end = hall::testing::DeadlineIn(std::chrono::seconds(5));
    // The script runs as a separate process, so its record is waited for. If it never appears, the
    // stream reads nothing and the comparison fails.
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(record);
    std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, "1|" + url);
    // An address that is no web page is shown as text in the overlay.
    host->Call("OpenWebViewWithContent", {std::string("file:///etc/passwd")});
    EXPECT_TRUE(Shows("file:///etc/passwd"));
}

TEST_F(DesktopHostTest, WithoutXdgOpenTheAddressIsShown) {
    MakeHost({}, "/nonexistent");
    host->Call("OpenWebViewWithContent", {std::string("https://example.org/help")});
    EXPECT_TRUE(Shows("https://example.org/help"));
}

TEST_F(DesktopHostTest, GetTokenSendsTheBaseAddressFirstAndTheTokenIsNeverShown) {
    MakeHost();
    host->Call("GetToken", {});
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    // The order matters: the base address has to be there before the token message that follows
    // it.
    EXPECT_EQ(posted[0].name, "USetURLBase");
    EXPECT_EQ(posted[1].name, "USetToken");
    EXPECT_EQ(posted[1].argument.value_or(""), kToken + ",1,2,,false");
    host->Call("RequestShareFromUlvar", {std::string("1"), std::string("2"), std::string("岚溪谱·澜思阁"),
                                         std::string("一起祭拜"), std::string("陈"), true, std::monostate{}});
    // Makes sure the share text is on screen, so the loop below has labels to search for the
    // token.
    EXPECT_TRUE(Shows("一起祭拜"));
    for (const auto& text : ShownTexts()) {
        EXPECT_EQ(text.find(kToken), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace hall::app
