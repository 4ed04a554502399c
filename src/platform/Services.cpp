/*
 * Provides the services that a test can replace, falling back to one static QtServices when none
 * is installed. The Qt versions title their boxes with AppTitle, set up file dialogs from the
 * bar-separated filter form, use the desktop opener, and draw a blocking zoom with a temporary
 * frameless outline.
 */
#include "platform/Services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <sstream>
#include <vector>

#include "platform/Guard.h"
#include "platform/Text.h"
#include "platform/TextEditor.h"

namespace platform {

namespace {
QtServices& DefaultServices() {
  static QtServices s;
  return s;
}
Services* g_services = nullptr;

// Splits on every '|' and keeps empty pieces: "a||b" gives a, an empty piece and b, and "" gives
// one empty piece.
std::vector<std::string> SplitBar(const std::string& s) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    if (c == '|') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

// A frameless outline that grows or shrinks between two rectangles, drawn step by step
// without going back to the event loop.
class ZoomOutline : public QWidget {
 public:
  ZoomOutline()
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
  }
};
// A dialog that holds no file name opens in the process's current directory (which the band
// and mode clicks move to "Map"), not in the folder Qt last visited.
void SelectFileOrCurrentDir(QFileDialog& dlg, const std::string& fileName) {
  if (fileName.empty())
    dlg.setDirectory(QDir::currentPath());
  else
    dlg.selectFile(FromBytes(fileName));
}
}  // namespace

// With nothing installed, or after SetServices(nullptr), the static QtServices answers.
Services& services() { return g_services ? *g_services : DefaultServices(); }
void SetServices(Services* s) { g_services = s; }

void QtServices::ErrorBox(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, FromBytes(AppTitle()), FromBytes(text), QMessageBox::Ok);
  box.exec();
}

void QtServices::MessageBox(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, FromBytes(AppTitle()), FromBytes(text), QMessageBox::Ok);
  box.exec();
}

std::string QtFilterFromPairs(const std::string& filter) {
  const auto parts = SplitBar(filter);
  std::string out;
  // The pieces are read as description-pattern pairs, so an odd last piece with no pattern is
  // dropped.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string pattern;
    for (char c : parts[i + 1]) {
      // For example, "*.txt; *.log" turns ';' into ' ', giving two spaces in a row, and the second
      // is skipped, leaving "*.txt *.log".
      if (c == ';') c = ' ';
      if (c == ' ' && (!pattern.empty() && pattern.back() == ' ')) continue;
      pattern += c;
    }
    if (!out.empty()) out += ";;";
    out += parts[i] + " (" + pattern + ")";
  }
  return out;
}

void PrepareOpenDialog(QFileDialog& dlg, const std::string& filter, const std::string& fileName) {
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::AnyFile);  // a typed name of a missing file is accepted
  dlg.setNameFilter(FromBytes(QtFilterFromPairs(filter)));
  // The descriptions name their patterns already: Qt would add the pattern list once more.
  dlg.setOption(QFileDialog::HideNameFilterDetails);
  SelectFileOrCurrentDir(dlg, fileName);
}

std::optional<std::string> QtServices::OpenFileName(QWidget* parent, const std::string& filter,
                                                    const std::string& fileName) {
  QFileDialog dlg(parent);
  PrepareOpenDialog(dlg, filter, fileName);
  // Cancel or an empty selection gives nullopt; otherwise only the first selected file is
  // returned.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return ToBytes(dlg.selectedFiles().first());
}

std::optional<std::string> QtServices::SaveFileName(QWidget* parent, const std::string& fileName) {
  QFileDialog dlg(parent);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  // No overwrite prompt is shown, so an existing name comes back as chosen.
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  dlg.setOption(QFileDialog::ReadOnly, false);
  SelectFileOrCurrentDir(dlg, fileName);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  return ToBytes(dlg.selectedFiles().first());
}

bool QtServices::OpenTextFile(const std::string& path) { return OpenInTextEditor(path); }

void QtServices::OpenUrl(const std::string& url) { QDesktopServices::openUrl(QUrl(FromBytes(url))); }

void QtServices::Zoom(const QRect& from, const QRect& to) {
  ZoomOutline outline;
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {
    // The steps use integer arithmetic from 0 to 8: for left edges 0 and 400, step 3 gives 400*3/8
    // = 150, and step 8 lands exactly on the target.
    const auto lerp = [i](int a, int b) { return a + (b - a) * i / kSteps; };
    QRect r(QPoint(lerp(from.left(), to.left()), lerp(from.top(), to.top())),
            QPoint(lerp(from.right(), to.right()), lerp(from.bottom(), to.bottom())));
    // A zoom to or from a point would give an empty widget, so the size is held at 2×2 or more to
    // keep the outline drawable.
    if (r.width() < 2 || r.height() < 2) r.setSize(QSize(2, 2));
    outline.setGeometry(r);
    if (!outline.isVisible()) outline.show();
    // repaint draws at once, which matters because the loop never returns to the event loop, so a
    // queued update would not appear before the sleep.
    outline.repaint();
    // Nine frames of 12 ms each block the caller for about 108 ms.
    QThread::msleep(12);
  }
  outline.hide();
}

}  // namespace platform
