// The help and about windows.
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "app/UHelp.h"
#include "app/UInfo.h"
#include "app/USorv.h"
#include "app/Windows.h"
#include "support/DrawnText.h"
#include "support/Fixture.h"

namespace {

using testing_support::GuiTest;

class HelpAboutTest : public GuiTest {};

// Where the edit itself puts a block, in its viewport's coordinates.
struct EditGeometry : QPlainTextEdit {
  using QPlainTextEdit::blockBoundingGeometry;
  using QPlainTextEdit::contentOffset;
};
// blockBoundingGeometry gives the block's box in document coordinates, and adding contentOffset
// moves it into the viewport's coordinates, the same space as viewport()->rect(). The
// using-declarations in EditGeometry make the two protected members nameable, and the member
// pointers then call them on any QPlainTextEdit without a cast.
QRectF BlockInViewport(QPlainTextEdit* edit, const QTextBlock& block) {
  return (edit->*&EditGeometry::blockBoundingGeometry)(block).translated((edit->*&EditGeometry::contentOffset)());
}

// Edge by edge, so that the box of an empty line counts too.
bool Within(const QRectF& inner, const QRectF& outer) {
  // The comparisons are inclusive, so a box that touches an edge still counts as inside. For
  // example, (0, 0)..(0, 13) lies within (0, 0)..(403, 159).
  return inner.left() >= outer.left() && inner.top() >= outer.top() && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

// Used only in failure messages, printed as "(left, top)..(right, bottom)".
std::string Describe(const QRectF& r) {
  return QStringLiteral("(%1, %2)..(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).toStdString();
}

TEST_F(HelpAboutTest, HelpShowsItsElevenLinesAndKeepsEditsWhenHidden) {
  StartProgram();
  // The window exists from start-up, under its own name, before the user ever asks for it.
  ASSERT_EQ(app::FindWindow("FHelp"), FHelp);
  EXPECT_FALSE(FHelp->isVisible());
  const QStringList lines = FHelp->RichEdit1->toPlainText().split(QLatin1Char('\n'));
  // Splitting on '\n' gives eleven parts, so the text holds ten line breaks. The first and ninth
  // lines are empty.
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[0], QString());
  EXPECT_EQ(lines[1], QStringLiteral("Sorvik is able to:"));
  EXPECT_EQ(lines[2], QString::fromUtf8("\xC2\xB7\tMark at the map QTH-Locator grids You worked using WSJT. "));
  EXPECT_EQ(lines[7], QString::fromUtf8("\xC2\xB7\tWrite additional info to WSJT.LOG. "));
  EXPECT_EQ(lines[8], QString());
  EXPECT_EQ(lines[10], QStringLiteral("and push the knobes."));
  EXPECT_EQ(FHelp->windowTitle(), QStringLiteral(" Help"));
  // Equal minimum and maximum sizes mean the user cannot resize the window, and it has no maximize
  // button either.
  EXPECT_EQ(FHelp->minimumSize(), FHelp->maximumSize());
  EXPECT_FALSE(FHelp->windowFlags() & Qt::WindowMaximizeButtonHint);

  FMain->Usage1->trigger();
  EXPECT_TRUE(FHelp->isVisible());
  // The cursor goes to the end so that the typed "x" lands right after "knobes.", which is what
  // the check after re-showing looks for.
  FHelp->RichEdit1->moveCursor(QTextCursor::End);
  QTest::keyClicks(FHelp->RichEdit1, "x");
  QTest::keyClick(FHelp->RichEdit1, Qt::Key_Return);  // adds no line break
  // Button1 only hides the window, so the edit keeps the typed text when Usage1 shows it again.
  FHelp->Button1->click();
  EXPECT_FALSE(FHelp->isVisible());
  FMain->Usage1->trigger();
  EXPECT_TRUE(FHelp->isVisible());
  EXPECT_TRUE(FHelp->RichEdit1->toPlainText().endsWith(QStringLiteral("knobes.x")));
  // Closing also only hides: FindWindow still returns the same object afterwards.
  FHelp->close();
  EXPECT_FALSE(FHelp->isVisible());
  EXPECT_EQ(app::FindWindow("FHelp"), FHelp);
}

// The box is sized for the designed face, 13 px a line with the baseline 11 px below the line's
// top; the face that stands in for it here has a larger line spacing of its own.
TEST_F(HelpAboutTest, UsageLinesStandWholeInTheTextBoxAtTheDesignedPitch) {
  StartProgram();
  FMain->Usage1->trigger();
  QPlainTextEdit* edit = FHelp->RichEdit1;
  ASSERT_EQ(edit->geometry(), QRect(2, 3, 403, 159));
  const auto expectLinesOnTheGrid = [edit](int lineCount) {
    const QRectF viewport(edit->viewport()->rect());
    // Every block is measured from the first block's top, so the check does not depend on the
    // document margin above it.
    const qreal firstTop = BlockInViewport(edit, edit->document()->firstBlock()).top();
    int n = 0;
    for (QTextBlock b = edit->document()->firstBlock(); b.isValid(); b = b.next(), ++n) {
      SCOPED_TRACE("line " + std::to_string(n + 1) + " \"" + b.text().toStdString() + "\"");
      const QRectF slot = BlockInViewport(edit, b);
      // Each block must lay out as one line. A wrapped line would break the 13 px pitch checked
      // below.
      ASSERT_EQ(b.layout()->lineCount(), 1);
      const QTextLine line = b.layout()->lineAt(0);
      const QRectF box = line.naturalTextRect().translated(slot.topLeft());
      // With n = 3, the fourth block's slot must start at firstTop + 39.
      EXPECT_DOUBLE_EQ(slot.top(), firstTop + 13 * n);
      // The baseline is the top of the line's natural box plus its ascent, and it must sit 11 px
      // below the slot's top.
      EXPECT_DOUBLE_EQ(box.top() + line.ascent(), slot.top() + 11);
      EXPECT_TRUE(Within(box, viewport)) << Describe(box) << " outside " << Describe(viewport);
    }
    EXPECT_EQ(n, lineCount);
  };
  expectLinesOnTheGrid(11);

  // An edit inside a line, and one that joins the empty ninth line with the tenth, lay the
  // changed lines out again.
  edit->moveCursor(QTextCursor::End);
  QTest::keyClicks(edit, "x");
  // findBlockByNumber(9) is the tenth block. A cursor at its start followed by Backspace merges it
  // into the empty ninth block, which leaves 10 blocks.
  edit->setTextCursor(QTextCursor(edit->document()->findBlockByNumber(9)));
  QTest::keyClick(edit, Qt::Key_Backspace);
  ASSERT_EQ(edit->document()->blockCount(), 10);
  expectLinesOnTheGrid(10);
}

TEST_F(HelpAboutTest, AboutNoteShowsItsThreeLinesWhole) {
  StartProgram();
  FMain->About1->trigger();
  QLabel* note = FInfo->Label2;
  ASSERT_EQ(note->geometry(), QRect(177, 115, 208, 39));
  // The runs the label paints, each with its text and its ink box in the label's own coordinates.
  // The note must come out as exactly three runs.
  const std::vector<testing_support::DrawnText> drawn = testing_support::TextDrawnBy(note);
  const QStringList lines = {QStringLiteral("This is draft version."), QStringLiteral("Program is still under development. "),
                             QStringLiteral("Check updates.")};
  ASSERT_EQ(drawn.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(drawn[i].text, lines[i]);
    EXPECT_TRUE(Within(drawn[i].ink, note->rect())) << Describe(drawn[i].ink) << " outside 208 x 39";
  }
}

TEST_F(HelpAboutTest, AboutZoomsAtCreationAndClosesOnItsSurfaceOnly) {
  StartProgram();
  ASSERT_EQ(app::FindWindow("FInfo"), FInfo);
  // The last zoom at start-up is the about window's opening zoom, from its centre.
  ASSERT_FALSE(svc.zooms.empty());
  const QRect bounds = FInfo->OuterBounds();
  // A zoom is a (from, to) pair. The opening zoom ends on the window's outer bounds.
  EXPECT_EQ(svc.zooms.back().second, bounds);
  // It starts at the centre, using integer halves. Bounds at (0, 0) sized 390 x 231 give a start
  // at (195, 115).
  EXPECT_EQ(svc.zooms.back().first.topLeft(),
            QPoint(bounds.left() + bounds.width() / 2, bounds.top() + bounds.height() / 2));
  EXPECT_FALSE(FInfo->isVisible());
  EXPECT_TRUE(FInfo->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(FInfo->size(), QSize(390, 231));
  EXPECT_FALSE(FInfo->ULImage1->pixmap().isNull());
  EXPECT_EQ(FInfo->ULImage1->pixmap().size(), QSize(164, 114));
  EXPECT_TRUE(FInfo->ULLabel2->text().endsWith(QStringLiteral("utility for weak signal modes enthusiasts")));

  // Two rounds show that hiding does not destroy the window and that the second showing behaves
  // like the first.
  for (int round = 0; round < 2; ++round) {
    const std::size_t zooms = svc.zooms.size();
    FMain->About1->trigger();
    EXPECT_TRUE(FInfo->isVisible());
    EXPECT_EQ(svc.zooms.size(), zooms);  // showing plays no zoom
    // Clicks on the image and on the note leave the window open.
    QTest::mouseClick(FInfo->ULImage1, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(FInfo->Label2, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(FInfo->isVisible());
    // (380, 225) lies inside the 390 x 231 form but outside its children, so the click lands on
    // the form itself. It hides the window and plays one zoom, starting from the window's bounds.
    QTest::mouseClick(FInfo, Qt::LeftButton, {}, QPoint(380, 225));
    EXPECT_FALSE(FInfo->isVisible());
    ASSERT_EQ(svc.zooms.size(), zooms + 1);
    EXPECT_EQ(svc.zooms.back().first, FInfo->OuterBounds());
  }
}

TEST_F(HelpAboutTest, LinkOpensTheDocumentationAndKeepsTheWindow) {
  StartProgram();
  FMain->About1->trigger();
  QTest::mouseClick(FInfo->Label1, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(svc.openedUrls.size(), 1u);
  // The README that comes with the program.
  EXPECT_EQ(svc.openedUrls[0], "file://" SORVIK_SOURCE_DIR "/README.md");
  EXPECT_TRUE(FInfo->isVisible());
}

}  // namespace
