// Building blocks for the level's scene data: a child part of a primitive shape in
// one flat colour, sized by its real extent, and the shared colour palette.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"

namespace fl {

class MeshRenderer;

namespace Palette {
// Saturated flat colours of the bright low-poly look.
inline const Color grass = Color::Hex(0x7bd35a);
inline const Color asphalt = Color::Hex(0x3b3f4a);
inline const Color lineWhite = Color::Hex(0xf4f4f0);
inline const Color sand = Color::Hex(0xf2cf7e);
inline const Color sandDark = Color::Hex(0xd9a953);
inline const Color stoneLight = Color::Hex(0xb9b4ab);
inline const Color stoneDark = Color::Hex(0x8d877d);
inline const Color neonBase = Color::Hex(0x231a3d);
inline const Color neonCyan = Color::Hex(0x2ef2ff);
inline const Color neonPink = Color::Hex(0xff3fb4);
inline const Color skin = Color::Hex(0xffc99a);
inline const Color black = Color::Hex(0x1d1d24);
inline const Color white = Color::Hex(0xffffff);
inline const Color wood = Color::Hex(0xa8683a);
inline const Color woodDark = Color::Hex(0x7a4622);
inline const Color leaf = Color::Hex(0x3fbf4a);
inline const Color leafDark = Color::Hex(0x2a9440);
inline const Color red = Color::Hex(0xe8383d);
inline const Color orange = Color::Hex(0xff8a1f);
inline const Color yellow = Color::Hex(0xffd23f);
inline const Color blue = Color::Hex(0x3a86ff);
inline const Color purple = Color::Hex(0x8f4fe0);
inline const Color steel = Color::Hex(0x9aa4b1);
inline const Color gold = Color::Hex(0xffc21a);
}  // namespace Palette

// A child of `parent` showing `shape` with extent `size` (units, in the parent's
// space), centred at `position` (cones: base at `position`), turned by `euler`.
GameObject* AddPart(GameObject& parent, const std::string& name, PrimitiveType shape, Vector3 position, Vector3 size,
                    Color color, Vector3 euler = {0, 0, 0});
// The same with an emissive glow (eyes, neon, lamps).
GameObject* AddGlowPart(GameObject& parent, const std::string& name, PrimitiveType shape, Vector3 position,
                        Vector3 size, Color color, Color glow);
// An empty child used as a marker (spawn places, path points, muzzles).
GameObject* AddMarker(GameObject& parent, const std::string& name, Vector3 position);

}  // namespace fl
