#include "shell/sheet_view.h"

#include <gtest/gtest.h>

#include <string>

#include "printing/laserjet/laserjet_profile.h"
#include "support/scripted_console.h"

namespace formix {
namespace {

// A message of `lines` body lines and `mfr` MFR lines, header as the defaults
// leave it, every page of it to print.
PrintJob JobOf(int lines, int mfr, const std::string& mfrLine = "MFR") {
  PrintJob job;
  for (int i = 1; i <= lines; ++i) job.message.body.push_back(MessageLine("LINE " + std::to_string(i)));
  for (int i = 0; i < mfr; ++i) job.message.mfr.push_back(MfrLine(mfrLine));
  job.header.Classification = "UNCLASSIFIED";
  job.header.PageCount = static_cast<std::int16_t>((lines + 19) / 20);
  job.header.StartPage = 1;
  job.header.StopPage = 99;
  return job;
}

TEST(SheetPreviewWarning, TellsWhatThePrinterWouldLoseInOneLine) {
  const LaserJetProfile laserJet;
  SheetPreview preview(laserJet, "");
  EXPECT_EQ(preview.Warning(JobOf(3, 0)), "");
  // An MFR line of 132 characters from the LaserJet's left margin at 6.1:
  // its end lies past the right margin, and its first line in the top band.
  const std::string warning = preview.Warning(JobOf(3, 1, std::string(132, 'M')));
  EXPECT_TRUE(warning.starts_with("Warning: sheet 2 (MFR), line 1: ")) << warning;
  EXPECT_TRUE(warning.ends_with(" (1 more: see P)")) << warning;
  EXPECT_LE(warning.size(), 79u);
}

TEST(SheetPreviewShow, ARangeWithoutASheetSaysSoAndWaitsForAKey) {
  testing::ScriptedConsole console;
  const LaserJetProfile laserJet;
  SheetPreview preview(laserJet, "");
  PrintJob job = JobOf(3, 0);
  job.header.StartPage = 2;  // beyond the message's one page, and no MFR to follow
  console.Type("x");
  preview.Show(job);
  EXPECT_NE(console.FindRow("No sheet would be printed: the page range holds no page of the message."), 0)
      << console.Dump();
  EXPECT_EQ(console.KeysLeft(), 0u);
}

}  // namespace
}  // namespace formix
