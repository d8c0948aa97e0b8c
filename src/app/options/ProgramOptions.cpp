// The programs' shared command line.
#include "app/options/ProgramOptions.h"

#include <charconv>
#include <chrono>
#include <optional>
#include <ostream>
#include <string_view>

#include <CLI/CLI.hpp>

#include "platform/core/JsonText.h"
#include "platform/storage/AtomicFile.h"

namespace fl {

namespace {

// A whole number in decimal digits, a '-' before a negative one, from `min` to `max`.
// Nothing else: CLI11 alone would read "010" as octal 8, "0x10" as 16, and a number
// past its type's end as the largest one.
std::optional<long long> ParseDecimal(std::string_view text, long long min, long long max) {
  // from_chars takes a '-' but skips no blanks and knows no base prefix. The empty text and a
  // leading '+' are turned away before it is called.
  long long value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text[0] == '+') return std::nullopt;
  // Three kinds of bad text end here: no digits, a number too large for long long (ec is set,
  // value stays 0), and anything left after the digits. "0x10" reads as 0 and stops at the 'x', so
  // ptr is not end and it is refused; "010" reads as 10.
  auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
  return value;
}

// Every number of the command line is read this way: the text is checked, then
// rewritten in plain digits for CLI11 to convert.
CLI::Validator Decimal(long long min, long long max) {
  // The limits are captured by value because the validator runs during app.parse, long after this
  // call has returned. An empty string returned means the text is accepted; any other string is
  // the error shown.
  return CLI::Validator(
      [min, max](std::string& text) {
        std::optional<long long> value = ParseDecimal(text, min, max);
        if (!value)
          return "want a decimal number from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                 QuoteForLog(text, 24);
        // The text is taken by reference, so under transform() CLI11 converts what is left here:
        // "010" becomes "10" and loses the leading zero that would make it octal.
        text = std::to_string(*value);
        return std::string();
      },
      "", "decimal");
}

// "WxH", each side 100 to 8192 pixels.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // The first 'x' divides the text: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2"
  // for the height and fails. Width and height are set only when both sides pass, so a refused
  // text leaves them as they were.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto w = ParseDecimal(std::string_view(text).substr(0, x), 100, 8192);
  auto h = ParseDecimal(std::string_view(text).substr(x + 1), 100, 8192);
  if (!w || !h) return false;
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}

// "FRAME:PATH" with FRAME from 1 to the longest run, and a path.
bool ParseScreenshot(const std::string& text, std::pair<long, std::string>& shot) {
  // The first colon divides the text, so a path may hold colons itself: "30:a:b.png" is frame 30
  // and the path "a:b.png". An empty path is refused here, an empty frame by ParseDecimal.
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return false;
  auto at = ParseDecimal(std::string_view(text).substr(0, colon), 1, maxRunFrames);
  if (!at) return false;
  shot = {static_cast<long>(*at), text.substr(colon + 1)};
  return true;
}

// "FRAME:NAME" with FRAME from 1 to the longest run and a button's object name
// (printable, no spaces, at most 100 characters), or "list".
bool ParsePress(const std::string& text, std::pair<long, std::string>& press) {
  // "list" is stored with frame 0. A real press can't have that frame, since the parse below
  // starts at 1, so the caller tells the two apart by the frame alone.
  if (text == "list") {
    press = {0, text};
    return true;
  }
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size() || text.size() - colon - 1 > 100)
    return false;
  auto at = ParseDecimal(std::string_view(text).substr(0, colon), 1, maxRunFrames);
  if (!at) return false;
  // Compared as unsigned char, so bytes from 0x80 up count as large values whether or not the
  // platform's char is signed. Control characters, the space, DEL and all non-ASCII bytes are
  // refused.
  for (size_t i = colon + 1; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) <= 0x20 || static_cast<unsigned char>(text[i]) >= 0x7f) return false;
  press = {static_cast<long>(*at), text.substr(colon + 1)};
  return true;
}

}  // namespace

const char* ProgramName(Program program) { return program == Program::Window ? "fistline" : "fistline-sim"; }

const char* ProgramVersion() { return FISTLINE_VERSION; }

// Fills `options` and returns nothing when the program should go on; otherwise returns the status
// to quit with, the message already written to `out` or `err`. Flags are declared first, then
// parsed, then the texts collected in local lists are turned into their final form, and last the
// output paths are checked.
std::optional<int> ParseProgramOptions(Program program, int argc, const char* const* argv, ProgramOptions& options,
                                       std::ostream& out, std::ostream& err) {
  const bool window = program == Program::Window;
  CLI::App app{window ? "Fistline: the game in a window" : "fistline-sim: the game on the headless back end"};
  app.name(ProgramName(program));
  app.set_version_flag("--version", std::string(ProgramName(program)) + " " + ProgramVersion());
  // Must come before the options are added: each one copies these settings, and its default value,
  // at the moment it is added.
  app.option_defaults()->always_capture_default();  // --help shows every flag's default
  // Set before --frames is added, so the help shows 600 (10 s at 1/60 s a frame) for the
  // simulator.
  if (!window) options.frames = 600;
  // CLI11 keeps references to these and fills them in app.parse. They hold plain text, which is
  // converted after the parse.
  std::vector<std::string> taps, screenshots, icon, presses;
  std::string windowSize;

  app.add_option("--data-dir", options.dataDir,
                 window ? "data folder" : "data folder (default: a fresh temporary folder)");
  app.add_option("--seed", options.seed, "seed of the random generator (0 to 4294967295)")
      ->transform(Decimal(0, UINT32_MAX));
  app.add_option("--level", options.level,
                 "store this level number before the game starts (1 to " + std::to_string(maxLevel) + ")")
      ->transform(Decimal(1, maxLevel));
  const std::string framesRange = " (at most " + std::to_string(maxRunFrames) + ")";
  app.add_option("--frames", options.frames, (window ? "quit after N frames" : "frames to run (1/60 s each)") + framesRange)
      ->transform(Decimal(0, maxRunFrames));
  app.add_flag("--play", options.play, "press Play on the home screen on frame 1");
  app.add_flag("--shop", options.shop, "press the home screen's Hands button on frame 1: the hand shop opens");
  app.add_flag("--autoplay", options.autoplay, "a bot plays through the pointer: taps threats and go-on buttons");
  app.add_option("--input", options.inputFile, "scripted input file")->check(CLI::ExistingFile);
  app.add_option("--tap", taps, "FRAME:X,Y press and release in canvas coordinates (repeatable)")
      ->check(CLI::Validator(
          [](std::string& s) {
            // The events are thrown away: a validator can only accept or refuse the text. The same
            // call is made again after the parse to keep them.
            InputScript::Event down, up;
            return InputScript::ParseTap(s, down, up) ? std::string() : "want FRAME:X,Y, not \"" + s + "\"";
          },
          "FRAME:X,Y"));
  app.add_option("--press", presses,
                 "FRAME:NAME presses the UI button of that object name at FRAME and releases it two frames later, "
                 "through the event system (repeatable); \"list\" prints the buttons on screen at frame 1 and quits")
      ->check(CLI::Validator(
          [](std::string& s) {
            std::pair<long, std::string> press;
            return ParsePress(s, press) ? std::string() : "want FRAME:NAME with FRAME >= 1, or list, not \"" + s + "\"";
          },
          "FRAME:NAME|list"));
  app.add_option("--ads", options.ads,
                 "the local ad network: fill=0..1,load=SECONDS,fail=N,watch=full|close-early|click|none,"
                 "store=HOST,app=ID");
  app.add_option("--state", options.stateFile, "write the state at the end as JSON here");
  app.add_option("--record", options.recordFile,
                 "write the seed, level, stored files and every input event of this run here, to --replay it");
  // excludes() looks an option up by name and throws if it isn't there yet, so every flag named
  // below must be added above this one. The exclusion works in both directions, whichever flag
  // comes first on the command line.
  app.add_option("--replay", options.replayFile, "play back a run written by --record (either program)")
      ->check(CLI::ExistingFile)
      ->excludes("--seed")
      ->excludes("--level")
      ->excludes("--play")
      ->excludes("--autoplay")
      ->excludes("--input")
      ->excludes("--tap")
      ->excludes("--shop")
      ->excludes("--press")
      ->excludes("--ads")
      ->excludes("--record");
  // Each program adds only its own flags, so one that belongs to the other program is refused as
  // unknown.
  if (window) {
    app.add_option("--screenshot", screenshots, "FRAME:PATH, a PNG of the window after that frame (repeatable)")
        ->check(CLI::Validator(
            [](std::string& s) {
              std::pair<long, std::string> shot;
              return ParseScreenshot(s, shot) ? std::string() : "want FRAME:PATH with FRAME >= 1, not \"" + s + "\"";
            },
            "FRAME:PATH"));
    app.add_option("--window", windowSize, "WxH, the window's size (default 540x960)")
        ->check(CLI::Validator(
            [](std::string& s) {
              int w = 0, h = 0;
              return ParseWindowSize(s, w, h) ? std::string() : "want WxH between 100 and 8192, not \"" + s + "\"";
            },
            "WxH"));
    app.add_flag("--mute", options.mute, "no sound");
    app.add_flag("--demo", options.demo, "the demo street");
    app.add_flag("--test-scene", options.testScene, "the fixed test picture");
    app.add_option("--bench", options.bench,
                   "measure N frames (1 to 100000) of an empty window and of a crowded scene, then quit")
        ->transform(Decimal(1, 100000));
    // Takes two words into one list. They have different forms, so no validator is set on them and
    // the size is checked after the parse. The pointer is kept for --maskable, which is refused
    // without --icon.
    CLI::Option* iconOption =
        app.add_option("--icon", icon, "SIZE PATH: draw the game's icon SIZE pixels square into the PNG at PATH, then quit")
            ->expected(2);
    app.add_flag("--maskable", options.iconMaskable,
                 "with --icon: the glove inside the middle 80 % circle, which a launcher keeps of a maskable icon")
        ->needs(iconOption);
  } else {
    app.add_option("--trace", options.traceFile, "write a JSON-lines trace here");
    app.add_option("--death-replays", options.deathReplayDir,
                   "keep a replay of each death (the run until 3 s after it; at most 20, of the first 10^6 frames) in this existing folder")
        ->check(CLI::ExistingDirectory);

    app.add_option("--levels", options.levels,
                   "stop after this many won levels, 1 to " + std::to_string(maxLevel) +
                       " (--frames, if given, still caps the run)")
        ->transform(Decimal(1, maxLevel));
    app.add_option("--bot", options.bot,
                   "how --autoplay plays: good (taps each threat), idle (never taps in play), random (taps random "
                   "points of the road three times a second)")
        ->check(CLI::IsMember({"good", "idle", "random"}))
        ->needs("--autoplay");
    app.add_flag("--stop-at-outcome", options.stopAtOutcome, "end the run at its first win or death (--frames still caps it)");
  }

  // Help and version requests are thrown as exceptions too, and their types derive from
  // ParseError. Their handlers must stay above the general one, or --help would be reported as a
  // bad argument.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help, out, err);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help, out, err);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version, out, err);
  } catch (const CLI::ParseError& e) {
    err << ProgramName(program) << ": " << e.what() << " (--help lists the flags)\n";
    return badArgumentStatus;
  }

  // The list is empty when --icon wasn't given, and iconSize then keeps its default.
  if (icon.size() == 2) {
    // Icon sizes as desktops ask for them: at least 16, at most 1024 pixels.
    const std::optional<long long> size = ParseDecimal(icon[0], 16, 1024);
    if (!size) {
      err << ProgramName(program) << ": --icon wants SIZE (16..1024) and PATH, not \"" << icon[0] << "\"\n";
      return badArgumentStatus;
    }
    options.iconSize = static_cast<int>(*size);
    options.iconPath = icon[1];
  }
  // Asked of the parser rather than read from the value, because 0 is a seed a user may give.
  options.seedGiven = app.count("--seed") > 0;
  // The result can be ignored: the option's validator has already accepted this same text.
  if (!windowSize.empty()) ParseWindowSize(windowSize, options.windowWidth, options.windowHeight);
  options.framesGiven = app.count("--frames") > 0;
  // The window program takes a new seed from the clock on each start, keeping the low 32 bits of
  // the count. The simulator keeps its default seed, so that its runs can be repeated.
  if (window && !options.seedGiven)
    options.seed = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  // One tap becomes two events, the press and then its release, added in that order.
  for (const std::string& s : taps) {
    InputScript::Event down, up;
    InputScript::ParseTap(s, down, up);
    options.taps.push_back(down);
    options.taps.push_back(up);
  }
  for (const std::string& s : presses) {
    std::pair<long, std::string> press;
    ParsePress(s, press);
    // Frame 0 can only come from "list". It sets the flag and adds no press; other --press values
    // beside it are still kept.
    if (press.first == 0)
      options.pressList = true;
    else
      options.presses.push_back(press);
  }
  for (const std::string& s : screenshots) {
    std::pair<long, std::string> shot;
    ParseScreenshot(s, shot);
    options.screenshots.push_back(shot);
  }
  // The programs' own outputs go only to regular files or new names: a FIFO, a device
  // or a folder at the path is left as it is, and no folder is made for them.
  std::vector<std::pair<const char*, std::string>> outputs = {{"trace", options.traceFile},
                                                              {"state", options.stateFile},
                                                              {"replay", options.recordFile}};
  for (const auto& shot : options.screenshots) outputs.push_back({"screenshot", shot.second});
  // iconPath is set only together with a valid iconSize, so the size tells whether there is an
  // icon to write.
  if (options.iconSize > 0) outputs.push_back({"icon", options.iconPath});
  // Outputs that weren't asked for have an empty path and are skipped. The first path with a
  // problem ends the parse with the bad-argument status, and later ones are not looked at.
  for (const auto& [what, path] : outputs) {
    if (path.empty()) continue;
    if (auto problem = AtomicFile::OutputPathProblem(path)) {
      err << ProgramName(program) << ": will not write the " << what << " file " << path << ": " << *problem << "\n";
      return badArgumentStatus;
    }
  }
  return std::nullopt;
}

// Adds the events of the input file, if one was given, and then those of the --tap flags to what
// `script` already holds. An unreadable file returns false before anything is added. The --press
// entries are not handled here; they stay in options.presses.
bool LoadScriptedInput(Program program, const ProgramOptions& options, InputScript& script, std::ostream& err) {
  if (!options.inputFile.empty()) {
    // Bounded, and only a regular file: --input /dev/zero must not grow without end.
    std::optional<InputScript> loaded = InputScript::Load(options.inputFile);
    if (!loaded) {
      err << ProgramName(program) << ": cannot read the input file " << options.inputFile << "\n";
      return false;
    }
    script.Merge(*loaded);
  }
  for (const InputScript::Event& e : options.taps) script.Add(e);
  return true;
}

}  // namespace fl
