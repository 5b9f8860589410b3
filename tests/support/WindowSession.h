// The real-window session: what a test needs around the program it drives. Its own virtual X
// display, the program under test, the command-line tools that move the mouse and take
// screenshots, the screenshots themselves and the program's log.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/PixelDifference.h"

namespace testsupport {

// A child process, ended (SIGTERM, then SIGKILL) and reaped when the object goes.
class Process {
 public:
  // Starts Argv[0] with Argv; Display, when given, becomes DISPLAY (and Qt is sent to X).
  Process(const std::vector<std::string>& Argv, const std::string& Display = "", int KeepFd = -1);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return FPid; }
  // Waits until the process ends; its exit code, or -1 when it is still running at the time limit
  // or ended by a signal.
  int Wait(std::chrono::milliseconds Limit);
  bool Running();

 private:
  pid_t FPid = -1;
  bool FReaped = false;
  int FStatus = 0;
};

// An Xvfb server on a free display number, 1280 x 1024 x 24 unless Screen says otherwise
// ("<width>x<height>x<depth>"), stopped with the object.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& Screen = "1280x1024x24");
  const std::string& Name() const { return FName; }

 private:
  std::string FName;
  std::unique_ptr<Process> FServer;
};

// Runs a tool to its end on Display; its exit code.
int Run(const std::vector<std::string>& Argv, const std::string& Display);
// Runs a tool on Display and returns what it printed.
std::string Output(const std::vector<std::string>& Argv, const std::string& Display);
void Pause(int Milliseconds);

// A screenshot of the whole screen, saved as PNG and read back as pixels 0xRRGGBB.
class Screenshot {
 public:
  Screenshot(const std::string& Display, const std::string& PngPath);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  std::uint32_t Pixel(int X, int Y) const;

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<std::uint8_t> FRgb;
};

// The lines a program writes to its log file, read as they arrive.
class LogReader {
 public:
  explicit LogReader(std::string Path) : FPath(std::move(Path)) {}
  // All lines so far.
  std::vector<std::string> Lines() const;
  // Waits until a line equal to Line (or starting with it, with Prefix) has been written at or
  // after line index From; its index, or -1 at the time limit.
  int WaitFor(const std::string& Line, std::size_t From = 0, bool Prefix = false,
              std::chrono::milliseconds Limit = std::chrono::seconds(10)) const;

 private:
  std::string FPath;
};

// Pixels of the rectangle (X, Y, W, H) of the screen that differ between two screenshots.
inline long long Changed(const Screenshot& A, const Screenshot& B, int X, int Y, int W, int H) {
  return CompareArea(
             X, Y, W, H, [&](int x, int y) { return A.Pixel(x, y); },
             [&](int x, int y) { return B.Pixel(x, y); })
      .Count;
}

// A window's place on the screen and the size of its client area.
struct TWindowGeometry {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// One test's session: a display of its own with the pointer parked in its top-left corner, outside
// every window (so entering a window is a real event), the program under test, and the files the
// test leaves for a person to look at. The program ends before the display.
class TWindowSession {
 public:
  // Screenshots and logs go to OutputDir, which is made if need be; Screen is the display's
  // size and depth as Xvfb takes it.
  explicit TWindowSession(std::filesystem::path OutputDir,
                          const std::string& Screen = "1280x1024x24");
  ~TWindowSession();
  TWindowSession(const TWindowSession&) = delete;
  TWindowSession& operator=(const TWindowSession&) = delete;

  const std::string& Display() const { return FDisplay->Name(); }
  const std::filesystem::path& OutputDir() const { return FDir; }
  // A file of the output folder, removed if a former run left it.
  std::string FreshFile(const std::string& Name) const;

  // Starts the program under test on the display, after ending the one started before.
  Process& Start(const std::vector<std::string>& Argv);
  Process& Program() { return *FProgram; }

  // Runs xdotool with Args; a failure fails the test.
  void Xdo(std::vector<std::string> Args);
  // What a tool run on the display printed.
  std::string Output(const std::vector<std::string>& Argv) const;
  void MoveTo(int X, int Y);
  // The first visible window whose name matches the regular expression Name, waiting for it up
  // to Attempts times 100 ms; "" when none shows.
  std::string FindWindow(const std::string& Name, int Attempts = 100);
  TWindowGeometry Geometry(const std::string& Window);
  // Gives Window the keyboard and waits until it has it.
  void Focus(const std::string& Window);
  // A screenshot of the whole screen, kept in the output folder as <Name>.png.
  Screenshot Shoot(const std::string& Name);

 private:
  std::filesystem::path FDir;
  std::unique_ptr<VirtualDisplay> FDisplay;
  std::unique_ptr<Process> FProgram;
};

}  // namespace testsupport
