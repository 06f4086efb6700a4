// The view factory of the notebook control class (WC_NOTEBOOK): a NotebookWidget
// (notebook_widget.h) with its major tabs on the right and the minor tabs at the bottom, the
// layout of BKS_MAJORTABRIGHT with BKS_BACKPAGESBR whatever the style asks for; the class
// answers the BKM_* messages. A page window given to a page becomes a child of the notebook.
#include <QString>

#include <algorithm>
#include <cstring>

#include "platform/pmnotebook.h"
#include "platform/qt/message_queue.h"
#include "platform/qt/notebook_widget.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/text.h"
#include "platform/qt/views.h"
#include "platform/qt/windows.h"

namespace pmqt {

namespace {

QWidget *MakeNotebook(Window &, QWidget *parent, const std::string &, ULONG)
{
    return new NotebookWidget(parent);
}

// Copies text into a BOOKTEXT buffer; returns the length of the whole text.
MRESULT CopyBookText(const QString &text, MPARAM mp2)
{
    const std::string bytes = ToCp850(text);
    if (auto *book = static_cast<BOOKTEXT *>(PVOIDFROMMP(mp2));
        book && book->pString && book->textLen > 0) {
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

QString TextParam(MPARAM mp2, bool mnemonic)
{
    const char *text = static_cast<const char *>(PVOIDFROMMP(mp2));
    return mnemonic ? MnemonicText(text ? text : "") : FromCp850(text ? text : "");
}

// BKM_SETPAGEWINDOWHWND: the notebook becomes the page window's parent, so the page goes
// with it.
MRESULT SetPageWindow(Window &w, NotebookWidget &book, ULONG page, HWND pageWindow)
{
    Window *pw = pageWindow ? FindWindow(pageWindow) : nullptr;
    if (pageWindow && !pw)
        return MRFROMLONG(FALSE);
    if (pw && pw->parent != w.handle)
        if (WindowTable *table = WindowTable::Current())
            table->Reparent(*pw, w);
    const bool done = book.SetPageWidget(page, pw ? pw->widget.data() : nullptr);
    if (done && pw && pw->widget) {
        pw->cx = pw->widget->width();
        pw->cy = pw->widget->height();
    }
    return MRFROMLONG(done);
}

MRESULT SetColors(NotebookWidget &book, MPARAM mp1, MPARAM mp2)
{
    if (LONGFROMMP(mp2) != BKA_BACKGROUNDPAGECOLORINDEX)
        return MRFROMLONG(FALSE);
    const QColor color = PaletteColor(static_cast<LONG>(LONGFROMMP(mp1)));
    if (!color.isValid())
        return MRFROMLONG(FALSE);
    book.SetPageColor(color);
    return MRFROMLONG(TRUE);
}

MRESULT DeletePage(NotebookWidget &book, ULONG page, MPARAM mp2)
{
    if (SHORT1FROMMP(mp2) == BKA_ALL) {
        book.DeleteAllPages();
        return MRFROMLONG(TRUE);
    }
    return MRFROMLONG(book.DeletePage(page));
}

MRESULT NotebookProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    auto *book = dynamic_cast<NotebookWidget *>(w.widget.data());
    if (!book)
        return DefaultWindowProc(w.handle, msg, mp1, mp2);
    const ULONG page = LONGFROMMP(mp1);
    switch (msg) {
    case BKM_INSERTPAGE:
        return MRFROMLONG(book->InsertPage(page, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)));
    case BKM_SETTABTEXT: return MRFROMLONG(book->SetTabText(page, TextParam(mp2, true)));
    case BKM_SETSTATUSLINETEXT: return MRFROMLONG(book->SetStatusText(page, TextParam(mp2, false)));
    case BKM_QUERYTABTEXT: return CopyBookText(PlainText(book->TabText(page)), mp2);
    case BKM_QUERYSTATUSLINETEXT: return CopyBookText(book->StatusText(page), mp2);
    case BKM_SETPAGEWINDOWHWND: return SetPageWindow(w, *book, page, HWNDFROMMP(mp2));
    case BKM_QUERYPAGEWINDOWHWND:
        return reinterpret_cast<MRESULT>(WindowOf(book->PageWidget(page)));
    case BKM_TURNTOPAGE: return MRFROMLONG(book->TurnToPage(page));
    case BKM_QUERYPAGEID: return MRFROMLONG(book->QueryPageId(page, SHORT1FROMMP(mp2)));
    case BKM_QUERYPAGESTYLE: return MRFROMLONG(book->PageStyle(page));
    case BKM_QUERYPAGECOUNT: return MRFROMLONG(static_cast<ULONG>(book->PageCount()));
    case BKM_DELETEPAGE: return DeletePage(*book, page, mp2);
    case BKM_SETDIMENSIONS:
        return MRFROMLONG(
            book->SetDimensions(SHORT1FROMMP(mp2), SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)));
    case BKM_SETNOTEBOOKCOLORS: return SetColors(*book, mp1, mp2);
    default: return DefaultWindowProc(w.handle, msg, mp1, mp2);
    }
}

} // namespace

const ViewKind kNotebookView {MakeNotebook, NotebookProc, nullptr, nullptr};

} // namespace pmqt
