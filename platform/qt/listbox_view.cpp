// The view factory of the list box class (WC_LISTBOX): a list of texts, single or multiple
// selection (LS_MULTIPLESEL). A new current item notifies LN_SELECT, an activated one LN_ENTER;
// the class answers the LM_* messages.
#include <QListWidget>

#include <algorithm>
#include <cstring>

#include "platform/qt/message_queue.h"
#include "platform/qt/text.h"
#include "platform/qt/views.h"

namespace pmqt {

namespace {

// Leaves the window text unused: the list starts empty and gets its texts through LM_INSERTITEM.
QWidget *MakeListBox(Window &w, QWidget *parent, const std::string &, ULONG style)
{
    auto *list = new QListWidget(parent);
    list->setSelectionMode((style & LS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                    : QAbstractItemView::SingleSelection);
    // The slots keep the handle instead of a reference to w and look the window up at each signal,
    // so one that FindWindow no longer knows gets no notification.
    const HWND hwnd = w.handle;
    QObject::connect(list, &QListWidget::currentRowChanged, list, [hwnd](int row) {
        // Row -1 means no current item, as after SelectItem with LIT_NONE; that is no selection to
        // report.
        if (row < 0)
            return;
        if (Window *me = FindWindow(hwnd))
            Notify(*me, LN_SELECT);
    });
    QObject::connect(list, &QListWidget::itemActivated, list, [hwnd] {
        if (Window *me = FindWindow(hwnd))
            Notify(*me, LN_ENTER);
    });
    return list;
}

void ListBoxColors(Window &, QWidget &view, const Colors &colors)
{
    ApplyControlPalette(view, colors, true);
}

// Negative codes such as LIT_NONE fail here as well, so callers that give a code a meaning test
// for it first.
bool ValidRow(const QListWidget &list, SHORT index) { return index >= 0 && index < list.count(); }

// LM_INSERTITEM: at the end, at an index, or in ascending or descending order.
MRESULT InsertItem(QListWidget &list, SHORT index, const char *cp850)
{
    // A null text inserts an empty item.
    QString text = FromCp850(cp850 ? cp850 : "");
    int row = list.count();
    // The scan relies on the items already being in the requested order and stops at the first one
    // not before the text, so an equal text goes in front: "B" into A, B, C passes A and lands in
    // row 1. The comparison is by character code, which puts "Z" before "a".
    if (index == LIT_SORTASCENDING || index == LIT_SORTDESCENDING) {
        row = 0;
        while (row < list.count() &&
            (index == LIT_SORTASCENDING ? list.item(row)->text() < text
                                        : list.item(row)->text() > text))
            ++row;
    } else if (index >= 0 && index < row) {
        // Any other negative index, or one past the end, leaves row at the count and appends.
        row = index;
    }
    list.insertItem(row, text);
    return MRFROMSHORT(static_cast<USHORT>(row));
}

MRESULT SelectItem(QListWidget &list, SHORT index, bool select)
{
    if (index == LIT_NONE) {
        // Clearing the selection alone would keep the current row, and selecting that row again
        // would then send no LN_SELECT.
        list.clearSelection();
        list.setCurrentRow(-1);
        return MRFROMLONG(TRUE);
    }
    if (!ValidRow(list, index))
        return MRFROMLONG(FALSE);
    if (select) {
        list.setCurrentRow(index);
        list.scrollToItem(list.item(index));
    } else {
        // The row stays current, so taking its selection away sends no LN_SELECT.
        list.item(index)->setSelected(false);
    }
    return MRFROMLONG(TRUE);
}

// LM_QUERYSELECTION: the first selected item (LIT_FIRST) or the next one after index.
MRESULT QuerySelection(const QListWidget &list, SHORT index)
{
    // The selected items come in no promised row order, hence the search for the smallest row
    // beyond index. With rows 2 and 5 selected, LIT_FIRST gives 2, index 2 gives 5, and index 5
    // leaves next at the count, which is answered with LIT_NONE.
    QList<QListWidgetItem *> selected = list.selectedItems();
    int after = index == LIT_FIRST ? -1 : index, next = list.count();
    for (QListWidgetItem *item : selected)
        if (int r = list.row(item); r > after)
            next = std::min(next, r);
    if (next == list.count())
        return MRFROMSHORT(static_cast<USHORT>(LIT_NONE));
    return MRFROMSHORT(static_cast<USHORT>(next));
}

// LM_QUERYITEMTEXT into the buffer (mp2, of the size in the high word of mp1), or
// LM_QUERYITEMTEXTLENGTH.
MRESULT QueryItemText(const QListWidget &list, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    auto index = static_cast<SHORT>(SHORT1FROMMP(mp1));
    if (!ValidRow(list, index))
        return MRFROMSHORT(0);
    // Converted before measuring, so both messages count bytes of the text the caller receives,
    // without the terminating zero.
    std::string text = ToCp850(list.item(index)->text());
    if (msg == LM_QUERYITEMTEXTLENGTH)
        return MRFROMSHORT(static_cast<USHORT>(text.size()));
    auto *buffer = static_cast<char *>(PVOIDFROMMP(mp2));
    size_t size = SHORT2FROMMP(mp1);
    if (!buffer || size == 0)
        return MRFROMSHORT(0);
    // One byte is kept for the terminator: "Hello" into a buffer of 4 becomes "Hel" and returns 3.
    size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return MRFROMSHORT(static_cast<USHORT>(n));
}

MRESULT ListProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    auto *list = static_cast<QListWidget *>(w.widget.data());
    if (!list)
        return nullptr;
    auto index = static_cast<SHORT>(SHORT1FROMMP(mp1));
    switch (msg) {
    case LM_INSERTITEM:
        return InsertItem(*list, index, static_cast<const char *>(PVOIDFROMMP(mp2)));
    case LM_QUERYITEMCOUNT: return MRFROMSHORT(static_cast<USHORT>(list->count()));
    case LM_SELECTITEM: return SelectItem(*list, index, SHORT1FROMMP(mp2) != 0);
    case LM_QUERYSELECTION: return QuerySelection(*list, index);
    case LM_QUERYITEMTEXT:
    case LM_QUERYITEMTEXTLENGTH: return QueryItemText(*list, msg, mp1, mp2);
    case LM_SETITEMTEXT:
        if (!ValidRow(*list, index))
            return MRFROMLONG(FALSE);
        list->item(index)->setText(FromCp850(static_cast<const char *>(PVOIDFROMMP(mp2))));
        return MRFROMLONG(TRUE);
    case LM_DELETEITEM:
        // takeItem hands the item over to the caller, so it must be deleted here. A row out of
        // range deletes nothing, and the answer is still the number of items left.
        if (ValidRow(*list, index))
            delete list->takeItem(index);
        return MRFROMSHORT(static_cast<USHORT>(list->count()));
    case LM_DELETEALL: list->clear(); return MRFROMLONG(TRUE);
    case LM_SETTOPINDEX:
        if (ValidRow(*list, index))
            list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
        return MRFROMLONG(TRUE);
    }
    return DefaultWindowProc(w.handle, msg, mp1, mp2);
}

} // namespace

const ViewKind kListBoxView {MakeListBox, ListProc, nullptr, ListBoxColors};

} // namespace pmqt
