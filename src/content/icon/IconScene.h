// The game's icon, drawn from its own scene: the default red boxing glove thrown
// straight at the viewer over a sunny orange sky. `fistline --icon SIZE PATH`
// renders it into a square window and saves the PNG that the install ships;
// `--maskable` frames it for a phone's launcher, which masks an icon to its own
// shape (a circle, a rounded square) and keeps at least the middle 80 % circle.
#pragma once

namespace fl {

class Scene;

void BuildIconScene(Scene& scene, bool maskable = false);

}  // namespace fl
