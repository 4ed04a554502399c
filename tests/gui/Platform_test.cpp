// The form library's own rules: meter, toggle groups, radio group, error guard.
#include <QFileDialog>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

#include "core/Errors.h"
#include "platform/Buttons.h"
#include "platform/Guard.h"
#include "platform/Services.h"
#include "platform/VolgaMeter.h"
#include "support/Fixture.h"

namespace {

using testing_support::GuiTest;

// The meter drops positions outside 0..100, so 101 and -1 leave it at 40. Setting the same percent
// again adds no immediate repaint. A text keeps its '%' as a template, so a later position
// rewrites the shown text: "a%b%" shows 41 once the position is 41.
TEST_F(GuiTest, MeterTakesOnlyPositionsInRangeAndRepaintsOnlyOnChange) {
  platform::TVolgaMeter m;
  m.resize(200, 20);
  m.show();
  m.SetPosition(40);
  EXPECT_EQ(m.ShownText(), "40%");  // no text: the percent
  // This baseline of immediate repaints is taken after the first visible text. Setting the same
  // text twice after it adds exactly one repaint, because only the first call changes anything.
  const int repaints = m.ImmediateRepaints();
  m.SetPosition(101);
  m.SetPosition(-1);
  EXPECT_EQ(m.Position(), 40);
  m.SetPosition(40);
  EXPECT_EQ(m.ImmediateRepaints(), repaints) << "same percent, same text: no repaint";
  m.SetMeterText("ZUZODuv loading...");
  EXPECT_EQ(m.ShownText(), "ZUZODuv loading...");
  m.SetMeterText("ZUZODuv loading...");
  EXPECT_EQ(m.ImmediateRepaints(), repaints + 1);
  m.SetMeterText("a%b%");
  EXPECT_EQ(m.ShownText(), "a40%b%");  // only the first "%" carries the percent
  m.SetPosition(41);
  EXPECT_EQ(m.ShownText(), "a41%b%");
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  // The test resets paints before each phase, so it counts only the paint events since the last
  // reset.
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    // Returning false lets the widget still handle the paint; the filter only counts.
    return false;
  }
};

TEST_F(GuiTest, MeterColourChangeIsPaintedOnceTheCommandReturns) {
  // A result text set before the navy colour, with the position already 0, must not stay on
  // the screen in yellow.
  platform::TVolgaMeter m;
  m.resize(200, 20);
  m.show();
  PaintCounter counter;
  m.installEventFilter(&counter);
  m.SetFontColor(platform::kMeterYellow);
  m.SetMeterText(" Present WSJT.LOG loaded. ");
  // This flushes the paints left from show and the yellow text, so the reset below counts only
  // what the colour change causes.
  QCoreApplication::processEvents();
  counter.paints = 0;
  m.SetFontColor(platform::kMeterNavy);
  m.SetPosition(0);
  QCoreApplication::processEvents();
  EXPECT_GE(counter.paints, 1);
  counter.paints = 0;
  m.SetFontColor(platform::kMeterNavy);  // the same colour: nothing to paint
  // Passing the fill colour the meter already has must schedule no paint, just like repeating the
  // font colour.
  m.SetFillColor(m.FillColor());
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  m.SetFillColor(platform::kMeterNavy);
  QCoreApplication::processEvents();
  EXPECT_GE(counter.paints, 1);
}

// An empty text gives only the percent, "" at 0 gives "0%". A text without '%' is shown unchanged,
// so 7 never appears. A lone "%" becomes the number and the sign, "100%".
TEST(MeterText, ComposeRule) {
  EXPECT_EQ(platform::TVolgaMeter::ComposeText("", 0), "0%");
  EXPECT_EQ(platform::TVolgaMeter::ComposeText(" QSO saved. ", 7), " QSO saved. ");
  EXPECT_EQ(platform::TVolgaMeter::ComposeText("%", 100), "100%");
}

// Each handler logs its index and the Down state of all three buttons, so the log proves the group
// has already updated when the handler runs. Clicking 0 gives "0:Duu", clicking 2 releases 0
// ("2:uuD"), and clicking 2 again raises it ("2:uuu").
TEST_F(GuiTest, ModeGroupKeepsAtMostOneDownAndRunsHandlerAfterTheChange) {
  QWidget host;
  platform::SpeedButtonGroup group;
  std::vector<platform::SpeedButton*> b;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    b.push_back(new platform::SpeedButton(QString::number(i), &host));
    b.back()->setGeometry(0, i * 25, 50, 20);
    group.Add(b.back());
    // b is captured by reference while it still grows; by the time any click runs, all three
    // buttons are in it.
    b.back()->OnClick = [&log, &b, i] {
      std::string s = std::to_string(i) + ":";
      for (auto* x : b) s += x->Down() ? "D" : "u";
      log.push_back(s);
    };
  }
  host.show();
  QTest::mouseClick(b[0], Qt::LeftButton);
  QTest::mouseClick(b[2], Qt::LeftButton);
  QTest::mouseClick(b[2], Qt::LeftButton);  // the down button comes up
  b[1]->SetDown(true);                      // from code: no handler
  EXPECT_EQ(log, (std::vector<std::string>{"0:Duu", "2:uuD", "2:uuu"}));
  // The code path changed the state, yet the log above holds no entry for button 1.
  EXPECT_TRUE(b[1]->Down());
}

TEST_F(GuiTest, RadioGroupRunsHandlerOnlyWhenAButtonBecomesSelected) {
  QWidget host;
  platform::RadioGroup group;
  std::vector<int> runs;
  std::vector<QRadioButton*> b;
  for (int i = 0; i < 3; ++i) {
    b.push_back(new QRadioButton(QString::number(i), &host));
    b.back()->setGeometry(0, i * 25, 60, 20);
  }
  // The button is checked before any button joins the group, so no handler exists yet to record
  // it.
  b[1]->setChecked(true);  // the layout's selection runs nothing
  for (int i = 0; i < 3; ++i) group.Add(b[i], [&runs, i] { runs.push_back(i); });
  host.show();
  QTest::mouseClick(b[1], Qt::LeftButton);  // already selected
  QTest::mouseClick(b[2], Qt::LeftButton);
  QTest::mouseClick(b[0], Qt::LeftButton);
  // Clicking button 1 while it was already selected recorded nothing, so only the changes to 2 and
  // then 0 appear.
  EXPECT_EQ(runs, (std::vector<int>{2, 0}));
  EXPECT_EQ(group.SelectedIndex(), 0);
}

// Guard catches the thrown error, sends its text to the services' ErrorBox (kept in svc.errors)
// and returns normally. In these cases a full stop is added unless the message ends in '.', ')' or
// '!'; for example "ends in digit 7" gains one and "paren)" does not. An empty message stays
// empty.
TEST_F(GuiTest, GuardShowsTheErrorBoxAndGoesOn) {
  const struct {
    std::string message, shown;
  } cases[] = {
      {"Cannot open file /x/WSJT.LOG", "Cannot open file /x/WSJT.LOG."},
      {"ends in digit 7", "ends in digit 7."},
      {"already.", "already."},
      {"paren)", "paren)"},
      {"bang!", "bang!"},
      {"", ""},
  };
  for (const auto& c : cases) {
    svc.errors.clear();
    EXPECT_NO_THROW(platform::Guard([&] { throw core::Error(c.message); })) << "the box ends the error; the program goes on";
    ASSERT_EQ(svc.errors.size(), 1u);
    EXPECT_EQ(svc.errors[0], c.shown);
  }
  svc.errors.clear();
  // A conversion error is shown in its own wording built around its argument, not as the message
  // plus a full stop.
  EXPECT_NO_THROW(platform::Guard([] { throw core::EConvertError("x"); }));
  EXPECT_EQ(svc.errors, std::vector<std::string>{"'x' is not a valid integer value."});
}

// The real dialog runs here. Before each blocking call, answer arms a zero-delay timer that fires
// inside the dialog's modal loop.
TEST_F(GuiTest, FileDialogWithoutANameOpensInTheCurrentDirectory) {
  namespace fs = std::filesystem;
  const fs::path before = fs::current_path();
  fs::create_directories(dir + "/elsewhere");
  fs::create_directories(dir + "/Map");
  platform::QtServices qt;
  QString seen;
  // Answers the next modal file dialog: notes its folder, then accepts a name or cancels.
  auto answer = [&seen](const QString& accept) {
    QTimer::singleShot(0, [&seen, accept] {
      // The timer runs only once the modal loop is turning, which is why the active modal widget
      // is the dialog.
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      seen = dlg->directory().absolutePath();
      if (accept.isEmpty()) {
        dlg->reject();
      } else {
        // The name is put in the dialog before accept, so the dialog returns it as the chosen
        // file.
        dlg->selectFile(accept);
        QMetaObject::invokeMethod(dlg, "accept");
      }
    });
  };
  answer(QString::fromStdString(dir + "/elsewhere/a.log"));
  // This first save opens in another folder. The later dialogs with an empty name must still open
  // in the process's current directory, which is switched to Map in between.
  ASSERT_TRUE(qt.SaveFileName(nullptr, dir + "/elsewhere/a.log").has_value());
  fs::current_path(dir + "/Map");
  answer(QString());
  EXPECT_FALSE(qt.SaveFileName(nullptr, "").has_value());
  EXPECT_EQ(seen.toStdString(), dir + "/Map");
  answer(QString());
  EXPECT_FALSE(qt.OpenFileName(nullptr, "All files (*.*)|*.*", "").has_value());
  EXPECT_EQ(seen.toStdString(), dir + "/Map");
  // The start directory is restored, since the process-wide working directory outlives this test.
  fs::current_path(before);
}

// A plain name keeps its form. "SORVIK.bin.x" loses both extensions and comes back with only its
// first letter capital. A bare lower-case name is returned as it is.
TEST(AppTitle, FromProgramFileName) {
  EXPECT_EQ(platform::AppTitleFromPath("/usr/bin/Sorvik"), "Sorvik");
  EXPECT_EQ(platform::AppTitleFromPath("/opt/SORVIK.bin.x"), "Sorvik");
  EXPECT_EQ(platform::AppTitleFromPath("sorvik"), "sorvik");
}

}  // namespace
