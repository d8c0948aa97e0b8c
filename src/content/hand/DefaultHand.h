// The default hand: hand 0's pair of big red boxing gloves low in the corners of the play
// view, built as every hand is at run time (child 0 the left arm, child 1 the right
// arm, each with an animator holding "attack2" and a "NamDam" trigger box on the
// fists' layer 4.3 right of and 6 above the arm's root), plus the fists' rest
// places on the player and the tap ray's camera and mask.
#pragma once

#include "platform/core/CanvasSpace.h"
#include "platform/core/Math.h"

namespace fl {

class Camera;
class Player;
class Scene;
struct Template;

namespace HandTuning {
// Where the fists rest on screen: fractions of the view's half-width and half-height
// from its centre at `restDepth` units in front of the play camera (portrait 9:16).
inline constexpr float restDepth = 7;
inline constexpr float restAcross = 0.62f;  // left fist at -0.62, right at +0.62
inline constexpr float restDown = -0.6f;
inline constexpr float referenceAspect = CanvasSpace::referenceAspect;
// Punch hit box: a cube about a glove's size, so a fist landing on a zone's object
// overlaps the zone (and may graze a neighbouring one, as a real glove does).
inline constexpr float hitBoxSize = 1.6f;
inline constexpr float swingReach = 1.4f;   // units a glove thrusts forward in the "attack2" swing
}  // namespace HandTuning

struct HandRest;

// Registers the template "Hand_Default" (hand 0's look, its arms at the given rest
// places, in the player's space) and returns it; a second call returns the first
// template. It is what the player wears when the hand table has no usable hand.
const Template* RegisterDefaultHand(Scene& scene, Vector3 restTrai, Vector3 restPhai);

// Makes the fists' rest places under the player from where `playCamera` looks, and
// sets the player's `posTayTrai`, `posTayPhai`, `main`, `ene` and `handDefault`;
// `rest` (the hand table's) learns the rest places. The hand itself is equipped
// before the first frame (Player::SelectShopOnStart).
void CreateDefaultHand(Scene& scene, Player& player, Camera* playCamera, HandRest* rest = nullptr);

}  // namespace fl
