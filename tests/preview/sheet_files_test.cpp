/*
 * Feeds captured LaserJet and NEC print streams through Read and compares the title, subject and
 * keywords that DescribeDocument derives from the result. One table drives the test, so another
 * kind of print run is one more row with its bytes and the texts expected.
 */
#include "preview/sheet_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/capture_bytes.h"

namespace formix::preview {
namespace {

using namespace formix::testing;

// The document's title, subject and keywords tell the message by its
// classification, day-time group and page count, from the header line of
// its first form sheet.
TEST(DocumentInfo, CarriesTheClassificationTheDayTimeGroupAndThePageCount) {
  struct Case {
    const char* name;
    std::string bytes;
    DocumentInfo info;
  };
  // The classification is expected in words although the sheet carries four letters: SSSS becomes
  // SECRET, FFFF becomes FOR OFFICIAL USE ONLY. The page total is the second number of the header
  // line, so 02 followed by 12 gives "12 pages", and a total of 1 takes the singular.
  const std::vector<Case> cases = {
      {"a LaserJet page 2 of 12, SECRET, with a day-time group",
       LaserJetSetUp + "\x1b&a5.2R\x1b&a6.1C02\x1b&a9.9C12\x1b&a13.9C161200Z\x1b&a22.9CJAN\x1b&a27.9C91"
                       "\x1b&a31.9CPP\x1b&a35.9CRR\x1b&a39.9CSSSS\r\n\f",
       {"DD173/2 message, day-time group 161200Z (SECRET, 12 pages)",
        "DD173/2 message: SECRET, day-time group 161200Z, 12 pages", "DD173/2, SECRET, 161200Z, 12 pages"}},
      {"a NEC page 1 of 1, FOR OFFICIAL USE ONLY, without one",
       NecSetUp + "\r\n\r\n\r\n01 01           JAN  91  RR  RR  FFFF         AT  ZYUW\r\n\f",
       {"DD173/2 message, no day-time group (FOR OFFICIAL USE ONLY, 1 page)",
        "DD173/2 message: FOR OFFICIAL USE ONLY, no day-time group, 1 page",
        "DD173/2, FOR OFFICIAL USE ONLY, no day-time group, 1 page"}},
      {"an MFR alone", NecSetUp + "MFR: NOTES\r\n\f",
       {"formix print run: MFR only", "a formix print run without DD173/2 forms", "formix, MFR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DocumentInfo info = DescribeDocument(Read(c.bytes));
    EXPECT_EQ(info.title, c.info.title);
    EXPECT_EQ(info.subject, c.info.subject);
    EXPECT_EQ(info.keywords, c.info.keywords);
  }
}

}  // namespace
}  // namespace formix::preview
