/*
 * Ties the type names used in prefabs to component classes and, where a type has settings, to the
 * code that reads its fields. The names are plain strings matched against data, so renaming a
 * class leaves them as they are, while changing a string here breaks prefabs that use it.
 */
#include "ui/UIComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EngineComponents.h"
#include "ui/CustomScrollRect.h"
#include "ui/GetTextPos.h"
#include "ui/ImageSource.h"
#include "ui/ScrollviewListener.h"
#include "ui/TextSpacingEffect.h"
#include "ui/Text_Link.h"
#include "ui/TweenLayout.h"
#include "ui/UIBtn.h"
#include "ui/UIPopup.h"
#include "ui/XUIGroupHelper.h"

namespace hall {

void RegisterUIComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIPopup>("UIPopup");
    registry.Register<XUIGroupHelper>("XUIGroupHelper");
    registry.Register<ImageSource>("ImageSource", ImageSource::ReadFields);
    // A link label reads the fields of a plain label.
    registry.Register<Text_Link>("Text_Link",
                                 [](Text_Link& t, engine::FieldReader& f) { engine::ReadTextFields(t, f); });
    registry.Register<GetTextPos>(
        "GetTextPos", [](GetTextPos& t, engine::FieldReader& f) { engine::ReadTextFields(t, f); });
    registry.Register<UIBtn>("UIBtn", [](UIBtn& b, engine::FieldReader& f) {
        // Stores references rather than the raw pointers, which lets UIBtn check at each use
        // whether the node is still there.
        f.NodePath("m_Transform", [&b](engine::Node* n) { b.m_Transform = n->Ref(); });
        f.NodePath("target", [&b](engine::Node* n) { b.target = n->Ref(); });
    });
    registry.Register<ScrollviewListener>("ScrollviewListener", engine::ReadScrollRectFields);
    registry.Register<CustomScrollRect>("CustomScrollRect", engine::ReadScrollRectFields);
    registry.Register<TweenLayout>("TweenLayout", engine::ReadGridFields);
    // The registered name is shorter than the class name; prefabs must use "TextSpacing".
    registry.Register<TextSpacingEffect>("TextSpacing", [](TextSpacingEffect& e, engine::FieldReader& f) {
        // Float works on a local that starts at the component's current spacing, and the result
        // goes back through the setter.
        float spacing = e.TextSpacingValue();
        f.Float("textSpacing", spacing);
        e.SetTextSpacing(spacing);
    });
}

}  // namespace hall
