#pragma once
// A status bar of fixed-width text panels; the last panel takes what remains.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class StatusBar : public QWidget {
  Q_OBJECT
 public:
  StatusBar(std::vector<int> widths, QWidget* parent = nullptr);

  int PanelCount() const { return static_cast<int>(widths_.size()); }
  std::string PanelText(int i) const { return texts_.at(i); }
  void SetPanelText(int i, const std::string& text);
  int PanelWidth(int i) const { return widths_.at(i); }
  // The panel's rectangle in the bar's client coordinates.
  QRect PanelRect(int i) const;

  std::function<void()> OnResize;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<int> widths_;
  std::vector<std::string> texts_;
};

}  // namespace platform
