// The browser page around the window back end (emscripten builds only): the page
// hands out the frames, pauses the game while the tab is hidden, unlocks sound with
// the first tap, keeps the data folder on IndexedDB, vibrates through the
// Vibration API, holds a wake lock while the device keeps the screen awake, and
// lays the canvas out in the screen's safe area. The page's own scripts
// (src/app/web/page.js) mount the storage and turn the page address into flags
// before the program starts; src/app/web/app.js makes the page an installable app
// and measures the safe area.
#pragma once

#ifdef __EMSCRIPTEN__

#include <functional>

namespace fl {

class WindowBackend;

namespace web {

// Hooks the page's events to the back end: visibility to its pause, a change of a
// stored file to a copy to IndexedDB, the browser's online state to the device's
// reachability, and navigator.vibrate to the device's vibrator.
void Attach(WindowBackend& backend);
// Reads navigator.onLine into the device's reachability (cheap; called once a second).
void PollReachability();
// Runs `step` once per browser frame until it returns false. Does not return: the
// program's stack, and the objects on it, live on while the page runs.
[[noreturn]] void RunFrames(std::function<bool()> step);

}  // namespace web
}  // namespace fl

#endif
