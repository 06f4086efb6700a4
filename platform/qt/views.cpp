// The widgets that show the windows of each class: creating them, their colours and fonts,
// and their texts.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>

#include "platform/pm.h"
#include "platform/qt/notebook_qt.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/winsys_p.h"

namespace pmqt {

QPixmap RenderBitmap(const BitmapResource &bitmap, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QByteArray(bitmap.svg.data(), static_cast<qsizetype>(bitmap.svg.size())));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

namespace {

// The resource id in a "#<id>" text, 0 when the text is not of that form.
ULONG BitmapIdOf(const std::string &text)
{
    if (text.size() < 2 || text[0] != '#')
        return 0;
    ULONG id = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        id = id * 10 + static_cast<ULONG>(text[i] - '0');
    }
    return id;
}

// "15.Tms Rmn Italic" -> a font of an installed family of that kind.
QFont FontFromPresParam(const std::string &nameSize)
{
    QFont font = QApplication::font();
    size_t dot = nameSize.find('.');
    if (dot == std::string::npos)
        return font;
    int points = std::atoi(nameSize.substr(0, dot).c_str());
    QString face = FromCp850(nameSize.substr(dot + 1));
    QString lower = face.toLower();
    QString family = QStringLiteral("DejaVu Sans");
    if (lower.contains(QLatin1String("tms rmn")) || lower.contains(QLatin1String("times")) ||
        lower.contains(QLatin1String("game")))
        family = QStringLiteral("DejaVu Serif");
    else if (lower.contains(QLatin1String("courier")) || lower.contains(QLatin1String("mono")))
        family = QStringLiteral("DejaVu Sans Mono");
    if (QFontDatabase::hasFamily(family))
        font.setFamily(family);
    if (points > 0)
        font.setPixelSize(points * 4 / 3);
    font.setItalic(lower.contains(QLatin1String("italic")));
    font.setBold(lower.contains(QLatin1String("bold")));
    return font;
}

QString Css(LONG color) { return PaletteColor(color).name(); }

Kind KindOf(ULONG atom, ULONG style)
{
    switch (atom) {
    case WC_FRAME: return Kind::Frame;
    case WC_STATIC:
        switch (style & SS_PRIMARYSTYLES) {
        case SS_GROUPBOX: return Kind::GroupBox;
        case SS_BITMAP:
        case SS_ICON: return Kind::Bitmap;
        default: return Kind::Static;
        }
    case WC_BUTTON:
        switch (style & BS_PRIMARYSTYLES) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return Kind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return Kind::Radio;
        default: return Kind::Button;
        }
    case WC_ENTRYFIELD: return Kind::Entry;
    case WC_LISTBOX: return Kind::ListBox;
    case WC_NOTEBOOK: return Kind::Notebook;
    case WC_MENU: return Kind::Menu;
    }
    return atom ? Kind::Other : Kind::Client;
}

} // namespace

void QtWindows::ApplyColors(Window &w)
{
    if (!w.widget)
        return;
    LONG fg = 0, bg = 0;
    bool hasFg = ForegroundOf(w, fg), hasBg = BackgroundOf(w, bg);
    std::string font = FontOf(w);
    if (!font.empty())
        w.widget->setFont(FontFromPresParam(font));
    QString css;
    switch (w.kind) {
    case Kind::Frame:
    case Kind::Dialog:
    case Kind::Client:
        if (hasBg) {
            QPalette pal = w.widget->palette();
            pal.setColor(QPalette::Window, PaletteColor(bg));
            w.widget->setPalette(pal);
            w.widget->setAutoFillBackground(w.kind != Kind::Client);
        }
        return;
    case Kind::Static:
    case Kind::Bitmap:
        if (hasFg)
            css += QStringLiteral("color: %1;").arg(Css(fg));
        if (hasBg)
            css += QStringLiteral("background-color: %1;").arg(Css(bg));
        w.widget->setStyleSheet(css.isEmpty() ? QString() : QStringLiteral("QLabel {%1}").arg(css));
        return;
    case Kind::GroupBox:
        if (!hasFg && !hasBg)
            return;
        w.widget->setStyleSheet(
            QStringLiteral(
                "QGroupBox { border: 1px solid %1; margin-top: 0.6em; %2 %3 }"
                "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; %2 %3 }")
                .arg(hasFg ? Css(fg) : QStringLiteral("gray"),
                    hasFg ? QStringLiteral("color: %1;").arg(Css(fg)) : QString(),
                    hasBg ? QStringLiteral("background-color: %1;").arg(Css(bg)) : QString()));
        return;
    case Kind::Entry:
        if (!hasFg && !hasBg)
            return;
        w.widget->setStyleSheet(
            QStringLiteral("QLineEdit { %1 %2 border: 1px solid %3; padding: 0 2px; }")
                .arg(hasFg ? QStringLiteral("color: %1;").arg(Css(fg)) : QString(),
                    hasBg ? QStringLiteral("background-color: %1;").arg(Css(bg)) : QString(),
                    hasFg ? Css(fg) : QStringLiteral("gray")));
        return;
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::Radio:
    case Kind::ListBox: {
        if (!hasFg && !hasBg)
            return;
        QPalette pal = w.widget->palette();
        if (hasFg) {
            pal.setColor(QPalette::WindowText, PaletteColor(fg));
            pal.setColor(QPalette::ButtonText, PaletteColor(fg));
            pal.setColor(QPalette::Text, PaletteColor(fg));
        }
        if (hasBg) {
            pal.setColor(QPalette::Window, PaletteColor(bg));
            pal.setColor(QPalette::Button, PaletteColor(bg));
            pal.setColor(QPalette::Base, PaletteColor(bg));
        }
        w.widget->setPalette(pal);
        w.widget->setAutoFillBackground(hasBg && w.kind != Kind::Button);
        return;
    }
    default: return;
    }
}

bool QtWindows::MakeView(Window &w, const std::string &text, ULONG style)
{
    if (w.kind == Kind::Other)
        w.kind = KindOf(w.classAtom, style);
    if (w.kind == Kind::Other)
        return false;
    QWidget *parent = ParentWidgetFor(w);
    HWND hwnd = w.handle;
    w.text = text;
    QWidget *view = nullptr;
    switch (w.kind) {
    case Kind::Frame:
    case Kind::Dialog: {
        Qt::WindowFlags flags = Qt::Window;
        QWidget *qtParent = parent;
        if (w.kind == Kind::Dialog && !parent) {
            flags = Qt::Dialog;
            if (QWidget *owner = WidgetOf(w.owner))
                qtParent = owner->window();
        }
        if (w.kind == Kind::Dialog && parent)
            flags = Qt::Widget; // a page or a child dialog
        else
            flags |= Qt::FramelessWindowHint; // the frame draws its own title bar and border
        QWidget *frame = MakeFrameView(hwnd, qtParent, flags);
        frame->setWindowTitle(FromCp850(text));
        view = frame;
        break;
    }
    case Kind::Client: {
        view = MakeClientView(hwnd, parent);
        break;
    }
    case Kind::Static: {
        auto *label = new QLabel(parent);
        QString t = (style & DT_MNEMONIC) ? MnemonicText(text) : FromCp850(text);
        label->setText(t);
        label->setTextFormat(Qt::PlainText);
        Qt::Alignment align = (style & DT_CENTER) ? Qt::AlignHCenter
            : (style & DT_RIGHT)                  ? Qt::AlignRight
                                                  : Qt::AlignLeft;
        align |= (style & DT_BOTTOM) ? Qt::AlignBottom
            : (style & DT_WORDBREAK) ? Qt::AlignTop
                                     : Qt::AlignVCenter;
        label->setAlignment(align);
        label->setWordWrap((style & DT_WORDBREAK) != 0);
        view = label;
        break;
    }
    case Kind::Bitmap: {
        auto *label = new QLabel(parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        if (const BitmapResource *bitmap = FindBitmap(BitmapIdOf(text))) {
            QSize size(bitmap->width, bitmap->height);
            if ((style & SS_AUTOSIZE) || w.cx <= 0 || w.cy <= 0) {
                w.cx = bitmap->width;
                w.cy = bitmap->height;
            } else {
                size = QSize(w.cx, w.cy);
            }
            label->setPixmap(RenderBitmap(*bitmap, size));
        }
        view = label;
        break;
    }
    case Kind::GroupBox: {
        auto *box = new QGroupBox(FromCp850(text), parent);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        view = box;
        break;
    }
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::Radio: {
        QAbstractButton *button;
        if (w.kind == Kind::CheckBox)
            button = new QCheckBox(parent);
        else if (w.kind == Kind::Radio)
            button = new QRadioButton(parent);
        else
            button = new QPushButton(parent);
        const BitmapResource *bitmap = (style & BS_BITMAP) ? FindBitmap(BitmapIdOf(text)) : nullptr;
        if (bitmap) {
            button->setIcon(QIcon(RenderBitmap(*bitmap, QSize(bitmap->width, bitmap->height))));
            button->setIconSize(QSize(bitmap->width, bitmap->height));
        } else {
            button->setText(MnemonicText(text));
        }
        if (style & BS_NOPOINTERFOCUS)
            button->setFocusPolicy(Qt::TabFocus);
        if (w.kind == Kind::Button && (style & BS_DEFAULT))
            static_cast<QPushButton *>(button)->setDefault(true);
        if (w.kind == Kind::Radio)
            button->setAutoExclusive((style & BS_PRIMARYSTYLES) == BS_AUTORADIOBUTTON);
        if (w.kind == Kind::CheckBox && ((style & BS_PRIMARYSTYLES) == BS_CHECKBOX))
            button->setCheckable(true);
        QObject::connect(button, &QAbstractButton::pressed, button,
            [this, hwnd] { SendMsg(hwnd, WM_BUTTON1DOWN, nullptr, nullptr); });
        QObject::connect(button, &QAbstractButton::released, button,
            [this, hwnd] { SendMsg(hwnd, WM_BUTTON1UP, nullptr, nullptr); });
        QObject::connect(button, &QAbstractButton::clicked, button,
            [this, hwnd] { SendMsg(hwnd, WM_BUTTON1CLICK, nullptr, nullptr); });
        view = button;
        break;
    }
    case Kind::Entry: {
        auto *edit = new QLineEdit(parent);
        edit->setFrame((style & ES_MARGIN) != 0);
        if (style & ES_READONLY)
            edit->setReadOnly(true);
        if (style & ES_RIGHT)
            edit->setAlignment(Qt::AlignRight);
        if (style & ES_CENTER)
            edit->setAlignment(Qt::AlignHCenter);
        if (style & ES_UNREADABLE)
            edit->setEchoMode(QLineEdit::Password);
        QString t = FromCp850(text);
        // A longer initial text widens the default limit, as the platform's entry field does.
        w.textLimit = std::max<int>(32, static_cast<int>(t.size()));
        edit->setMaxLength(w.textLimit);
        edit->setText(t);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, hwnd] {
            if (Window *me = Find(hwnd))
                Notify(*me, EN_CHANGE);
        });
        view = edit;
        break;
    }
    case Kind::ListBox: {
        auto *list = new QListWidget(parent);
        list->setSelectionMode((style & LS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                        : QAbstractItemView::SingleSelection);
        QObject::connect(list, &QListWidget::currentRowChanged, list, [this, hwnd](int row) {
            if (row < 0)
                return;
            if (Window *me = Find(hwnd))
                Notify(*me, LN_SELECT);
        });
        QObject::connect(list, &QListWidget::itemActivated, list, [this, hwnd] {
            if (Window *me = Find(hwnd))
                Notify(*me, LN_ENTER);
        });
        view = list;
        break;
    }
    case Kind::Notebook: view = MakeNotebook(hwnd, parent, style); break;
    case Kind::Menu: return true; // no view of its own: the frame's menu bar
    default: return false;
    }
    view->setProperty("pmHwnd", QVariant::fromValue<qulonglong>(hwnd));
    w.widget = view;
    if ((w.kind == Kind::Frame || w.kind == Kind::Dialog) && !parent)
        Decorate(w);
    if (Window *p = Find(w.parent); p && p->sizeGrip)
        p->sizeGrip->raise();
    if (style & WS_DISABLED)
        view->setEnabled(false);
    Place(w);
    ApplyColors(w);
    if (!(style & WS_VISIBLE))
        view->hide();
    return true;
}

// ---- Texts ----------------------------------------------------------------------------------

BOOL QtWindows::SetWindowText(HWND hwnd, const std::string &text)
{
    Window *w = Find(hwnd);
    if (!w)
        return FALSE;
    w->text = text;
    QWidget *v = w->widget;
    if (!v)
        return TRUE;
    switch (w->kind) {
    case Kind::Frame:
    case Kind::Dialog: v->setWindowTitle(FromCp850(text)); break;
    case Kind::Static:
        static_cast<QLabel *>(v)->setText(
            (w->style & DT_MNEMONIC) ? MnemonicText(text) : FromCp850(text));
        break;
    case Kind::GroupBox: static_cast<QGroupBox *>(v)->setTitle(FromCp850(text)); break;
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::Radio:
        if (!(w->style & BS_BITMAP))
            static_cast<QAbstractButton *>(v)->setText(MnemonicText(text));
        break;
    case Kind::Entry:
        static_cast<QLineEdit *>(v)->setText(FromCp850(text).left(w->textLimit));
        break;
    default: break;
    }
    return TRUE;
}

bool QtWindows::QueryWindowText(HWND hwnd, std::string &text)
{
    Window *w = Find(hwnd);
    if (!w)
        return false;
    if (w->kind == Kind::Entry && w->widget)
        text = ToCp850(static_cast<QLineEdit *>(w->widget.data())->text());
    else
        text = w->text;
    return true;
}

} // namespace pmqt
