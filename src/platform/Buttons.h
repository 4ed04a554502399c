#pragma once
// The toggle buttons of the main window and the band radio group.
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <vector>

namespace platform {

// A mouse-only toggle button. Its handler runs after a user's click has changed its state;
// setting the state from code runs nothing.
class SpeedButton : public QToolButton {
  Q_OBJECT
 public:
  explicit SpeedButton(const QString& caption, QWidget* parent = nullptr);
  bool Down() const { return isChecked(); }
  void SetDown(bool down);
  std::function<void()> OnClick;
};

// The classic radio indicator: 13 px and 4 px to the caption, the room the band buttons'
// captions were fitted to. The style belongs to owner.
void UseClassicRadioIndicator(QRadioButton* b, QObject* owner);

// At most one button down, all may be up. A click on an up button puts it down and raises the
// one that was down; a click on the down button raises it. Then the clicked button's handler.
class SpeedButtonGroup {
 public:
  void Add(SpeedButton* b);
  const std::vector<SpeedButton*>& Buttons() const { return buttons_; }

 private:
  void Clicked(SpeedButton* b);
  std::vector<SpeedButton*> buttons_;
};

// Exactly one button selected. A handler runs only when its button becomes the selected one;
// selecting the selected one or being deselected runs nothing.
class RadioGroup {
 public:
  // The layout's selection runs nothing: select before Add.
  void Add(QRadioButton* b, std::function<void()> onSelected);
  int SelectedIndex() const;
  const std::vector<QRadioButton*>& Buttons() const { return buttons_; }

 private:
  std::vector<QRadioButton*> buttons_;
};

}  // namespace platform
