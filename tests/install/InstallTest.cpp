// The install as a desktop user gets it: `cmake --install` into a fresh prefix, the
// desktop entry and metainfo accepted by their validators, the icons drawn at their
// sizes, and the installed programs running from a copy of the prefix with nothing
// of the build tree on their command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string appId = "io.fistline.Fistline";

int Shell(const std::string& command, const fs::path& log) {
  const std::string full = command + " > '" + log.string() + "' 2>&1";
  const int status = std::system(full.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Width and height from a PNG's IHDR; {0, 0} when it is not a PNG.
std::pair<int, int> PngSize(const fs::path& path) {
  const std::string b = Read(path);
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
  auto u32 = [&](size_t at) {
    return static_cast<int>(static_cast<unsigned char>(b[at]) << 24 | static_cast<unsigned char>(b[at + 1]) << 16 |
                            static_cast<unsigned char>(b[at + 2]) << 8 | static_cast<unsigned char>(b[at + 3]));
  };
  return {u32(16), u32(20)};
}

// One install (it draws five pictures), then what a user and a software centre see.
class Install : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("fl_install_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    prefix = root / "prefix";
    // The window program's children leak from Mesa at exit, which no suppression names.
    status = Shell("ASAN_OPTIONS=detect_leaks=0 cmake --install '" FISTLINE_BUILD_DIR "' --prefix '" + prefix.string() + "'",
                   root / "install.log");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path Log(const char* name) const { return root / name; }
  void PutsEveryFileInPlace();
  void TheDesktopEntryAndMetainfoValidate();
  void TheInstalledProgramsRunFromAMovedPrefix();

  fs::path root, prefix;
  int status = -1;
};

TEST_F(Install, IntoAFreshPrefixAsADesktopGame) {
  ASSERT_EQ(status, 0) << Read(Log("install.log"));
  {
    SCOPED_TRACE("files");
    PutsEveryFileInPlace();
  }
  {
    SCOPED_TRACE("validators");
    TheDesktopEntryAndMetainfoValidate();
  }
  {
    SCOPED_TRACE("moved prefix");
    TheInstalledProgramsRunFromAMovedPrefix();
  }
}

void Install::PutsEveryFileInPlace() {
  for (const char* file : {"bin/fistline", "bin/fistline-sim"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    EXPECT_TRUE((fs::status(prefix / file).permissions() & fs::perms::owner_exec) != fs::perms::none) << file;
  }
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/applications" / (appId + ".desktop")));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/metainfo" / (appId + ".metainfo.xml")));
  for (int size : {64, 128, 256, 512}) {
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(PngSize(prefix / "share/icons/hicolor" / dir / "apps" / (appId + ".png")), std::make_pair(size, size)) << dir;
  }
  EXPECT_EQ(PngSize(prefix / "share/fistline/screenshots/play.png"), std::make_pair(540, 960));
  EXPECT_FALSE(fs::exists(prefix / "share/fistline/screenshots/.data")) << "the screenshot run's data is cleared";
}

void Install::TheDesktopEntryAndMetainfoValidate() {
  const fs::path desktop = prefix / "share/applications" / (appId + ".desktop");
  EXPECT_EQ(Shell("desktop-file-validate '" + desktop.string() + "'", Log("desktop.log")), 0) << Read(Log("desktop.log"));
  const fs::path meta = prefix / "share/metainfo" / (appId + ".metainfo.xml");
  EXPECT_EQ(Shell("appstreamcli validate --no-net '" + meta.string() + "'", Log("meta.log")), 0) << Read(Log("meta.log"));
  // The entry launches the installed program under the icon the install drew.
  const std::string entry = Read(desktop);
  EXPECT_NE(entry.find("\nExec=fistline\n"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=" + appId + "\n"), std::string::npos);
}

// Moved elsewhere, the installed programs still run: they need nothing from the
// build tree (their font is the system's, everything else is made at start-up).
void Install::TheInstalledProgramsRunFromAMovedPrefix() {
  const fs::path moved = root / "elsewhere";
  fs::rename(prefix, moved);
  const std::string bin = (moved / "bin").string();
  EXPECT_EQ(Shell("'" + bin + "/fistline-sim' --version", Log("v.log")), 0);
  EXPECT_NE(Read(Log("v.log")).find("fistline-sim "), std::string::npos);
  EXPECT_EQ(Shell("cd / && '" + bin + "/fistline-sim' --play --autoplay --frames 120", Log("sim.log")), 0) << Read(Log("sim.log"));
  EXPECT_NE(Read(Log("sim.log")).find("fistline-sim: frames=120"), std::string::npos);
  const fs::path shot = root / "shot.png";
  EXPECT_EQ(Shell("cd / && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 '" + bin +
                    "/fistline' --mute --data-dir '" + (root / "data").string() + "' --frames 5 --screenshot '5:" +
                    shot.string() + "'",
                Log("win.log")),
            0)
      << Read(Log("win.log"));
  EXPECT_EQ(PngSize(shot), std::make_pair(540, 960));
  fs::rename(moved, prefix);
}

}  // namespace
