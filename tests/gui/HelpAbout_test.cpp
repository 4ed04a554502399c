// The help and about windows.
#include <QTest>

#include "app/UHelp.h"
#include "app/UInfo.h"
#include "app/USorv.h"
#include "app/Windows.h"
#include "support/Fixture.h"

namespace {

using testing_support::GuiTest;

class HelpAboutTest : public GuiTest {};

TEST_F(HelpAboutTest, HelpShowsItsElevenLinesAndKeepsEditsWhenHidden) {
  StartProgram();
  ASSERT_EQ(app::FindWindow("FHelp"), FHelp);
  EXPECT_FALSE(FHelp->isVisible());
  const QStringList lines = FHelp->RichEdit1->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[0], QString());
  EXPECT_EQ(lines[1], QStringLiteral("Sorvik is able to:"));
  EXPECT_EQ(lines[2], QString::fromUtf8("\xC2\xB7\tMark at the map QTH-Locator grids You worked using WSJT. "));
  EXPECT_EQ(lines[7], QString::fromUtf8("\xC2\xB7\tWrite additional info to WSJT.LOG. "));
  EXPECT_EQ(lines[8], QString());
  EXPECT_EQ(lines[10], QStringLiteral("and push the knobes."));
  EXPECT_EQ(FHelp->windowTitle(), QStringLiteral(" Help"));
  EXPECT_EQ(FHelp->minimumSize(), FHelp->maximumSize());
  EXPECT_FALSE(FHelp->windowFlags() & Qt::WindowMaximizeButtonHint);

  FMain->Usage1->trigger();
  EXPECT_TRUE(FHelp->isVisible());
  FHelp->RichEdit1->moveCursor(QTextCursor::End);
  QTest::keyClicks(FHelp->RichEdit1, "x");
  QTest::keyClick(FHelp->RichEdit1, Qt::Key_Return);  // adds no line break
  FHelp->Button1->click();
  EXPECT_FALSE(FHelp->isVisible());
  FMain->Usage1->trigger();
  EXPECT_TRUE(FHelp->isVisible());
  EXPECT_TRUE(FHelp->RichEdit1->toPlainText().endsWith(QStringLiteral("knobes.x")));
  FHelp->close();
  EXPECT_FALSE(FHelp->isVisible());
  EXPECT_EQ(app::FindWindow("FHelp"), FHelp);
}

TEST_F(HelpAboutTest, AboutZoomsAtCreationAndClosesOnItsSurfaceOnly) {
  StartProgram();
  ASSERT_EQ(app::FindWindow("FInfo"), FInfo);
  // The last zoom at start-up is the about window's opening zoom, from its centre.
  ASSERT_FALSE(svc.zooms.empty());
  const QRect bounds = FInfo->OuterBounds();
  EXPECT_EQ(svc.zooms.back().second, bounds);
  EXPECT_EQ(svc.zooms.back().first.topLeft(),
            QPoint(bounds.left() + bounds.width() / 2, bounds.top() + bounds.height() / 2));
  EXPECT_FALSE(FInfo->isVisible());
  EXPECT_TRUE(FInfo->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(FInfo->size(), QSize(390, 231));
  EXPECT_FALSE(FInfo->ULImage1->pixmap().isNull());
  EXPECT_EQ(FInfo->ULImage1->pixmap().size(), QSize(164, 114));
  EXPECT_TRUE(FInfo->ULLabel2->text().endsWith(QStringLiteral("utility for weak signal modes enthusiasts")));

  for (int round = 0; round < 2; ++round) {
    const std::size_t zooms = svc.zooms.size();
    FMain->About1->trigger();
    EXPECT_TRUE(FInfo->isVisible());
    EXPECT_EQ(svc.zooms.size(), zooms);  // showing plays no zoom
    QTest::mouseClick(FInfo->ULImage1, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(FInfo->Label2, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(FInfo->isVisible());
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
