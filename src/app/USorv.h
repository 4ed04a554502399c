#pragma once
// The main window: the operator's workspace.
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <string>

#include "core/Locator.h"
#include "core/StartDir.h"
#include "platform/Buttons.h"
#include "platform/Form.h"
#include "platform/MainWindow.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"
#include "platform/VolgaMeter.h"

// Module values, set once before the first window is created.
class TFindDialog;

inline constexpr const char* LocatorLetters = core::kLocatorLetters;
inline constexpr const char* LocatorDigits = core::kLocatorDigits;

class TFMain : public platform::Form, public platform::MainWindow {
  Q_OBJECT
 public:
  TFMain();
  ~TFMain() override;

  void FormCreate() override;

  // Handlers.
  void StatusBar1Resize();
  void Exit1Click();
  void Map1Click();
  void MStatClick();
  void Usage1Click();
  void About1Click();
  void ImportZUZODUV1Click();
  void Find1Click();
  void SaveZUZODUV1Click();
  void SaveFiltrClick();
  void FindDialog1Find();
  void Edit1Change();
  void Edit1KeyDown(int key);
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void RadioButton5Click();
  void RadioButton6Click();
  void RadioButton7Click();
  void RadioButton8Click();
  void RadioButton9Click();
  void SpFltClick();
  void FSKBtnClick();
  void JT6BtnClick();
  void JT65BtnClick();
  void CWBtnClick();
  void JT2BtnClick();
  void JT4BtnClick();
  void WSPRBtnClick();
  void JT64BtnClick();
  void QRBBtnClick();
  void ODXBtnClick();

  // What the map, filter and distance code use of this window (USorvParts.cpp).
  platform::StringGrid& LogTable() const override;
  platform::StringGrid& FilteredTable() const override;
  platform::TVolgaMeter& Meter() const override;
  platform::StatusBar& Panels() const override;
  int CheckedBand() const override;
  platform::SpeedButton& FilterSwitch() const override;
  const platform::SpeedButtonGroup& ModeButtons() const override;
  std::string OwnLocator() const override;
  bool FilteredChosen() const override;

  // Controls.
  QWidget* Client = nullptr;  // the client area under the menu bar
  QMenuBar* MainMenu1 = nullptr;
  QMenu* File1 = nullptr;
  QAction* ImportZUZODUV1 = nullptr;
  QAction* Find1 = nullptr;
  QAction* SaveZUZODUV1 = nullptr;
  QAction* SaveFiltr = nullptr;
  QAction* N2 = nullptr;
  QAction* Exit1 = nullptr;
  QMenu* Window1 = nullptr;
  QAction* Map1 = nullptr;
  QAction* MStat = nullptr;
  QMenu* Help1 = nullptr;
  QAction* Usage1 = nullptr;
  QAction* N3 = nullptr;
  QAction* About1 = nullptr;

  QFrame* Panel1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  std::array<QRadioButton*, 9> RadioButtons{};  // RadioButton1 .. RadioButton9
  platform::RadioGroup BandGroup;
  platform::SpeedButton* SpFlt = nullptr;
  platform::SpeedButton* FSKBtn = nullptr;
  platform::SpeedButton* JT6Btn = nullptr;
  platform::SpeedButton* JT65Btn = nullptr;
  platform::SpeedButton* CWBtn = nullptr;
  platform::SpeedButton* JT2Btn = nullptr;
  platform::SpeedButton* JT4Btn = nullptr;
  platform::SpeedButton* WSPRBtn = nullptr;
  platform::SpeedButton* JT64Btn = nullptr;
  platform::SpeedButtonGroup ModeGroup;  // the eight mode buttons in table order
  platform::StringGrid* StringGrid1 = nullptr;  // the log
  platform::StringGrid* StringGrid2 = nullptr;  // the filtered QSOs
  platform::TVolgaMeter* DesignedMeter = nullptr;  // the idle bar between the tables
  platform::TVolgaMeter* VolgaMeter1 = nullptr;    // the working meter after start-up
  platform::StatusBar* StatusBar1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* QRBBtn = nullptr;
  QPushButton* ODXBtn = nullptr;
  QCheckBox* CheckBox1 = nullptr;

  // Dialog state kept between uses: the last opened name, the save dialog's name (shared by
  // both saves) and the find dialog, which keeps its text.
  std::string OpenDialog1FileName;
  std::string SaveDialog1FileName;
  TFindDialog* FindDialog1 = nullptr;

 protected:
  void FormClose(platform::CloseAction& action) override;
  void FormHide() override {}  // hiding the main window needs nothing of its own
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void BuildMenus();
  void SaveTable(platform::StringGrid* grid, const std::string& workingText, const std::string& resultText);
};

extern TFMain* FMain;

// The twelve column headers of both tables.
extern const std::array<const char*, 12> kLogHeaders;
