/*
 * Binds prefab type names to widget classes and, for nearly all of them, to a function that moves
 * named fields from a FieldReader into the component. Property joins a getter and a setter to a
 * reader method; enums and some other values go through a local variable that is then handed to a
 * setter. Readers for a base class run first inside those of the derived widgets, so shared fields
 * are handled in one place. RegisterEngineComponents ties this together with one Register call per
 * name.
 */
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
namespace {

// In the order of BoxAnchor.
constexpr std::initializer_list<const char*> kBoxAnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                                "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                                "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

// Takes the base type, so Text, Image and RawImage can pass themselves here and then read what is
// their own.
void ReadGraphicFields(Graphic& g, FieldReader& f) {
    f.Property(&FieldReader::ColorValue, "color", g, &Graphic::GetColor, &Graphic::SetColor);
    f.Property(&FieldReader::Bool, "raycastTarget", g, &Graphic::RaycastTarget, &Graphic::SetRaycastTarget);
}

void ReadTextFields(Text& t, FieldReader& f) {
    ReadGraphicFields(t, f);
    f.Property(&FieldReader::String, "text", t, &Text::GetText, &Text::SetText);
    f.Property(&FieldReader::Int, "fontSize", t, &Text::FontSize, &Text::SetFontSize);
    // Enums are read as ints. Both locals start at the text's present settings, so the casts below
    // have a valid value to write back even if the reader leaves them alone.
    int alignment = static_cast<int>(t.Alignment());
    int wrap = static_cast<int>(t.HorizontalOverflow());
    f.Enum("alignment", alignment, kBoxAnchorNames);
    // A name's place in the list must match its enum value, as the int is cast straight back; a
    // new enumerator needs its name here at the same position.
    f.Enum("horizontalOverflow", wrap, {"Wrap", "Overflow"});
    t.SetAlignment(static_cast<Text::Anchor>(alignment));
    t.SetHorizontalOverflow(static_cast<Text::HorizontalWrap>(wrap));
    f.Property(&FieldReader::Bool, "richText", t, &Text::SupportRichText, &Text::SetSupportRichText);
    f.Property(&FieldReader::Float, "lineSpacing", t, &Text::LineSpacing, &Text::SetLineSpacing);
}

void ReadScrollRectFields(ScrollRect& s, FieldReader& f) {
    f.Property(&FieldReader::Bool, "horizontal", s, &ScrollRect::Horizontal, &ScrollRect::SetHorizontal);
    f.Property(&FieldReader::Bool, "vertical", s, &ScrollRect::Vertical, &ScrollRect::SetVertical);
    int movement = static_cast<int>(s.Movement());
    // Unlike movement, these two start from fixed values: the setters below write true and 0.1
    // over the component's own settings unless the reader changes them.
    bool inertia = true;
    float elasticity = 0.1f;
    f.Enum("movementType", movement, {"Unrestricted", "Elastic", "Clamped"});
    f.Bool("inertia", inertia);
    f.Float("elasticity", elasticity);
    // The callbacks hold the scroll rect by reference, so it must still exist when they run.
    f.NodePath("content", [&s](Node* n) { s.SetContent(n); });
    f.NodePath("viewport", [&s](Node* n) { s.SetViewport(n); });
    s.SetMovementType(static_cast<ScrollRect::MovementType>(movement));
    s.SetInertia(inertia);
    s.SetElasticity(elasticity);
}

void ReadLayoutGroupFields(LayoutGroup& g, FieldReader& f) {
    // The four numbers go left, right, top, bottom into x, y, z, w, and SetPadding below relies on
    // the same order.
    glm::vec4 padding(g.GetPadding().left, g.GetPadding().right, g.GetPadding().top, g.GetPadding().bottom);
    int alignment = static_cast<int>(g.ChildAlignment());
    f.Vec4("padding", padding);
    f.Enum("childAlignment", alignment, kBoxAnchorNames);
    // The reader works in floats but padding is whole: the casts cut toward zero, so 7.9 becomes 7
    // and -2.5 becomes -2.
    g.SetPadding({static_cast<int>(padding.x), static_cast<int>(padding.y), static_cast<int>(padding.z),
                  static_cast<int>(padding.w)});
    g.SetChildAlignment(static_cast<LayoutGroup::Alignment>(alignment));
}

void ReadGridFields(GridLayoutGroup& g, FieldReader& f) {
    ReadLayoutGroupFields(g, f);
    f.Property(&FieldReader::Vec2, "cellSize", g, &GridLayoutGroup::CellSize, &GridLayoutGroup::SetCellSize);
    f.Property(&FieldReader::Vec2, "spacing", g, &GridLayoutGroup::Spacing, &GridLayoutGroup::SetSpacing);
    int corner = static_cast<int>(g.StartCorner());
    int axis = static_cast<int>(g.StartAxis());
    int constraint = static_cast<int>(g.GetConstraint());
    f.Enum("startCorner", corner, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
    f.Enum("startAxis", axis, {"Horizontal", "Vertical"});
    // "FixedRowCount" is third in its list, so it stands for 2 and is cast to the Constraint of
    // that value.
    f.Enum("constraint", constraint, {"Flexible", "FixedColumnCount", "FixedRowCount"});
    g.SetStartCorner(static_cast<GridLayoutGroup::Corner>(corner));
    g.SetStartAxis(static_cast<GridLayoutGroup::Axis>(axis));
    g.SetConstraint(static_cast<GridLayoutGroup::Constraint>(constraint));
    f.Property(&FieldReader::Int, "constraintCount", g, &GridLayoutGroup::ConstraintCount,
               &GridLayoutGroup::SetConstraintCount);
}

namespace {

// Serves the horizontal and the vertical group through their common base. These fields are public
// members, so the reader writes straight into them and no setter runs.
void ReadLinearGroup(HorizontalOrVerticalLayoutGroup& g, FieldReader& f) {
    ReadLayoutGroupFields(g, f);
    f.Float("spacing", g.spacing);
    f.Bool("childForceExpandWidth", g.childForceExpandWidth);
    f.Bool("childForceExpandHeight", g.childForceExpandHeight);
    f.Bool("childControlWidth", g.childControlWidth);
    f.Bool("childControlHeight", g.childControlHeight);
}

void ReadSelectable(Selectable& s, FieldReader& f) {
    f.Property(&FieldReader::Bool, "interactable", s, &Selectable::Interactable,
               &Selectable::SetInteractable);
}

}  // namespace

// The strings are the names that prefabs use, so changing one breaks data that mentions it. To
// read another field of a widget, extend its reader; the Register call itself can stay as it is.
void RegisterEngineComponents(ComponentRegistry& r) {
    r.Register<Canvas>("Canvas", [](Canvas& c, FieldReader& f) {
        f.Property(&FieldReader::Int, "sortingOrder", c, &Canvas::SortingOrder, &Canvas::SetSortingOrder);
        f.Property(&FieldReader::Bool, "overrideSorting", c, &Canvas::OverrideSorting,
                   &Canvas::SetOverrideSorting);
    });
    r.Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& c, FieldReader& f) {
        f.Property(&FieldReader::Vec2, "referenceResolution", c, &CanvasScaler::ReferenceResolution,
                   &CanvasScaler::SetReferenceResolution);
        f.Property(&FieldReader::Float, "matchWidthOrHeight", c, &CanvasScaler::MatchWidthOrHeight,
                   &CanvasScaler::SetMatchWidthOrHeight);
    });
    r.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, FieldReader& f) {
        f.Property(&FieldReader::Float, "alpha", g, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
        f.Property(&FieldReader::Bool, "interactable", g, &CanvasGroup::Interactable,
                   &CanvasGroup::SetInteractable);
        f.Property(&FieldReader::Bool, "blocksRaycasts", g, &CanvasGroup::BlocksRaycasts,
                   &CanvasGroup::SetBlocksRaycasts);
        f.Property(&FieldReader::Bool, "ignoreParentGroups", g, &CanvasGroup::IgnoreParentGroups,
                   &CanvasGroup::SetIgnoreParentGroups);
    });
    r.Register<Image>("Image", [](Image& i, FieldReader& f) {
        ReadGraphicFields(i, f);
        f.Property(&FieldReader::Bool, "preserveAspect", i, &Image::PreserveAspect,
                   &Image::SetPreserveAspect);
        f.Property(&FieldReader::Float, "fillAmount", i, &Image::FillAmount, &Image::SetFillAmount);
    });
    r.Register<RawImage>("RawImage", [](RawImage& i, FieldReader& f) {
        ReadGraphicFields(i, f);
        f.Property(&FieldReader::Vec4, "uvRect", i, &RawImage::UVRect, &RawImage::SetUVRect);
    });
    r.Register<Text>("Text", ReadTextFields);
    r.Register<Button>("Button", [](Button& b, FieldReader& f) { ReadSelectable(b, f); });
    r.Register<Toggle>("Toggle", [](Toggle& t, FieldReader& f) {
        ReadSelectable(t, f);
        f.Property(&FieldReader::Bool, "isOn", t, &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
        // The path leads to a node, and the group is the ToggleGroup on that node; a node without
        // one passes null to SetGroup.
        f.NodePath("group", [&t](Node* n) { t.SetGroup(n->GetComponent<ToggleGroup>()); });
        f.NodePath("graphic", [&t](Node* n) { t.SetGraphic(n); });
    });
    r.Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, FieldReader& f) {
        f.Property(&FieldReader::Bool, "allowSwitchOff", g, &ToggleGroup::AllowSwitchOff,
                   &ToggleGroup::SetAllowSwitchOff);
    });
    r.Register<InputField>("InputField", [](InputField& i, FieldReader& f) {
        ReadSelectable(i, f);
        // The limit first: it cuts the text.
        f.Property(&FieldReader::Int, "characterLimit", i, &InputField::CharacterLimit,
                   &InputField::SetCharacterLimit);
        // Starts empty and is handed on whether or not the reader filled it, so the field's
        // earlier text plays no part.
        std::string text;
        f.String("text", text);
        i.SetTextWithoutNotify(text);
    });
    r.Register<ScrollRect>("ScrollRect", ReadScrollRectFields);
    // Both names create the same class, so code that looks for a RectMask2D also finds what a
    // prefab calls "Mask". Neither is given a field reader.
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
    // One reader fits both, since each class converts to HorizontalOrVerticalLayoutGroup; the
    // direction comes from the registered type and not from a field.
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", ReadLinearGroup);
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup", ReadLinearGroup);
    r.Register<GridLayoutGroup>("GridLayoutGroup", ReadGridFields);
    r.Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, FieldReader& f) {
        // The axes are read independently, so one can be "PreferredSize" while the other is
        // "Unconstrained". Both lists must keep the order of FitMode.
        int h = static_cast<int>(c.HorizontalFit());
        int v = static_cast<int>(c.VerticalFit());
        f.Enum("horizontalFit", h, {"Unconstrained", "MinSize", "PreferredSize"});
        f.Enum("verticalFit", v, {"Unconstrained", "MinSize", "PreferredSize"});
        c.SetHorizontalFit(static_cast<ContentSizeFitter::FitMode>(h));
        c.SetVerticalFit(static_cast<ContentSizeFitter::FitMode>(v));
    });
    r.Register<Animator>("Animator", [](Animator& a, FieldReader& f) {
        // The animator's present controller is not fetched first: if the reader leaves the string
        // alone, the controller becomes empty.
        std::string controller;
        f.String("controller", controller);
        a.SetController(controller);
    });
    r.Register<VideoPlayer>("VideoPlayer", [](VideoPlayer& v, FieldReader& f) {
        std::string url;
        f.String("url", url);
        // Handed over before loop and playOnAwake are read, so SetAwakeUrl cannot count on the
        // prefab's values for either.
        v.SetAwakeUrl(url);
        f.Property(&FieldReader::Bool, "loop", v, &VideoPlayer::Loop, &VideoPlayer::SetLoop);
        f.Property(&FieldReader::Bool, "playOnAwake", v, &VideoPlayer::PlayOnAwake,
                   &VideoPlayer::SetPlayOnAwake);
    });
}

}  // namespace engine
