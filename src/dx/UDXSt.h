#pragma once
// The DX statistics window: the countries of "cty.dat" and the "Get Stats" item lists.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "platform/Form.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

class TFDXSt : public platform::Form {
  Q_OBJECT
 public:
  TFDXSt();
  ~TFDXSt() override;

  void FormCreate() override;
  void Close1Click();
  void StatBtnClick();

  QWidget* Client = nullptr;  // the client area under the menu bar
  platform::StringGrid* StringGrid1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* File1 = nullptr;
  QAction* SaveStatisticstofile1 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // band
  QComboBox* ComboBox2 = nullptr;  // mode
  QPushButton* StatBtn = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QAction* Close1 = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* DXLabel = nullptr;
  QLabel* CNTLabel = nullptr;
  QLabel* WPXLabel = nullptr;
  QLabel* CQLabel = nullptr;
  QLabel* ITULabel = nullptr;
  platform::StatusBar* StatusBar1 = nullptr;

 protected:
  void FormShow() override;
};

extern TFDXSt* FDXSt;
