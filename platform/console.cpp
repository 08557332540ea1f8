/*
 * Keeps one screen model and one current device behind free functions. Writing changes only the
 * model; the device receives it in the calls that show, beep, wait or read a key, so text written
 * before a long operation needs ShowScreen to be seen. ReadKey runs the hook, lets the device wait
 * and turns its bytes into a Key. The state is shared by all callers and has no lock.
 */
#include "platform/console.h"

#include <poll.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/environment.h"
#include "platform/program_end.h"

namespace formix::platform {
namespace {

// Used before a real or scripted device is installed: nothing to read from.
class NoConsole final : public ConsoleDevice {
 public:
  // With no keys to come, waiting would never end, so a read ends the program with exit code 1.
  std::uint8_t ReadKey(const ScreenModel&) override { EndProgram(1); }
  void Beep(const ScreenModel&) override {}
  void Show(const ScreenModel&) override {}
};

NoConsole noConsole;
ConsoleDevice* device = &noConsole;
ScreenModel screen;
int beepHolders = 0;
int heldBeeps = 0;
std::string lastTypedLine;

}  // namespace

WaitEnd ConsoleDevice::WaitForKeyOr(const ScreenModel& shown, int fd, short events, int timeoutMs) {
  Show(shown);
  pollfd watched{fd, events, 0};
  int ready = 0;
  while ((ready = poll(&watched, 1, timeoutMs)) < 0 && errno == EINTR) EndIfSignalled();
  // This default never reports Key, and a poll error other than EINTR counts as TimedOut.
  return ready > 0 ? WaitEnd::Ready : WaitEnd::TimedOut;
}

// Only the pointer is kept, so the device must live until another one is installed.
void UseConsoleDevice(ConsoleDevice* d) {
  device = d ? d : &noConsole;
  lastTypedLine.clear();
}

ScreenModel& Screen() { return screen; }

void Write(std::string_view text) {
  for (char c : text) Write(c);
}

void Write(char c) {
  if (c == '\a') {
    Beep();
    return;
  }
  screen.Write(c);
}

void WriteGlyph(char c) { screen.WriteGlyph(c); }

void WriteGlyphs(std::string_view text) {
  for (char c : text) WriteGlyph(c);
}

void EndLine() { screen.EndLine(); }
void GoTo(int column, int row) { screen.GoTo(column, row); }
void SetTextColor(int color) { screen.SetTextColor(color); }
void SetBackground(int background) { screen.SetBackground(background); }
void ClearScreen() { screen.Clear(); }
void ClearToEndOfLine() { screen.ClearToEndOfLine(); }

namespace {

std::function<void()> beforeKeyRead;

// Tests of the rescue after a real fault: with FORMIX_TEST_FAULT=1, the key
// Ctrl-\ makes one, a write to a page that may only be read (which no
// compiler or sanitizer turns into a report of its own).
void FaultOnTestKey(std::uint8_t key) {
  constexpr std::uint8_t TestFaultKey = 28;
  if (key != TestFaultKey) return;
  // Read once, at the first such key; later changes of the variable have no effect.
  static const bool armed = EnvironmentVariable("FORMIX_TEST_FAULT") == "1";
  if (!armed) return;
  void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page != MAP_FAILED) *static_cast<volatile char*>(page) = 1;
}

}  // namespace

void SetBeforeKeyRead(std::function<void()> hook) { beforeKeyRead = std::move(hook); }

WaitEnd WaitForKeyOr(int fd, short events, int timeoutMs) {
  return device->WaitForKeyOr(screen, fd, events, timeoutMs);
}

// The device gives the DOS key stream: a key byte, or 0 and a scan code.
Key ReadKey(PasteUse paste) {
  // Runs before the device blocks, and once per key: the second read for a scan code does not
  // repeat it.
  if (beforeKeyRead) beforeKeyRead();
  std::uint8_t byte = 0;
  if (paste == PasteUse::Whole) {
    Input input = device->ReadInput(screen);
    if (Paste* pasted = std::get_if<Paste>(&input)) return Key::Pasted(std::move(*pasted));
    byte = std::get<std::uint8_t>(input);
  } else {
    byte = device->ReadKey(screen);
  }
  // Sees only the first byte of a key; whole pastes have already returned, and scan codes are read
  // after it.
  FaultOnTestKey(byte);
  if (byte != 0) return Key::Character(byte);
  // A 0 byte announces an extended key, so the next byte belongs to it and must be taken now, or
  // it would pass for a typed character.
  return KeyOfScanCode(device->ReadKey(screen));
}
void DiscardPendingKeys() { device->DiscardPendingKeys(); }
void Beep() {
  if (beepHolders > 0) {
    ++heldBeeps;
    return;
  }
  device->Beep(screen);
}

// The count is never reset, so each holder remembers where it began: 3 at the start and 5 now
// means 2 held. Holders may nest; an outer one also counts the beeps of an inner one, and ringing
// resumes when the last is gone.
BeepsHeld::BeepsHeld() : before_(heldBeeps) { ++beepHolders; }
BeepsHeld::~BeepsHeld() { --beepHolders; }
int BeepsHeld::Held() const { return heldBeeps - before_; }
void ShowScreen() { device->Show(screen); }
PictureSupport Pictures() { return device->Pictures(); }
void ShowPicture(const Picture& picture, const PictureEncoders& encoders, int column, int row) {
  device->ShowPicture(screen, picture, encoders, column, row);
}
void RemovePictures() { device->RemovePictures(); }
int ShownRows() { return device->ShownRows(); }

const std::string& LastTypedLine() { return lastTypedLine; }
void NoteTypedLine(std::string line) { lastTypedLine = std::move(line); }

}  // namespace formix::platform
