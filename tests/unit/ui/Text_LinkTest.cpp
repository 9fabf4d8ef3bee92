/*
 * Tests the link label on a canvas with real taps. A tap inside a link's box calls the registered
 * callback with the link's name; a tap elsewhere on the label fires a general event named "click"
 * on the bus. The fixture collects the two in separate lists, so each test can also show that the
 * other route stayed silent. Mesh and boxes come from the layout build, which makes a
 * LayoutRebuilder update necessary before new text or spacing can be tested.
 */
#include <gtest/gtest.h>

#include "core/GameEntry.h"
#include "engine/base/Log.h"
#include "engine/events/EventBus.h"
#include "ui/TextClickEventArgs.h"
#include "ui/TextSpacingEffect.h"
#include "ui/Text_Link.h"
#include "unit/engine/TextTestFont.h"
#include "unit/engine/UiFixture.h"

namespace hall {
namespace {

// The empty deleter makes this a non-owning pointer: the font belongs to TestFont() and must not
// be freed when a label lets go of it.
std::shared_ptr<const engine::Font> SharedTestFont() {
    return std::shared_ptr<const engine::Font>(&texttest::TestFont(), [](const engine::Font*) {});
}

// A link label on a canvas, with the event bus the "click" event goes through.
class TextLinkTest : public engine::testing::UiFixture {
protected:
    // The bus has to be in GameEntry before a label is tapped, and any earlier test's entries are
    // cleared first.
    TextLinkTest() {
        GameEntry::ResetForTests();
        GameEntry::PlatformServices platform;
        platform.Event = &bus;
        GameEntry::Fill(platform, {});
        clicks = engine::EventSubscription(
            bus, TextClickEventArgs::EventID(), [this](const void*, const engine::GameEventArgs& a) {
                // The cast relies on the subscription being for this event id alone. The name is
                // copied because the arguments are only lent for the call.
                fired.push_back(static_cast<const TextClickEventArgs&>(a).Name);
            });
    }
    // Runs before the members are destroyed, so GameEntry gives up the bus while it still exists.
    ~TextLinkTest() override { GameEntry::ResetForTests(); }

    Text_Link& Label(const std::string& text, float width = 600) {
        engine::Node& node = Rect(*canvasNode, "txtMessage", {100, 100}, {width, 200});
        auto& label = node.AddComponent<Text_Link>();
        label.SetFont(SharedTestFont());
        label.SetFontSize(24);
        label.SetText(text);
        label.RegisterCallBack([this](const std::string& name) { links.push_back(name); });
        // Builds the layout now, so the caller can read the mesh and boxes and tap at once.
        engine::LayoutRebuilder().Update();
        return label;
    }
    // A tap at a point of the label's layout space (top left of the label, y down).
    void TapAt(Text_Link& label, glm::vec2 layoutPoint) {
        // The point goes from layout space to the node's local space and then through its
        // transform to where Tap expects it.
        const glm::vec2 local = label.LayoutToLocal(layoutPoint);
        Tap(glm::vec2(label.GetNode().TransformPoint(glm::vec3(local, 0))));
        // Lets the bus deliver what the tap queued, so the lists can be checked on return.
        bus.Update();
    }
    static glm::vec2 Centre(const engine::TextRect& box) {
        return {box.x + box.width / 2, box.y + box.height / 2};
    }

    // Must stay declared before clicks: members are destroyed in reverse order, so the
    // subscription ends while the bus is alive.
    engine::EventBus bus;
    engine::EventSubscription clicks;
    // Names of the general events; links holds the names passed to the label's callback.
    std::vector<std::string> fired;
    std::vector<std::string> links;
};

TEST_F(TextLinkTest, ColouredLinkShowsOnlyItsNamesAndReportsItsName) {
    Text_Link& label = Label("<a text=pw><color=#ffdd8b>张三、李四</color></a>在祠堂祭拜了");
    EXPECT_EQ(label.OutputText(), "<color=#ffdd8b>张三、李四</color>在祠堂祭拜了");
    EXPECT_EQ(label.GetText(), "<a text=pw><color=#ffdd8b>张三、李四</color></a>在祠堂祭拜了")
        << "the owner keeps its raw text";
    const engine::LayoutResult& mesh = label.Mesh();
    EXPECT_EQ(mesh.plainText, "张三、李四在祠堂祭拜了");
    EXPECT_EQ(mesh.glyphs.at(0).color, (engine::TextColor{0xff, 0xdd, 0x8b, 0xff}));

    ASSERT_EQ(label.HrefInfos().size(), 1u);
    ASSERT_EQ(label.HrefInfos()[0].boxes.size(), 1u);
    // Glyph 1 is the second character of the link, since tags produce no glyphs.
    TapAt(label, Centre(mesh.glyphs.at(1).cell));
    EXPECT_EQ(links, std::vector<std::string>{"pw"});
    EXPECT_TRUE(fired.empty()) << "a link click fires no general click";
}

TEST_F(TextLinkTest, LinkWrappedOntoTwoLinesHasTwoBoxesThatBothReport) {
    engine::TextSettings natural;
    natural.fontSize = 24;
    const float fourWide =
        engine::TextLayout::Layout(texttest::TestFont(), "一二三四", natural).preferredWidth;
    // Four characters fit on a line, which splits the link after its second character: two of its
    // characters end the first line and two begin the next.
    Text_Link& label = Label("一二<a text=tablet_7>三四五六</a>七", fourWide + 0.5f);
    const auto& href = label.HrefInfos();
    ASSERT_EQ(href.size(), 1u);
    ASSERT_EQ(href[0].boxes.size(), 2u);
    EXPECT_LT(href[0].boxes[0].y, href[0].boxes[1].y);
    TapAt(label, Centre(href[0].boxes[0]));
    TapAt(label, Centre(href[0].boxes[1]));
    EXPECT_EQ(links, (std::vector<std::string>{"tablet_7", "tablet_7"}));
    // "一" is plain text before the link.
    TapAt(label, Centre(label.Mesh().glyphs.at(0).cell));
    EXPECT_EQ(links.size(), 2u);
    EXPECT_EQ(fired, std::vector<std::string>{"click"});
}

TEST_F(TextLinkTest, ClicksOutsideEveryLinkFireClick) {
    struct Case {
        const char* text;
        const char* shown;  // the plain text laid out
    };
    const Case cases[] = {
        // A name with white space is no link: the label shows the tags as written.
        {"<a text=a b>张三</a>来了", "<a text=a b>张三</a>来了"},
        {"没有链接的文字", "没有链接的文字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fired.clear();
        Text_Link& label = Label(c.text);
        EXPECT_TRUE(label.HrefInfos().empty());
        EXPECT_EQ(label.Mesh().plainText, c.shown);
        // In the first case this glyph belongs to the tag shown as text, so clicking the written
        // tag is not a link click either.
        TapAt(label, Centre(label.Mesh().glyphs.at(2).cell));
        TapAt(label, {590, 190});  // empty space inside the label
        EXPECT_TRUE(links.empty());
        EXPECT_EQ(fired, (std::vector<std::string>{"click", "click"}));
        // The next label takes the same place, so this one must not be left to catch its taps.
        label.GetNode().Destroy();
    }
}

TEST_F(TextLinkTest, ClickBeforeTheNextBuildTestsTheShownText) {
    Text_Link& label = Label("<a text=old>旧的链接</a>");
    const glm::vec2 first = Centre(label.HrefInfos().at(0).boxes.at(0));
    // Changes the text but not the boxes, which stay those of the label on screen until the next
    // build.
    label.SetText("纯文字<a text=new>新</a>");
    TapAt(label, first);
    EXPECT_EQ(links, std::vector<std::string>{"old"});
    engine::LayoutRebuilder().Update();
    // The old link's centre is now over the plain characters in front of the new link, so the same
    // point fires the general event.
    TapAt(label, first);
    EXPECT_EQ(fired, std::vector<std::string>{"click"});
}

TEST_F(TextLinkTest, TextSpacingMovesEachCharacterOfALineByItsIndex) {
    auto glyphX = [](engine::Text& label) {
        std::vector<float> xs;
        for (const auto& g : label.Mesh().glyphs) {
            xs.push_back(g.cell.x);
        }
        return xs;
    };
    Text_Link& plain = Label("abc\nde");
    Text_Link& spaced = Label("abc\nde");
    auto& spacing = spaced.GetNode().AddComponent<TextSpacingEffect>();
    // The effect works on the mesh as it is built, so adding it or changing its spacing shows only
    // after another update.
    engine::LayoutRebuilder().Update();
    const auto before = glyphX(plain);
    auto after = glyphX(spaced);
    ASSERT_EQ(after.size(), 5u);
    // The default spacing is 1 and the index restarts on the second line; the line feed has no
    // glyph, hence five values.
    const float expected[] = {0, 1, 2, 0, 1};
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_FLOAT_EQ(after[i] - before[i], expected[i]) << i;
    }
    spacing.SetTextSpacing(3);
    engine::LayoutRebuilder().Update();
    after = glyphX(spaced);
    // Index 2 times spacing 3, measured from the unspaced label: the new spacing replaces the old
    // one and does not add to it.
    EXPECT_FLOAT_EQ(after[2] - before[2], 6);

    engine::ScopedLogCapture log;
    Rect(*canvasNode, "bare", {0, 0}, {10, 10}).AddComponent<TextSpacingEffect>();
    EXPECT_TRUE(log.Contains("Missing Text component"));
}

}  // namespace
}  // namespace hall
