#include "header/signature_menu.h"

#include <algorithm>
#include <cstdint>

#include "header/header_stage.h"
#include "header/review_pager.h"
#include "header/signature_file.h"
#include "header/stage_prompts.h"
#include "base/console_io.h"
#include "base/help_viewer.h"
#include "base/message_form.h"

namespace formix {
namespace {

// Two blocks share two rows, from row 3 to row 24; a longer table goes on
// over further screens.
constexpr int BlocksPerScreen = 22;

void WriteTableTitle(int column) {
  GoTo(column, 1);
  Write("Code ");
  Write(PromptArrow);
  Write(" Signature Block");
}

// Odd slots in the left half, even slots beside them in the right half.
void WriteBlock(int slot, const SignatureBlock& block) {
  const bool left = slot % 2 == 1;
  const int column = left ? 2 : 40;
  const int row = left ? slot + 2 : slot + 1;
  GoTo(column, row);
  UseColor(KeyColor);
  // A block chosen by Enter (empty code line) shows no code.
  WriteGlyph(static_cast<unsigned char>(block.Code) < 32 ? ' ' : block.Code);
  UseColor(NormalColor);
  Write(PromptArrow);
  WriteGlyphs(block.Line1);
  GoTo(column + 2, row + 1);
  WriteGlyphs(block.Line2);
}

void ShowSignatureTable(const SignatureBlockTable& table) {
  for (int first = 1;; first += BlocksPerScreen) {
    ClearScreen();
    UseColor(TitleColor);
    WriteTableTitle(1);
    WriteTableTitle(39);
    const int last = std::min(first + BlocksPerScreen - 1, static_cast<int>(table.Count));
    for (int i = first; i <= last; ++i) WriteBlock(i - first + 1, table.Blocks[i]);
    if (last == table.Count) return;
    EndLine();
    Pause("Strike any key for more signature blocks ...");
  }
}

void ShowSignatureOptions() {
  EndLine();
  EndLine();
  UseColor(LabelColor);
  Write("     Options:    ");
  WriteOptionLine("<enter> ", " For manual entry of signature block");
  WriteOptionLine("                  <esc>  ", " To abort and exit FORMIX to DOS");
  WriteOptionLine("                    =    ", " To review message text");
  WriteOptionLine("                    !    ", " Return to mini-editor for more text entry");
  WriteOptionLine("                    ?    ", " Help!  Explain this to me");
  WriteOptionLine("                    _    ", " Signature block code as above");
}

// Once in the run, under the options: which line of the file held control
// bytes that are blanks now.
void NoteControlBytes(SignatureBlockTable& table) {
  if (table.ControlBytesLines == 0) return;
  UseColor(WarningColor);
  Write("Control characters in ");
  Write(SignatureFileName);
  Write(" line ");
  WriteNumber(table.ControlBytesLine);
  const int others = table.ControlBytesLines - 1;
  if (others > 0) {
    Write(" (and ");
    WriteNumber(others);
    Write(others == 1 ? " other line)" : " other lines)");
  }
  Write(" are now blanks.");
  EndLine();
  UseColor(NormalColor);
  table.ControlBytesLines = 0;
}

// A refused position line is a failure the operator must see on every
// pass: the forms print with positions other than the file's.
void NoteRefusedPositions(const SignatureBlockTable& table) {
  const std::string_view refused = table.PositionsRefused;
  if (refused.empty()) return;
  Beep();
  UseColor(AlertColor);
  for (std::size_t from = 0; from < refused.size();) {
    const std::size_t end = std::min(refused.find('\n', from), refused.size());
    WriteGlyphs(refused.substr(from, end - from));
    EndLine();
    from = end + 1;
  }
  UseColor(NormalColor);
}

// The key as the console shows it: Esc as its arrow glyph, Tab as its
// circle; the keys that would ring or move the cursor show nothing.
void EchoKey(std::uint8_t key) {
  if (key != Ctrl('G') && key != BackspaceKey && key != Ctrl('J') && key != EnterKey) WriteGlyph(static_cast<char>(key));
}

// The first block in table order with exactly this code; the stored code is
// compared as it stands in the file, so a lower-case code is never matched.
const SignatureBlock* FindBlock(const SignatureBlockTable& table, std::uint8_t key) {
  if (key == 0) return nullptr;  // a function or cursor key
  for (int i = 1; i <= table.Count; ++i) {
    if (static_cast<std::uint8_t>(table.Blocks[i].Code) == key) return &table.Blocks[i];
  }
  return nullptr;
}

void EnterSignatureByHand(MessageHeader& header) {
  EndLine();
  UseColor(NormalColor);
  Write("Manual entry of signature block");
  EndLine();
  Write("                    | maximum length of sign lines=35 |");
  EndLine();
  WritePrompt(" Enter first line ");
  UseColor(InputColor);
  header.SignatureLine1 = ReadFormLine();
  SetBackground(0);
  UseColor(PromptColor);
  ClearToEndOfLine();
  WritePrompt("Enter second line ");
  UseColor(InputColor);
  header.SignatureLine2 = ReadFormLine();
  SetBackground(0);
  ClearToEndOfLine();
}

// The menu until a block is chosen or typed.
void ChooseSignature(HeaderWork& work) {
  MessageHeader& header = work.job.header;
  for (;;) {
    SetBackground(0);
    if (work.signatures.Count == 0) {
      NoteRefusedPositions(work.signatures);
      UseColor(WarningColor);
      Write("No default signature blocks found");
      EndLine();
      EndLine();
      EnterSignatureByHand(header);
      return;
    }
    ShowSignatureTable(work.signatures);
    ShowSignatureOptions();
    NoteControlBytes(work.signatures);
    NoteRefusedPositions(work.signatures);
    EndLine();
    WritePrompt("            Enter signature block code (or other option) ");
    UseColor(NormalColor);
    const auto key = static_cast<std::uint8_t>(UpperCase(static_cast<char>(ReadKey().character)));
    EchoKey(key);
    EndLine();
    switch (key) {
      case '=':
        ReviewMessage(work.job);
        continue;
      case EscKey:
        EndLine();
        EndLine();
        if (AbortConfirmed()) AbortToDos();
        continue;
      case '!':
        ReturnToEditor(work);
        continue;
      case '?':
        ShowHelp("signblk", work.data);
        continue;
      default:
        break;
    }
    if (const SignatureBlock* block = FindBlock(work.signatures, key)) {
      header.SignatureLine1 = block->Line1;
      header.SignatureLine2 = block->Line2;
    } else {
      EnterSignatureByHand(header);
    }
    return;
  }
}

}  // namespace

void SelectSignature(HeaderWork& work) {
  ChooseSignature(work);
  MessageHeader& header = work.job.header;
  header.SignatureLine1 = UpperCase(header.SignatureLine1.View());
  header.SignatureLine2 = UpperCase(header.SignatureLine2.View());
}

}  // namespace formix
