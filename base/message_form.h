// What a message and its form hold: the lines, the header fields, the
// signature blocks and the LaserJet's positions, with the fixed capacities of
// the message form. The stages hand them on as values; nothing of them
// survives the run except what the operator saves to disk.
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
  // Why the file's form positions were refused (the defaults are used then),
  // for the signature screen, in lines ended by "\n" but the last; empty
  // when they were not.
  std::string PositionsRefused;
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

}  // namespace formix
