/*
 * Tests the passes that copy the log rows of one band, or of one band and mode, into a filtered
 * table. Each pass writes the sorted locator squares to a .qth file in a Map folder; a band pass
 * also writes its rows to a .qso file. Progress goes to a FilterSink. The fixture loads
 * comma-separated log lines into CellStore tables whose row 0 is the header. A Recorder keeps the
 * sink's calls in order. Further tests pin the band and mode tables, emptied and stale rows,
 * failing writes and meter steps, and check that a log read from its file filters exactly as one
 * set cell by cell.
 */
#include "core/FilterPass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/LogLine.h"
#include "support/TestFiles.h"

namespace {

using core::CellStore;

// A re-mark order as one text: "JM JN ..."; a missing entry shows as "-".
std::string Joined(const core::FieldOrder& order) {
  // A separator goes before every entry but the first; a null entry prints as "-".
  std::string out;
  for (const char* field : order) out += std::string(out.empty() ? "" : " ") + (field ? field : "-");
  return out;
}

// Consecutive Working calls make one "working" event while every percent is still kept. events
// therefore shows the phase order, and percents the exact meter steps.
struct Recorder : core::FilterSink {
  std::vector<std::string> events;
  std::vector<int> percents;
  void Working(int percent) override {
    percents.push_back(percent);
    if (events.empty() || events.back() != "working") events.push_back("working");
  }
  // The first text is the square count for panel 4, the second the QSO count for panel 3.
  void Counts(const std::string& p4, const std::string& p3) override { events.push_back("counts|" + p4 + "|" + p3); }
  void Finished(const std::string& text) override { events.push_back("finished|" + text); }
};

class FilterPassTest : public ::testing::Test {
 protected:
  // Tests of failed writes remove this folder again.
  void SetUp() override { std::filesystem::create_directory(mapDir); }

  // Header row plus one row per line.
  static void Load(CellStore& t, const std::vector<std::string>& lines) {
    // The count is lines + 1 because row 0 is the header; an empty list leaves only the header.
    t.SetRowCount(static_cast<int>(lines.size()) + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) core::SetRowFromLogLine(t, static_cast<int>(i) + 1, lines[i]);
  }
  static std::vector<std::string> Rows(const CellStore& t) {
    std::vector<std::string> out;
    // Only rows below RowCount are shown, so cells stored beyond the count stay out of the result.
    for (int r = 1; r < t.RowCount(); ++r) out.push_back(core::RowAsLogLine(t, r));
    return out;
  }
  // The Read, Exists and Write helpers all work on names relative to the Map folder.
  std::string Read(const std::string& name) const { return tmp.Read("Map/" + name); }
  bool Exists(const std::string& name) const { return tmp.Exists("Map/" + name); }
  void Write(const std::string& name, const std::string& bytes) const { tmp.Write("Map/" + name, bytes); }

  testing_support::TempDir tmp;
  const std::string mapDir = tmp.Path("Map");
  CellStore log{12, 6, 1};
  CellStore filtered{12, 6, 1};
  Recorder sink;
};

// Index 1 is the 144MHz row; its value and stem are both "144".
const core::BandPass k144 = core::BandClickPass(core::kBandTable[1]);
// Twelve empty cells joined by commas give eleven commas: the form of a row a pass has emptied.
const std::string kEmptyRow = ",,,,,,,,,,,";

// The date is cut at fixed positions without parsing. For "2009-03-11" the day comes from position
// 9 ("1"), the month from positions 5 to 7 ("03-") and the year from positions 2 and 3 ("09"),
// giving "1.03-.09". Only an English three-letter month name with exact case becomes a number:
// "Mar" becomes 03, while "mar" and "MAR" stay as they are. Positions past the end give empty
// parts.
TEST(DotDate, CutsAtFixedPlaces) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2009-Mar-11", "11.03.09"}, {"2010-Dec-3", "3.12.10"}, {"2009-mar-11", "11.mar.09"},
      {"2009-03-11", "1.03-.09"},  {" ", ".."},               {"", ".."},
      {"11.03.09", "..09..0"},     {"2009-Jan-01", "01.01.09"}, {"2011-Feb-28", "28.02.11"},
      {"2012-Apr-30", "30.04.12"}, {"2013-May-05", "05.05.13"}, {"2014-Jun-06", "06.06.14"},
      {"2015-Jul-07", "07.07.15"}, {"2016-Aug-08", "08.08.16"}, {"2017-Sep-09", "09.09.17"},
      {"2018-Oct-10", "10.10.18"}, {"2019-Nov-11", "11.11.19"}, {"2020-Dec-12", "12.12.20"},
      {"2009-MAR-11", "11.MAR.09"}, {"2009-Mar-11 extra", "11.03.09"}, {"200", "..0"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(core::DotDate(in), out) << in;
}

TEST(BandTable, RowsAndTexts) {
  struct Expect {
    const char *caption, *value, *stem, *clickSwitch, *switchCaption, *clickPanel4, *switchPanel3, *meter, *jn, *jo,
        *europe;
  };
  const std::vector<Expect> rows = {
      {"50MHz", "50", "50", "Filter 50MHz ON", "Filter 50MHz ON", " LOCs on 50MHz", " QSO on 50MHz",
       " 50MHz QSOs filtered. ", "QSO Loc JN 50MHz", "QSO Loc JO 50MHz", " IM-P, JM-P, KM-P, LM-P Grids worked on 50MHz"},
      {"144MHz", "144", "144", "Filter 144MHz ON", "Filter 144MHz ON", " LOCs on 144MHz", " QSO on 144MHz",
       " 144MHz QSOs filtered. ", "QSO Loc JN 144MHz", "QSO Loc JO 144MHz",
       " IM-P, JM-P, KM-P, LM-P Grids worked on 144MHz"},
      {"220MHz", "222", "220", "Filter 220MHz ON", "Filter 220MHz ON", " LOCs on 220MHz", " QSO on 220MHz",
       " 220MHz QSOs filtered. ", "QSO Loc JN 220MHz", "QSO Loc JO 220MHz",
       " IM-P, JM-P, KM-P, LM-P Grids worked on 220MHz"},
      {"430MHz", "432", "432", "Filter 430MHz ON", "Filter 432MHz ON", " LOCs on 432MHz", " QSO on 430MHz",
       " 432MHz QSOs filtered. ", "QSO Loc JN 432MHz", "QSO Loc JO 432MHz",
       " IM-P, JM-P, KM-P, LM-P Grids worked on 432MHz"},
      {"1.3GHz", "1296", "1g3", "Filter 1.3GHz ON", "Filter 1.3GHz ON", " LOCs on 1.3GHz", " QSO on 1.3GHz",
       " 1.3GHz QSOs filtered. ", "QSO Loc JN 1.3GHz", "QSO Loc JO 1.3GMHz",
       " IM-P, JM-P, KM-P, LM-P Grids worked on 1.3GHz"},
      {"2.3GHz", "2304", "2g3", "Filter 2.3GHz ON", "Filter 2.3GHz ON", " LOCs on 2.3GHz", " QSO on 2.3GHz",
       " 2.3GHz QSOs filtered. ", "QSO Loc JN 2.3GHz", "QSO Loc JO 2.3GHz",
       " IM-P, JM-P, KM-P, LM-P Grids worked on 2.3GHz"},
      {"3.4GHz", "3456", "3g4", "Filter 3.4GHz ON", "Filter 3.4GHz ON", " LOCs on 3.4GHz", " QSO on 3.4GHz",
       " 3.4GHz QSOs filtered. ", "QSO Loc JN 3.4GHz", "QSO Loc JO 3.4GHz",
       " IM-P, JM-P, KM-P, LM-P Grids worked on 3.4GHz"},
      {"5.6GHz", "5760", "5g6", "Filter 5.6GHz ON", "Filter 5.6GHz ON", " LOCs on 5.6GHz", " QSO on 5.6GHz",
       " 5.6GHz QSOs filtered. ", "QSO Loc JN 5.6GHz", "QSO Loc JO 5.6GHz",
       " IM-P, JM-P, KM-P, LM-P Grids worked on 5.6GHz"},
      {"10GHz", "10368", "10g", "Filter 10GHz ON", "Filter 10GHz ON", " LOCs on 10GHz", " QSO on 10GHz",
       " 10GHz QSOs filtered. ", "QSO Loc JN 10GHz", "QSO Loc JO 10GHz",
       " IM-P, JM-P, KM-P, LM-P Grids worked on 10GHz"},
  };
  // The table must hold exactly these nine rows in this order.
  ASSERT_EQ(rows.size(), core::kBandTable.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const core::BandRow& r = core::kBandTable[i];
    const Expect& e = rows[i];
    SCOPED_TRACE(e.caption);
    EXPECT_STREQ(r.caption, e.caption);
    EXPECT_STREQ(r.clickSwitchCaption, e.clickSwitch);
    EXPECT_STREQ(r.switchCaption, e.switchCaption);
    // The click and switch passes of one row share value, stem and meter text; the panel texts may
    // differ.
    const core::BandPass click = core::BandClickPass(r), sw = core::SwitchPass(r);
    EXPECT_EQ(click.value, e.value);
    EXPECT_EQ(click.stem, e.stem);
    EXPECT_EQ(click.squareText, e.clickPanel4);
    EXPECT_EQ(click.meterText, e.meter);
    EXPECT_EQ(sw.value, e.value);
    EXPECT_EQ(sw.stem, e.stem);
    EXPECT_EQ(sw.qsoText, e.switchPanel3);
    EXPECT_EQ(sw.meterText, e.meter);
    // The Map folder is only joined into strings here; nothing is read or written.
    const core::FieldRefresh ref = core::BandRefresh(r, "/s/Map");
    EXPECT_EQ(ref.listFile, "/s/Map/" + std::string(e.stem) + ".qth");
    EXPECT_EQ(ref.FieldCaption("JN"), e.jn);
    EXPECT_EQ(ref.FieldCaption("JO"), e.jo);
    EXPECT_EQ(ref.EuropeCaption(), e.europe);
    // The JO quirk is the JO window's alone: the single-field window typed "JO" keeps the tail.
    EXPECT_EQ(ref.SingleFieldCaption("JO"), std::string(e.jn).replace(8, 2, "JO"));
  }
  // The 430 MHz row: the click names 432MHz in the panels, the switch 430MHz.
  EXPECT_EQ(core::BandClickPass(core::kBandTable[3]).qsoText, " QSO on 432MHz");
  EXPECT_EQ(core::SwitchPass(core::kBandTable[3]).squareText, " LOCs on 430MHz");
  // An empty field name still leaves both spaces around it.
  EXPECT_EQ(core::BandRefresh(core::kBandTable[0], "M").SingleFieldCaption(""), "QSO Loc  50MHz");
  // The order in which a band click re-marks the field windows: only 5.6 GHz takes KN before JP.
  const std::string usual = "JM JN JO JP KN KO LN LO";
  // Index 7 is the 5.6GHz row.
  const std::vector<std::string> orders = {usual, usual, usual, usual, usual, usual, usual, "JM JN JO KN JP KO LN LO", usual};
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(Joined(*core::kBandTable[i].order), orders[i]) << rows[i].caption;
}

// Only the exact value "144" passes; " 144", "144.0", "144MHz", a blank cell and "144 " do not.
// Matching rows are 1–4 and 9, duplicates included. Locators are cut to four characters and
// compared case by case, so JN58ab counts as JN58, and jo20 differs from JO20. The blank locator
// counts as a square but is not written to .qth. In the filtered table, dates go through DotDate,
// empty cells become " ", and quoted cells keep their comma.
TEST_F(FilterPassTest, BandTakesExactValueKeepsDuplicatesAndWritesBothFiles) {
  const std::string dup = "2009-Mar-11,13:45,OH1XYZ,JO20,144,FSK441";
  Load(log, {dup, "2009-Mar-12,14:00,SM5ABC,JN58ab,144,JT65B,26,27,1200,,,\"edited, note\"",
             "2009-Apr-01,10:00,DL1ZZZ,,144,CW", dup, "2009-Mar-11,13:45,X1, JO30,\" 144\",FSK441",
             "2009-Mar-11,13:45,X2,JO31,144.0,FSK441", "2009-Mar-11,13:45,X3,JO32,144MHz,FSK441",
             "2009-Mar-11,13:45,X4,JO33,,FSK441", "2009-mar-11,13:45,X5,jo20,144,FSK441",
             "2009-Mar-11,13:45,X6,JO34,\"144 \",FSK441"});
  const std::vector<std::string> logBefore = Rows(log);

  const core::PassResult res = core::BandFilter(log, filtered, k144, mapDir, sink);

  EXPECT_EQ(res.matches, 5);
  EXPECT_EQ(res.squares, 4);  // JO20, JN58, the blank of the QSO without locator, jo20
  EXPECT_EQ(Rows(filtered), (std::vector<std::string>{
                                "11.03.09,13:45,OH1XYZ,JO20,144,FSK441,\" \",\" \",\" \",\" \",\" \",\" \"",
                                "12.03.09,14:00,SM5ABC,JN58ab,144,JT65B,26,27,1200,\" \",\" \",\"edited, note\"",
                                "01.04.09,10:00,DL1ZZZ,\" \",144,CW,\" \",\" \",\" \",\" \",\" \",\" \"",
                                "11.03.09,13:45,OH1XYZ,JO20,144,FSK441,\" \",\" \",\" \",\" \",\" \",\" \"",
                                "11.mar.09,13:45,X5,jo20,144,FSK441,\" \",\" \",\" \",\" \",\" \",\" \""}));
  EXPECT_EQ(Read("144.qth"), "JN58\r\nJO20\r\njo20\r\n");
  EXPECT_EQ(Read("144.qso"), logBefore[0] + "\r\n" + logBefore[1] + "\r\n" + logBefore[2] + "\r\n" + logBefore[3] +
                                 "\r\n" + logBefore[8] + "\r\n");
  // The pass reads the log only.
  EXPECT_EQ(Rows(log), logBefore);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"working", "counts| 4 LOCs on 144MHz| 5 QSO on 144MHz",
                                                   "finished| 144MHz QSOs filtered. "}));
  // r * 100 / R with R = 11 (header counted), reported once per change.
  EXPECT_EQ(sink.percents, (std::vector<int>{9, 18, 27, 36, 81}));
}

// When no row passes, only rows 1..10, the range the log covers, are emptied. Rows 11..40 of the
// earlier result and the row count stay as they were. The existing .qth is left alone, the .qso is
// created empty, and neither working nor counts is reported.
TEST_F(FilterPassTest, BandWithoutMatchEmptiesLogRangeOnlyAndKeepsCountsAndList) {
  std::vector<std::string> old;
  for (int i = 1; i <= 40; ++i) old.push_back("2009-Mar-11,13:45,OLD" + std::to_string(i) + ",KO0" + std::to_string(i % 10) + ",50,CW");
  Load(filtered, old);
  const std::vector<std::string> before = Rows(filtered);
  std::vector<std::string> lines(10, "2009-Mar-11,13:45,OH1XYZ,JO20,144,FSK441");
  Load(log, lines);
  Write("50.qth", "KO00\r\n");

  const core::PassResult res = core::BandFilter(log, filtered, core::BandClickPass(core::kBandTable[0]), mapDir, sink);

  EXPECT_EQ(res.matches, 0);
  EXPECT_EQ(filtered.RowCount(), 41);
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(core::RowAsLogLine(filtered, r), kEmptyRow) << r;
  const std::vector<std::string> after = Rows(filtered);
  for (int r = 11; r <= 40; ++r) EXPECT_EQ(after[r - 1], before[r - 1]) << r;
  EXPECT_EQ(Read("50.qth"), "KO00\r\n");
  EXPECT_TRUE(Exists("50.qso"));
  EXPECT_EQ(Read("50.qso"), "");
  EXPECT_EQ(sink.events, (std::vector<std::string>{"finished| 50MHz QSOs filtered. "}));

  // A log without data rows: nothing copied or emptied, yet the meter result and an empty ".qso".
  Load(log, {});
  // The stale .qso content shows that it is rewritten even for a log without data rows.
  Write("50.qso", "old\r\n");
  Recorder empty;
  EXPECT_EQ(core::BandFilter(log, filtered, core::BandClickPass(core::kBandTable[0]), mapDir, empty).matches, 0);
  EXPECT_EQ(Rows(filtered), after);
  EXPECT_EQ(Read("50.qth"), "KO00\r\n");
  EXPECT_EQ(Read("50.qso"), "");
  EXPECT_EQ(empty.events, (std::vector<std::string>{"finished| 50MHz QSOs filtered. "}));
}

// After SetRowCount(51) only rows 1..50 count. The 220MHz row matches the value "222" but names
// its files with the stem "220".
TEST_F(FilterPassTest, BandReadsOnlyRowsWithinTheLogsRowCount) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 100; ++i) lines.push_back("2009-Mar-11,13:45,C" + std::to_string(i) + ",JO20,222,CW");
  Load(log, lines);
  log.SetRowCount(51);  // a shorter log imported over it: rows 51..100 stay stored
  const core::PassResult res = core::BandFilter(log, filtered, core::BandClickPass(core::kBandTable[2]), mapDir, sink);
  EXPECT_EQ(res.matches, 50);
  EXPECT_EQ(filtered.RowCount(), 51);
  // Column 2 holds the call; row 50 receives the last counted match.
  EXPECT_EQ(filtered.Cell(2, 50), "C50");
  EXPECT_TRUE(Exists("220.qth"));
  EXPECT_TRUE(Exists("220.qso"));
  EXPECT_FALSE(Exists("222.qth"));
}

// 2048 rows of JO20 plus 952 rows cycling through KO10..KO99 give 1 + 90 = 91 distinct squares.
TEST_F(FilterPassTest, BandCoversMoreThan2048Matches) {
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) {
    const std::string sq = i < 2048 ? "JO20" : "KO" + std::to_string(10 + (i - 2048) % 90);
    lines.push_back("2009-Mar-11,13:45,C," + sq + ",144,CW");
  }
  Load(log, lines);
  const core::PassResult res = core::BandFilter(log, filtered, k144, mapDir, sink);
  EXPECT_EQ(res.matches, 3000);
  EXPECT_EQ(res.squares, 91);  // the rows past 2048 count too
}

// With Map removed, the .qth write fails after the filtered table has been filled: the row count
// is already 1 match + header.
TEST_F(FilterPassTest, BandFailsOnTheFirstFileItWrites) {
  std::filesystem::remove_all(mapDir);
  Load(log, {"2009-Mar-11,13:45,OH1XYZ,JO20,144,FSK441"});
  try {
    core::BandFilter(log, filtered, k144, mapDir, sink);
    FAIL();
  } catch (const core::EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + mapDir + "/144.qth");
  }
  EXPECT_EQ(sink.events, std::vector<std::string>{"working"});  // counts and meter result not reached
  EXPECT_EQ(filtered.RowCount(), 2);

  // With no match, no .qth is written, so the .qso write fails instead. Row 1 has already been
  // emptied (KEEP gone) and finished has already been reported.
  Recorder noMatch;
  filtered.SetCell(2, 1, "KEEP");
  Load(log, {"2009-Mar-11,13:45,OH1XYZ,JO20,50,FSK441"});
  try {
    core::BandFilter(log, filtered, k144, mapDir, noMatch);
    FAIL();
  } catch (const core::EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + mapDir + "/144.qso");
  }
  EXPECT_EQ(noMatch.events, std::vector<std::string>{"finished| 144MHz QSOs filtered. "});
  EXPECT_EQ(core::RowAsLogLine(filtered, 1), kEmptyRow);
}

// A log read from its file and the same log written cell by cell give the same filtered table
// and the same files, through passes, edits and more rows than one block of copied lines holds.
TEST_F(FilterPassTest, ALogReadFromItsFileFiltersAsTheSameLogWrittenCellByCell) {
  // The kinds cover leading spaces, a missing date, tab and space separators, trailing commas,
  // more than twelve cells, bytes outside ASCII, control characters, quoted cells and a line of
  // spaces.
  const std::vector<std::string> kinds = {
      "2009-Mar-11,13:45,OH1XYZ,JO20,144,FSK441",
      "  2009-Mar-12 , 13:46 ,A,JO21,144,CW,,,,,,,13,14",
      ",13:47,B,JO22,144",
      "2009-Mar-13\t13:48 C JO23 144 CW",
      "2009-Apr-14,13:49,D,JO24,144,CW,-1,-2,x,y,z,last,",
      "2009-Mar-1,13:50,E,,144,",
      "200,1,F,JO25,144",
      "2009-Mar-15extra,13:51,\xC3\xA9t\xE9,JO26,144,\x01,\x7F",
      "\"2009-Mar-16\",13:52,Q,JO27,144,\"a, b\"",
      "2009-Mar-18,13:54,N,JO29,432,JT65B,26,27",
      "2009-Mar-19,13:55,P,JO30,1440,CW",
      "x,y,z,KO01AB,144,JT65B,,",
      "   ",
  };
  // The first line carries a 5000-character cell. The copies alternate CRLF and LF line ends.
  auto logText = [&](int copies) {
    std::string text = "2009-Mar-17,13:53,L,JO28,144," + std::string(5000, 'x') + "\r\n";  // packed at import
    for (int i = 0; i < copies; ++i)
      for (const std::string& k : kinds) text += k + (i % 2 ? "\n" : "\r\n");
    return text;
  };
  // Rows up to three past the count and 14 columns are compared, so cells stored beyond the
  // table's size must agree too.
  auto expectSame = [](const CellStore& want, const CellStore& got) {
    ASSERT_EQ(got.RowCount(), want.RowCount());
    for (int r = 0; r < want.RowCount() + 3; ++r) {
      ASSERT_EQ(got.StoredCells(r), want.StoredCells(r)) << r;
      for (int c = 0; c < 14; ++c) ASSERT_EQ(got.Cell(c, r), want.Cell(c, r)) << c << "," << r;
      ASSERT_EQ(core::RowAsLogLine(got, r), core::RowAsLogLine(want, r)) << r;
    }
  };
  for (const int copies : {1, 11000}) {  // the second: a log read in parts
    SCOPED_TRACE(copies);
    const std::string text = logText(copies);
    std::vector<std::string> lines;
    // Empty lines are skipped to match the rows FillRowsFromLines produces; the line of spaces is
    // kept.
    for (std::string_view l : core::SplitLineViews(text))
      if (!l.empty()) lines.emplace_back(l);
    CellStore written(12, 2, 1), read(12, 2, 1);
    Load(written, lines);
    // FillRowsFromLines fills from row 1 and returns the number of rows; one more is added for the
    // header.
    read.SetRowCount(read.FillRowsFromLines(core::FileText::Copy(text), 1, nullptr) + 1);
    CellStore wantFiltered(12, 6, 1), gotFiltered(12, 6, 1);
    // The pass runs on the cell-by-cell log first and its files are saved. It then runs on the
    // file-read log into the same Map folder, overwriting those files. Files, events and filtered
    // tables must then match.
    auto both = [&](const std::function<void(const CellStore&, CellStore&, Recorder&)>& pass,
                    const std::vector<std::string>& files) {
      Recorder wantSink, gotSink;
      pass(written, wantFiltered, wantSink);
      std::vector<std::string> wantFiles;
      for (const std::string& f : files) wantFiles.push_back(Read(f));
      pass(read, gotFiltered, gotSink);
      for (std::size_t i = 0; i < files.size(); ++i) EXPECT_TRUE(Read(files[i]) == wantFiles[i]) << files[i];
      EXPECT_EQ(gotSink.events, wantSink.events);
      expectSame(wantFiltered, gotFiltered);
    };
    // index is captured by value because the returned pass is called after band returns.
    auto band = [&](int index) {
      return [&, index](const CellStore& log, CellStore& filtered, Recorder& rec) {
        core::BandFilter(log, filtered, core::BandClickPass(core::kBandTable[index]), mapDir, rec);
      };
    };
    both(band(1), {"144.qth", "144.qso"});
    // The expected .qso holds exactly the rows whose band cell is "144", in log order.
    std::string qso;  // the rows of the band in the log's order, however the log is read
    for (int r = 1; r < written.RowCount(); ++r)
      if (written.Cell(core::kBandColumn, r) == "144") qso += core::RowAsLogLine(written, r) + "\r\n";
    EXPECT_TRUE(Read("144.qso") == qso);
    EXPECT_GE(gotFiltered.HeldTexts(), copies == 1 ? 1 : 2);  // the lines copied, into more than one block
    // A pass of another band and a return to 144MHz must rewrite the same filtered tables,
    // whatever the earlier pass left.
    both(band(3), {"432.qth", "432.qso"});
    both(band(1), {"144.qth", "144.qso"});
    // Edited, a copied row is written as any other; its neighbours keep reading their copies.
    wantFiltered.SetCell(3, 2, "KP20");
    gotFiltered.SetCell(3, 2, "KP20");
    wantFiltered.SetCell(11, 5, "");
    gotFiltered.SetCell(11, 5, "");
    expectSame(wantFiltered, gotFiltered);
    // Index 3 is the CW row.
    const std::string modeFile = core::ModeSquareFile(core::kModeTable[3], mapDir, "144");
    both([&](const CellStore& log, CellStore& filtered, Recorder& rec) {
      core::ModeFilter(log, filtered, "144", core::kModeTable[3], modeFile, rec);
    }, {modeFile.substr(mapDir.size() + 1)});
    // A band without a QSO empties every row the log covers: no copied line is held any more.
    both(band(8), {"10g.qso"});
    EXPECT_EQ(gotFiltered.HeldTexts(), 0);
  }
}

// A mode passes a row when it starts with that row's tag, compared case by case from the first
// character. "JT65" and "JT64" pass only their own rows, not the JT6 row, although they begin with
// "JT6". "JT44" passes JT4.
TEST(ModeTest, BothTablesCases) {
  using namespace std::string_literals;
  // FSK, JT6, JT65, CW, JT2, JT4, WSPR, JT64: which row each text passes (-1: none).
  const std::vector<std::pair<std::string, int>> cases = {
      {"FSK441", 0}, {"FSK", 0},   {"FS", -1},    {"fsk441", -1}, {" FSK441", -1}, {"JT6", 1},    {"JT6M", 1},
      {"JT65", 2},   {"JT65A", 2}, {"JT64", 7},   {"JT64A", 7},   {"CW", 3},       {"CWX", 3},    {"C", -1},
      {"cw", -1},    {"jt65", -1}, {"", -1},      {" ", -1},      {"JT2", 4},      {"JT44", 5},   {"WSPR2", 6},
      {"jt2", -1},   {" JT2", -1}, {"JT", -1},    {"JT4", 5},     {"WSPR", 6},
      // A NUL is a character like any other: "JT6", NUL is no "JT65".
      {"JT6\0" "5"s, 1}, {"JT65\0"s, 2}, {"\0JT65"s, -1}};
  for (const auto& [mode, row] : cases) {
    // Every text is tried on all eight rows: it must pass the expected row only (no row for -1).
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(core::ModeTest(core::kModeTable[i], mode), i == row) << testing::PrintToString(mode) << " row " << i;
  }
}

TEST(ModeTable, RowsAndTexts) {
  const std::vector<std::string> captions = {"FSK441", "JT6", "JT65", "CW", "JT2", "JT4", "WSPR", "JT64"};
  const std::vector<std::string> tags = {"FSK", "JT6", "JT65", "CW", "JT2", "JT4", "WSPR", "JT64"};
  // The order in which a mode click re-marks the field windows: JT2, JT4 and WSPR take JP before JO.
  const std::string usual = "JM JN JO JP KN KO LN LO", jpFirst = "JM JN JP JO KN KO LN LO";
  // Indices 4, 5 and 6 are JT2, JT4 and WSPR.
  const std::vector<std::string> orders = {usual, usual, usual, usual, jpFirst, jpFirst, jpFirst, usual};
  ASSERT_EQ(core::kModeTable.size(), captions.size());
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const core::ModeRow& r = core::kModeTable[i];
    EXPECT_EQ(r.caption, captions[i]);
    EXPECT_EQ(r.tag, tags[i]);
    // ModeSquareFile names the list file as band_tag.qth inside the given Map folder.
    const core::FieldRefresh ref = core::ModeRefresh(r, core::ModeSquareFile(r, "/s/Map", "1296"));
    EXPECT_EQ(ref.listFile, "/s/Map/1296_" + tags[i] + ".qth");
    EXPECT_EQ(ref.FieldCaption("JO"), "QSO Loc JO on " + tags[i]);
    EXPECT_EQ(ref.SingleFieldCaption("IM-P, JM-P, KM-P, LM-P"), "QSO Loc IM-P, JM-P, KM-P, LM-P on " + tags[i]);
    EXPECT_EQ(ref.EuropeCaption(), " IM-P, JM-P, KM-P, LM-P Grids worked on " + tags[i]);
    EXPECT_EQ(Joined(ref.order), orders[i]) << tags[i];
  }
}

// A row needs the band cell exactly "144" and a mode passing FSK441's test. A, B, F and G pass; C
// ("144 "), D (432) and E (JT65B) do not. The squares are JO62 (A and B), KO02 and the blank of G.
// A mode pass writes only the .qth, never a .qso.
TEST_F(FilterPassTest, ModeNeedsBandAndModeAndWritesOnlyTheSquareList) {
  Load(log, {"2009-Mar-11,13:45,A,JO62AB,144,FSK441", "2009-Mar-11,13:45,B,JO62,144,FSK",
             "2009-Mar-11,13:45,C,JO73,\"144 \",FSK441", "2009-Mar-11,13:45,D,KO02,432,FSK441",
             "2009-Mar-11,13:45,E,JN59,144,JT65B", "2010-Dec-3,13:45,F,KO02CD,144,FSK441",
             "2009-Mar-11,13:45,G,,144,FSK441"});
  const std::string file = core::ModeSquareFile(core::kModeTable[0], mapDir, "144");
  const core::PassResult res = core::ModeFilter(log, filtered, "144", core::kModeTable[0], file, sink);
  EXPECT_EQ(res.matches, 4);
  EXPECT_EQ(res.squares, 3);  // JO62, KO02 and the blank
  EXPECT_EQ(filtered.RowCount(), 5);
  EXPECT_EQ(filtered.Cell(2, 3), "F");
  EXPECT_EQ(filtered.Cell(0, 3), "3.12.10");
  EXPECT_EQ(filtered.Cell(3, 4), " ");
  EXPECT_EQ(Read("144_FSK.qth"), "JO62\r\nKO02\r\n");
  EXPECT_FALSE(Exists("144.qso"));
  EXPECT_EQ(sink.events, (std::vector<std::string>{"working", "counts| 3 LOCs on FSK| 4 QSO on FSK",
                                                   "finished| FSK QSOs filtered. "}));
}

TEST_F(FilterPassTest, ModeWithoutMatchEmptiesEveryFilteredRowSoNothingOldIsCounted) {
  // For every button: an earlier result of 40 rows of its mode, then a log of 10 QSOs of the
  // mode on another band. No row passes, and nothing of the old result may be counted.
  for (const core::ModeRow& row : core::kModeTable) {
    SCOPED_TRACE(row.caption);
    const std::string tag = row.tag;
    std::vector<std::string> old;
    for (int i = 1; i <= 40; ++i)
      old.push_back("2009-Mar-11,13:45,OLD,KO" + std::to_string(10 + i % 50) + ",144," + row.caption);
    Load(filtered, old);
    Load(log, std::vector<std::string>(10, std::string("2009-Mar-11,13:45,N,JO20,50,") + row.caption));
    const std::string file = core::ModeSquareFile(row, mapDir, "144");
    Write("144_" + tag + ".qth", "KO11\r\n");

    Recorder sink;
    const core::PassResult res = core::ModeFilter(log, filtered, "144", row, file, sink);

    EXPECT_EQ(res.matches, 0);
    EXPECT_EQ(res.squares, 0);
    EXPECT_EQ(filtered.RowCount(), 41);
    for (int r = 1; r <= 40; ++r) EXPECT_EQ(core::RowAsLogLine(filtered, r), kEmptyRow) << r;
    EXPECT_EQ(Read("144_" + tag + ".qth"), "");
    EXPECT_EQ(sink.events, (std::vector<std::string>{"counts| 0 LOCs on " + tag + "| 0 QSO on " + tag,
                                                     "finished| " + tag + " QSOs filtered. "}));

    // Same with an empty log.
    Load(filtered, old);
    Load(log, {});
    Recorder again;
    EXPECT_EQ(core::ModeFilter(log, filtered, "144", row, file, again).squares, 0);
    EXPECT_EQ(core::RowAsLogLine(filtered, 40), kEmptyRow);
  }
}

// With R = 1001 rows, header included, the matches at even rows r give r * 100 / 1001. Row 2 gives
// 0 and row 1000 gives 99, and each percent from 0 to 99 appears once.
TEST_F(FilterPassTest, MeterMovesOnlyWhenThePercentChanges) {
  // 1000 QSOs, every second one on 144 MHz: about five matches share each percent.
  std::vector<std::string> lines;
  for (int i = 1; i <= 1000; ++i)
    lines.push_back(std::string("2009-Mar-11,13:45,C,JO20,") + (i % 2 ? "50" : "144") + ",FSK441");
  Load(log, lines);
  std::vector<int> eachOnce(100);
  std::iota(eachOnce.begin(), eachOnce.end(), 0);

  core::BandFilter(log, filtered, k144, mapDir, sink);
  EXPECT_EQ(sink.percents, eachOnce);

  Recorder mode;
  core::ModeFilter(log, filtered, "144", core::kModeTable[0], core::ModeSquareFile(core::kModeTable[0], mapDir, "144"),
                   mode);
  EXPECT_EQ(mode.percents, eachOnce);
}

// JT4F passes the JT4 row. The table is filled before the list file fails, so row 1 already holds
// call A.
TEST_F(FilterPassTest, ModeFailsWhenTheListCannotBeCreated) {
  std::filesystem::remove_all(mapDir);
  Load(log, {"2009-Mar-11,13:45,A,JO62,144,JT4F"});
  const std::string file = core::ModeSquareFile(core::kModeTable[5], mapDir, "144");
  EXPECT_THROW(core::ModeFilter(log, filtered, "144", core::kModeTable[5], file, sink), core::EFCreateError);
  EXPECT_EQ(sink.events, std::vector<std::string>{"working"});
  EXPECT_EQ(filtered.Cell(2, 1), "A");
}

}  // namespace
