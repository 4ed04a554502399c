#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "app/USorv.h"
#include "app/Windows.h"
#include "core/Errors.h"
#include "maps/UEuGrid.h"
#include "maps/UEumap.h"
#include "maps/UFieldPairs.h"
#include "maps/UGrid.h"
#include "maps/UMap.h"
#include "maps/UStat.h"
#include "support/Fixture.h"

namespace {

using maps::FieldGridWindow;
using maps::MapOverlayWindow;

class Maps : public testing_support::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    StartProgram();
  }

  // A one-colour 24-bit picture, as the map tools make them.
  void WriteBmp(const std::string& rel, int w, int h, QColor colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(QString::fromStdString(Path(rel)), "BMP"));
  }
  // Checks a band button without running its click.
  static void CheckBand(int i) {
    QSignalBlocker block(FMain->RadioButtons[i]);
    FMain->RadioButtons[i]->setChecked(true);
  }
  static void Choose(QRadioButton* b) { b->click(); }
  static void Type(const char* text) { QTest::keyClicks(FStat->Edit1, QString::fromLatin1(text)); }
  static void View() { FStat->Button1->click(); }

  static std::vector<std::string> Marks(const FieldGridWindow* w) { return testing_support::GridMarks(w); }

  static void Mouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, buttons, keys);
    QApplication::sendEvent(w, &e);
  }
  static void PressGrid(FieldGridWindow* w) { QTest::mouseClick(w->StringGrid1->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }

  // The window system asks the window to paint itself (as when a window above it goes away).
  static void Expose(QWidget* w) {
    QExposeEvent e{QRegion(QRect(QPoint(), w->size()))};
    QApplication::sendEvent(w->windowHandle(), &e);
    QApplication::processEvents();
  }
  // Paints the window (and its children) and lets a deferred error box come up.
  static QImage Paint(QWidget* w) {
    QImage img = w->grab().toImage();
    QApplication::processEvents();
    return img;
  }
};

TEST_F(Maps, WindowsAtStartUp) {
  std::vector<std::string> names;
  for (const auto& w : app::Windows()) names.push_back(w.name);
  // The map windows: the start order's run from FStat to FLMGrid.
  const auto& order = testing_support::kStartOrder;
  const std::vector<std::string> mine(std::find(order.begin(), order.end(), "FStat"),
                                      std::find(order.begin(), order.end(), "FLMGrid") + 1);
  std::vector<std::string> seen;
  for (const auto& n : names)
    if (std::find(mine.begin(), mine.end(), n) != mine.end()) seen.push_back(n);
  EXPECT_EQ(seen, mine);
  for (const auto& n : mine) {
    ASSERT_NE(app::FindWindow(n), nullptr) << n;
    EXPECT_FALSE(app::FindWindow(n)->isVisible()) << n;
  }
  for (const auto& r : maps::DedicatedPairs()) {
    EXPECT_EQ(app::FindWindow(std::string("F") + r.field + "Grid"), *r.grid);
    EXPECT_EQ(maps::DedicatedGrid(r.field), *r.grid);
  }
  EXPECT_EQ(maps::DedicatedGrid("LP"), nullptr);

  EXPECT_EQ(FStat->Caption(), " Band - Grid");
  EXPECT_TRUE(FStat->BtnEu->isChecked());
  EXPECT_EQ(FStat->Edit1->text().toStdString(), "IM-P, JM-P, KM-P, LM-P");
  EXPECT_EQ(maps::ChooserFieldText(), "IM-P, JM-P, KM-P, LM-P");
  EXPECT_EQ(FStat->Edit1->width(), 125);
  EXPECT_FALSE(FStat->Edit1->isEnabled());
  EXPECT_EQ(FEur->StringGrid1->RowCount(), 40);
  EXPECT_EQ(FGrid->StringGrid1->RowCount(), 10);
  EXPECT_NEAR(FEumap->windowOpacity(), 96 / 255.0, 0.01);
  EXPECT_EQ(FEur->Caption(), "");
}

TEST_F(Maps, RemarkingAWindow) {
  WriteFile("Map/144.qth", "\r\nIP09\r\nJN58\r\nJN58\r\nJO55\r\njn22\r\nJ\r\nHN11\r\nJQ11\r\nLM90\r\nLP00\r\n");
  WriteFile("Map/WWLEU.map", "");
  std::filesystem::current_path("/");
  maps::RemarkGridWindow(*FEur, Path("Map/144.qth"), maps::FieldSelector::Europe());
  EXPECT_EQ(Marks(FEur), (std::vector<std::string>{"0,0=09", "30,9=00", "15,14=55", "15,21=58", "39,39=90"}));
  EXPECT_EQ(FEur->RichEdit1.size(), 11u);
  EXPECT_EQ(std::filesystem::current_path().string(), Path("Map"));
  EXPECT_TRUE(svc.messages.empty());

  maps::RemarkGridWindow(*FGrid, Path("Map/144.qth"), maps::FieldSelector::One("JN"));
  EXPECT_EQ(Marks(FGrid), (std::vector<std::string>{"5,1=58"}));

  // A missing list empties the window without a word; the marks of before are gone.
  maps::RemarkGridWindow(*FGrid, Path("Map/50.qth"), maps::FieldSelector::One("JN"));
  EXPECT_TRUE(Marks(FGrid).empty());
  EXPECT_TRUE(FGrid->RichEdit1.empty());

  // The current cell's row takes marks without a second digit.
  FGrid->StringGrid1->SetCurrentCell(2, 6);
  WriteFile("Map/144.qth", "JN5\r\nJN7X\r\n");
  maps::RemarkGridWindow(*FGrid, Path("Map/144.qth"), maps::FieldSelector::One("JN"));
  EXPECT_EQ(Marks(FGrid), (std::vector<std::string>{"5,6=5", "7,6=7X"}));

  // No Europe picture: the message, then the marks all the same.
  std::filesystem::remove(Path("Map/WWLEU.map"));
  WriteFile("Map/144.qth", "JN58\r\n");
  maps::RemarkGridWindow(*FEur, Path("Map/144.qth"), maps::FieldSelector::Europe());
  EXPECT_EQ(svc.messages, std::vector<std::string>{" Can't find Europe Map."});
  EXPECT_EQ(Marks(FEur), std::vector<std::string>{"15,21=58"});
}

TEST_F(Maps, ConversionErrorKeepsEarlierMarks) {
  for (const char* bad : {"JN", "JNX8"}) {
    WriteFile("Map/144.qth", std::string("JN58\r\n") + bad + "\r\nJN09\r\n");
    EXPECT_THROW(maps::RemarkGridWindow(*FGrid, Path("Map/144.qth"), maps::FieldSelector::One("JN")),
                 core::EConvertError);
    EXPECT_EQ(Marks(FGrid), std::vector<std::string>{"5,1=58"}) << bad;
  }
  // Through "View": the error box, the chooser stays open, no window, no field message.
  WriteFile("Map/JN.map", "");
  Choose(FStat->BtnSingle);
  Type("JN");
  FStat->Show();
  View();
  EXPECT_EQ(svc.errors, std::vector<std::string>{"'X' is not a valid integer value."});
  EXPECT_TRUE(FStat->isVisible());
  EXPECT_FALSE(FGrid->isVisible());
  EXPECT_TRUE(svc.messages.empty());
}

TEST_F(Maps, ViewEurope) {
  WriteFile("Map/144.qth", "IP09\r\nJN58\r\n");
  WriteFile("Map/1g3.qth", "LM90\r\n");
  WriteBmp("Map/WWLEU.map", 8, 4, Qt::red);
  FStat->Show();
  View();
  EXPECT_EQ(Marks(FEur), (std::vector<std::string>{"0,0=09", "15,21=58"}));
  EXPECT_TRUE(FEur->isVisible());
  EXPECT_TRUE(FEumap->isVisible());
  EXPECT_FALSE(FStat->isVisible());
  EXPECT_TRUE(svc.messages.empty());

  // The band is the checked button's, not the status panel's; no picture: the one message.
  std::filesystem::remove(Path("Map/WWLEU.map"));
  CheckBand(4);
  FStat->Show();
  View();
  EXPECT_EQ(Marks(FEur), std::vector<std::string>{"39,39=90"});
  EXPECT_EQ(svc.messages, std::vector<std::string>{" Can't find Europe Map."});
}

TEST_F(Maps, ViewSingle) {
  WriteFile("Map/144.qth", "JN58\r\nJO55\r\n");
  WriteFile("Map/1g3.qth", "JN09\r\n");
  WriteBmp("Map/JN.map", 4, 4, Qt::green);
  Choose(FStat->BtnSingle);
  EXPECT_TRUE(FStat->Edit1->isEnabled());
  EXPECT_EQ(FStat->Edit1->width(), 25);
  Type("jn");
  EXPECT_EQ(FStat->Edit1->text().toStdString(), "JN");
  FStat->Show();
  View();
  EXPECT_EQ(FGrid->Caption(), "QSO Loc JN 144MHz");
  EXPECT_EQ(Marks(FGrid), std::vector<std::string>{"5,1=58"});
  EXPECT_TRUE(FGrid->isVisible() && FMap->isVisible());
  EXPECT_FALSE(FStat->isVisible());
  EXPECT_TRUE(svc.messages.empty());

  CheckBand(4);
  FStat->Show();
  View();
  EXPECT_EQ(FGrid->Caption(), "QSO Loc JN 1g3MHz");
  EXPECT_EQ(Marks(FGrid), std::vector<std::string>{"0,0=09"});

  // Missing picture: the message once, the caption stays, the window is marked and shown.
  FGrid->Close();
  std::filesystem::remove(Path("Map/JN.map"));
  CheckBand(1);
  FStat->Show();
  View();
  EXPECT_EQ(svc.messages, std::vector<std::string>{" Can't find  JN  Loc Map."});
  EXPECT_EQ(FGrid->Caption(), "QSO Loc JN 1g3MHz");
  EXPECT_EQ(Marks(FGrid), std::vector<std::string>{"5,1=58"});
  EXPECT_TRUE(FGrid->isVisible());
}

TEST_F(Maps, ViewSingleWithoutTwoLetters) {
  Choose(FStat->BtnSingle);
  FStat->Show();
  Type("J");
  View();
  Type("NO");
  View();
  FStat->Edit1->clear();
  View();
  EXPECT_EQ(svc.messages, (std::vector<std::string>{" Can't find  J  Loc Map.", " Can't find  JNO  Loc Map.",
                                                    " Can't find    Loc Map."}));
  EXPECT_TRUE(FStat->isVisible());
  EXPECT_FALSE(FGrid->isVisible());
  WriteFile("Map/.map", "");
  View();
  EXPECT_EQ(svc.messages.size(), 3u);

  // Characters count, not bytes: one letter outside ASCII is one character.
  svc.messages.clear();
  FStat->Edit1->setText(QStringLiteral("\u00C4"));
  View();
  EXPECT_TRUE(FStat->isVisible());
  EXPECT_FALSE(FGrid->isVisible());
  FStat->Edit1->setText(QStringLiteral("\u00C4B"));
  View();
  EXPECT_FALSE(FStat->isVisible());
  EXPECT_TRUE(FGrid->isVisible());
  EXPECT_EQ(svc.messages, (std::vector<std::string>{" Can't find  \xC3\x84  Loc Map.",
                                                    " Can't find  \xC3\x84" "B  Loc Map."}));
}

TEST_F(Maps, UnreadableListStopsView) {
  WriteFile("Map/144.qth", "JN58\r\n");
  Choose(FStat->BtnNext);
  Type("JN");
  View();
  ASSERT_EQ(Marks(FJNGrid), std::vector<std::string>{"5,1=58"});
  FJNGrid->Close();
  // The list is there but cannot be read: the error, the window emptied and not shown, the
  // chooser open, no picture message after it.
  std::filesystem::remove(Path("Map/144.qth"));
  ASSERT_EQ(::mkfifo(Path("Map/144.qth").c_str(), 0600), 0);
  svc.messages.clear();
  FStat->Show();
  View();
  EXPECT_EQ(svc.errors, std::vector<std::string>{"Cannot open file " + Path("Map/144.qth") + "."});
  EXPECT_TRUE(Marks(FJNGrid).empty());
  EXPECT_FALSE(FJNGrid->isVisible());
  EXPECT_TRUE(FStat->isVisible());
  EXPECT_TRUE(svc.messages.empty());
}

TEST_F(Maps, ViewNext) {
  WriteFile("Map/144.qth", "KM22\r\nJN58\r\n");
  Choose(FStat->BtnNext);
  Type("KM");
  WriteFile("Map/KM.map", "");
  FStat->Show();
  View();
  EXPECT_TRUE(FKMGrid->isVisible() && FKMMap->isVisible());
  EXPECT_EQ(Marks(FKMGrid), std::vector<std::string>{"2,7=22"});
  EXPECT_FALSE(FStat->isVisible());
  EXPECT_TRUE(svc.messages.empty());

  // Another field opens nothing; the closing check still reports a missing picture.
  FStat->Edit1->clear();
  Type("LP");
  FStat->Show();
  View();
  EXPECT_TRUE(FStat->isVisible());
  EXPECT_EQ(svc.messages, std::vector<std::string>{" Can't find  LP  Loc Map."});

  // The dedicated window is shown, then the message for its missing picture.
  FStat->Edit1->clear();
  Type("JN");
  View();
  EXPECT_TRUE(FJNGrid->isVisible());
  EXPECT_EQ(Marks(FJNGrid), std::vector<std::string>{"5,1=58"});
  EXPECT_EQ(svc.messages.back(), " Can't find  JN  Loc Map.");
  EXPECT_EQ(svc.messages.size(), 2u);
}

TEST_F(Maps, EnterRunsView) {
  WriteFile("Map/JO.map", "");
  Choose(FStat->BtnNext);
  FStat->Show();
  Type("JO");
  QTest::keyClick(FStat->Edit1, Qt::Key_Return);
  EXPECT_TRUE(FJOGrid->isVisible());
  EXPECT_FALSE(FStat->isVisible());
}

TEST_F(Maps, ChoosingAViewClosesWindows) {
  WriteFile("Map/JN.map", "");
  WriteFile("Map/KO.map", "");
  Choose(FStat->BtnNext);
  for (const char* f : {"JN", "KO"}) {
    FStat->Edit1->clear();
    Type(f);
    View();
  }
  ASSERT_TRUE(FJNGrid->isVisible() && FKOGrid->isVisible() && FKOMap->isVisible());
  Choose(FStat->BtnEu);  // closes nothing
  EXPECT_TRUE(FJNGrid->isVisible());
  Choose(FStat->BtnSingle);
  EXPECT_FALSE(FJNGrid->isVisible() || FJNMap->isVisible() || FKOGrid->isVisible() || FKOMap->isVisible());

  Type("KO");
  View();
  ASSERT_TRUE(FGrid->isVisible() && FMap->isVisible());
  Type("X");  // typing with "Single" hides the pair
  EXPECT_FALSE(FGrid->isVisible() || FMap->isVisible());
  FStat->Edit1->clear();
  Type("KO");
  View();
  Choose(FStat->BtnNext);
  EXPECT_FALSE(FGrid->isVisible() || FMap->isVisible());
}

TEST_F(Maps, PairPlacesAndFrames) {
  using maps::GridFrame;
  const struct {
    FieldGridWindow* grid;
    QPoint place;
    GridFrame frame;
  } dedicated[] = {
      {FJMGrid, {589, 20}, GridFrame::Single}, {FJNGrid, {544, 47}, GridFrame::Tool},
      {FJOGrid, {637, 231}, GridFrame::Tool},  {FJPGrid, {807, 20}, GridFrame::Sizeable},
      {FKMGrid, {589, 20}, GridFrame::Single}, {FKNGrid, {569, 19}, GridFrame::Tool},
      {FKOGrid, {545, 1}, GridFrame::Tool},    {FKPGrid, {589, 20}, GridFrame::Single},
      {FLMGrid, {589, 20}, GridFrame::Single}, {FLNGrid, {732, 40}, GridFrame::Tool},
      {FLOGrid, {653, 220}, GridFrame::Tool},
  };
  for (const auto& d : dedicated) {
    EXPECT_EQ(d.grid->pos(), d.place) << d.grid->objectName().toStdString();
    const auto* g = dynamic_cast<const maps::GridWindow*>(d.grid);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Frame(), d.frame) << d.grid->objectName().toStdString();
  }
  EXPECT_EQ(FGrid->pos(), QPoint(637, 218));
  // Where each picture lies from its grid: the overlay offsets taken from the outer corner of
  // the classic frame (4 px border; 19 px caption, 16 px for a tool window), whatever frame the
  // windows have here (none offscreen). Cell (0, 0) lies inside the grid's own border.
  struct Pair {
    FieldGridWindow* grid;
    MapOverlayWindow* map;
    QPoint pictureFromGrid;  // from the grid control's outer corner
    bool onTop;
  };
  const std::vector<Pair> pairs = {
      {FEur, FEumap, {0, 1}, false},  {FGrid, FMap, {0, 0}, true},    {FJMGrid, FJMMap, {0, 1}, false},
      {FJNGrid, FJNMap, {-4, 0}, true}, {FJOGrid, FJOMap, {0, 0}, true},  {FJPGrid, FJPMap, {2, 2}, false},
      {FKMGrid, FKMMap, {0, 1}, false}, {FKNGrid, FKNMap, {0, 0}, true},  {FKOGrid, FKOMap, {0, 0}, true},
      {FKPGrid, FKPMap, {0, 1}, false}, {FLMGrid, FLMMap, {0, 1}, false}, {FLNGrid, FLNMap, {0, 0}, true},
      {FLOGrid, FLOMap, {1, 0}, true},
  };
  const auto cell00 = [](const FieldGridWindow* g) {
    const auto* v = g->StringGrid1;
    return v->viewport()->mapToGlobal(v->visualRect(v->model()->index(0, 0)).topLeft());
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.grid->objectName().toStdString());
    EXPECT_EQ(bool(p.map->windowFlags() & Qt::WindowStaysOnTopHint), p.onTop);
    EXPECT_TRUE(p.map->windowFlags() & Qt::FramelessWindowHint);
    p.grid->Show();
    QApplication::processEvents();  // the frame, as the window system reports it
    ASSERT_TRUE(p.map->isVisible());
    const QPoint frame = p.grid->StringGrid1->viewport()->mapTo(p.grid, QPoint(0, 0)) - p.grid->StringGrid1->pos();
    EXPECT_EQ(p.map->geometry().topLeft() - cell00(p.grid), p.pictureFromGrid - frame);
    // The overlay does not follow a moved grid window until it is shown again.
    const QPoint old = p.map->pos();
    p.grid->move(p.grid->pos() + QPoint(30, 10));
    PressGrid(p.grid);
    EXPECT_EQ(p.map->pos(), old);
    p.grid->Close();
    EXPECT_FALSE(p.grid->isVisible() || p.map->isVisible());
    p.grid->Show();
    EXPECT_EQ(p.map->geometry().topLeft() - cell00(p.grid), p.pictureFromGrid - frame);
    p.grid->Close();
  }
  for (const auto& r : maps::DedicatedPairs()) {
    EXPECT_EQ((*r.grid)->StringGrid1->geometry(), QRect(r.field == std::string("LO") ? -1 : 0, 0, 205, 105));
  }
  EXPECT_TRUE(FJPGrid->windowFlags() & Qt::WindowMaximizeButtonHint);
  FJPGrid->Show();
  const QPoint jpMap = FJPMap->pos();
  FJPGrid->resize(600, 400);  // the grid and the overlay stay as they were
  EXPECT_EQ(FJPGrid->StringGrid1->geometry(), QRect(0, 0, 205, 105));
  EXPECT_EQ(FJPMap->pos(), jpMap);
  EXPECT_TRUE(FJNGrid->windowFlags() & Qt::Tool);
  EXPECT_EQ(FJMGrid->windowFlags() & Qt::Tool, Qt::Window);
}

TEST_F(Maps, ClosingEuropeZooms) {
  svc.zooms.clear();  // the main window's opening zoom
  FEur->Show();
  FEur->Close();
  EXPECT_FALSE(FEur->isVisible() || FEumap->isVisible());
  // The outer bounds: its place, and its client size in the 2 px frame offscreen windows get.
  ASSERT_EQ(svc.zooms.size(), 1u);
  EXPECT_EQ(svc.zooms[0].first, QRect(60, 120, 805, 409));
  EXPECT_EQ(svc.zooms[0].second, QRect(462, 324, 0, 0));
  FGrid->Show();
  FGrid->Close();
  EXPECT_EQ(svc.zooms.size(), 1u);
}

TEST_F(Maps, PressesOnTheOverlay) {
  FJNGrid->Show();
  MapOverlayWindow* m = FJNMap;
  const QPoint at = m->pos();
  const QPoint p = at + QPoint(50, 40);

  // A plain left click hides it; a press in the grid brings it back where the grid now is.
  Mouse(m, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(m->isVisible());
  FJNGrid->move(FJNGrid->pos() + QPoint(7, 3));
  PressGrid(FJNGrid);
  EXPECT_TRUE(m->isVisible());
  EXPECT_EQ(m->geometry().topLeft(), FJNGrid->geometry().topLeft() + QPoint(-4, 0));

  Mouse(m, QEvent::MouseButtonPress, m->pos() + QPoint(5, 5), Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
  EXPECT_FALSE(m->isVisible());
  PressGrid(FJNGrid);
  const QPoint start = m->pos();
  const QPoint g = start + QPoint(50, 40);

  // Ctrl + left without a move: nothing.
  Mouse(m, QEvent::MouseButtonPress, g, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
  Mouse(m, QEvent::MouseButtonRelease, g, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
  EXPECT_TRUE(m->isVisible());
  EXPECT_EQ(m->pos(), start);

  // 4 pixels is no move; 5 starts one, with the outline following; the release moves it.
  Mouse(m, QEvent::MouseButtonPress, g, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
  Mouse(m, QEvent::MouseMove, g + QPoint(-4, 4), Qt::NoButton, Qt::LeftButton);
  EXPECT_FALSE(m->Moving());
  Mouse(m, QEvent::MouseMove, g + QPoint(0, -5), Qt::NoButton, Qt::LeftButton);
  EXPECT_TRUE(m->Moving());
  EXPECT_EQ(m->OutlineRect(), QRect(start + QPoint(0, -5), m->size()));
  EXPECT_EQ(m->pos(), start);
  Mouse(m, QEvent::MouseMove, g + QPoint(100, 60), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(m->OutlineRect().topLeft(), start + QPoint(100, 60));
  Mouse(m, QEvent::MouseButtonRelease, g + QPoint(100, 60), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(m->pos(), start + QPoint(100, 60));
  EXPECT_FALSE(m->Moving());
  EXPECT_TRUE(m->OutlineRect().isNull());

  // Escape ends a move with the overlay where it was.
  const QPoint here = m->pos();
  const QPoint h = here + QPoint(10, 10);
  Mouse(m, QEvent::MouseButtonPress, h, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
  Mouse(m, QEvent::MouseMove, h + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
  ASSERT_TRUE(m->Moving());
  QTest::keyClick(m, Qt::Key_Escape);
  EXPECT_FALSE(m->Moving());
  Mouse(m, QEvent::MouseButtonRelease, h + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(m->pos(), here);
  EXPECT_TRUE(m->isVisible());
}

TEST_F(Maps, CaptionsOnPaint) {
  CheckBand(4);
  FEur->Show();
  QApplication::processEvents();
  EXPECT_EQ(FEur->Caption(), " IM-P, JM-P, KM-P, LM-P Grids worked on 1.3GHz");
  FEur->SetCaption("set by a command");
  Expose(FEur);
  EXPECT_EQ(FEur->Caption(), " IM-P, JM-P, KM-P, LM-P Grids worked on 1.3GHz");

  FMain->SetCurrentBand("144");
  FJNGrid->Show();
  QApplication::processEvents();
  EXPECT_EQ(FJNGrid->Caption(), "JN worked locs 144MHz");
  // New cell texts repaint the cells, not the window: the caption stays.
  FJNGrid->SetCaption("QSO Loc JN 144MHz");
  FJNGrid->StringGrid1->SetCell(5, 1, "58");
  QApplication::processEvents();
  EXPECT_EQ(FJNGrid->Caption(), "QSO Loc JN 144MHz");
  FMain->SetCurrentBand("1296");
  Expose(FJNGrid);
  EXPECT_EQ(FJNGrid->Caption(), "JN worked locs 1296MHz");
  FJPGrid->Show();
  QApplication::processEvents();
  FJPGrid->SetCaption("before");
  FJPGrid->resize(300, 200);  // only this one can be resized
  QApplication::processEvents();
  EXPECT_EQ(FJPGrid->Caption(), "JP worked locs 1296MHz");

  FGrid->Show();
  FGrid->SetCaption("QSO Loc JN 144MHz");
  Expose(FGrid);
  EXPECT_EQ(FGrid->Caption(), "QSO Loc JN 144MHz");
}

// A band or mode click names the windows it re-marks, and that lasts through the repaint of
// the new marks until the window next paints itself.
TEST_F(Maps, ClickCaptionsLastUntilTheWindowPaints) {
  WriteFile("Map/WWLEU.map", "");
  WriteFile("Map/432.qth", "JO20\r\n");
  FEur->Show();
  FJOGrid->Show();
  QApplication::processEvents();
  FMain->RadioButtons[3]->click();  // 430MHz
  QTest::qWait(20);
  EXPECT_EQ(FEur->Caption(), " IM-P, JM-P, KM-P, LM-P Grids worked on 432MHz");
  EXPECT_EQ(FJOGrid->Caption(), "QSO Loc JO 432MHz");
  EXPECT_EQ(FJOGrid->StringGrid1->Cell(2, 9), "20");
  Expose(FEur);
  Expose(FJOGrid);
  EXPECT_EQ(FEur->Caption(), " IM-P, JM-P, KM-P, LM-P Grids worked on 430MHz");
  EXPECT_EQ(FJOGrid->Caption(), "JO worked locs 432MHz");

  FMain->ModeGroup.Buttons()[4]->click();  // JT2
  QTest::qWait(20);
  EXPECT_EQ(FEur->Caption(), " IM-P, JM-P, KM-P, LM-P Grids worked on JT2");
  EXPECT_EQ(FJOGrid->Caption(), "QSO Loc JO on JT2");
}

TEST_F(Maps, Pictures) {
  const QColor bg = FJNMap->palette().color(QPalette::Window);
  FJNGrid->Show();
  // No file, an empty file: only the background, no error.
  EXPECT_EQ(Paint(FJNMap).pixelColor(3, 3), bg);
  WriteFile("Map/JN.map", "");
  EXPECT_EQ(Paint(FJNMap).pixelColor(3, 3), bg);
  EXPECT_TRUE(svc.errors.empty());

  // A smaller picture at the top-left, the rest background; decoded anew at every paint.
  WriteBmp("Map/JN.map", 10, 6, QColor(0, 0, 255));
  QImage img = Paint(FJNMap);
  EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 0, 255));
  EXPECT_EQ(img.pixelColor(9, 5), QColor(0, 0, 255));
  EXPECT_EQ(img.pixelColor(10, 5), bg);
  WriteBmp("Map/JN.map", 400, 300, QColor(255, 255, 0));
  img = Paint(FJNMap);
  EXPECT_EQ(img.size(), FJNMap->size());
  EXPECT_EQ(img.pixelColor(203, 102), QColor(255, 255, 0));

  // Broken files: the error at every paint, nothing drawn.
  WriteBmp("Map/JN.map", 4, 4, Qt::red);
  std::string damaged = ReadFile("Map/JN.map");
  damaged[30] = 99;  // a compression no decoder knows
  const struct {
    std::string bytes;
    const char* error;
  } broken[] = {
      {"GIF89a, certainly no bitmap", "Bitmap image is not valid."},
      {"BM123", "Stream read error."},
      {std::string("BM") + std::string(60, '\x01'), "Stream read error."},
      {damaged, "Bitmap image is not valid."},
  };
  for (const auto& b : broken) {
    svc.errors.clear();
    WriteFile("Map/JN.map", b.bytes);
    EXPECT_EQ(Paint(FJNMap).pixelColor(3, 3), bg);
    Paint(FJNMap);
    EXPECT_EQ(svc.errors, std::vector<std::string>(2, b.error)) << b.error;
  }
  // A file that cannot be opened for reading.
  svc.errors.clear();
  std::filesystem::remove(Path("Map/JN.map"));
  ASSERT_EQ(::mkfifo(Path("Map/JN.map").c_str(), 0600), 0);
  Paint(FJNMap);
  EXPECT_EQ(svc.errors, std::vector<std::string>{"Cannot open file " + Path("Map/JN.map") + "."});
}

TEST_F(Maps, SingleFieldMapFollowsTheFieldBox) {
  WriteBmp("Map/KN.map", 20, 20, QColor(0, 255, 0));
  Choose(FStat->BtnSingle);
  Type("KN");
  View();
  ASSERT_TRUE(FMap->isVisible());
  EXPECT_EQ(Paint(FMap).pixelColor(1, 1), QColor(0, 255, 0));
  Choose(FStat->BtnEu);  // the pair stays; its map has no picture now
  EXPECT_TRUE(FMap->isVisible());
  EXPECT_NE(Paint(FMap).pixelColor(1, 1), QColor(0, 255, 0));
  EXPECT_TRUE(svc.errors.empty());
}

}  // namespace
