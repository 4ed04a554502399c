#pragma once
// Everything modal or outside the program goes through here, so tests can answer dialogs and
// record boxes instead of blocking on them.
#include <QRect>
#include <optional>
#include <string>

class QFileDialog;
class QWidget;

namespace platform {

class Services {
 public:
  virtual ~Services() = default;
  // Error box: the application title, an error icon and OK.
  virtual void ErrorBox(const std::string& text) = 0;
  // Plain message box with the application title and OK.
  virtual void MessageBox(const std::string& text) = 0;
  // filter in the "Description|pattern|Description|pattern" form; nothing on cancel.
  virtual std::optional<std::string> OpenFileName(QWidget* parent, const std::string& filter,
                                                  const std::string& fileName) = 0;
  virtual std::optional<std::string> SaveFileName(QWidget* parent, const std::string& fileName) = 0;
  // Starts the desktop's application for plain text on the file, or the desktop's own
  // application for a web address; no shell command line. OpenTextFile is false when no
  // application for plain text can be started.
  virtual bool OpenTextFile(const std::string& path) = 0;
  virtual void OpenUrl(const std::string& url) = 0;
  // The short caption-zoom animation between two screen rectangles.
  virtual void Zoom(const QRect& from, const QRect& to) = 0;
};

// The services in use; the program installs the Qt ones, a test its own double.
Services& services();
void SetServices(Services* s);

// The Qt implementation.
class QtServices : public Services {
 public:
  void ErrorBox(const std::string& text) override;
  void MessageBox(const std::string& text) override;
  std::optional<std::string> OpenFileName(QWidget* parent, const std::string& filter,
                                          const std::string& fileName) override;
  std::optional<std::string> SaveFileName(QWidget* parent, const std::string& fileName) override;
  bool OpenTextFile(const std::string& path) override;
  void OpenUrl(const std::string& url) override;
  void Zoom(const QRect& from, const QRect& to) override;
};

// Sets up the open dialog: the filters of the "Desc|pattern|..." form, shown by their
// descriptions, and the file name or, with none, the current directory.
void PrepareOpenDialog(QFileDialog& dlg, const std::string& filter, const std::string& fileName);

// "Desc|pat1; pat2|..." to Qt's "Desc (pat1 pat2);;..." form.
std::string QtFilterFromPairs(const std::string& filter);

}  // namespace platform
