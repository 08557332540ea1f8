// The run state: one set of records that every stage of a run reads and
// writes, from start-up to the end. The message store and the header fields
// have the fixed capacities of the message form; nothing of it survives the
// run except what the operator saves to disk.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "platform/text.h"

namespace formix {

inline constexpr int MaxMessageLines = 400;
inline constexpr int MessageLineWidth = 68;
inline constexpr int LinesPerPage = 20;  // message lines on one form
inline constexpr int MaxMfrLines = 100;
inline constexpr int MfrLineWidth = 132;
inline constexpr int MaxSignatureBlocks = 50;
inline constexpr int SignatureLineWidth = 35;

using FileName = Text<platform::MaxPathLength>;
using MessageLine = Text<MessageLineWidth>;
using MfrLine = Text<MfrLineWidth>;
using SignatureLine = Text<SignatureLineWidth>;

struct SignatureBlock {
  char Code = '\r';
  SignatureLine Line1;
  SignatureLine Line2;
};

struct SignatureBlockTable {
  NumberedArray<SignatureBlock, MaxSignatureBlocks> Blocks;
  std::int16_t Count = 0;
  // Signature lines whose control bytes were made blanks: the first such
  // line of the file and how many there were, until the menu has said so.
  int ControlBytesLine = 0;
  int ControlBytesLines = 0;
};

// Where the LaserJet places the page items (rows and columns of its grid).
struct FormPositions {
  double LeftColumn = 6.1;
  double TopRow = 2.1;
  double HeaderRow = 5.2;
  double FirstPageRow = 7.2;
  double TextRow = 8.7;
  double SignatureRow = 54;
  double BottomRow = 59.4;
};

// The sheet under the LaserJet's page set-up (US Letter upright, 10
// characters and 6 lines to the inch, top margin 0): columns 0 to 80 across
// its 8-inch printable width, rows 0 to 66 down its 11 inches. A position
// beyond would be dropped by the printer or, negative, read as a move
// relative to where the cursor stands.
inline constexpr int FormColumns = 80;
inline constexpr int FormRows = 66;

struct MessageHeader {
  std::int16_t PageCount = 0;
  std::int16_t StartPage = 0;
  std::int16_t StopPage = 0;
  Text<25> Classification;
  Text<35> ClassifiedBy;
  Text<35> DeclassifyOn;
  Text<2> ActionPrecedence;
  Text<2> InfoPrecedence;
  Text<10> DayTimeGroup;
  SignatureLine SignatureLine1;
  SignatureLine SignatureLine2;
  Text<3> DateMonth;
  Text<2> DateYear;
};

// CONFIDENTIAL, SECRET and TOP SECRET carry CLASSIFIED BY and DECLASSIFY ON
// on page 1; UNCLASSIFIED and FOR OFFICIAL USE ONLY carry the classification
// at the top and the foot of each page instead. Only the first letter counts.
inline bool IsClassified(const MessageHeader& header) {
  const char first = header.Classification.First();
  return first != 'U' && first != 'F';
}

struct RunState {
  // The message store.
  NumberedArray<MessageLine, MaxMessageLines> MessageText;
  std::int16_t MessageLineCount = 0;
  NumberedArray<MfrLine, MaxMfrLines> MfrText;
  std::int16_t MfrLineCount = 0;

  // File names of the run; a typed name replaces the stored one for the rest of the run.
  FileName MessageFileName;
  FileName InsertFileName = "AUTOLOAD.MSG";
  FileName SaveFileName = "SAVEMSG.TTY";
  FileName SignatureFileName = "SIG_BLKS.DAT";
  FileName HelpFileName = "HELP_MSG.OVL";
  // The LaserJet's soft font; empty and 0 stand for its defaults, which the
  // download offers.
  FileName SoftFontFileName;
  std::int16_t SoftFontId = 0;

  bool InsertMode = true;
  struct FormPositions FormPositions;
  // Why the positions of the signature block file were refused (the
  // defaults are used then), for the signature screen, in lines ended by
  // "\n" but the last; empty when they were not.
  std::string FormPositionsRefused;
  struct SignatureBlockTable SignatureBlockTable;
  struct MessageHeader MessageHeader;
  std::int16_t CurrentPage = 0;
  bool PrintCompleted = false;
  char TextSource = ' ';  // 'E', 'F' or blank
  // The line last ended with Enter at a typed-line prompt, for the Ctrl-D
  // and Ctrl-F recall.
  std::string LastTypedLine;
  // What a rescue file keeps: the editor's text while the editor runs (or
  // when a failure ended the run inside it), else the store when it came
  // from the editor and no file holds it.
  bool EditorHoldsText = false;
  bool StoreOnlyInMemory = false;
};

// The single instance every stage works on.
extern RunState TheRun;

// Clears the message store (counts 0, every entry empty).
void ClearMessageStore();

// Back to the initial values of every item, the last typed line included
// (start-up of a run; tests).
void ResetRunState();

}  // namespace formix
