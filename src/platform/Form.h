#pragma once
// A window of the program: created once, hidden, and only ever shown and hidden until exit.
#include <QWidget>
#include <string>

class QMenuBar;

namespace platform {

enum class CloseAction { None, Hide, Free };

// A fixed single border: caption, system menu, minimise and close; no maximise, no resizing.
inline constexpr Qt::WindowFlags kFixedSingleBorder =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

class Form : public QWidget {
  Q_OBJECT
 public:
  explicit Form(Qt::WindowFlags flags = Qt::Window);

  // Makes the window visible, modeless, and brings it to the front.
  void Show();
  void Hide();
  // Asks the window to close: its close handler chooses what closing does (hide by default).
  void Close();

  std::string Caption() const;
  void SetCaption(const std::string& caption);

  // Outer (frame) position on the screen and client size.
  void PlaceOuter(int left, int top);
  void SetClientSize(int width, int height, bool fixed);
  // A window with a menu bar: the client area of the given fixed size lies under the menu, and
  // the controls are placed on it.
  QWidget* MakeClientUnderMenu(QMenuBar* menu, int width, int height);

  // The window's outer bounds on the screen, as the zoom animation uses them.
  QRect OuterBounds() const;
  void ZoomOpen() const;
  void ZoomClose() const;

  // Runs once, right after the window has been constructed (hidden).
  virtual void FormCreate() {}

 signals:
  void freed();

 protected:
  virtual void FormShow() {}
  virtual void FormHide() {}
  virtual void FormClose(CloseAction& /*action*/) {}

  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

// Constructs the window hidden and runs its creation handler.
template <class T>
T* CreateForm() {
  T* f = new T();
  f->FormCreate();
  return f;
}

}  // namespace platform
