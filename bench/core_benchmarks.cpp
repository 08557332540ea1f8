// The program's own work, without a terminal: the reflow of a paragraph, the
// reading of a message file, a print run into memory, a full-screen drawing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/message_form.h"
#include "bench/sample_message.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/line_editing.h"
#include "intake/message_reader.h"
#include "platform/console.h"
#include "platform/printer_channel.h"
#include "platform/terminal_output.h"
#include "printing/alps/alps_profile.h"
#include "printing/laserjet/laserjet_profile.h"
#include "printing/nec/nec_profile.h"
#include "printing/page_loop.h"
#include "printing/qms/qms_profile.h"

namespace formix::bench {
namespace {

EditorState EditorHolding(const std::vector<std::string>& lines) {
  EditorState editor;
  editor.BlankLine = MakeEditorLine("");
  editor.DeletedLine = editor.BlankLine;
  editor.EditorLines.Fill(editor.BlankLine);
  int n = 0;
  for (const std::string& line : lines) editor.EditorLines.Set(++n, MakeEditorLine(line));
  editor.LastLine = static_cast<std::int16_t>(n);
  return editor;
}

// The editor the benchmarks drive, as the main flow holds one for a run.
EditorState Editor;

// A word typed at the start of line 1 of a 499-line paragraph: every line
// of the paragraph passes its last word on to the next.
void ReflowLineOfALongParagraph(benchmark::State& state) {
  const EditorState paragraph = EditorHolding(ParagraphLines(499));
  const std::string typed = "URGENT " + std::string(paragraph.EditorLines[1].View());
  for (auto _ : state) {
    state.PauseTiming();
    Editor = paragraph;
    Editor.WorkLine = typed;
    ForgetTextLoss(Editor);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ReflowLine(Editor));
  }
}
BENCHMARK(ReflowLineOfALongParagraph)->Name("ReflowLine/499-line paragraph, line 1");

void ReadLargestMessageFile(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("formix-bench-" + std::to_string(getpid()));
  std::ofstream(file, std::ios::binary) << LargestMessageFile();
  MessageFile read;
  for (auto _ : state) {
    platform::FileChannel message;
    if (!message.OpenRead(file.string())) {
      state.SkipWithError("cannot open the message file");
      break;
    }
    read = ReadMessageFile(message);
  }
  std::filesystem::remove(file);
  state.counters["body lines"] = static_cast<double>(read.message.body.size());
  state.counters["MFR lines"] = static_cast<double>(read.message.mfr.size());
}
BENCHMARK(ReadLargestMessageFile)->Name("ReadMessageFile/400 lines, \"!\", 100 MFR lines");

// The bytes of all 20 forms of a 400-line message, into memory.
template <typename Profile>
void PrintTwentyPages(benchmark::State& state) {
  const Profile printer;
  const PrintJob job = TwentyPageJob();
  platform::MemorySink sink;
  std::string& printed = sink.bytes;
  for (auto _ : state) {
    printed.clear();
    PrintPages(printer, job, sink);
    benchmark::DoNotOptimize(printed.data());
  }
  state.counters["printer bytes"] = static_cast<double>(printed.size());
}
BENCHMARK(PrintTwentyPages<LaserJetProfile>)->Name("Print run/20 pages/LaserJet");
BENCHMARK(PrintTwentyPages<QmsKissProfile>)->Name("Print run/20 pages/QMS Kiss");
BENCHMARK(PrintTwentyPages<AlpsProfile>)->Name("Print run/20 pages/ALPS");
BENCHMARK(PrintTwentyPages<NecProfile>)->Name("Print run/20 pages/NEC");

// The editor's screen with a page of text, drawn onto an xterm whose
// content is unknown (as after a resize): every cell of it.
void RenderFullScreen(benchmark::State& state) {
  Editor = EditorHolding(ParagraphLines(400));
  DrawEditorScreen(Editor);
  RedrawText(Editor);
  ShowEditorStatus(Editor);
  const platform::TerminalTraits traits{true, false, platform::ScreenColumns, platform::ScreenRows, true, true};
  std::size_t bytes = 0;
  for (auto _ : state) {
    platform::Drawing drawing = platform::DrawScreen({}, platform::Screen(), traits);
    bytes = drawing.bytes.size();
    benchmark::DoNotOptimize(drawing.bytes.data());
  }
  state.counters["terminal bytes"] = static_cast<double>(bytes);
}
BENCHMARK(RenderFullScreen)->Name("DrawScreen/full editor screen");

}  // namespace
}  // namespace formix::bench
