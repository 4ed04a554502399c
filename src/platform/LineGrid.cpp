#include "platform/LineGrid.h"

#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace platform {

namespace {

// The plain layout stacks lines at the face's own spacing and ignores a block's line height.
// The edit asks for a block's rectangle before it paints, hit-tests or moves through the
// block's lines, so that is where the lines are moved onto the grid.
class GridDocumentLayout final : public QPlainTextDocumentLayout {
 public:
  GridDocumentLayout(QTextDocument* doc, LineGrid grid) : QPlainTextDocumentLayout(doc), grid_(grid) {}

  QRectF blockBoundingRect(const QTextBlock& block) const override {
    QRectF r = QPlainTextDocumentLayout::blockBoundingRect(block);  // lays the block out if needed
    if (!block.isVisible()) return r;
    QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      QTextLine line = layout->lineAt(i);
      line.setLeadingIncluded(false);  // the pitch takes the place of the face's leading
      line.setPosition(QPointF(line.x(), i * grid_.pitch + grid_.baseline - line.ascent()));
    }
    const qreal bottomMargin = block.next().isValid() ? 0 : document()->documentMargin();
    r.setHeight(layout->lineCount() * grid_.pitch + bottomMargin);
    return r;
  }

 private:
  LineGrid grid_;
};

}  // namespace

void SetLineGrid(QPlainTextEdit* edit, LineGrid grid) {
  const QTextDocument* old = edit->document();
  auto* doc = new QTextDocument(edit);
  doc->setDocumentLayout(new GridDocumentLayout(doc, grid));
  doc->documentLayout()->setPaintDevice(edit->viewport());
  doc->setDefaultFont(old->defaultFont());
  doc->setDefaultTextOption(old->defaultTextOption());
  doc->setDocumentMargin(old->documentMargin());
  doc->setPlainText(old->toPlainText());
  edit->setDocument(doc);  // the edit drops its own document
}

GridLabel::GridLabel(const QString& text, LineGrid grid, QWidget* parent)
    : QLabel(text, parent), grid_(grid) {
  setTextFormat(Qt::PlainText);
}

void GridLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const QStringList lines = text().split(QLatin1Char('\n'));
  const QRect block =
      QStyle::alignedRect(layoutDirection(), alignment(), QSize(box.width(), int(lines.size()) * grid_.pitch), box);
  const QFontMetrics fm(font());
  p.setPen(palette().color(foregroundRole()));
  for (int i = 0; i < lines.size(); ++i) {
    const QRect slot(block.left(), block.top() + i * grid_.pitch, block.width(), grid_.pitch);
    const QRect line = QStyle::alignedRect(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask,
                                           QSize(fm.horizontalAdvance(lines[i]), grid_.pitch), slot);
    p.drawText(QPoint(line.left(), line.top() + grid_.baseline), lines[i]);
  }
}

}  // namespace platform
