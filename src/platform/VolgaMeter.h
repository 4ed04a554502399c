#pragma once
// A progress meter panel: a bar that fills with the position and a centred text over it.
// It repaints at once, inside the running command, whenever what it shows changes.
#include <QColor>
#include <QWidget>
#include <string>

namespace platform {

// The colours of the long commands' texts: working, and the result.
inline const QColor kMeterYellow{255, 255, 0};
inline const QColor kMeterNavy{0, 0, 128};

class TVolgaMeter : public QWidget {
  Q_OBJECT
 public:
  explicit TVolgaMeter(QWidget* parent = nullptr);

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  const std::string& MeterText() const { return meterText_; }
  QColor FillColor() const { return fillColor_; }
  QColor FontColor() const { return fontColor_; }

  // Values outside Min..Max are ignored.
  void SetPosition(int v);
  void SetMeterText(const std::string& text);
  // A new colour shows at the next paint: the next immediate repaint, or once the running
  // command has returned to the event loop.
  void SetFillColor(const QColor& c);
  void SetFontColor(const QColor& c);

  // What the meter shows: the kept percent and text.
  int ShownPercent() const { return shownPercent_; }
  const std::string& ShownText() const { return shownText_; }
  // How often a change forced an immediate repaint (for tests).
  int ImmediateRepaints() const { return immediateRepaints_; }

  static std::string ComposeText(const std::string& meterText, int percent);
  // row * 100 / rowCount, the remainder dropped.
  static int Percent(int row, int rowCount) {
    return static_cast<int>(static_cast<long long>(row) * 100 / rowCount);
  }
  // The first row whose Percent is at least percent: a long command shows the meter there only.
  static int FirstRowOf(int percent, int rowCount) {
    return static_cast<int>((static_cast<long long>(percent) * rowCount + 99) / 100);
  }
  // One step of a long command: shown, at the percent, the working text in yellow.
  void ShowWorking(int percent, const std::string& text) {
    show();
    SetPosition(percent);
    SetFontColor(kMeterYellow);
    SetMeterText(text);
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Recompute();

  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  QColor fillColor_{255, 255, 0};
  QColor fontColor_;
  std::string meterText_;
  int shownPercent_ = 0;
  std::string shownText_;
  int immediateRepaints_ = 0;
};

}  // namespace platform
