/*
 * Checks how a Text component lays out, wraps and rebuilds its glyph mesh, both alone and under a
 * size fitter, a layout group and a frame loop. The layout tests change a label, run
 * LayoutRebuilder::Update() or advance a frame, then read Mesh() or the node's rectangle. Heights
 * and widths that depend on the font are compared with the mesh's own preferred values. The
 * default font is static and so shared between tests, which is why the fixture clears it.
 */
#include <gtest/gtest.h>

#include "TextTestFont.h"
#include "UiFixture.h"
#include "engine/base/FrameLoop.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The empty deleter lets a shared_ptr point at the static test font without owning it; a normal
// deleter would free an object that the unique_ptr inside TestFont() frees as well.
std::shared_ptr<const Font> SharedTestFont() {
    return std::shared_ptr<const Font>(&texttest::TestFont(), [](const Font*) {});
}

// Shifts every glyph and counts the builds it saw.
class ShiftModifier : public Component, public ITextMeshModifier {
public:
    // Adds to x instead of setting it, so a first glyph laid out at 0 ends at 5 after one pass and
    // would show 10 if the same mesh were modified twice.
    void ModifyMesh(LayoutResult& mesh) override {
        ++builds;
        for (LaidOutGlyph& g : mesh.glyphs) {
            g.cell.x += 5;
        }
    }
    int builds = 0;
};

class TextWidgetTest : public testing::UiFixture {
protected:
    // Without this, a font set by one test would reach the next, where a label with no font must
    // build no glyphs.
    ~TextWidgetTest() override { Text::SetDefaultFont(nullptr); }
    Text& Label(glm::vec2 size, const std::string& text) {
        Node& node = Rect(*canvasNode, "label", {0, 0}, size);
        auto& label = node.AddComponent<Text>();
        label.SetFont(SharedTestFont());
        label.SetFontSize(20);
        label.SetText(text);
        return label;
    }
};

TEST_F(TextWidgetTest, GlyphBoxesMapToThePivotBasedLocalSpace) {
    Text& label = Label({200, 50}, "AB");
    const LaidOutGlyph first = label.Mesh().glyphs.at(0);
    EXPECT_EQ(first.cell.x, 0);
    EXPECT_EQ(first.cell.y, 0);
    // Pivot at the bottom left: the layout's top-left corner is local (0, 50).
    UIRect local = label.LayoutToLocal(first.cell);
    EXPECT_FLOAT_EQ(local.min.x, 0);
    EXPECT_FLOAT_EQ(local.max().y, 50);
    EXPECT_FLOAT_EQ(local.size.x, first.cell.width);

    label.GetNode().Rect()->SetPivot({0.5f, 0.5f});
    // With a centred pivot, a 200 x 50 rectangle runs from -100 to 100 and from -25 to 25, so the
    // layout's top-left corner becomes (-100, 25). Layout y grows downward and local y upward,
    // hence the check on max().y.
    local = label.LayoutToLocal(first.cell);
    EXPECT_FLOAT_EQ(local.min.x, -100);
    EXPECT_FLOAT_EQ(local.max().y, 25);
    const glm::vec2 back = label.LocalToLayout(label.LayoutToLocal(glm::vec2(13, 7)));
    EXPECT_FLOAT_EQ(back.x, 13);
    EXPECT_FLOAT_EQ(back.y, 7);
}

TEST_F(TextWidgetTest, FitterTakesThePreferredSizeAndFollowsTextChanges) {
    Text& label = Label({10, 10}, "祭祀");
    label.SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
    auto& fitter = label.GetNode().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder().Update();
    const glm::vec2 two = label.GetNode().Rect()->Size();
    EXPECT_FLOAT_EQ(two.x, label.Mesh().preferredWidth);
    EXPECT_GT(two.x, 30);
    EXPECT_FLOAT_EQ(two.y, label.Mesh().lines.at(0).height);

    label.SetText("祭祀祭祀");
    LayoutRebuilder().Update();
    // The same two characters repeated must take exactly twice the width, and the height stays
    // because there is still one line.
    EXPECT_FLOAT_EQ(label.GetNode().Rect()->Size().x, 2 * two.x);
    EXPECT_FLOAT_EQ(label.GetNode().Rect()->Size().y, two.y);
}

TEST_F(TextWidgetTest, VerticalGroupStacksWrappedLabelsByTheirHeight) {
    Node& column = Rect(*canvasNode, "column", {0, 0}, {60, 500});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.childControlHeight = true;
    group.childControlWidth = true;
    // Forced expansion could hand the spare height of the 500-unit column to the rows, and they
    // would no longer match their preferred heights.
    group.childForceExpandHeight = false;
    for (const char* text : {"一二三四五六七八", "一"}) {
        Node& row = Rect(column, "row", {0, 0}, {60, 10});
        auto& label = row.AddComponent<Text>();
        label.SetFont(SharedTestFont());
        label.SetFontSize(20);
        label.SetText(text);
    }
    LayoutRebuilder().Update();
    Text& wrapped = *column.Child(0)->GetComponent<Text>();
    Text& single = *column.Child(1)->GetComponent<Text>();
    ASSERT_GT(wrapped.Mesh().lines.size(), 1u) << "60 wide holds fewer than eight characters";
    EXPECT_FLOAT_EQ(column.Child(0)->Rect()->Size().y, wrapped.Mesh().preferredHeight);
    EXPECT_FLOAT_EQ(column.Child(1)->Rect()->Size().y, single.Mesh().preferredHeight);
    EXPECT_LT(single.Mesh().preferredHeight, wrapped.Mesh().preferredHeight);
}

TEST_F(TextWidgetTest, ChangesRebuildOnceInTheLayoutStepWithModifiers) {
    Text& label = Label({300, 50}, "hall");
    auto& shift = label.GetNode().AddComponent<ShiftModifier>();
    LayoutRebuilder().Update();
    // The count is checked before Mesh() is read, because Mesh() can also build on demand, as the
    // default font test relies on.
    EXPECT_EQ(shift.builds, 1);
    label.SetText("hall 2");
    label.SetFontSize(24);
    LayoutRebuilder().Update();
    EXPECT_EQ(shift.builds, 2) << "two changes, one rebuild";
    EXPECT_EQ(label.Mesh().glyphs.at(0).cell.x, 5) << "the modifier's change is what the mesh holds";
    LayoutRebuilder().Update();
    EXPECT_EQ(shift.builds, 2) << "nothing changed, nothing rebuilt";

    // Narrowing the rectangle lays the text out again, wrapped.
    label.GetNode().Rect()->SetSizeDelta({30, 50});
    // No Text setter is called here: the new width alone has to count as a change, and "hall 2" at
    // size 24 does not fit into 30 units.
    LayoutRebuilder().Update();
    EXPECT_EQ(shift.builds, 3);
    EXPECT_GT(label.Mesh().lines.size(), 1u);
}

TEST_F(TextWidgetTest, AttachedRebuilderBuildsChangedLabelsEachFrame) {
    FrameLoop loop;
    Text& label = Label({300, 50}, "hall");
    auto& shift = label.GetNode().AddComponent<ShiftModifier>();
    {
        // Leaving the block destroys the rebuilder while the loop lives on, so its registration
        // must go with it; a callback left behind would run on a dead object.
        LayoutRebuilder rebuilder;
        rebuilder.Attach(loop);
        loop.Advance(1, 0.016f);
        EXPECT_EQ(shift.builds, 1);
        label.SetText("changed");
        loop.Advance(1, 0.016f);
        EXPECT_EQ(shift.builds, 2);
    }
    label.SetText("after");
    loop.Advance(1, 0.016f);
    EXPECT_EQ(shift.builds, 2) << "a rebuilder that went away no longer runs";
}

TEST_F(TextWidgetTest, UsesTheDefaultFontUnlessItHasItsOwn) {
    Node& node = Rect(*canvasNode, "label", {0, 0}, {300, 50});
    auto& label = node.AddComponent<Text>();
    label.SetText("A");
    EXPECT_TRUE(label.Mesh().glyphs.empty()) << "no font, nothing to draw";
    EXPECT_EQ(label.PreferredWidth(), 0);
    Text::SetDefaultFont(SharedTestFont());
    // The label has already answered with an empty mesh, so setting the default font must make it
    // lay out again rather than return the old result.
    EXPECT_EQ(label.Mesh().glyphs.size(), 1u);
    EXPECT_GT(label.PreferredWidth(), 0);
    // Loads the same file a second time to get a Font at another address, so the pointer
    // comparison can tell it from the default.
    auto own = Font::FromFile(texttest::kFontPath);
    std::shared_ptr<const Font> ownFont(std::move(own.font));
    label.SetFont(ownFont);
    EXPECT_EQ(label.EffectiveFont(), ownFont);
}

}  // namespace
}  // namespace engine
