#pragma once
// The usage notes window: an editable text (changes last until exit) and a Close button.
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Form.h"

class TFHelp : public platform::Form {
  Q_OBJECT
 public:
  TFHelp();

  void Button1Click();

  QPushButton* Button1 = nullptr;
  QPlainTextEdit* RichEdit1 = nullptr;

  // The usage text loaded with the window, line by line.
  static const char* const kUsageLines[11];

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TFHelp* FHelp;
