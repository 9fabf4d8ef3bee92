#pragma once

namespace engine {

class ComponentRegistry;

// Registers the engine's widgets under their prefab type names: Canvas, CanvasScaler, CanvasGroup,
// Image, RawImage, Text, Button, Toggle, ToggleGroup, InputField, ScrollRect, RectMask2D (also
// "Mask"), LayoutElement, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup,
// ContentSizeFitter, Animator, VideoPlayer.
void RegisterEngineComponents(ComponentRegistry& registry);

// Field readers shared with components derived from these widgets.
class FieldReader;
class GridLayoutGroup;
class ScrollRect;
class Text;
class LayoutGroup;
void ReadGraphicFields(class Graphic& g, FieldReader& f);
void ReadTextFields(Text& t, FieldReader& f);
void ReadScrollRectFields(ScrollRect& s, FieldReader& f);
void ReadLayoutGroupFields(LayoutGroup& g, FieldReader& f);
void ReadGridFields(GridLayoutGroup& g, FieldReader& f);

}  // namespace engine
