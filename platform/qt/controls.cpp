// The built-in behaviour of the predefined classes: the class procedure and the procedures of
// push buttons, check boxes, radio buttons, entry fields and list boxes.
#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstring>

#include "platform/pm.h"
#include "platform/qt/winsys_p.h"

namespace pmqt {

// Reports to the owner, or to the parent when there is none. The id and code share mp1, so one
// handler can tell its controls apart.
MRESULT QtWindows::Notify(Window &control, USHORT code)
{
    return SendMsg(control.owner ? control.owner : control.parent, WM_CONTROL,
        MPFROM2SHORT(control.id, code), MPFROMHWND(control.handle));
}

// Chooses the procedure by the record's kind, not by a class name. A handle with no record answers
// null, and kinds without a procedure of their own get the default one.
MRESULT QtWindows::ClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Window *w = Find(hwnd);
    if (!w)
        return nullptr;
    switch (w->kind) {
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::Radio: return ButtonProc(*w, msg, mp1, mp2);
    case Kind::Entry: return EntryProc(*w, msg, mp1, mp2);
    case Kind::ListBox: return ListProc(*w, msg, mp1, mp2);
    case Kind::Menu: return MenuProc(*w, msg, mp1, mp2);
    case Kind::Notebook: return NotebookProc(*w, msg, mp1, mp2);
    case Kind::Dialog: return DefDlgProc(hwnd, msg, mp1, mp2);
    default: return DefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Handles clicks, check state and the default mark; other messages go to DefWindowProc. The widget
// can be null here, which each case using it allows for.
MRESULT QtWindows::ButtonProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    auto *button = static_cast<QAbstractButton *>(w.widget.data());
    switch (msg) {
    case WM_BUTTON1CLICK: {
        HWND owner = w.owner ? w.owner : w.parent;
        if (w.kind == Kind::Button)
            SendMsg(owner, WM_COMMAND, MPFROMSHORT(w.id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
        else
            Notify(w, BN_CLICKED);
        return nullptr;
    }
    case BM_SETCHECK: {
        if (!button)
            return nullptr;
        // Read before anything changes, because the answer is the previous state.
        bool was = button->isChecked();
        if (!button->isCheckable())
            button->setCheckable(true);
        // Qt refuses to clear the checked button of an exclusive group; the platform does not.
        bool exclusive = button->autoExclusive();
        // Exclusivity is lifted only for clearing; setting a check leaves it on, so Qt clears the
        // siblings.
        if (exclusive && !SHORT1FROMMP(mp1))
            button->setAutoExclusive(false);
        button->setChecked(SHORT1FROMMP(mp1) != 0);
        if (exclusive)
            button->setAutoExclusive(true);
        return MRFROMSHORT(was ? 1 : 0);
    }
    case BM_QUERYCHECK: return MRFROMSHORT(button && button->isChecked() ? 1 : 0);
    case BM_CLICK:
        if (button && button->isEnabled())
            button->click();
        return nullptr;
    // BS_DEFAULT is updated even when the widget is not a push button, so the style records the
    // last request.
    case BM_SETDEFAULT:
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setDefault(SHORT1FROMMP(mp1) != 0);
        if (SHORT1FROMMP(mp1))
            w.style |= BS_DEFAULT;
        else
            w.style &= ~BS_DEFAULT;
        return MRFROMLONG(TRUE);
    }
    return DefWindowProc(w.handle, msg, mp1, mp2);
}

// The edit widget may be missing; the limit is still recorded then, and a change query answers
// null.
MRESULT QtWindows::EntryProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    auto *edit = static_cast<QLineEdit *>(w.widget.data());
    switch (msg) {
    case EM_SETTEXTLIMIT:
        w.textLimit = SHORT1FROMMP(mp1);
        // The field takes at least one character: a limit of 0 is stored as 0 but set as 1. Qt
        // cuts text already longer than the new limit.
        if (edit)
            edit->setMaxLength(std::max(1, w.textLimit));
        return MRFROMLONG(TRUE);
    // The message gives start and end, Qt wants start and length: 2 and 5 become setSelection(2,
    // 3).
    case EM_SETSEL:
        if (edit)
            edit->setSelection(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) - SHORT1FROMMP(mp1));
        return MRFROMLONG(TRUE);
    // Asking also resets the mark, so a second query answers false until the text is edited again.
    case EM_QUERYCHANGED:
        if (!edit)
            return nullptr;
        {
            bool changed = edit->isModified();
            edit->setModified(false);
            return MRFROMLONG(changed);
        }
    }
    return DefWindowProc(w.handle, msg, mp1, mp2);
}

// Without a widget every message answers null, including those that would otherwise reach
// DefWindowProc.
MRESULT QtWindows::ListProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    auto *list = static_cast<QListWidget *>(w.widget.data());
    if (!list)
        return nullptr;
    // Read as signed, so 0xFFFF becomes -1 and fails the range checks instead of passing as a
    // large row.
    auto index = static_cast<SHORT>(SHORT1FROMMP(mp1));
    switch (msg) {
    case LM_INSERTITEM: {
        QString text = FromCp850(static_cast<const char *>(PVOIDFROMMP(mp2))
                ? static_cast<const char *>(PVOIDFROMMP(mp2))
                : "");
        // The row starts at the end, so an index that is neither a sort request nor an existing
        // row appends the item.
        int row = list->count();
        // Walks to the first item that does not sort before the new text, which assumes the list
        // is already in that order. "b" into "a", "c" gets row 1; a text equal to existing ones
        // goes ahead of them. The comparison is case-sensitive.
        if (index == LIT_SORTASCENDING || index == LIT_SORTDESCENDING) {
            row = 0;
            while (row < list->count() &&
                (index == LIT_SORTASCENDING ? list->item(row)->text() < text
                                            : list->item(row)->text() > text))
                ++row;
        } else if (index >= 0 && index < row) {
            row = index;
        }
        list->insertItem(row, text);
        return MRFROMSHORT(static_cast<USHORT>(row));
    }
    case LM_QUERYITEMCOUNT: return MRFROMSHORT(static_cast<USHORT>(list->count()));
    case LM_SELECTITEM:
        // Clearing the selection alone would leave a current row behind, so both are reset.
        if (index == LIT_NONE) {
            list->clearSelection();
            list->setCurrentRow(-1);
            return MRFROMLONG(TRUE);
        }
        if (index < 0 || index >= list->count())
            return MRFROMLONG(FALSE);
        if (SHORT1FROMMP(mp2)) {
            list->setCurrentRow(index);
            list->scrollToItem(list->item(index));
        } else {
            list->item(index)->setSelected(false);
        }
        return MRFROMLONG(TRUE);
    // With LIT_FIRST the answer is the lowest selected row, otherwise the next one after index.
    // With rows 2, 5 and 7 selected, LIT_FIRST gives 2, index 2 gives 5, and index 7 gives
    // LIT_NONE. The minimum is computed because Qt does not promise selectedItems in row order.
    case LM_QUERYSELECTION: {
        QList<QListWidgetItem *> selected = list->selectedItems();
        if (selected.isEmpty())
            return MRFROMSHORT(static_cast<USHORT>(LIT_NONE));
        int best = list->count();
        for (QListWidgetItem *item : selected)
            best = std::min(best, list->row(item));
        if (index != LIT_FIRST) {
            // The item count is one past the last row, so it marks "nothing found yet".
            int after = index, next = list->count();
            for (QListWidgetItem *item : selected)
                if (int r = list->row(item); r > after)
                    next = std::min(next, r);
            if (next == list->count())
                return MRFROMSHORT(static_cast<USHORT>(LIT_NONE));
            best = next;
        }
        return MRFROMSHORT(static_cast<USHORT>(best));
    }
    case LM_QUERYITEMTEXT:
    case LM_QUERYITEMTEXTLENGTH: {
        if (index < 0 || index >= list->count())
            return MRFROMSHORT(0);
        // Converted before measuring, so the length query and the copy both count code page 850
        // bytes, without the terminator.
        std::string text = ToCp850(list->item(index)->text());
        if (msg == LM_QUERYITEMTEXTLENGTH)
            return MRFROMSHORT(static_cast<USHORT>(text.size()));
        auto *buffer = static_cast<char *>(PVOIDFROMMP(mp2));
        size_t size = SHORT2FROMMP(mp1);
        if (!buffer || size == 0)
            return MRFROMSHORT(0);
        // The size includes the terminator: "Hello" into 4 bytes is stored as "Hel" and answers 3.
        size_t n = std::min(text.size(), size - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
        return MRFROMSHORT(static_cast<USHORT>(n));
    }
    case LM_SETITEMTEXT:
        if (index < 0 || index >= list->count())
            return MRFROMLONG(FALSE);
        list->item(index)->setText(FromCp850(static_cast<const char *>(PVOIDFROMMP(mp2))));
        return MRFROMLONG(TRUE);
    case LM_DELETEITEM:
        // A row that does not exist deletes nothing and answers the unchanged count.
        if (index < 0 || index >= list->count())
            return MRFROMSHORT(static_cast<USHORT>(list->count()));
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete list->takeItem(index);
        return MRFROMSHORT(static_cast<USHORT>(list->count()));
    case LM_DELETEALL: list->clear(); return MRFROMLONG(TRUE);
    case LM_SETTOPINDEX:
        // A row out of range does not scroll, yet the answer is still TRUE.
        if (index >= 0 && index < list->count())
            list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
        return MRFROMLONG(TRUE);
    }
    return DefWindowProc(w.handle, msg, mp1, mp2);
}

} // namespace pmqt
