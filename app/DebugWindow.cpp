/*
 * Draws an overlay with a graph of recent frame times and a text of timing, memory, procedure,
 * forms and log lines. The constructor builds its nodes hidden, installs a log observer and adds a
 * frame hook; the destructor undoes the last two. OnFrame records each frame in a ring, which Bars
 * unrolls for the graph and Text averages. The log lines sit in a shared LogTap under a mutex,
 * written by the observer and read by Text.
 */
#include "app/DebugWindow.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/forms/UIFormManager.h"
#include "engine/fsm/ProcedureManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Utf8.h"

namespace hall::app {
namespace {

// The graph's full height is a frame of 1/20 s; the line across it marks 1/60 s.
constexpr float kGraphSeconds = 1.0f / 20;
constexpr glm::vec2 kSize{620, 470};
constexpr glm::vec2 kGraph{560, 90};

// Both anchors are the same point, so the size delta is the node's actual size and not an addition
// to its parent's.
engine::RectTransform& Place(engine::Node& node, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos,
                             glm::vec2 size) {
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(pos);
    rect.SetSizeDelta(size);
    return rect;
}

// "a/b/UIMain.x" gives "UIMain". A dot before the last slash belongs to a folder, so "v1.2/UIMain"
// keeps its whole last part.
std::string ShortName(const std::string& assetKey) {
    const size_t slash = assetKey.find_last_of('/');
    const size_t dot = assetKey.find_last_of('.');
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    return assetKey.substr(from, dot == std::string::npos || dot < from ? std::string::npos : dot - from);
}

// A log line kept to a few rows of the window: cut between characters, never inside one, and
// marked as cut so that a reader does not take the rest for missing.
std::string Shortened(const std::string& line) {
    constexpr size_t kBytes = 90;
    if (line.size() <= kBytes) {
        return line;
    }
    size_t end = 0;
    while (end < line.size()) {
        // Steps by whole characters: with 89 bytes taken, a 3-byte character would reach 92, so
        // the cut falls at 89. The ellipsis comes on top of the 90 bytes.
        const engine::Utf8CodePoint next = engine::DecodeUtf8At(line, end);
        if (end + next.length > kBytes) {
            break;
        }
        end += next.length;
    }
    return line.substr(0, end) + "…";
}

}  // namespace

DebugWindow::DebugWindow(engine::Node& uiRoot, Sources sources) : m_sources(sources) {
    engine::Node& root = uiRoot.CreateChild("DebugWindow");
    m_root = &root;
    Place(root, {1, 1}, {1, 1}, {-16, -16}, kSize);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(30000);
    // Shown over the screens, but never in the way of a finger.
    root.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
    auto& panel = root.AddComponent<engine::Image>();
    panel.SetColor({0.05f, 0.03f, 0.03f, 0.82f});
    engine::Node& graph = root.CreateChild("graph");
    Place(graph, {0.5f, 1}, {0.5f, 1}, {0, -20}, kGraph);
    graph.AddComponent<engine::Image>().SetColor({0.2f, 0.05f, 0.05f, 0.9f});
    const float barWidth = kGraph.x / static_cast<float>(kFrames);
    for (size_t i = 0; i < kFrames; ++i) {
        engine::Node& bar = graph.CreateChild("bar" + std::to_string(i));
        // Bars stand on the graph's lower edge and start with no height; OnFrame sets it. The
        // width less 1 leaves a gap between neighbours.
        Place(bar, {0, 0}, {0, 0}, {barWidth * static_cast<float>(i), 0}, {barWidth - 1, 0});
        auto& image = bar.AddComponent<engine::Image>();
        image.SetColor({0.96f, 0.84f, 0.49f, 1});
        m_bars[i] = &image;
    }
    engine::Node& target = graph.CreateChild("sixtieth");
    Place(target, {0, 0}, {0, 0.5f}, {0, kGraph.y * (1.0f / 60) / kGraphSeconds}, {kGraph.x, 2});
    target.AddComponent<engine::Image>().SetColor({0.3f, 0.8f, 0.4f, 0.8f});
    engine::Node& text = root.CreateChild("text");
    Place(text, {0.5f, 0}, {0.5f, 0}, {0, 14}, {kSize.x - 30, kSize.y - kGraph.y - 44});
    m_text = &text.AddComponent<engine::Text>();
    m_text->SetFontSize(20);
    m_text->SetColor({0.97f, 0.92f, 0.82f, 1});
    m_text->SetAlignment(engine::Text::Anchor::UpperLeft);
    root.SetActive(false);

    // The observer holds only a weak pointer, so a call that comes after the window has gone finds
    // nothing to lock and does nothing.
    std::weak_ptr<LogTap> tap = m_log;
    m_previousObserver = engine::Log::SetObserver([tap](engine::LogLevel, std::string_view line) {
        if (auto log = tap.lock()) {
            std::lock_guard lock(log->mutex);
            log->lines.emplace_back(line);
            while (log->lines.size() > kLogLines) {
                log->lines.pop_front();
            }
        }
    });
    m_hook = m_sources.loop.Add(
        engine::FramePhase::Update, [this](const engine::FrameTime& t) { OnFrame(t); }, 1000);
}

DebugWindow::~DebugWindow() {
    // The hook captures this, so it must be removed before the members go. The observer that was
    // there before is then put back.
    m_sources.loop.Remove(m_hook);
    engine::Log::SetObserver(m_previousObserver);
}

void DebugWindow::SetVisible(bool visible) {
    m_root->SetActive(visible);
    if (visible) {
        // Refreshes at once, since the text is not updated while hidden and would show old values
        // until the next half-second.
        Refresh();
    }
}

bool DebugWindow::Visible() const {
    return m_root->ActiveSelf();
}

size_t DebugWindow::MemoryInUse() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    // The first two fields of statm are the total and the resident size, in pages; only the second
    // is used. A failed read gives 0.
    if (!(statm >> pages >> resident)) {
        return 0;
    }
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

void DebugWindow::OnFrame(const engine::FrameTime& time) {
    // Real frame time: the game clock may be scaled or stepped.
    m_frameSeconds[m_next] = time.unscaledDeltaTime;
    m_next = (m_next + 1) % kFrames;
    m_seen = std::min(m_seen + 1, kFrames);
    if (!Visible()) {
        return;
    }
    const std::vector<float> bars = Bars();
    for (size_t i = 0; i < kFrames; ++i) {
        if (auto* rect = m_bars[i]->GetNode().Rect()) {
            // At least one unit high, so that a slot without a frame still shows.
            rect->SetSizeDelta({rect->SizeDelta().x, std::max(1.0f, bars[i] * kGraph.y)});
        }
    }
    m_sinceRefresh += time.unscaledDeltaTime;
    if (m_sinceRefresh >= 0.5) {
        Refresh();
    }
}

std::vector<float> DebugWindow::Bars() const {
    std::vector<float> bars(kFrames, 0);
    for (size_t i = 0; i < m_seen; ++i) {
        // The oldest recorded frame comes first. After 3 frames, m_next is 3 and the first slot
        // read is 0; it goes to kFrames - 3, so the newest is at the right end. Adding kFrames
        // before subtracting keeps the unsigned sum from wrapping.
        const size_t at = (m_next + kFrames - m_seen + i) % kFrames;
        // A frame of 0.025 s gives 0.5, half the graph; one of 0.05 s or more fills it.
        bars[kFrames - m_seen + i] = std::clamp(m_frameSeconds[at] / kGraphSeconds, 0.0f, 1.0f);
    }
    return bars;
}

std::string DebugWindow::Text() const {
    double total = 0;
    // The first m_seen slots are the filled ones, and their order does not matter for a sum. A
    // mean of 0.02 s reads as 20.0 ms and 50.0 fps; with no frames both are 0.
    for (size_t i = 0; i < m_seen; ++i) {
        total += m_frameSeconds[i];
    }
    const double mean = m_seen ? total / static_cast<double>(m_seen) : 0;
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << "帧时 " << mean * 1000 << " ms   帧率 "
        << (mean > 0 ? 1 / mean : 0.0) << " fps   内存 " << static_cast<double>(MemoryInUse()) / (1024 * 1024)
        << " MB\n";
    out << "流程 " << m_sources.procedures.CurrentName() << "\n界面";
    for (const auto& form : m_sources.forms.Forms()) {
        out << " " << ShortName(form.assetName) << (form.loading ? "(加载中)" : "");
    }
    out << "\n日志:";
    // Held until the text is returned. The observer takes the same mutex, so nothing in this loop
    // may write to the log.
    std::lock_guard lock(m_log->mutex);
    for (const std::string& line : m_log->lines) {
        out << "\n" << Shortened(line);
    }
    return out.str();
}

void DebugWindow::Refresh() {
    // Reset here and not in OnFrame, so a refresh from SetVisible also starts a new half-second.
    m_sinceRefresh = 0;
    if (m_text) {
        m_text->SetText(Text());
    }
}

}  // namespace hall::app
