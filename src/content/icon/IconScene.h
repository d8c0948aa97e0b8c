// The game's icon, drawn from its own scene: the default red boxing glove thrown
// straight at the viewer over a sunny orange sky. `fistline --icon SIZE PATH`
// renders it into a square window and saves the PNG that the install ships.
#pragma once

namespace fl {

class Scene;

void BuildIconScene(Scene& scene);

}  // namespace fl
