// The desktop services on Qt: a popup menu as a QMenu run to its end, the clipboard's image, and
// printing through the Qt print dialog onto a QPrinter (a printer, or a PDF file made in memory
// and written by the safe writer).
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
#include "platform/safefile.h"
#include "platform/surface.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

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

// An anonymous file in memory that Qt may open by name: the printer's own PDF engine writes the
// document there, with every setting of the print dialog, and nothing reaches the disk until the
// document is complete.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("plotan-print", MFD_CLOEXEC)) { }
    ~MemoryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    MemoryFile(const MemoryFile &) = delete;
    MemoryFile &operator=(const MemoryFile &) = delete;

    bool Valid() const { return fd_ >= 0; }
    QString Name() const { return QStringLiteral("/proc/self/fd/%1").arg(fd_); }
    // The whole contents; false when they cannot be read.
    bool Read(std::string &out) const
    {
        out.clear();
        char block[65536];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(fd_, block, sizeof block, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n == 0;
            out.append(block, static_cast<std::size_t>(n));
            at += n;
        }
    }

private:
    int fd_;
};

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
        // A file is made in memory and replaces the named one only when complete.
        const QString file = printer.outputFileName();
        std::optional<MemoryFile> memory;
        if (!file.isEmpty()) {
            memory.emplace();
            if (!memory->Valid())
                return pm::PrintResult::Failed;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(memory->Name());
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
        if (!painter.end())
            return pm::PrintResult::Failed;
        if (!memory)
            return pm::PrintResult::Printed;
        std::string bytes;
        if (!memory->Read(bytes))
            return pm::PrintResult::Failed;
        const pm::TFileWriteResult written =
            pm::WriteFileSafely(QFile::encodeName(file).toStdString(), bytes);
        return written.Outcome == pm::TFileWrite::Written ? pm::PrintResult::Printed
                                                          : pm::PrintResult::Failed;
    }
};

} // namespace

std::unique_ptr<pm::DesktopServices> CreateQtDesktopServices()
{
    return std::make_unique<QtDesktopServices>();
}

} // namespace pmqt
