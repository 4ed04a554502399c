/*
 * Gives radio buttons a shared proxy style with a fixed indicator size and wraps tool buttons as
 * toggles whose handlers run under Guard. SpeedButtonGroup rewires each button's click so that its
 * one-down rule runs before the button's handler. RadioGroup runs a handler only when a button
 * becomes selected.
 */
#include "platform/Buttons.h"

#include <QProxyStyle>

#include "platform/Guard.h"

namespace platform {

namespace {
class ClassicRadioStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric m, const QStyleOption* o = nullptr, const QWidget* w = nullptr) const override {
    switch (m) {
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return 13;
      case PM_RadioButtonLabelSpacing:
        return 4;
      default:
        return QProxyStyle::pixelMetric(m, o, w);
    }
  }
};
}  // namespace

void UseClassicRadioIndicator(QRadioButton* b, QObject* owner) {
  // There is one style per owner: later calls find the direct child made by the first call and
  // reuse it, so it is freed with the owner.
  auto* style = owner->findChild<ClassicRadioStyle*>(QString(), Qt::FindDirectChildrenOnly);
  if (!style) {
    style = new ClassicRadioStyle;
    style->setParent(owner);
  }
  b->setStyle(style);
}

SpeedButton::SpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
  setText(caption);
  setCheckable(true);
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  connect(this, &QToolButton::clicked, this, [this] {
    if (OnClick) Guard(OnClick);
  });
}

void SpeedButton::SetDown(bool down) {
  // With signals blocked, the toggled signal from setChecked reaches no connected handler.
  const QSignalBlocker block(this);
  setChecked(down);
}

void SpeedButtonGroup::Add(SpeedButton* b) {
  buttons_.push_back(b);
  // The group's rule must run before the button's handler, so the group calls it.
  QObject::disconnect(b, &QToolButton::clicked, nullptr, nullptr);
  // Without the disconnect, OnClick would run twice: once from the constructor's connection and
  // once from Clicked.
  QObject::connect(b, &QToolButton::clicked, b, [this, b] { Clicked(b); });
}

void SpeedButtonGroup::Clicked(SpeedButton* b) {
  // clicked arrives after Qt has flipped the state, so Down() is the new state. A button just put
  // down raises the others; a button just raised changes nothing else.
  if (b->Down())
    for (SpeedButton* other : buttons_)
      if (other != b) other->SetDown(false);
  if (b->OnClick) Guard(b->OnClick);
}

void RadioGroup::Add(QRadioButton* b, std::function<void()> onSelected) {
  buttons_.push_back(b);
  QObject::connect(b, &QRadioButton::toggled, b, [onSelected = std::move(onSelected)](bool on) {
    if (on && onSelected) Guard(onSelected);
  });
}

int RadioGroup::SelectedIndex() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

}  // namespace platform
