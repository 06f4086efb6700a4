// The help window of the Qt desktop: shows the panels of a help instance with a contents tree,
// an index with a search field, links, "Zurück" and "Schließen". One window per help instance,
// created on first use; not modal, so a dialog that asked for help stays usable.
#pragma once

#include <map>
#include <memory>

#include "platform/help.h"

class QWidget;

namespace pmqt {

class HelpWindow;

class QtHelpViewer : public pm::HelpViewer {
 public:
  QtHelpViewer();
  ~QtHelpViewer() override;

  void ShowPanel(HWND instance, const std::string& title, const pm::HelpLibrary& library,
                 const pm::HelpPanel& panel) override;
  void ShowContents(HWND instance, const std::string& title, const pm::HelpLibrary& library) override;
  void ShowIndex(HWND instance, const std::string& title, const pm::HelpLibrary& library) override;
  void Close(HWND instance) override;

  // The help window of an instance, nullptr before its first request (for tests).
  QWidget* Window(HWND instance) const;

 private:
  HelpWindow& WindowFor(HWND instance, const std::string& title, const pm::HelpLibrary& library);
  std::map<HWND, std::unique_ptr<HelpWindow>> windows_;
};

// Installs a QtHelpViewer for the lifetime of the object, then restores the previous viewer.
class ScopedQtHelpViewer {
 public:
  ScopedQtHelpViewer();
  ~ScopedQtHelpViewer();
  ScopedQtHelpViewer(const ScopedQtHelpViewer&) = delete;
  ScopedQtHelpViewer& operator=(const ScopedQtHelpViewer&) = delete;
  QtHelpViewer& Viewer() { return viewer_; }

 private:
  QtHelpViewer viewer_;
  pm::HelpViewer* previous_;
};

}  // namespace pmqt
