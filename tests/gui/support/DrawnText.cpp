/*
 * These helpers record the text runs a widget paints, not its pixels. TextDrawnBy points a
 * QPainter at a RecordingDevice whose engine is a TextRecorder, and the widget renders into it.
 * Every non-text drawing call is dropped, and each text item is kept with its tight glyph box
 * mapped through the painter's current transform. The device reports the widget's size and the
 * primary screen's logical DPI, so fonts measure as they do on screen.
 */
#include "support/DrawnText.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QTextItem>
#include <QWidget>

namespace testing_support {

namespace {

class TextRecorder : public QPaintEngine {
 public:
  TextRecorder() : QPaintEngine(AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }
  void updateState(const QPaintEngineState& state) override {
    // Only the transform is tracked, because drawTextItem needs it to map boxes into device
    // coordinates. Text drawn after translate(10, 5) gets a box shifted by 10, 5.
    if (state.state() & DirtyTransform) transform_ = state.transform();
  }
  // Only text is kept.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTextItem(const QPointF& origin, const QTextItem& item) override {
    // tightBoundingRect is relative to the baseline, hence the shift by origin before the
    // transform is applied.
    const QRectF glyphs = QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(origin);
    runs.push_back({item.text(), transform_.mapRect(glyphs)});
  }

  std::vector<DrawnText> runs;

 private:
  QTransform transform_;
};

class RecordingDevice : public QPaintDevice {
 public:
  explicit RecordingDevice(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable TextRecorder engine;

 protected:
  int metric(PaintDeviceMetric m) const override {
    // This needs a QGuiApplication with a primary screen. At 96 dpi a width of 200 px gives
    // 200*254/960 = 52 mm after integer division.
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmWidthMM: return size_.width() * 254 / (10 * dpi);
      case PdmHeightMM: return size_.height() * 254 / (10 * dpi);
      case PdmNumColors: return 0;
      case PdmDepth: return 32;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return dpi;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  QSize size_;
};

}  // namespace

std::vector<DrawnText> TextDrawnBy(QWidget* widget) {
  RecordingDevice device(widget->size());
  {
    QPainter painter(&device);
    widget->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  }
  return device.engine.runs;
}

}  // namespace testing_support
