/*
 * Minimises a frame either through the window manager or, without one, by hiding it and showing a
 * small FrameIcon window in its place. The icon pointer in the frame's record is the state that
 * Minimize, Restore and DropIcon share: while it is set the frame counts as minimised here, and
 * WS_MINIMIZED in the style is set and cleared along with it. The icon itself calls Restore, so it
 * is deleted later rather than at once.
 */
#include "platform/qt/minimized.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <set>

#include "platform/qt/activation.h"
#include "platform/qt/decoration.h"
#include "platform/qt/views.h"

namespace pmqt {

namespace {

class FrameIcon : public QWidget {
public:
    // Qt::Window makes the icon a top-level window although it has a parent; being a child object,
    // it is still deleted with the frame's widget.
    FrameIcon(HWND frame, QWidget *frameWidget)
        : QWidget(frameWidget, Qt::Window | Qt::FramelessWindowHint), frame_(frame)
    {
        // FreePlace finds the icons on screen by this name.
        setObjectName(QStringLiteral("frameIcon"));
        setFocusPolicy(Qt::StrongFocus);
        setWindowTitle(frameWidget->windowTitle());
        setWindowIcon(frameWidget->windowIcon());
        setFixedSize(kIconWidth, kIconHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const bool active = isActiveWindow();
        p.fillRect(rect(), QColor(0x40, 0x40, 0x40));
        const QRect picture(width() / 2 - 16, 2, 32, 32);
        if (QIcon icon = windowIcon(); !icon.isNull()) {
            icon.paint(&p, picture);
        } else {
            // A window of its own: a frame with a title bar.
            p.fillRect(picture.adjusted(2, 4, -2, -4), Qt::white);
            p.fillRect(picture.adjusted(2, 4, -2, -22), QColor(0x00, 0x00, 0x80));
            p.setPen(Qt::black);
            // drawRect with a one-pixel pen covers one pixel more to the right and below than its
            // rectangle, hence -3 and -5 where the fill has -2 and -4.
            p.drawRect(picture.adjusted(2, 4, -3, -5));
        }
        // QRect::bottom() is the last row inside: the picture covers rows 2 to 33, so the label
        // starts at row 36 and has the remaining 32 rows.
        const QRect label(0, picture.bottom() + 3, width(), height() - picture.bottom() - 3);
        if (active)
            p.fillRect(label, QColor(0x00, 0x00, 0x80));
        p.setPen(Qt::white);
        p.drawText(label.adjusted(2, 0, -2, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
            windowTitle());
    }
    void changeEvent(QEvent *event) override
    {
        // The label's background depends on the activation, so a change of it needs a repaint.
        if (event->type() == QEvent::ActivationChange)
            update();
        QWidget::changeEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            Restore(frame_);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            Restore(frame_);
        else
            QWidget::keyPressEvent(event);
    }

private:
    HWND frame_;
};

// The first place along the bottom of the screen that no other icon takes, from the left.
QPoint FreePlace()
{
    std::set<int> taken;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frameIcon") && top->isVisible())
            taken.insert(top->x());
    // Places are 100 apart: 4, 104, 204. With icons at 4 and 204, the next one goes to 104.
    int x = kIconGap;
    while (taken.count(x))
        x += kIconWidth + kIconGap;
    return QPoint(x, ScreenPixels().height() - kIconHeight - kIconGap);
}

} // namespace

void Minimize(Window &frame)
{
    FrameRecord *record = FrameOf(frame);
    if (!record || !frame.widget || record->icon)
        return;
    if (!OwnDecoration() || record->managed) {
        frame.widget->showMinimized();
        return;
    }
    auto *icon = new FrameIcon(frame.handle, frame.widget);
    // Placed while still hidden: FreePlace counts visible icons only, so the new one does not
    // block a place itself.
    icon->move(FreePlace());
    record->icon = icon;
    frame.style |= WS_MINIMIZED;
    // The activation goes on to the next window; the icon takes it when it is clicked.
    QPointer<QWidget> next = NextActive(frame);
    // Must be set before show(), which could otherwise activate the icon.
    icon->setAttribute(Qt::WA_ShowWithoutActivating);
    frame.widget->hide();
    icon->show();
    RaiseWindow(icon);
    Reactivate(next);
}

bool Restore(HWND hwnd)
{
    Window *frame = FindWindow(hwnd);
    FrameRecord *record = frame ? FrameOf(*frame) : nullptr;
    // A frame that the window manager minimised has no icon in its record, so it gets false here
    // as well.
    if (!record || !record->icon)
        return false;
    DropIcon(*frame);
    frame->widget->show();
    Reactivate(frame->widget);
    return true;
}

void DropIcon(Window &frame)
{
    FrameRecord *record = FrameOf(frame);
    if (!record || !record->icon)
        return;
    // Gone once Qt is back in its loop: the icon may be answering its own double click.
    record->icon->hide();
    // Hiding frees the icon's place at once, and clearing the pointer lets the frame be minimised
    // again before Qt has deleted the old icon.
    record->icon->deleteLater();
    record->icon.clear();
    frame.style &= ~WS_MINIMIZED;
}

} // namespace pmqt
