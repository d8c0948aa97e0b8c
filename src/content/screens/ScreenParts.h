// The building blocks every screen's layout is made of: placed children, bold
// outlined labels, tinted icons, chunky rounded buttons with a darker bottom edge
// that sinks while held, panels, and the dimmed backdrop behind an overlay.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace fl {

class GameObject;
class Image;
class Text;
class Transform;

namespace ScreenColors {
inline const Color playGreen = Color::Hex(0x37c85a);
inline const Color shopOrange = Color::Hex(0xff8a1f);
inline const Color settingsBlue = Color::Hex(0x3a86ff);
inline const Color panelNavy = Color::Hex(0x26204a);
inline const Color panelInner = Color::Hex(0x3a3170);
inline const Color switchOff = Color::Hex(0x8a8798);
inline const Color adPurple = Color::Hex(0x9b4dff);
inline const Color loseRed = Color::Hex(0xff4d5e);
inline const Color pillDark{0.1f, 0.08f, 0.18f, 0.72f};
inline const Color backdrop{0.05f, 0.03f, 0.12f, 0.62f};
}  // namespace ScreenColors

inline constexpr float buttonEdge = 12;  // canvas units of a chunky button's darker bottom edge

// A UI child placed at `position` from `anchor` (fractions of the parent) with `size`.
GameObject* UiChild(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size);
// A bold label with a dark outline that shrinks to fit; a zero box fills the parent.
Text* Label(Transform* parent, const std::string& text, float size, Vector2 anchor = {0.5f, 0.5f},
            Vector2 position = {0, 0}, Vector2 box = {0, 0});
// A square icon from the drawn sprites, tinted, that takes no presses.
Image* Icon(Transform* parent, const std::string& sprite, Vector2 anchor, Vector2 position, float size, Color color);
// A rounded button with a darker bottom edge that sinks by its edge while held.
GameObject* ChunkyButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                         Color color, float radius);
// A rounded panel with a darker bottom edge; takes presses so nothing below gets them.
GameObject* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                  Color color, float radius);
// A full-screen dim layer: the play scene shows through, presses stop here.
GameObject* Backdrop(Transform* parent);
// The part of an overlay screen that holds its content: over `root` between the
// banner strip at the bottom and the HUD's band at the top, its children centred
// there and shrunk on a window too short for them, scaling in each time it shows.
GameObject* OverlayBody(Transform* root);

}  // namespace fl
