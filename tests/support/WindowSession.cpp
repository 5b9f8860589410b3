/*
 * Runs command-line programs as child processes, reads back their exit codes, printed text and
 * files, and builds a private X session for a test out of them. The virtual display is itself such
 * a child; its name is passed as DISPLAY to the program under test and to the tools that move the
 * pointer, find windows and take screenshots. The log is polled from its file. Failed setup steps
 * throw std::runtime_error, while a failing xdotool action is recorded as a gtest failure. The
 * display must be up before anything starts on it and must outlive the program.
 */
#include "tests/support/WindowSession.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace testsupport {

namespace {

[[noreturn]] void Fail(const std::string& What) {
  throw std::runtime_error(What);
}

}  // namespace

// The argument pointers borrow the strings of Argv, which stay alive until the child's exec
// replaces its memory. An empty Display leaves the inherited environment as it is.
Process::Process(const std::vector<std::string>& Argv, const std::string& Display, int KeepFd) {
  std::vector<char*> argv;
  for (const std::string& a : Argv)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  FPid = fork();
  if (FPid < 0) Fail("fork failed");
  if (FPid == 0) {
    if (!Display.empty()) {
      setenv("DISPLAY", Display.c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    // The tools' chatter stays out of the test's output; a kept descriptor stays open.
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    if (std::getenv("PLOTVANE_E2E_VERBOSE") == nullptr) {
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
    }
    // An inherited copy of another pipe's write end would keep that pipe's reader from seeing end
    // of file, so descriptors 3 to 255 are closed, KeepFd excepted.
    for (int fd = 3; fd < 256; ++fd)
      if (fd != KeepFd) close(fd);
    execvp(argv[0], argv.data());
    // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent; Wait then reports 127.
    _exit(127);
  }
}

Process::~Process() {
  if (FPid <= 0 || FReaped) return;
  kill(FPid, SIGTERM);
  // Wait gives -1 both at the time limit and for a child that SIGTERM ended. FReaped tells them
  // apart, so SIGKILL never goes to a process id already given back.
  if (Wait(std::chrono::seconds(3)) == -1 && !FReaped) {
    kill(FPid, SIGKILL);
    waitpid(FPid, &FStatus, 0);
  }
}

// Polls every 20 ms and checks at least once, even with a limit of 0. Once the child is reaped,
// later calls answer from the stored status, since waitpid can collect it only once.
int Process::Wait(std::chrono::milliseconds Limit) {
  const auto end = std::chrono::steady_clock::now() + Limit;
  while (!FReaped) {
    const pid_t r = waitpid(FPid, &FStatus, WNOHANG);
    if (r == FPid) {
      FReaped = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= end) return -1;
    Pause(20);
  }
  return WIFEXITED(FStatus) ? WEXITSTATUS(FStatus) : -1;
}

bool Process::Running() {
  return Wait(std::chrono::milliseconds(0)) == -1 && !FReaped;
}

VirtualDisplay::VirtualDisplay(const std::string& Screen) {
  // Xvfb picks a free display number itself and writes it to the descriptor it is given.
  int fds[2];
  if (pipe(fds) != 0) Fail("pipe failed");
  FServer = std::make_unique<Process>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", Screen,
                               "-nolisten", "tcp"},
      "", fds[1]);
  // With the parent's copy closed, a server that dies early ends the read at once instead of
  // letting poll run out its time.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The 10 seconds apply to each byte, not to the whole number. The bytes "9", "9", newline give
  // the name ":99".
  while (poll(&p, 1, 10000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) Fail("Xvfb did not start");
  FName = ":" + number;
}

int Run(const std::vector<std::string>& Argv, const std::string& Display) {
  Process p(Argv, Display);
  // A tool still running after 30 seconds yields -1, and p's destructor then ends it.
  return p.Wait(std::chrono::seconds(30));
}

std::string Output(const std::vector<std::string>& Argv, const std::string& Display) {
  std::vector<char*> argv;
  for (const std::string& a : Argv)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) Fail("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    setenv("DISPLAY", Display.c_str(), 1);
    dup2(fds[1], STDOUT_FILENO);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDERR_FILENO);
    for (int fd = 3; fd < 256; ++fd)
      close(fd);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // The read loop ends only when every write end is closed, this one included. Reading comes
  // before waitpid because a tool that fills the pipe would otherwise block and never exit.
  close(fds[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return text;
}

void Pause(int Milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

Screenshot::Screenshot(const std::string& Display, const std::string& PngPath) {
  if (Run({"import", "-window", "root", PngPath}, Display) != 0) Fail("import failed");
  const std::string ppm = PngPath + ".ppm";
  if (Run({"convert", PngPath, "-depth", "8", "ppm:" + ppm}, "") != 0) Fail("convert failed");
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> FWidth >> FHeight >> maxValue;
  // Exactly one whitespace byte separates the header from the pixels. Skipping more would swallow
  // pixel bytes that happen to look like whitespace.
  in.get();
  if (magic != "P6" || maxValue != 255 || FWidth <= 0 || FHeight <= 0) Fail("bad screenshot");
  FRgb.resize(static_cast<std::size_t>(FWidth) * FHeight * 3);
  in.read(reinterpret_cast<char*>(FRgb.data()), static_cast<std::streamsize>(FRgb.size()));
  std::remove(ppm.c_str());
}

std::uint32_t Screenshot::Pixel(int X, int Y) const {
  // Real pixels have a zero top byte, so this value outside the picture equals none of them.
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return 0xFFFFFFFFu;
  // Rows are packed at three bytes a pixel: at width 1280, pixel (2, 1) starts at (1280 + 2) * 3 =
  // 3846.
  const std::size_t i = (static_cast<std::size_t>(Y) * FWidth + X) * 3;
  return (std::uint32_t{FRgb[i]} << 16) | (std::uint32_t{FRgb[i + 1]} << 8) | FRgb[i + 2];
}

// Rereads the whole file each time, so a line keeps its index while the log only grows. A file
// that can't be opened gives no lines.
std::vector<std::string> LogReader::Lines() const {
  std::vector<std::string> lines;
  std::ifstream in(FPath);
  std::string line;
  // A line still being written has no newline yet and waits for the next read.
  while (std::getline(in, line))
    if (!in.eof()) lines.push_back(line);
  return lines;
}

int LogReader::WaitFor(const std::string& Line, std::size_t From, bool Prefix,
                       std::chrono::milliseconds Limit) const {
  const auto end = std::chrono::steady_clock::now() + Limit;
  do {
    const std::vector<std::string> lines = Lines();
    // The index counts from the start of the log, so a caller can pass the result plus one as From
    // to find the next match.
    for (std::size_t i = From; i < lines.size(); ++i)
      if (Prefix ? lines[i].rfind(Line, 0) == 0 : lines[i] == Line) return static_cast<int>(i);
    Pause(20);
  } while (std::chrono::steady_clock::now() < end);
  return -1;
}

TWindowSession::TWindowSession(std::filesystem::path OutputDir, const std::string& Screen)
    : FDir(std::move(OutputDir)) {
  std::filesystem::create_directories(FDir);
  FDisplay = std::make_unique<VirtualDisplay>(Screen);
  Xdo({"mousemove", "5", "5"});
}

TWindowSession::~TWindowSession() {
  // The program goes first, so that its X server is still there while it handles SIGTERM.
  FProgram.reset();
  FDisplay.reset();
}

std::string TWindowSession::FreshFile(const std::string& Name) const {
  const std::string path = (FDir / Name).string();
  std::remove(path.c_str());
  return path;
}

Process& TWindowSession::Start(const std::vector<std::string>& Argv) {
  // Assigning alone would start the new process before ending the old one. References returned by
  // earlier calls end here.
  FProgram.reset();
  FProgram = std::make_unique<Process>(Argv, Display());
  return *FProgram;
}

void TWindowSession::Xdo(std::vector<std::string> Args) {
  Args.insert(Args.begin(), "xdotool");
  // ASSERT_EQ leaves only this function, so the caller carries on after a failure. Args[1] is the
  // xdotool command, now that the tool's name stands at index 0.
  ASSERT_EQ(Run(Args, Display()), 0) << Args[1];
}

std::string TWindowSession::Output(const std::vector<std::string>& Argv) const {
  return testsupport::Output(Argv, Display());
}

void TWindowSession::MoveTo(int X, int Y) {
  Xdo({"mousemove", std::to_string(X), std::to_string(Y)});
}

std::string TWindowSession::FindWindow(const std::string& Name, int Attempts) {
  std::string id;
  for (int attempt = 0; attempt < Attempts && id.empty(); ++attempt) {
    std::istringstream found(Output({"xdotool", "search", "--onlyvisible", "--name", Name}));
    // Takes the first id when several windows match; no output leaves id empty and leads to
    // another attempt.
    found >> id;
    if (id.empty()) Pause(100);
  }
  return id;
}

TWindowGeometry TWindowSession::Geometry(const std::string& Window) {
  TWindowGeometry g;
  std::istringstream geometry(Output({"xdotool", "getwindowgeometry", "--shell", Window}));
  for (std::string line; std::getline(geometry, line);) {
    // Lines have the form KEY=value, so "WIDTH=520" sets Width to 520. Fields that are not printed
    // stay 0.
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::stoi(line.substr(eq + 1));
    if (key == "X") g.X = value;
    if (key == "Y") g.Y = value;
    if (key == "WIDTH") g.Width = value;
    if (key == "HEIGHT") g.Height = value;
  }
  return g;
}

void TWindowSession::Focus(const std::string& Window) {
  Xdo({"windowfocus", "--sync", Window});
}

Screenshot TWindowSession::Shoot(const std::string& Name) {
  return Screenshot(Display(), (FDir / (Name + ".png")).string());
}

}  // namespace testsupport
