// The autoplay bot: plays the game through the same pointer a person uses. It
// watches the screen ahead, and once an enemy, a shot or a trap it can see has been
// in view for a human reaction time it taps it (a press, then a release two frames
// later, at the target's point on screen), no faster than `tapsPerSecond`. Like a
// player after a few levels it knows a punch reaches a target within the fist's
// reach along the track, wherever it stands across: so it taps a roadside cannon
// before it leaps and a log pile before the run meets it. When a screen waits for
// Play, Next or Continue it taps that button. It reads positions to aim but never
// changes the game's state. With the money for the hand shop's draw it leaves the
// level by its home button for the shop, buys, wears the hand it won and plays on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"

namespace fl {

class Button;
class Camera;
class PopupShop;
class Scene;

class Autoplay : public Behaviour {
 public:
  // How the bot plays a level; every style presses the screens' go-on buttons.
  //   Good:   taps each threat it has noticed, where it shows on screen.
  //   Idle:   never taps during play.
  //   Random: taps random points of the road, `randomTapsPerSecond` a second.
  enum class Style { Good, Idle, Random };
  Style style = Style::Good;
  float randomTapsPerSecond = 3;
  float reactionMin = 0.2f;      // seconds from a target becoming a threat to the earliest tap on it
  float reactionMax = 0.35f;     // the latest; each target draws its own delay in between
  bool leadTargets = true;       // aims where a moving target will be when the tap lands, as its motion shows
  float tapsPerSecond = 3.5f;    // at most this many presses a second (a punch keeps the fist 0.25 s)
  float tapJitter = 0.1f;        // up to this many seconds more between presses: a finger keeps no metronome
  int holdFrames = 2;            // frames between a press and its release, as --tap does
  float buttonDelay = 0.8f;      // seconds a waiting button shows before the bot presses it
  float trapAhead = 1000;        // units ahead along z within which a trap is tapped, capped by the punch's reach
  float trapLine = 30;          // units across within which a trap counts: the road and its roadsides (x 10)
  float behind = 3;              // units behind the character a target still counts
  float gloveRadius = 0.9f;      // units: a glove's half size; a target behind a glove on screen is not seen
  // Buttons the bot presses when they show outside of play, the first one showing
  // first (names compared without case and without a "btn" prefix). A button still
  // up after its press waits `retryDelay` before another, so a revive whose
  // advertisement does not come leads on to Restart, and the chest room's
  // advertisement to Back. Closed chests go first while keys are left.
  std::vector<std::string> goButtons = {"Play", "Next", "Great", "Revive", "Restart", "Ads", "Back", "Continue",
                                        "NoThanks", "Claim"};
  bool shops = true;             // visits the hand shop whenever the balance pays its draw
  float resumeDelay = 0.5f;      // seconds after a revive before the touch that resumes play
  float retryDelay = 3;          // seconds before a button still up after its press is pressed again

  long taps = 0;                 // presses made
  long buttonTaps = 0;           // of which on buttons

  void Seed(uint32_t seed) { rng_.Seed(seed); }
  void Update() override;

  // What the bot would tap now, for tests: the aim point in window pixels.
  struct Aim {
    bool found = false;
    Vector2 screen{0, 0};
    std::string_view kind;  // "enemy", "boss", "bullet", "storm", "trap", "button"
    std::string_view name;  // the target object's own name (or the aim's), read at once
  };
  Aim ChooseTarget();
  // A random point of the road ahead on screen, for the random tapper.
  Aim RandomRoadPoint();

 private:
  struct Threat {
    const void* key = nullptr;
    Vector3 point{0, 0, 0};
    float dz = 0;
    const char* kind = "";
    const std::string* name = nullptr;  // the object's own
    int found = 0;                      // the order it was found in
  };
  // What threatens the character now, most urgent first (valid until the next call).
  const std::vector<Threat>& Threats();
  Button* WaitingButton();
  // Whether a button has shown long enough to be pressed (or, once pressed and
  // still up, long enough to be pressed again).
  bool Ready(Button* b);
  // The button on `o` when a person would see it and could press it now.
  Button* Showing(GameObject* o) const;
  // The hand shop's next button: the draw while it pays, the won hand's panel
  // closed, that hand worn, then the way back; nothing while the draw runs.
  Button* ShopButton(PopupShop& shop);
  // Whether the balance pays the draw of a money hand still locked.
  static bool DrawAffordable(float balance);
  // Every Button of the scene in hierarchy order, shown or not; gathered again only
  // when the hierarchy changed, as the walk covers every object of the level.
  const std::vector<Button*>& AllButtons();
  bool VisibleAt(const Button* b, Vector2 screen) const;
  bool WaitsForResume();
  bool ScreenShown() const;
  bool OverButton(Vector2 screen) const;
  // Whether a point of the world at `depth` from the camera is hidden on screen
  // behind one of the fists, which are drawn over the scene.
  bool BehindFists(const Camera& cam, Vector2 screen, float depth) const;
  void Press(Vector2 screen, const Aim& aim);
  float ReactionFor(const void* key, float now);
  // Follows each threat's motion on screen from frame to frame (what an eye sees).
  void TrackThreats();

  XorShift128 rng_{20240601u};
  // Game time each threat may be tapped from, by threat, sorted by key: a list, so
  // that noticing a new threat allocates only when it outgrows its largest size.
  std::vector<std::pair<const void*, float>> readyAt_;
  struct Track {
    const void* key = nullptr;  // the threat followed
    Vector3 point{0, 0, 0};     // where it was last frame
    Vector3 velocity{0, 0, 0};  // units per second, from its last two frames
    float time = 0;
  };
  static const Track* FindTrack(const std::vector<Track>& tracks, const void* key);
  std::vector<Threat> threats_;     // Threats(), refilled on every call
  // The threats followed (a few dozen at most, so a list), and the next frame's being filled.
  std::vector<Track> tracks_, seenTracks_;
  struct Seen {
    float since = 0;          // game time the button showed
    float pressedAt = -1;     // game time it was last pressed during this showing, -1 when not yet
  };
  std::vector<std::pair<const Button*, Seen>> buttonSeen_;  // the buttons showing (a few)
  // The entry of `b`, made with `fresh` when it has none.
  Seen& SeenFor(const Button* b, Seen fresh);
  Seen& SeenFor(const Button* b);  // made as a fresh Seen{}
  const Seen* FindSeen(const Button* b) const;
  uint64_t shopOwned_ = 0;  // the money hands owned when last seen in the shop, a bit per hand
  int wonHand_ = -1;        // the money hand the shop's last draw gave, to wear; -1 when none
  std::vector<Button*> allButtons_, rootButtons_, shownButtons_;
  uint64_t allButtonsVersion_ = 0;  // the scene's hierarchy version allButtons_ was gathered at
  float homeSeen_ = -1;       // game time the in-play home button showed while a draw pays, -1 when not
  float standingSince_ = -1;  // game time the character began to stand revived, waiting for a touch
  float lastPress_ = -1000;
  float nextGap_ = 0;           // seconds after lastPress_ before the next press, beyond the rate's own gap
  long releaseAt_ = -1;         // frame of the pending release, -1 when none
  Vector2 held_{0, 0};
};

// Adds the bot to the scene on an object of its own, seeded from the game's seed.
Autoplay* AddAutoplay(Scene& scene, uint32_t seed, Autoplay::Style style = Autoplay::Style::Good);

// "good", "idle" or "random"; nothing for another name.
std::optional<Autoplay::Style> ParseAutoplayStyle(const std::string& name);

}  // namespace fl
