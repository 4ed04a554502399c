#pragma once
// The map chooser " Band - Grid": Europe, one field of the user's choice, or the dedicated
// window of one field, marked from the checked band's worked-square list.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "platform/Form.h"

class TFStat : public platform::Form {
  Q_OBJECT
 public:
  TFStat();
  ~TFStat() override;
  void FormCreate() override;

  // Handlers.
  void BtnEuClick();
  void BtnSingleClick();
  void BtnNextClick();
  void Edit1Change();
  void Edit1KeyDown(int key);
  void Button1Click();  // "View"

  // The stem of the band button checked on the main window ("144", "1g3").
  static std::string CheckedBandStem();

  // Controls.
  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* BtnEu = nullptr;
  QRadioButton* BtnSingle = nullptr;
  QLabel* Label2 = nullptr;
  QRadioButton* BtnNext = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenFieldBox();
};

extern TFStat* FStat;
