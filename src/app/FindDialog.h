#pragma once
// The main window's find dialog: modeless, a text box with Find Next and Cancel only (the
// search always runs downwards and ignores case, so no options are offered).
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

class TFindDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TFindDialog(QWidget* parent);

  // Shows the dialog with its last text, or brings it to the front.
  void Execute();
  std::string FindText() const;
  void SetFindText(const std::string& text);

  std::function<void()> OnFind;  // runs on each Find Next

  QLineEdit* Edit = nullptr;
  QPushButton* FindNext = nullptr;
  QPushButton* Cancel = nullptr;
};
