#pragma once
// The about window: borderless; a click on its own surface closes it, the link opens the
// program's documentation.
#include <QLabel>
#include <string>

#include "platform/Form.h"
#include "platform/LineGrid.h"

class TFInfo : public platform::Form {
  Q_OBJECT
 public:
  TFInfo();

  void FormCreate() override;
  void FormClick();
  void Label1Click();

  QLabel* ULLabel1 = nullptr;
  QLabel* ULLabel2 = nullptr;
  QLabel* ULLabel3 = nullptr;
  QLabel* ULImage1 = nullptr;
  QLabel* ULLabel6 = nullptr;
  QLabel* Label1 = nullptr;  // the link
  platform::GridLabel* Label2 = nullptr;

  // The address the link opens: the README installed with the program, unless the build
  // was configured with another.
  static std::string DocumentationUrl();

 protected:
  void FormClose(platform::CloseAction& action) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TFInfo* FInfo;
