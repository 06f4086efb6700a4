// BKM_* messages of the notebook control on its NotebookWidget view.
#include <QString>

#include "platform/pmnotebook.h"
#include "platform/qt/notebook_qt.h"
#include "platform/qt/notebook_widget.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/winsys_p.h"

#include <algorithm>
#include <cstring>

namespace pmqt {

QWidget *MakeNotebook(HWND, QWidget *parent, ULONG) { return new NotebookWidget(parent); }

namespace {

// Copies text into a BOOKTEXT buffer; returns the length of the whole text.
MRESULT CopyBookText(const QString &text, MPARAM mp2)
{
    // Converted first, because both the buffer size and the returned length count code page bytes,
    // not QString characters.
    const std::string bytes = ToCp850(text);
    // Without a structure, a buffer or any room in it, nothing is copied and the call only answers
    // the length.
    if (auto *book = static_cast<BOOKTEXT *>(PVOIDFROMMP(mp2));
        book && book->pString && book->textLen > 0) {
        // One byte is kept for the terminating zero: a text of 12 bytes with a textLen of 10
        // copies 9 and still returns 12. The test for textLen > 0 above keeps the subtraction from
        // going below zero.
        const size_t n = std::min<size_t>(bytes.size(), book->textLen - 1);
        std::memcpy(book->pString, bytes.data(), n);
        book->pString[n] = '\0';
    }
    return MRFROMLONG(static_cast<ULONG>(bytes.size()));
}

// Texts in the program keep "~" as the mnemonic marker; a query answers them as they were set.
QString PlainText(const QString &mnemonic)
{
    QString out;
    for (int i = 0; i < mnemonic.size(); ++i) {
        if (mnemonic[i] == QLatin1Char('&')) {
            // A doubled "&" is a literal one, and a single "&" marks the mnemonic: "&Save && Exit"
            // becomes "~Save & Exit". The extra step of i skips the second of the pair.
            if (i + 1 < mnemonic.size() && mnemonic[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            } else {
                out += QLatin1Char('~');
            }
        } else {
            out += mnemonic[i];
        }
    }
    return out;
}

} // namespace

MRESULT QtWindows::NotebookProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // The cast gives null when the widget is gone or is another kind of view; the message then
    // gets default handling.
    auto *book = dynamic_cast<NotebookWidget *>(w.widget.data());
    if (!book)
        return DefWindowProc(w.handle, msg, mp1, mp2);
    // Read for every message, but meaningful only where mp1 holds a page id; BKM_SETDIMENSIONS and
    // BKM_SETNOTEBOOKCOLORS read mp1 again in their own way.
    const ULONG page = LONGFROMMP(mp1);
    switch (msg) {
    case BKM_INSERTPAGE:
        return MRFROMLONG(book->InsertPage(page, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)));
    case BKM_SETTABTEXT: {
        const char *text = static_cast<const char *>(PVOIDFROMMP(mp2));
        return MRFROMLONG(book->SetTabText(page, MnemonicText(text ? text : "")));
    }
    case BKM_SETSTATUSLINETEXT: {
        const char *text = static_cast<const char *>(PVOIDFROMMP(mp2));
        return MRFROMLONG(book->SetStatusText(page, FromCp850(text ? text : "")));
    }
    case BKM_QUERYTABTEXT: return CopyBookText(PlainText(book->TabText(page)), mp2);
    case BKM_QUERYSTATUSLINETEXT: return CopyBookText(book->StatusText(page), mp2);
    case BKM_SETPAGEWINDOWHWND: {
        const HWND pageWindow = HWNDFROMMP(mp2);
        Window *pw = pageWindow ? Find(pageWindow) : nullptr;
        // A null handle is allowed and passes a null widget on for the page. A handle that matches
        // no window is refused before any parent or child list is changed.
        if (pageWindow && !pw)
            return MRFROMLONG(FALSE);
        // Skipped for a window that is already a child of this notebook, so its handle is not
        // added to the children twice.
        if (pw && pw->parent != w.handle) {
            // The notebook becomes the page window's parent, so the page goes with it.
            if (Window *old = Find(pw->parent)) {
                auto &siblings = old->children;
                // The handle leaves the old parent's list before it joins the new one, which keeps
                // the lists in step with pw->parent.
                siblings.erase(
                    std::remove(siblings.begin(), siblings.end(), pw->handle), siblings.end());
            }
            pw->parent = w.handle;
            w.children.push_back(pw->handle);
        }
        const bool done = book->SetPageWidget(page, pw ? pw->widget.data() : nullptr);
        // The window record keeps its own size, so it is read back from the widget once the
        // notebook has taken it.
        if (done && pw && pw->widget) {
            pw->cx = pw->widget->width();
            pw->cy = pw->widget->height();
        }
        return MRFROMLONG(done);
    }
    case BKM_QUERYPAGEWINDOWHWND:
        return reinterpret_cast<MRESULT>(WindowOf(book->PageWidget(page)));
    case BKM_TURNTOPAGE: return MRFROMLONG(book->TurnToPage(page));
    case BKM_QUERYPAGEID: return MRFROMLONG(book->QueryPageId(page, SHORT1FROMMP(mp2)));
    case BKM_QUERYPAGESTYLE: return MRFROMLONG(book->PageStyle(page));
    case BKM_QUERYPAGECOUNT: return MRFROMLONG(static_cast<ULONG>(book->PageCount()));
    case BKM_DELETEPAGE:
        // With BKA_ALL the page id in mp1 is ignored and the answer is TRUE even for an empty
        // notebook.
        if (SHORT1FROMMP(mp2) == BKA_ALL) {
            book->DeleteAllPages();
            return MRFROMLONG(TRUE);
        }
        return MRFROMLONG(book->DeletePage(page));
    case BKM_SETDIMENSIONS:
        // The arguments are not in message order: the short from mp2 goes first, then the low and
        // high halves of mp1.
        return MRFROMLONG(
            book->SetDimensions(SHORT1FROMMP(mp2), SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)));
    case BKM_SETNOTEBOOKCOLORS: {
        // The page background is the only colour that can be set; other selectors, and an index
        // without a valid palette colour, answer FALSE and leave the colour as it was.
        if (LONGFROMMP(mp2) != BKA_BACKGROUNDPAGECOLORINDEX)
            return MRFROMLONG(FALSE);
        const QColor color = PaletteColor(static_cast<LONG>(LONGFROMMP(mp1)));
        if (!color.isValid())
            return MRFROMLONG(FALSE);
        book->SetPageColor(color);
        return MRFROMLONG(TRUE);
    }
    default: return DefWindowProc(w.handle, msg, mp1, mp2);
    }
}

} // namespace pmqt
