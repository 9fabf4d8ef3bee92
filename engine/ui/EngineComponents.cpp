#include "engine/ui/EngineComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void ReadGraphicFields(Graphic& g, FieldReader& f) {
    Color color = g.GetColor();
    bool raycast = g.RaycastTarget();
    f.ColorValue("color", color);
    f.Bool("raycastTarget", raycast);
    g.SetColor(color);
    g.SetRaycastTarget(raycast);
}

void ReadTextFields(Text& t, FieldReader& f) {
    ReadGraphicFields(t, f);
    std::string text = t.GetText();
    int size = t.FontSize();
    int alignment = static_cast<int>(t.Alignment());
    int wrap = static_cast<int>(t.HorizontalOverflow());
    bool rich = t.SupportRichText();
    float lineSpacing = t.LineSpacing();
    f.String("text", text);
    f.Int("fontSize", size);
    f.Enum("alignment", alignment,
           {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
            "LowerLeft", "LowerCenter", "LowerRight"});
    f.Enum("horizontalOverflow", wrap, {"Wrap", "Overflow"});
    f.Bool("richText", rich);
    f.Float("lineSpacing", lineSpacing);
    t.SetText(text);
    t.SetFontSize(size);
    t.SetAlignment(static_cast<Text::Anchor>(alignment));
    t.SetHorizontalOverflow(static_cast<Text::HorizontalWrap>(wrap));
    t.SetSupportRichText(rich);
    t.SetLineSpacing(lineSpacing);
}

void ReadScrollRectFields(ScrollRect& s, FieldReader& f) {
    bool horizontal = s.Horizontal();
    bool vertical = s.Vertical();
    int movement = static_cast<int>(s.Movement());
    bool inertia = true;
    float elasticity = 0.1f;
    f.Bool("horizontal", horizontal);
    f.Bool("vertical", vertical);
    f.Enum("movementType", movement, {"Unrestricted", "Elastic", "Clamped"});
    f.Bool("inertia", inertia);
    f.Float("elasticity", elasticity);
    f.NodePath("content", [&s](Node* n) { s.SetContent(n); });
    f.NodePath("viewport", [&s](Node* n) { s.SetViewport(n); });
    s.SetHorizontal(horizontal);
    s.SetVertical(vertical);
    s.SetMovementType(static_cast<ScrollRect::MovementType>(movement));
    s.SetInertia(inertia);
    s.SetElasticity(elasticity);
}

void ReadLayoutGroupFields(LayoutGroup& g, FieldReader& f) {
    glm::vec4 padding(g.GetPadding().left, g.GetPadding().right, g.GetPadding().top, g.GetPadding().bottom);
    int alignment = static_cast<int>(g.ChildAlignment());
    f.Vec4("padding", padding);
    f.Enum("childAlignment", alignment,
           {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
            "LowerLeft", "LowerCenter", "LowerRight"});
    g.SetPadding({static_cast<int>(padding.x), static_cast<int>(padding.y), static_cast<int>(padding.z),
                  static_cast<int>(padding.w)});
    g.SetChildAlignment(static_cast<LayoutGroup::Alignment>(alignment));
}

void ReadGridFields(GridLayoutGroup& g, FieldReader& f) {
    ReadLayoutGroupFields(g, f);
    glm::vec2 cell = g.CellSize();
    glm::vec2 spacing = g.Spacing();
    int corner = static_cast<int>(g.StartCorner());
    int axis = static_cast<int>(g.StartAxis());
    int constraint = static_cast<int>(g.GetConstraint());
    int count = g.ConstraintCount();
    f.Vec2("cellSize", cell);
    f.Vec2("spacing", spacing);
    f.Enum("startCorner", corner, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
    f.Enum("startAxis", axis, {"Horizontal", "Vertical"});
    f.Enum("constraint", constraint, {"Flexible", "FixedColumnCount", "FixedRowCount"});
    f.Int("constraintCount", count);
    g.SetCellSize(cell);
    g.SetSpacing(spacing);
    g.SetStartCorner(static_cast<GridLayoutGroup::Corner>(corner));
    g.SetStartAxis(static_cast<GridLayoutGroup::Axis>(axis));
    g.SetConstraint(static_cast<GridLayoutGroup::Constraint>(constraint));
    g.SetConstraintCount(count);
}

namespace {

void ReadLinearGroup(HorizontalOrVerticalLayoutGroup& g, FieldReader& f) {
    ReadLayoutGroupFields(g, f);
    f.Float("spacing", g.spacing);
    f.Bool("childForceExpandWidth", g.childForceExpandWidth);
    f.Bool("childForceExpandHeight", g.childForceExpandHeight);
    f.Bool("childControlWidth", g.childControlWidth);
    f.Bool("childControlHeight", g.childControlHeight);
}

void ReadSelectable(Selectable& s, FieldReader& f) {
    bool interactable = s.Interactable();
    f.Bool("interactable", interactable);
    s.SetInteractable(interactable);
}

}  // namespace

void RegisterEngineComponents(ComponentRegistry& r) {
    r.Register<Canvas>("Canvas", [](Canvas& c, FieldReader& f) {
        int order = c.SortingOrder();
        bool override = c.OverrideSorting();
        f.Int("sortingOrder", order);
        f.Bool("overrideSorting", override);
        c.SetSortingOrder(order);
        c.SetOverrideSorting(override);
    });
    r.Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& c, FieldReader& f) {
        glm::vec2 reference = c.ReferenceResolution();
        float match = c.MatchWidthOrHeight();
        f.Vec2("referenceResolution", reference);
        f.Float("matchWidthOrHeight", match);
        c.SetReferenceResolution(reference);
        c.SetMatchWidthOrHeight(match);
    });
    r.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, FieldReader& f) {
        float alpha = g.Alpha();
        bool interactable = g.Interactable();
        bool blocks = g.BlocksRaycasts();
        bool ignore = g.IgnoreParentGroups();
        f.Float("alpha", alpha);
        f.Bool("interactable", interactable);
        f.Bool("blocksRaycasts", blocks);
        f.Bool("ignoreParentGroups", ignore);
        g.SetAlpha(alpha);
        g.SetInteractable(interactable);
        g.SetBlocksRaycasts(blocks);
        g.SetIgnoreParentGroups(ignore);
    });
    r.Register<Image>("Image", [](Image& i, FieldReader& f) {
        ReadGraphicFields(i, f);
        bool preserve = i.PreserveAspect();
        float fill = i.FillAmount();
        f.Bool("preserveAspect", preserve);
        f.Float("fillAmount", fill);
        i.SetPreserveAspect(preserve);
        i.SetFillAmount(fill);
    });
    r.Register<RawImage>("RawImage", [](RawImage& i, FieldReader& f) {
        ReadGraphicFields(i, f);
        glm::vec4 uv = i.UVRect();
        f.Vec4("uvRect", uv);
        i.SetUVRect(uv);
    });
    r.Register<Text>("Text", ReadTextFields);
    r.Register<Button>("Button", [](Button& b, FieldReader& f) { ReadSelectable(b, f); });
    r.Register<Toggle>("Toggle", [](Toggle& t, FieldReader& f) {
        ReadSelectable(t, f);
        bool on = t.IsOn();
        f.Bool("isOn", on);
        t.SetIsOnWithoutNotify(on);
        f.NodePath("group", [&t](Node* n) { t.SetGroup(n->GetComponent<ToggleGroup>()); });
        f.NodePath("graphic", [&t](Node* n) { t.SetGraphic(n); });
    });
    r.Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, FieldReader& f) {
        bool allow = g.AllowSwitchOff();
        f.Bool("allowSwitchOff", allow);
        g.SetAllowSwitchOff(allow);
    });
    r.Register<InputField>("InputField", [](InputField& i, FieldReader& f) {
        ReadSelectable(i, f);
        std::string text;
        int limit = i.CharacterLimit();
        f.String("text", text);
        f.Int("characterLimit", limit);
        i.SetCharacterLimit(limit);
        i.SetTextWithoutNotify(text);
    });
    r.Register<ScrollRect>("ScrollRect", ReadScrollRectFields);
    r.Register<RectMask2D>("RectMask2D");
    r.Register<RectMask2D>("Mask");
    r.Register<LayoutElement>("LayoutElement", [](LayoutElement& e, FieldReader& f) {
        f.Float("minWidth", e.minWidth);
        f.Float("minHeight", e.minHeight);
        f.Float("preferredWidth", e.preferredWidth);
        f.Float("preferredHeight", e.preferredHeight);
        f.Float("flexibleWidth", e.flexibleWidth);
        f.Float("flexibleHeight", e.flexibleHeight);
        f.Bool("ignoreLayout", e.ignoreLayout);
    });
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", ReadLinearGroup);
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup", ReadLinearGroup);
    r.Register<GridLayoutGroup>("GridLayoutGroup", ReadGridFields);
    r.Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, FieldReader& f) {
        int h = static_cast<int>(c.HorizontalFit());
        int v = static_cast<int>(c.VerticalFit());
        f.Enum("horizontalFit", h, {"Unconstrained", "MinSize", "PreferredSize"});
        f.Enum("verticalFit", v, {"Unconstrained", "MinSize", "PreferredSize"});
        c.SetHorizontalFit(static_cast<ContentSizeFitter::FitMode>(h));
        c.SetVerticalFit(static_cast<ContentSizeFitter::FitMode>(v));
    });
    r.Register<Animator>("Animator", [](Animator& a, FieldReader& f) {
        std::string controller;
        f.String("controller", controller);
        a.SetController(controller);
    });
    r.Register<VideoPlayer>("VideoPlayer", [](VideoPlayer& v, FieldReader& f) {
        std::string url;
        bool loop = v.Loop();
        bool playOnAwake = v.PlayOnAwake();
        f.String("url", url);
        f.Bool("loop", loop);
        f.Bool("playOnAwake", playOnAwake);
        v.SetAwakeUrl(url);
        v.SetLoop(loop);
        v.SetPlayOnAwake(playOnAwake);
    });
}

}  // namespace engine
