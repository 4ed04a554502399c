// The program as it starts: windows, main window state, meter placement, leaving.
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFileDialog>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSignalSpy>
#include <QTest>

#include "app/USorv.h"
#include "app/Windows.h"
#include "core/LogLine.h"
#include "platform/Services.h"
#include "support/DrawnText.h"
#include "support/Fixture.h"

namespace {

using testing_support::GuiTest;
using testing_support::kStartOrder;

TEST_F(GuiTest, WindowsAreCreatedHiddenInTheStartOrder) {
  StartProgram();
  std::size_t next = 0;
  for (const auto& w : app::Windows()) {
    while (next < kStartOrder.size() && kStartOrder[next] != w.name) ++next;
    ASSERT_LT(next, kStartOrder.size()) << w.name << " out of order";
    EXPECT_FALSE(w.form->isVisible()) << w.name;
  }
  EXPECT_EQ(app::Windows().front().name, "FMain");
  ASSERT_FALSE(svc.zooms.empty());
  // The main window's opening zoom starts from an empty 0 x 0 box.
  EXPECT_EQ(svc.zooms.front().first.size(), QSize(0, 0)) << "the main window zooms open first";
}

TEST_F(GuiTest, MainWindowStartState) {
  StartProgram();
  TFMain& f = *FMain;
  EXPECT_EQ(f.Caption(), " Sorvik");
  EXPECT_EQ(f.Client->size(), QSize(861, 319));
  // Only the second band button starts checked; CurrentBand is 144.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(f.RadioButtons[i]->isChecked(), i == 1);
  EXPECT_EQ(f.RadioButtons[4]->text(), "1.3GHz");
  EXPECT_FALSE(f.SpFlt->Down());
  EXPECT_EQ(f.SpFlt->text(), "Filter OFF");
  ASSERT_EQ(f.ModeGroup.Buttons().size(), 8u);
  for (auto* b : f.ModeGroup.Buttons()) EXPECT_FALSE(b->Down());
  EXPECT_EQ(f.ModeGroup.Buttons()[0]->text(), "FSK441");
  EXPECT_EQ(f.ModeGroup.Buttons()[7]->text(), "JT64");
  EXPECT_EQ(f.CurrentBand(), "144");
  // Panel 5 is left out because it shows the band at start-up.
  for (int p : {1, 2, 3, 4, 6}) EXPECT_EQ(f.StatusBar1->PanelText(p), "") << p;
  EXPECT_EQ(f.Edit1->text(), "OWNQRA");
  EXPECT_FALSE(f.QRBBtn->isEnabled());
  EXPECT_FALSE(f.ODXBtn->isEnabled());
  EXPECT_FALSE(f.CheckBox1->isChecked());
  EXPECT_FALSE(f.MStat->isVisible());
  for (auto* g : {f.StringGrid1, f.StringGrid2}) {
    EXPECT_EQ(g->RowCount(), 6);
    EXPECT_EQ(g->Cell(0, 0), "      DATE");
    EXPECT_EQ(g->Cell(11, 0), "              NOTES");
    EXPECT_EQ(g->Model()->headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), "  QRB");
    // The grid has six rows but the model only five, because grid row 0 appears as header data.
    EXPECT_EQ(g->Model()->rowCount(), 5);
  }
  // The shown meter is a separate widget from the designed one. It starts hidden at "0%", while
  // the designed meter shows no text.
  EXPECT_NE(f.VolgaMeter1, f.DesignedMeter);
  EXPECT_FALSE(f.VolgaMeter1->isVisible());
  EXPECT_EQ(f.VolgaMeter1->ShownText(), "0%");
  EXPECT_EQ(f.DesignedMeter->ShownText(), "");
}

TEST_F(GuiTest, MeterCoversPanelZeroAfterEveryResize) {
  StartProgram();
  TFMain& f = *FMain;
  f.Show();
  for (int width : {854, 500, 1000}) {
    f.StatusBar1->resize(width, 21);
    const QRect panel = f.StatusBar1->PanelRect(0);
    // After each width change, the meter sits at panel 0's top-left, 338 px wide and as tall as
    // the panel.
    EXPECT_EQ(f.VolgaMeter1->geometry(), QRect(panel.left(), panel.top(), 338, panel.height()));
  }
  // The last panel ends 3 px short of the bar's right edge.
  EXPECT_EQ(f.StatusBar1->PanelRect(6).right(), f.StatusBar1->width() - 3) << "last panel takes the rest";
}

TEST_F(GuiTest, ExitZoomsTwiceAndEndsTheProgram) {
  StartProgram();
  FMain->Show();
  QSignalSpy freed(FMain, &platform::Form::freed);
  svc.zooms.clear();
  FMain->Exit1Click();
  EXPECT_EQ(freed.count(), 1);
  // Exit frees the main window once and plays two zooms on the way out.
  EXPECT_EQ(svc.zooms.size(), 2u);
}

TEST_F(GuiTest, ModelPassesTheItemModelTester) {
  StartProgram();
  auto* g = FMain->StringGrid1;
  // In Fatal mode the tester aborts on the first inconsistency it finds during the row-count
  // changes below.
  QAbstractItemModelTester tester(g->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  g->SetRowCount(40);
  g->SetCell(2, 10, "OH1XYZ");
  g->SetRowCount(3);
  // With one row left, row 0 becomes a model row, so its header text shows as data.
  g->SetRowCount(1);  // the header row becomes an ordinary row
  EXPECT_EQ(g->Model()->rowCount(), 1);
  EXPECT_EQ(g->Model()->data(g->Model()->index(0, 0), Qt::DisplayRole).toString(), "      DATE");
  g->SetRowCount(4);
  EXPECT_EQ(g->Model()->rowCount(), 4);
}

TEST_F(GuiTest, CellsShowAsUtf8OrLatin1AndKeepBytesUnlessEdited) {
  StartProgram();
  auto* g = FMain->StringGrid1;
  auto* m = g->Model();
  g->SetCell(11, 1, "\xE9t\xE9");        // Latin-1
  g->SetCell(11, 2, "\xC3\xA9t\xC3\xA9");  // UTF-8
  // A byte string that is not valid UTF-8 is shown as Latin-1; both cells display the same text.
  EXPECT_EQ(m->data(m->index(0, 11), Qt::DisplayRole).toString(), QString::fromUtf8("été"));
  EXPECT_EQ(m->data(m->index(1, 11), Qt::DisplayRole).toString(), QString::fromUtf8("été"));
  // Committing the text already shown keeps the original Latin-1 bytes. Changed text is stored as
  // UTF-8.
  m->setData(m->index(0, 11), QString::fromUtf8("été"), Qt::EditRole);  // unchanged
  EXPECT_EQ(g->Cell(11, 1), "\xE9t\xE9");
  m->setData(m->index(0, 11), QString::fromUtf8("éte"), Qt::EditRole);
  EXPECT_EQ(g->Cell(11, 1), "\xC3\xA9te");
}

}  // namespace

// Every caption and panel text of the main window fits its box, measured with the font the
// control uses on this machine and the room its style leaves for the text.
namespace fit {

// Radio buttons, check boxes and push buttons get the width of their style's contents rectangle. A
// label gets its contents width minus its margin on both sides. Any other widget gets its width
// minus two default frame widths.
int TextRoom(QWidget* w) {
  QStyle* s = w->style();
  if (auto* b = qobject_cast<QRadioButton*>(w)) {
    QStyleOptionButton o;
    o.initFrom(b);
    return s->subElementRect(QStyle::SE_RadioButtonContents, &o, b).width();
  }
  if (auto* b = qobject_cast<QCheckBox*>(w)) {
    QStyleOptionButton o;
    o.initFrom(b);
    return s->subElementRect(QStyle::SE_CheckBoxContents, &o, b).width();
  }
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    QStyleOptionButton o;
    o.initFrom(b);
    return s->subElementRect(QStyle::SE_PushButtonContents, &o, b).width();
  }
  if (auto* l = qobject_cast<QLabel*>(w)) return l->contentsRect().width() - 2 * l->margin();
  // A tool button draws its text inside its frame.
  return w->width() - 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
}

// The advance is measured in the widget's own font, not in the application font.
int TextWidth(QWidget* w, const QString& text) { return QFontMetrics(w->font()).horizontalAdvance(text); }

}  // namespace fit

TEST_F(GuiTest, EveryCaptionFitsItsBox) {
  StartProgram();
  TFMain& f = *FMain;
  f.Show();
  std::vector<std::pair<QWidget*, QString>> captions;
  for (QRadioButton* b : f.RadioButtons) captions.push_back({b, b->text()});
  // Each of these texts is measured against the same filter button.
  for (const char* t : {"Filter OFF", "Filter 50MHz ON", "Filter 144MHz ON", "Filter 220MHz ON", "Filter 430MHz ON",
                        "Filter 1.3GHz ON", "Filter 2.3GHz ON", "Filter 3.4GHz ON", "Filter 5.6GHz ON", "Filter 10GHz ON"})
    captions.push_back({f.SpFlt, QString::fromLatin1(t)});
  for (auto* b : f.ModeGroup.Buttons()) captions.push_back({b, b->text()});
  captions.push_back({f.QRBBtn, f.QRBBtn->text()});
  captions.push_back({f.ODXBtn, f.ODXBtn->text()});
  captions.push_back({f.CheckBox1, f.CheckBox1->text()});
  // The one-line captions of the map chooser and the DX windows; the chooser's hint shows once
  // its field box is narrowed, and must then be whole too.
  for (const char* name : {"FStat", "FDX", "FDXSt"}) {
    for (QWidget* w : app::FindWindow(name)->findChildren<QWidget*>()) {
      QString text;
      if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
      if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
      // Multi-line texts are skipped, since a single width cannot measure them.
      if (!text.isEmpty() && !text.contains(QLatin1Char('\n'))) captions.push_back({w, text});
    }
  }
  for (const auto& [w, text] : captions) {
    EXPECT_LE(fit::TextWidth(w, text), fit::TextRoom(w))
        << text.toStdString() << " in " << QFontInfo(w->font()).family().toStdString();
  }

  // The panels with counts as a real log gives them.
  const std::vector<std::pair<int, std::string>> panels = {
      {1, " 12345 QSO in log."},    {2, " 1234 WWL worked."},    {3, " 1234 QSO on 144MHz"},
      {3, " 1234 QSO on 5.6GHz"},   {3, " 1234 QSO on FSK441"},  {4, " 12 LOCs on 144MHz"},
      {4, " 123 LOCs on 432MHz"},   {4, " 123 LOCs on 1.3GHz"},  {5, "10368"},
      {6, "FSK441"},
  };
  platform::StatusBar* bar = f.StatusBar1;
  for (const auto& [panel, text] : panels) {
    // A panel's room is its rectangle less 2 px on the left and 1 px on the right.
    const int room = bar->PanelRect(panel).adjusted(2, 0, -1, 0).width();
    EXPECT_LE(fit::TextWidth(bar, QString::fromStdString(text)), room)
        << text << " in " << QFontInfo(bar->font()).family().toStdString();
  }
}

// The faces that stand in for the designed ones space lines wider: no control's text may lose its
// top or bottom to that, in any window the user reads.
TEST_F(GuiTest, NoControlsTextIsCutAtItsTopOrBottom) {
  StartProgram();
  for (const char* name : {"FMain", "FStat", "FDX", "FDXSt", "FHelp", "FInfo"}) {
    platform::Form* window = app::FindWindow(name);
    // Each window is shown so that its children report isVisible, then hidden again before the
    // next window is checked.
    window->show();
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      // Every run a visible child paints must keep its ink between row 0 and the widget's height.
      for (const auto& run : testing_support::TextDrawnBy(w)) {
        EXPECT_TRUE(run.ink.top() >= 0 && run.ink.bottom() <= w->height())
            << name << ": \"" << run.text.toStdString() << "\" covers rows " << run.ink.top() << " to "
            << run.ink.bottom() << " of a " << w->metaObject()->className() << " " << w->height() << " px high";
      }
    }
    window->hide();
  }
}

TEST_F(GuiTest, OpeningZoomFocusAndFrame) {
  StartProgram();
  TFMain& f = *FMain;
  // The opening zoom runs before the window is shown, to its real bounds.
  ASSERT_FALSE(svc.zooms.empty());
  const QRect opened = svc.zooms.front().second;
  // The opening zoom ends at (255, 50) with the form's full size, recorded before Show.
  EXPECT_EQ(opened.topLeft(), QPoint(255, 50));
  EXPECT_EQ(opened.size(), f.size());
  EXPECT_EQ(f.Client->size(), QSize(861, 319));
  EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);

  f.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // Showing the form puts focus on the second band button, and the size stays the one the zoom
  // ended on.
  EXPECT_EQ(QApplication::focusWidget(), f.RadioButtons[1]);
  EXPECT_EQ(f.size(), opened.size());
}

// Raising the mode buttons is the band click's second step: they are drawn up before the
// pass fills the filtered table.
TEST_F(GuiTest, BandClickDrawsTheModeButtonsUpBeforeThePass) {
  StartProgram();
  TFMain& f = *FMain;
  core::CellStore& log = f.StringGrid1->Store();
  // One 432 JT65A record is prepared, with the JT65 button and the filter both down, so the band
  // click must refill the filtered table.
  log.SetRowCount(2);
  core::SetRowFromLogLine(log, 1, "2009-Mar-11,13:45,C432,JO20,432,JT65A");
  f.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  platform::SpeedButton* jt65 = f.ModeGroup.Buttons()[2];
  jt65->SetDown(true);
  f.SpFlt->SetDown(true);
  // Pending paints are flushed here, so the spy records only the paints caused by the click.
  QApplication::processEvents();

  struct PaintSpy : QObject {
    TFMain* f;
    std::vector<std::pair<bool, std::string>> paints;  // button down?, filtered call at the time
    // For each paint of the button it records whether the button was down and the call cell of the
    // filtered table at that moment.
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Paint)
        paints.push_back({static_cast<platform::SpeedButton*>(o)->Down(), f->StringGrid2->Cell(2, 1)});
      return false;
    }
  } spy;
  spy.f = &f;
  jt65->installEventFilter(&spy);
  f.RadioButtons[3]->click();  // no event loop in between
  jt65->removeEventFilter(&spy);
  EXPECT_EQ(f.StringGrid2->Cell(2, 1), "C432");
  ASSERT_FALSE(spy.paints.empty());
  // The first paint shows the button up while the filtered table is still empty, so the raise came
  // before the pass.
  EXPECT_EQ(spy.paints.front(), std::make_pair(false, std::string()));
}

TEST_F(GuiTest, OpenDialogShowsEachFilterOnce) {
  StartProgram();
  QFileDialog dlg;
  // Only the non-native dialog has the fileTypeCombo child this test looks up.
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  platform::PrepareOpenDialog(dlg, "ZUZODuv files (*.log)|*.LOG|CSV files (*.csv, *.txt)|*.csv; *.txt|All files (*.*)|*.*", "");
  auto* types = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  QStringList shown;
  for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
  // Each description appears once, without its "|" pattern part.
  EXPECT_EQ(shown, (QStringList{"ZUZODuv files (*.log)", "CSV files (*.csv, *.txt)", "All files (*.*)"}));
  // The patterns still filter.
  EXPECT_EQ(dlg.nameFilters().first(), "ZUZODuv files (*.log) (*.LOG)");
}
