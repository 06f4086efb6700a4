// The view of a notebook control (WC_NOTEBOOK) in the Qt window system; its messages are
// handled by QtWindows::NotebookProc (notebook_qt.cpp).
#pragma once

class QWidget;

namespace pmqt {

// A new, empty notebook view on parent.
QWidget *MakeNotebookView(QWidget *parent);

}  // namespace pmqt
