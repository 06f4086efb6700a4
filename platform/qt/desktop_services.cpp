// The desktop services on Qt: a popup menu as a QMenu run to its end, the clipboard's image, and
// printing through the Qt print dialog onto a QPrinter (a printer or a PDF file).
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/desktop.h"
#include "platform/pmcontrols.h"
#include "platform/qt/activation.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/text.h"
#include "platform/qt/window_table.h"
#include "platform/qt/windows.h"
#include "platform/surface.h"

#include <algorithm>

namespace pmqt {

namespace {

constexpr const char *kItemId = "pmPopupItemId";

void Fill(QMenu &menu, const MenuTemplate &tpl)
{
    for (const MenuItem &item : tpl.items) {
        if ((item.style & MIS_SEPARATOR) || !item.text) {
            menu.addSeparator();
            continue;
        }
        QAction *action = nullptr;
        if ((item.style & MIS_SUBMENU) && item.submenu) {
            QMenu *sub = menu.addMenu(MnemonicText(item.text));
            Fill(*sub, *item.submenu);
            action = sub->menuAction();
        } else {
            action = menu.addAction(MnemonicText(item.text));
            action->setProperty(kItemId, item.id);
        }
        action->setCheckable((item.attributes & MIA_CHECKED) != 0);
        action->setChecked((item.attributes & MIA_CHECKED) != 0);
        action->setEnabled(!(item.attributes & MIA_DISABLED));
    }
}

// The picture over white on an active painter, its size scaled by the painter's transformation.
void PaintPicture(QPainter &painter, SIZEL size, const pm::RenderFunction &draw)
{
    const QSize area(size.cx, size.cy);
    painter.fillRect(QRect(QPoint(0, 0), area), Qt::white);
    PainterSurface surface(painter, area);
    const HPS hps = pm::OpenPS(surface);
    draw(hps, RECTL {0, 0, size.cx, size.cy});
    pm::ClosePS(hps);
}

class QtDesktopServices : public pm::DesktopServices {
public:
    USHORT PopupMenu(HWND parent, const MenuTemplate &tpl, POINTL at) override
    {
        QWidget *view = WidgetOf(parent);
        QMenu menu(view);
        Fill(menu, tpl);
        QPoint global(at.x, 0);
        if (view)
            global = view->mapToGlobal(QPoint(at.x, view->height() - 1 - at.y));
        const QAction *chosen = menu.exec(global);
        return chosen ? static_cast<USHORT>(chosen->property(kItemId).toUInt()) : 0;
    }

    bool CopyPicture(SIZEL size, const pm::RenderFunction &draw) override
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        const RECTL rect {0, 0, size.cx, size.cy};
        clipboard->setImage(
            RenderImage(QSize(size.cx, size.cy), [&](HPS hps) { draw(hps, rect); }));
        return true;
    }

    pm::PrintResult PrintPicture(
        HWND owner, const std::string &title, SIZEL size, const pm::RenderFunction &draw) override
    {
        // At screen resolution a platform pixel prints as a screen pixel would show: lines keep
        // a visible weight and the picture is scaled up to the page as a whole.
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setDocName(FromCp850(title));
        if (const pm::PrintDialogHook &hook = pm::CurrentPrintDialogHook()) {
            std::string pdf;
            if (!hook(owner, pdf))
                return pm::PrintResult::Cancelled;
            if (!pdf.empty()) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QFile::decodeName(pdf.c_str()));
            }
        } else {
            QWidget *view = WidgetOf(owner);
            QPrintDialog dialog(&printer, view ? view->window() : nullptr);
            dialog.setWindowTitle(FromCp850(title));
            ReturnActivation back(view);
            if (dialog.exec() != QDialog::Accepted)
                return pm::PrintResult::Cancelled;
        }
        QPainter painter;
        if (!painter.begin(&printer))
            return pm::PrintResult::Failed;
        // Fitted to the printable area, proportions kept, centred.
        const QRectF page(QPointF(0, 0), QSizeF(printer.width(), printer.height()));
        const double scale = std::min(page.width() / size.cx, page.height() / size.cy);
        painter.translate(
            (page.width() - size.cx * scale) / 2, (page.height() - size.cy * scale) / 2);
        painter.scale(scale, scale);
        painter.setClipRect(QRect(0, 0, size.cx, size.cy));
        PaintPicture(painter, size, draw);
        return painter.end() ? pm::PrintResult::Printed : pm::PrintResult::Failed;
    }
};

} // namespace

std::unique_ptr<pm::DesktopServices> CreateQtDesktopServices()
{
    return std::make_unique<QtDesktopServices>();
}

} // namespace pmqt
