#pragma once
// The DXCC worked-list window: three lists and an empty grid; nothing in the program shows it.
#include <QComboBox>
#include <QFrame>

#include "dx/DrawGrid.h"
#include "platform/Form.h"
#include "platform/StatusBar.h"

class TFDX : public platform::Form {
  Q_OBJECT
 public:
  TFDX();
  ~TFDX() override;

  void FormResize();
  void FormActivate();

  QFrame* Panel1 = nullptr;
  platform::StatusBar* StatusBar1 = nullptr;
  dx::DrawGrid* DrawGrid1 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // award
  QComboBox* ComboBox3 = nullptr;  // mode
  QComboBox* ComboBox2 = nullptr;  // band

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
};

extern TFDX* FDX;
