// What a real-window test needs around the program it drives: its own virtual X display, the
// program under test, the command-line tools that move the mouse and take screenshots, and the
// screenshots themselves.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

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

// An Xvfb server on a free display number, 1280 x 1024 x 24, stopped with the object.
class VirtualDisplay {
 public:
  VirtualDisplay();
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

}  // namespace e2e
