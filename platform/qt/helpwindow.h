// The help window of the Qt desktop: shows the panels of a help instance (as pages of
// helppage.h) with a contents tree, an index with a search field, links, "Zurück", "Hilfe
// verwenden" and "Schließen". One window per help instance, created on first use; not modal.
// Asked for while a modal dialog runs, it becomes a window of that dialog (so it can be used
// meanwhile) and a window of its own again when the dialog is hidden.
#pragma once

#include <QPointer>
#include <map>

#include "platform/help.h"

class QWidget;

namespace pmqt {

class HelpWindow;

class QtHelpViewer : public pm::HelpViewer {
public:
    QtHelpViewer();
    ~QtHelpViewer() override;

    void ShowPanel(HWND instance, const std::string &title, const pm::HelpLibrary &library,
        const pm::HelpPanel &panel) override;
    void ShowContents(
        HWND instance, const std::string &title, const pm::HelpLibrary &library) override;
    void ShowIndex(
        HWND instance, const std::string &title, const pm::HelpLibrary &library) override;
    void Close(HWND instance) override;

    // The help window of an instance, nullptr before its first request (for tests).
    QWidget *Window(HWND instance) const;
    // For tests without Qt types: whether the instance's help window exists and is shown, and
    // whether it is a window of its own (not lent to a dialog).
    bool IsWindowShown(HWND instance) const;
    bool IsWindowTopLevel(HWND instance) const;

private:
    HelpWindow &WindowFor(HWND instance, const std::string &title, const pm::HelpLibrary &library);
    // A window lent to a modal dialog is deleted with it if the dialog is deleted while shown.
    std::map<HWND, QPointer<HelpWindow>> windows_;
};

// Installs a QtHelpViewer for the lifetime of the object, then restores the previous viewer.
class ScopedQtHelpViewer {
public:
    ScopedQtHelpViewer();
    ~ScopedQtHelpViewer();
    ScopedQtHelpViewer(const ScopedQtHelpViewer &) = delete;
    ScopedQtHelpViewer &operator=(const ScopedQtHelpViewer &) = delete;
    QtHelpViewer &Viewer() { return viewer_; }

private:
    QtHelpViewer viewer_;
    pm::HelpViewer *previous_;
};

} // namespace pmqt
