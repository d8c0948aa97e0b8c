// Presses of UI buttons by their object name, for scripts and tests: at its frame a
// press goes down on the button and comes up two frames later, through the pointer
// and the event system as a finger's would (--press FRAME:NAME); and the names of
// the buttons a person could press at frame 1 (--press list).
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace fl {

class Button;
class Engine;
class Scene;

// The buttons a person could press now, in hierarchy order: shown, interactable,
// their centre on the screen and their own graphic the topmost there.
std::vector<Button*> ButtonsOnScreen(Scene& scene);

// Queues each (frame, name) press into the engine's script. A press is aimed at the
// end of the frame before its own (at once for frame 1), where the button stands
// then; a name with no button on screen gets a log line that names those that are,
// and no press. With `list`, the names on screen at the end of frame 1 go to it,
// one a line, and the run ends.
void AddButtonPresses(Engine& engine, std::vector<std::pair<long, std::string>> presses, std::ostream* list);

}  // namespace fl
