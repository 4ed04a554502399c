#pragma once
// What the band and mode clicks use of the map windows.
#include <functional>
#include <string>
#include <vector>

#include "platform/Form.h"
#include "platform/StringGrid.h"

namespace maps {

// A grid window that shows worked squares as marks in its cells.
class FieldGridWindow : public platform::Form {
  Q_OBJECT
 public:
  using platform::Form::Form;
  platform::StringGrid* StringGrid1 = nullptr;  // 10 x 10, or 40 x 40 for Europe
  std::vector<std::string> RichEdit1;           // hidden line buffer: the list last loaded
};

// One field ("JN"), or the sixteen Europe fields IM..LP.
struct FieldSelector {
  bool europe = false;
  std::string field;
  static FieldSelector Europe() { return {true, {}}; }
  static FieldSelector One(std::string f) { return {false, std::move(f)}; }
};

// Empties the window, sets the current directory to StartDir/Map, loads the list file (a
// missing file leaves it empty), shows " Can't find Europe Map." for the Europe selection when
// StartDir/Map/WWLEU.map is missing, runs beforeMarking, then marks every line.
void RemarkGridWindow(FieldGridWindow& window, const std::string& listFile, const FieldSelector& sel,
                      const std::function<void()>& beforeMarking = {});

// The text of the map chooser's field box (FStat->Edit1).
std::string ChooserFieldText();

// The dedicated grid window of a field ("JM" ... "LO"), or nullptr.
FieldGridWindow* DedicatedGrid(const std::string& field);

}  // namespace maps

// Window variables.
extern maps::FieldGridWindow* FGrid;  // single field of the chooser's choice
extern maps::FieldGridWindow* FEur;   // Europe, 40 x 40
