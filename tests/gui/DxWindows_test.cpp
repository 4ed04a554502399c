/*
 * Checks two windows of the DX unit on the started program. FDXSt is shown only through the hidden
 * MStat menu item; it fills StringGrid1 from Map/cty.dat, and its StatBtn writes Map/dx.wkd and
 * Map/pfx.wkd. FDX reads Map/dxcc.dom each time it is shown and sets the column count of DrawGrid1
 * from its width when resized or activated. svc.zooms records each zoom as a pair of rectangles,
 * from and to, and svc.errors the messages. The last test grabs DrawGrid1's pixels to see how the
 * current cell is drawn with and without focus.
 */
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTest>

#include "app/USorv.h"
#include "app/Windows.h"
#include "dx/UDX.h"
#include "dx/UDXSt.h"
#include "support/Fixture.h"

namespace {

using testing_support::GuiTest;
using Lines = std::vector<std::string>;

// A zero-size rectangle at the middle of b: the point an opening zoom starts from and a closing
// zoom ends at.
QRect Centre(const QRect& b) {
  const QPoint c(b.left() + b.width() / 2, b.top() + b.height() / 2);
  return QRect(c, QSize(0, 0));
}

// The six columns of the statistics table, read for one row.
Lines Row(const platform::StringGrid& g, int row) {
  Lines cells;
  for (int c = 0; c < 6; ++c) cells.push_back(g.Cell(c, row));
  return cells;
}

class DxStatistics : public GuiTest {};

TEST_F(DxStatistics, ShownOnlyByTheHiddenMenuItemAndFilledFromTheCountryFile) {
  StartProgram();
  svc.zooms.clear();  // the main window's own opening zoom
  ASSERT_NE(FDXSt, nullptr);
  EXPECT_EQ(app::FindWindow("FDXSt"), FDXSt);
  EXPECT_FALSE(FDXSt->isVisible());
  EXPECT_FALSE(FMain->MStat->isVisible());
  EXPECT_EQ(FDXSt->Caption(), " DX Statistics");
  EXPECT_EQ(FDXSt->StringGrid1->RowCount(), 20);
  EXPECT_EQ(Row(*FDXSt->StringGrid1, 0),
            (Lines{"      COUNTRY", " CONT", "M_WPX", "W_WPX", "CQ Zone", "ITU Zone"}));
  // The tester lives to the end of the test, so every later change of the grid's model is checked
  // and a broken one fails at once.
  QAbstractItemModelTester tester(FDXSt->StringGrid1->Model(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);

  WriteFile("Map/cty.dat", testing_support::TestData("cty-sample.dat"));  // two records in four lines
  FMain->MStat->trigger();
  ASSERT_TRUE(FDXSt->isVisible());
  ASSERT_EQ(svc.zooms.size(), 1u);
  EXPECT_EQ(svc.zooms[0].first, Centre(FDXSt->OuterBounds()));
  EXPECT_EQ(svc.zooms[0].second, FDXSt->OuterBounds());
  auto& grid = *FDXSt->StringGrid1;
  // Two records in four lines give four table rows: the header, the first record, an empty row and
  // the second record; the model leaves out the fixed header row and so has three.
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Model()->rowCount(), 3);
  EXPECT_EQ(Row(grid, 1), (Lines{"Sov Mil Order of Malta:   ", "EU", "1A", "", "", ""}));
  EXPECT_EQ(Row(grid, 2), Lines(6, ""));
  EXPECT_EQ(Row(grid, 3), (Lines{"Spratly Islands:          ", "AS", "1S", "", "", ""}));

  // Both files get the same bytes from this sample.
  QTest::mouseClick(FDXSt->StatBtn, Qt::LeftButton);
  EXPECT_EQ(ReadFile("Map/dx.wkd"), testing_support::TestData("cty-sample.wkd"));
  EXPECT_EQ(ReadFile("Map/pfx.wkd"), testing_support::TestData("cty-sample.wkd"));

  FDXSt->SaveStatisticstofile1->trigger();  // does nothing
  FDXSt->ComboBox1->setCurrentIndex(3);

  FDXSt->Close1->trigger();
  EXPECT_FALSE(FDXSt->isVisible());
  ASSERT_EQ(svc.zooms.size(), 2u);
  // Closing by the menu item zooms back from the window's bounds to their centre.
  EXPECT_EQ(svc.zooms[1].second, Centre(svc.zooms[1].first));
  EXPECT_TRUE(svc.errors.empty()) << svc.errors.front();
  EXPECT_EQ(Row(grid, 3)[1], "AS");  // hidden, the table keeps its cells

  // An empty file: one row left, and the header row turns ordinary for good.
  WriteFile("Map/cty.dat", "");
  // MStatClick runs the menu item's handler directly, reopening the window and adding its opening
  // zoom as the third.
  FMain->MStatClick();
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.Store().FixedRows(), 0);
  EXPECT_TRUE(grid.horizontalHeader()->isHidden());
  QTest::mouseClick(FDXSt->StatBtn, Qt::LeftButton);
  EXPECT_EQ(ReadFile("Map/dx.wkd"), "");
  EXPECT_EQ(ReadFile("Map/pfx.wkd"), "");
  FDXSt->close();  // the close box hides, without a zoom
  EXPECT_FALSE(FDXSt->isVisible());
  // The third zoom is the opening at MStatClick; the close box added none.
  EXPECT_EQ(svc.zooms.size(), 3u);

  WriteFile("Map/cty.dat", testing_support::TestData("cty-sample.dat"));
  FMain->MStatClick();
  // The refill gives the same four rows as before, but with no fixed row left the model counts all
  // of them.
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Model()->rowCount(), 4);  // row 0 is now a cell row
  EXPECT_EQ(grid.Model()->data(grid.Model()->index(0, 0), Qt::DisplayRole).toString(),
            QStringLiteral("      COUNTRY"));
  EXPECT_TRUE(svc.errors.empty());
}

TEST_F(DxStatistics, MissingCountryFile) {
  StartProgram();
  svc.zooms.clear();
  FMain->MStatClick();
  EXPECT_TRUE(FDXSt->isVisible());
  EXPECT_EQ(svc.zooms.size(), 1u);  // the zoom plays before the read fails
  // The error names the full path, and the grid keeps its twenty rows and its header from before.
  ASSERT_EQ(svc.errors, Lines{"Cannot open file " + dir + "/Map/cty.dat."});
  EXPECT_EQ(FDXSt->StringGrid1->RowCount(), 20);
  EXPECT_EQ(FDXSt->StringGrid1->Cell(0, 0), "      COUNTRY");

  QTest::mouseClick(FDXSt->StatBtn, Qt::LeftButton);
  // StatBtn reads the same file, reports the same error and writes neither output.
  EXPECT_EQ(svc.errors.size(), 2u);
  EXPECT_EQ(svc.errors.back(), svc.errors.front());
  EXPECT_FALSE(Exists("Map/dx.wkd"));
  EXPECT_FALSE(Exists("Map/pfx.wkd"));
}

class DxccList : public GuiTest {
 protected:
  // Events are processed so the window's resize handling, and with it the column rule, has run
  // before the checks.
  void ResizeGridTo(int width) {
    FDX->resize(width, FDX->height());
    QCoreApplication::processEvents();
  }
};

TEST_F(DxccList, NeverShownAtStartAndFitsItsColumns) {
  StartProgram();
  ASSERT_NE(FDX, nullptr);
  EXPECT_EQ(app::FindWindow("FDX"), FDX);
  EXPECT_FALSE(FDX->isVisible());
  EXPECT_EQ(FDX->Caption(), " DXCC Worked List");

  // The file mixes duplicates in other case, a blank line, and LF and lone CR line ends; reading
  // it must raise no error.
  WriteFile("Map/dxcc.dom", "Spain\r\nspain\r\nAUSTRIA\r\n\r\nItaly\nAustria\r");
  FDX->Show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(svc.errors.empty()) << svc.errors.front();
  EXPECT_EQ(FDX->focusWidget(), FDX->DrawGrid1);
  // At width 259 the grid shows four columns and one row.
  EXPECT_EQ(FDX->DrawGrid1->width(), 259);
  EXPECT_EQ(FDX->DrawGrid1->ColCount(), 4);
  EXPECT_EQ(FDX->DrawGrid1->RowCount(), 1);

  const struct {
    int width, columns;
  } cases[] = {{116, 2}, {115, 1}, {66, 1}, {309, 5}, {10, 1}, {259, 4}};
  for (const auto& c : cases) {
    ResizeGridTo(c.width);
    ASSERT_EQ(FDX->DrawGrid1->width(), c.width);
    EXPECT_EQ(FDX->DrawGrid1->ColCount(), c.columns) << c.width;
    EXPECT_EQ(FDX->DrawGrid1->RowCount(), 1) << c.width;
  }

  // Activation runs the rule again.
  FDX->DrawGrid1->SetColCount(7);
  FDX->DrawGrid1->SetRowCount(3);
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(FDX, &activate);
  EXPECT_EQ(FDX->DrawGrid1->ColCount(), 4);
  EXPECT_EQ(FDX->DrawGrid1->RowCount(), 1);

  // Shown again, the file is read again: now it is gone.
  FDX->Hide();
  // Show must read the file anew and report it missing.
  std::remove(Path("Map/dxcc.dom").c_str());
  FDX->Show();
  EXPECT_EQ(svc.errors, Lines{"Cannot open file " + dir + "/Map/dxcc.dom."});
}

TEST_F(DxccList, MissingDomainFileLeavesTheFocusAlone) {
  StartProgram();
  FDX->Show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(FDX->isVisible());
  EXPECT_EQ(svc.errors, Lines{"Cannot open file " + dir + "/Map/dxcc.dom."});
  // With the read failed, the focus does not move to DrawGrid1.
  EXPECT_NE(FDX->focusWidget(), FDX->DrawGrid1);
  EXPECT_EQ(FDX->DrawGrid1->ColCount(), 4);  // the rule still runs
}

}  // namespace

namespace {

// Takes the colour of one pixel from a grab of the viewport.
QColor CellColour(dx::DrawGrid* g) {
  const QImage img = g->viewport()->grab().toImage();
  return img.pixelColor(25, 9);  // inside the first cell, clear of its frame
}

// Pixels of the first cell's top edge, just inside the grid line, unlike the given colour.
int FramePixels(dx::DrawGrid* g, const QColor& background) {
  const QImage img = g->viewport()->grab().toImage();
  int n = 0;
  // Walks y = 1 from x = 2 to 46, 45 pixels, counting those unlike the background.
  for (int x = 2; x < 47; ++x) n += img.pixelColor(x, 1) != background;
  return n;
}

TEST_F(DxccList, CurrentCellIsFramedWhileFocusedAndFilledOtherwise) {
  StartProgram();
  // An empty file lets the read succeed, so DrawGrid1 takes the focus.
  WriteFile("Map/dxcc.dom", "");
  FDX->Show();
  FDX->activateWindow();
  QCoreApplication::processEvents();
  ASSERT_TRUE(FDX->DrawGrid1->hasFocus());
  const QPalette& pal = FDX->DrawGrid1->palette();
  EXPECT_EQ(CellColour(FDX->DrawGrid1), pal.color(QPalette::Active, QPalette::Base));
  // A dotted frame changes only part of the 45 pixels: more than 10, fewer than 35.
  EXPECT_GT(FramePixels(FDX->DrawGrid1, pal.color(QPalette::Active, QPalette::Base)), 10);  // dotted
  EXPECT_LT(FramePixels(FDX->DrawGrid1, pal.color(QPalette::Active, QPalette::Base)), 35);

  QTest::keyClick(FDX->DrawGrid1, Qt::Key_Right);  // the user can still move the current cell
  EXPECT_EQ(FDX->DrawGrid1->currentIndex().column(), 1);
  // Moving back to column 0 returns the current cell to the place the pixel checks look at.
  QTest::keyClick(FDX->DrawGrid1, Qt::Key_Left);

  FDX->ComboBox1->setFocus();
  QCoreApplication::processEvents();
  ASSERT_FALSE(FDX->DrawGrid1->hasFocus());
  // Without focus the current cell is filled with the highlight colour and drawn without a frame.
  EXPECT_EQ(CellColour(FDX->DrawGrid1), pal.color(QPalette::Active, QPalette::Highlight));
  EXPECT_EQ(FramePixels(FDX->DrawGrid1, pal.color(QPalette::Active, QPalette::Highlight)), 0);
}

}  // namespace
