// The view of a notebook control (WC_NOTEBOOK) in the Qt window system; its messages are
// handled by QtWindows::NotebookProc (notebook_qt.cpp).
#pragma once

#include "platform/pmtypes.h"

class QWidget;

namespace pmqt {

// A new, empty notebook view for window hwnd on parent. The view has its major tabs on the
// right and the minor tabs at the bottom, the layout of BKS_MAJORTABRIGHT with
// BKS_BACKPAGESBR, whatever style asks for.
QWidget *MakeNotebook(HWND hwnd, QWidget *parent, ULONG style);

} // namespace pmqt
