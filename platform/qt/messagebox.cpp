/*
 * Shows modal message boxes built from a platform style word and turns the button pressed back
 * into its MBID_* answer. The backend sets a box up through SetUpMessageBox, runs it, and looks
 * the clicked button up in the list of choices that call returned. The order of that list matters
 * twice: the default-button flags index into it, and its first entry is the last fallback answer.
 * Where the platform draws its own decoration, a caption bar is laid over the box and an event
 * filter keeps its width in step.
 */
#include "platform/qt/messagebox.h"

#include <QAbstractButton>
#include <QEvent>

#include <algorithm>

#include "platform/backend.h"
#include "platform/pm.h"
#include "platform/qt/activation.h"
#include "platform/qt/decoration.h"
#include "platform/qt/output_wait.h"
#include "platform/qt/text.h"
#include "platform/qt/views.h"
#include "platform/qt/windows.h"

namespace pmqt {

namespace {

// Keeps a caption bar across the top of the window it watches.
class CaptionFollower : public QObject {
public:
    // As a child of the bar, the filter is deleted together with it.
    explicit CaptionFollower(CaptionBar *bar) : QObject(bar), bar_(bar) { }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The bar stays one pixel inside the border: a box 300 wide gets a bar of 298, starting at
        // x 1. The lower bound of 1 covers a box narrower than 3.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            bar_->setGeometry(
                1, 1, std::max(1, bar_->parentWidget()->width() - 2), CaptionBar::kHeight);
        return false;
    }

private:
    CaptionBar *bar_;
};

// Without a window manager the platform draws the caption; dragging it moves a box of style
// MB_MOVEABLE. The box lays out its own contents, so the bar lies over a top margin.
void AddCaption(QMessageBox &box, ULONG style)
{
    box.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    box.setStyleSheet(QStringLiteral("QMessageBox { border: 1px solid #808080; }"));
    QMargins m = box.contentsMargins();
    // Only the top margin grows, so the box's own layout starts below the bar instead of under it.
    box.setContentsMargins(m.left(), m.top() + CaptionBar::kHeight, m.right(), m.bottom());
    auto *bar = new CaptionBar(&box, false, (style & MB_MOVEABLE) != 0);
    box.installEventFilter(new CaptionFollower(bar));
}

QMessageBox::Icon IconFor(ULONG style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    case MB_ICONHAND: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
    }
}

// Never empty, which the last fallback in MessageBox relies on; a style with no case here gets a
// single OK. MB_ENTER shows Qt's Ok button but answers MBID_ENTER.
std::vector<BoxChoice> ChoicesFor(ULONG style)
{
    using B = QMessageBox;
    switch (style & MB_BUTTONMASK) {
    case MB_OKCANCEL: return {{B::Ok, MBID_OK}, {B::Cancel, MBID_CANCEL}};
    case MB_RETRYCANCEL: return {{B::Retry, MBID_RETRY}, {B::Cancel, MBID_CANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{B::Abort, MBID_ABORT}, {B::Retry, MBID_RETRY}, {B::Ignore, MBID_IGNORE}};
    case MB_YESNO: return {{B::Yes, MBID_YES}, {B::No, MBID_NO}};
    case MB_YESNOCANCEL: return {{B::Yes, MBID_YES}, {B::No, MBID_NO}, {B::Cancel, MBID_CANCEL}};
    case MB_CANCEL: return {{B::Cancel, MBID_CANCEL}};
    case MB_ENTER: return {{B::Ok, MBID_ENTER}};
    case MB_ENTERCANCEL: return {{B::Ok, MBID_ENTER}, {B::Cancel, MBID_CANCEL}};
    default: return {{B::Ok, MBID_OK}};
    }
}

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
        ReturnActivation back(parent);
        box.exec();
        QAbstractButton *clicked = box.clickedButton();
        // A null clicked matches nothing, and the fallbacks below decide.
        for (auto &c : choices)
            if (clicked && box.standardButton(clicked) == c.button)
                return c.id;
        // Closed without a button: Escape's answer.
        for (auto &c : choices)
            if (c.id == MBID_CANCEL || c.id == MBID_NO)
                return c.id;
        // Reached by boxes with neither Cancel nor No: abort/retry/ignore then answers MBID_ABORT.
        return choices.front().id;
    }
    SIZEL ScreenSize() override
    {
        QSize s = ScreenPixels();
        return SIZEL {s.width(), s.height()};
    }
    void WaitingForOutput(bool goesOn) override { outputWait_.Step(goesOn); }

private:
    // Kept in the backend because one wait spans several calls.
    OutputWait outputWait_;
};

} // namespace

std::vector<BoxChoice> SetUpMessageBox(
    QMessageBox &box, std::string_view caption, std::string_view text, ULONG style)
{
    box.setWindowTitle(FromCp850(std::string(caption)));
    box.setText(FromCp850(std::string(text)));
    if (OwnDecoration())
        AddCaption(box, style);
    box.setIcon(IconFor(style));
    std::vector<BoxChoice> choices = ChoicesFor(style);
    QMessageBox::StandardButtons buttons;
    for (auto &c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    // An index into the choices: yes/no/cancel with MB_DEFBUTTON2 makes No the default. A third
    // button asked of a two-button box is ignored, which leaves the default to Qt.
    size_t def = (style & MB_DEFBUTTON3) ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
    if (def < choices.size())
        box.setDefaultButton(choices[def].button);
    return choices;
}

std::unique_ptr<pm::Backend> CreateQtBackend() { return std::make_unique<QtBackend>(); }

} // namespace pmqt
