// The desktop as a whole: message boxes, the screen, the full-screen presentation space, the
// pointer, Qt's translations and the installation of it all.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTranslator>
#include <QWindow>

#include "platform/pm.h"
#include "platform/qt/captionbar.h"
#include "platform/qt/winsys_p.h"
#include "platform/surface.h"

namespace pmqt {

namespace {

QSize ScreenPixels()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

class ScreenView : public QWidget {
public:
    explicit ScreenView(QImage image)
        : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                  Qt::BypassWindowManagerHint),
          image_(std::move(image))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

// Keeps a caption bar across the top of the window it watches.
class CaptionFollower : public QObject {
public:
    explicit CaptionFollower(CaptionBar *bar) : QObject(bar), bar_(bar) { }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            bar_->setGeometry(
                1, 1, std::max(1, bar_->parentWidget()->width() - 2), CaptionBar::kHeight);
        return false;
    }

private:
    CaptionBar *bar_;
};

class QtBackend : public pm::Backend {
public:
    ULONG MessageBox(
        HWND owner, std::string_view caption, std::string_view text, ULONG, ULONG style) override
    {
        QWidget *parent = WidgetOf(owner);
        if (parent)
            parent = parent->window();
        QMessageBox box(parent);
        std::vector<BoxChoice> choices = SetUpMessageBox(box, caption, text, style);
        box.exec();
        QAbstractButton *clicked = box.clickedButton();
        for (auto &c : choices)
            if (clicked && box.standardButton(clicked) == c.button)
                return c.id;
        // Closed without a button: Escape's answer.
        for (auto &c : choices)
            if (c.id == MBID_CANCEL || c.id == MBID_NO)
                return c.id;
        return choices.front().id;
    }
    SIZEL ScreenSize() override
    {
        QSize s = ScreenPixels();
        return SIZEL {s.width(), s.height()};
    }
};

} // namespace

std::vector<BoxChoice> SetUpMessageBox(
    QMessageBox &box, std::string_view caption, std::string_view text, ULONG style)
{
    box.setWindowTitle(FromCp850(std::string(caption)));
    box.setText(FromCp850(std::string(text)));
    // The platform draws the caption, with or without a window manager; dragging it moves a box
    // of style MB_MOVEABLE. The box lays out its own contents, so the bar lies over a top margin.
    box.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    box.setStyleSheet(QStringLiteral("QMessageBox { border: 1px solid #808080; }"));
    QMargins m = box.contentsMargins();
    box.setContentsMargins(m.left(), m.top() + CaptionBar::kHeight, m.right(), m.bottom());
    auto *bar = new CaptionBar(&box, false, (style & MB_MOVEABLE) != 0);
    box.installEventFilter(new CaptionFollower(bar));
    switch (style & MB_ICONMASK) {
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::vector<BoxChoice> choices;
    switch (style & MB_BUTTONMASK) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, MBID_OK}, {QMessageBox::Cancel, MBID_CANCEL}};
        break;
    case MB_RETRYCANCEL:
        choices = {{QMessageBox::Retry, MBID_RETRY}, {QMessageBox::Cancel, MBID_CANCEL}};
        break;
    case MB_ABORTRETRYIGNORE:
        choices = {{QMessageBox::Abort, MBID_ABORT}, {QMessageBox::Retry, MBID_RETRY},
            {QMessageBox::Ignore, MBID_IGNORE}};
        break;
    case MB_YESNO: choices = {{QMessageBox::Yes, MBID_YES}, {QMessageBox::No, MBID_NO}}; break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, MBID_YES}, {QMessageBox::No, MBID_NO},
            {QMessageBox::Cancel, MBID_CANCEL}};
        break;
    case MB_CANCEL: choices = {{QMessageBox::Cancel, MBID_CANCEL}}; break;
    case MB_ENTER: choices = {{QMessageBox::Ok, MBID_ENTER}}; break;
    case MB_ENTERCANCEL:
        choices = {{QMessageBox::Ok, MBID_ENTER}, {QMessageBox::Cancel, MBID_CANCEL}};
        break;
    default: choices = {{QMessageBox::Ok, MBID_OK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (auto &c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    size_t def = (style & MB_DEFBUTTON3) ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
    if (def < choices.size())
        box.setDefaultButton(choices[def].button);
    return choices;
}

HPS QtWindows::GetScreenPS()
{
    if (screen_)
        return NULLHANDLE; // one at a time
    QSize size = ScreenPixels();
    auto ps = std::make_unique<ScreenPs>();
    ps->image = QImage(size, QImage::Format_RGB32);
    ps->image.fill(Qt::white);
    ps->painter = std::make_unique<QPainter>(&ps->image);
    if (!ps->painter->isActive())
        return NULLHANDLE;
    ps->surface = std::make_unique<PainterSurface>(*ps->painter, size);
    ps->hps = pm::OpenPS(*ps->surface);
    if (!ps->hps)
        return NULLHANDLE;
    HPS hps = ps->hps;
    screen_ = std::move(ps);
    return hps;
}

BOOL QtWindows::ReleasePS(HPS hps)
{
    if (!screen_ || screen_->hps != hps)
        return pm::ClosePS(hps);
    pm::ClosePS(hps);
    screen_->surface.reset();
    screen_->painter->end();
    QImage image = screen_->image;
    screen_.reset();
    // The picture stays over every window until the desktop is repainted.
    if (overlay_)
        overlay_->deleteLater();
    auto *view = new ScreenView(image);
    view->setGeometry(QGuiApplication::primaryScreen()
            ? QGuiApplication::primaryScreen()->geometry()
            : QRect(QPoint(0, 0), image.size()));
    if (pointerHidden_)
        view->setCursor(Qt::BlankCursor);
    view->show();
    RaiseWindow(view);
    // No message is read while the picture is up, so it must be on the screen before this
    // returns; a repaint reaches the screen only once the window system has exposed the window.
    QElapsedTimer waited;
    waited.start();
    while (
        !(view->windowHandle() && view->windowHandle()->isExposed()) && waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    view->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    overlay_ = view;
    return TRUE;
}

BOOL QtWindows::LockWindowUpdate(HWND)
{
    // Nothing repaints while the program holds the thread; the lock has nothing more to do.
    return TRUE;
}

BOOL QtWindows::ShowPointer(BOOL show)
{
    if (!show && !pointerHidden_) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        pointerHidden_ = true;
    } else if (show && pointerHidden_) {
        QGuiApplication::restoreOverrideCursor();
        pointerHidden_ = false;
    }
    if (overlay_)
        overlay_->setCursor(show ? Qt::ArrowCursor : Qt::BlankCursor);
    return TRUE;
}

BOOL QtWindows::QueryPointerPos(POINTL &point)
{
    // Polled in a loop: a short pause keeps the wait from spinning a processor.
    QThread::msleep(5);
    QPoint p = QCursor::pos();
    point = POINTL {p.x(), ScreenPixels().height() - 1 - p.y()};
    return TRUE;
}

std::unique_ptr<pm::WindowSystem> CreateQtWindowSystem() { return std::make_unique<QtWindows>(); }
std::unique_ptr<pm::Backend> CreateQtBackend() { return std::make_unique<QtBackend>(); }

bool LoadGermanQtTranslations()
{
    static bool loaded = false, tried = false;
    if (tried)
        return loaded;
    tried = true;
    auto *translator = new QTranslator(qApp);
    if (translator->load(
            QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        loaded = true;
    } else {
        delete translator;
    }
    return loaded;
}

QtDesktop::QtDesktop()
{
    LoadGermanQtTranslations();
    CheckFonts();
    windows_ = CreateQtWindowSystem();
    backend_ = CreateQtBackend();
    previousWindows_ = pm::InstallWindowSystem(windows_.get());
    previousBackend_ = pm::InstallBackend(backend_.get());
}

QtDesktop::~QtDesktop()
{
    pm::InstallBackend(previousBackend_);
    pm::InstallWindowSystem(previousWindows_);
}

} // namespace pmqt
