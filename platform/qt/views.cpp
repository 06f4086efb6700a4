// The widgets that show the windows of each class, and the built-in behaviour of the classes.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSizeGrip>
#include <QWindow>
#include <QScreen>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>

#include "platform/pm.h"
#include "platform/qt/captionbar.h"
#include "platform/qt/notebook_qt.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/winsys_p.h"

namespace pmqt {

QPixmap RenderBitmap(const BitmapResource &bitmap, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(QByteArray(bitmap.svg.data(), static_cast<qsizetype>(bitmap.svg.size())));
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

namespace {

// The resource id in a "#<id>" text, 0 when the text is not of that form.
ULONG BitmapIdOf(const std::string &text) {
  if (text.size() < 2 || text[0] != '#') return 0;
  ULONG id = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    id = id * 10 + static_cast<ULONG>(text[i] - '0');
  }
  return id;
}

// "15.Tms Rmn Italic" -> a font of an installed family of that kind.
QFont FontFromPresParam(const std::string &nameSize) {
  QFont font = QApplication::font();
  size_t dot = nameSize.find('.');
  if (dot == std::string::npos) return font;
  int points = std::atoi(nameSize.substr(0, dot).c_str());
  QString face = FromCp850(nameSize.substr(dot + 1));
  QString lower = face.toLower();
  QString family = QStringLiteral("DejaVu Sans");
  if (lower.contains(QLatin1String("tms rmn")) || lower.contains(QLatin1String("times")) ||
      lower.contains(QLatin1String("game")))
    family = QStringLiteral("DejaVu Serif");
  else if (lower.contains(QLatin1String("courier")) || lower.contains(QLatin1String("mono")))
    family = QStringLiteral("DejaVu Sans Mono");
  if (QFontDatabase::hasFamily(family)) font.setFamily(family);
  if (points > 0) font.setPixelSize(points * 4 / 3);
  font.setItalic(lower.contains(QLatin1String("italic")));
  font.setBold(lower.contains(QLatin1String("bold")));
  return font;
}

QString Css(LONG color) { return PaletteColor(color).name(); }

// The title bar the platform draws for a frame: system menu icon, title, minimise, maximise
// and close buttons; dragging it moves the window.
class TitleBar : public QWidget {
 public:
  TitleBar(HWND hwnd, ULONG frameFlags, QWidget *frame)
      : QWidget(frame), hwnd_(hwnd), flags_(frameFlags) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  enum class Part { None, Menu, Minimize, Maximize, Close, Title };

  QRect ButtonRect(int index) const {  // index 0 is the rightmost button
    int size = height() - 4;
    return QRect(width() - 2 - (index + 1) * (size + 2), 2, size, size);
  }
  QRect MenuRect() const { return QRect(2, 2, height() - 4, height() - 4); }
  std::vector<Part> Buttons() const {
    std::vector<Part> parts;
    if (flags_ & FCF_SYSMENU) parts.push_back(Part::Close);
    if (flags_ & FCF_MAXBUTTON) parts.push_back(Part::Maximize);
    if (flags_ & FCF_MINBUTTON) parts.push_back(Part::Minimize);
    return parts;
  }
  Part PartAt(QPoint p) const {
    if ((flags_ & FCF_SYSMENU) && MenuRect().contains(p)) return Part::Menu;
    std::vector<Part> parts = Buttons();
    for (size_t i = 0; i < parts.size(); ++i)
      if (ButtonRect(static_cast<int>(i)).contains(p)) return parts[i];
    return Part::Title;
  }

  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    PaintTitleBackground(p, *this, window()->isActiveWindow());
    int left = (flags_ & FCF_SYSMENU) ? height() : 4;
    int right = width() - static_cast<int>(Buttons().size()) * (height() - 2) - 4;
    const int room = std::max(0, right - left);
    // A title too long for the bar is shortened at its end rather than cut on both sides.
    p.drawText(QRect(left, 0, room, height()), Qt::AlignCenter,
               p.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, room));
    if (flags_ & FCF_SYSMENU) {
      QRect m = MenuRect();
      QIcon icon = window()->windowIcon();
      if (!icon.isNull())
        icon.paint(&p, m);
      else
        DrawButton(p, m, Part::Menu);
    }
    std::vector<Part> parts = Buttons();
    for (size_t i = 0; i < parts.size(); ++i) DrawButton(p, ButtonRect(static_cast<int>(i)), parts[i]);
  }
  void DrawButton(QPainter &p, QRect r, Part part) {
    QRect g = PaintTitleButtonFace(p, r);
    switch (part) {
      case Part::Close:
        PaintCloseGlyph(p, g);
        break;
      case Part::Minimize:
        p.drawLine(g.bottomLeft(), g.bottomRight());
        break;
      case Part::Maximize:
        p.drawRect(g);
        break;
      default:
        p.drawLine(g.left(), g.center().y(), g.right(), g.center().y());
        break;
    }
  }

  void mousePressEvent(QMouseEvent *event) override {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = PartAt(event->position().toPoint());
    if (pressed_ == Part::Menu) {
      ShowSystemMenu();
      pressed_ = Part::None;
    } else if (pressed_ == Part::Title) {
      QWindow *handle = window()->windowHandle();
      dragging_ = !(handle && handle->startSystemMove());
      dragOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    }
  }
  void mouseMoveEvent(QMouseEvent *event) override {
    if (dragging_ && !maximized_) window()->move(event->globalPosition().toPoint() - dragOffset_);
  }
  void mouseReleaseEvent(QMouseEvent *event) override {
    dragging_ = false;
    Part part = PartAt(event->position().toPoint());
    if (part == pressed_) Act(part);
    pressed_ = Part::None;
  }
  void mouseDoubleClickEvent(QMouseEvent *event) override {
    if (PartAt(event->position().toPoint()) == Part::Title && (flags_ & FCF_MAXBUTTON))
      Act(Part::Maximize);
  }

  void Act(Part part) {
    QWidget *frame = window();
    switch (part) {
      case Part::Close:
        if (QtWindows *ws = QtWindows::Instance()) ws->SendMsg(hwnd_, WM_CLOSE, nullptr, nullptr);
        break;
      case Part::Minimize:
        frame->showMinimized();
        break;
      case Part::Maximize:
        // By hand, so that it also works where no window manager maximises.
        if (maximized_) {
          frame->setGeometry(normal_);
        } else if (QScreen *screen = frame->screen()) {
          normal_ = frame->geometry();
          frame->setGeometry(screen->availableGeometry());
        }
        maximized_ = !maximized_;
        break;
      default:
        break;
    }
  }
  void ShowSystemMenu() {
    QMenu menu(this);
    QAction *restore = menu.addAction(QStringLiteral("Wiederherstellen"));
    restore->setEnabled(maximized_);
    QAction *minimize = menu.addAction(QStringLiteral("Minimieren"));
    minimize->setEnabled(flags_ & FCF_MINBUTTON);
    QAction *maximize = menu.addAction(QStringLiteral("Maximieren"));
    maximize->setEnabled((flags_ & FCF_MAXBUTTON) && !maximized_);
    menu.addSeparator();
    QAction *close = menu.addAction(QStringLiteral("Schlie\u00DFen\tAlt+F4"));
    QAction *chosen = menu.exec(mapToGlobal(QPoint(0, height())));
    if (chosen == close) Act(Part::Close);
    if (chosen == minimize) Act(Part::Minimize);
    if (chosen == maximize || chosen == restore) Act(Part::Maximize);
  }

 private:
  HWND hwnd_;
  ULONG flags_;
  Part pressed_ = Part::None;
  bool dragging_ = false;
  bool maximized_ = false;
  QPoint dragOffset_;
  QRect normal_;
};

class FrameView : public QWidget {
 public:
  explicit FrameView(HWND hwnd, QWidget *parent, Qt::WindowFlags flags)
      : QWidget(parent, flags), hwnd_(hwnd) {}

 protected:
  void closeEvent(QCloseEvent *event) override {
    // The window's procedure decides; the framework destroys the window when it may close.
    event->ignore();
    if (QtWindows *ws = QtWindows::Instance()) ws->SendMsg(hwnd_, WM_CLOSE, nullptr, nullptr);
  }
  void resizeEvent(QResizeEvent *) override {
    QtWindows *ws = QtWindows::Instance();
    Window *w = ws ? ws->Find(hwnd_) : nullptr;
    if (!w || !isWindow()) return;
    ws->LayoutDecoration(*w);
    LONG cx = width(), cy = height();
    if (cx == w->cx && cy == w->cy) return;
    w->cx = cx;
    w->cy = cy;
    for (HWND child : w->children)
      if (Window *c = ws->Find(child)) ws->Place(*c);
    ws->SendMsg(hwnd_, WM_SIZE, nullptr, MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)));
  }
  void moveEvent(QMoveEvent *) override {
    QtWindows *ws = QtWindows::Instance();
    Window *w = ws ? ws->Find(hwnd_) : nullptr;
    if (!w || !isWindow()) return;
    QRect g = geometry();
    QScreen *screen = QGuiApplication::primaryScreen();
    LONG sh = screen ? screen->geometry().height() : 768;
    w->x = g.x();
    w->y = sh - g.y() - g.height();
  }
  void changeEvent(QEvent *event) override {
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange)
      if (QtWindows *ws = QtWindows::Instance())
        if (Window *w = ws->Find(hwnd_); w && w->titleBar) w->titleBar->update();
    QWidget::changeEvent(event);
  }
  void paintEvent(QPaintEvent *) override {
    QtWindows *ws = QtWindows::Instance();
    Window *w = ws ? ws->Find(hwnd_) : nullptr;
    if (!w || w->border <= 0) return;
    // A raised border around the frame, as the platform draws it.
    QPainter p(this);
    QRect r = rect();
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  void keyPressEvent(QKeyEvent *event) override {
    QtWindows *ws = QtWindows::Instance();
    Window *w = ws ? ws->Find(hwnd_) : nullptr;
    // Alt+F4 closes, as the system menu's accelerator does.
    if (w && isWindow() && event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
      ws->SendMsg(hwnd_, WM_CLOSE, nullptr, nullptr);
      return;
    }
    if (w && w->kind == Kind::Dialog) {
      if (event->key() == Qt::Key_Escape) {
        ws->SendMsg(hwnd_, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                    MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
        return;
      }
      if (event->key() == Qt::Key_F1) {
        // F1 asks the dialog's help button.
        for (HWND child : w->children)
          if (Window *c = ws->Find(child);
              c && c->kind == Kind::Button && (c->id == 0x3010 || (c->style & BS_HELP)) &&
              c->widget && c->widget->isEnabled()) {
            static_cast<QAbstractButton *>(c->widget.data())->click();
            return;
          }
      }
      if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (HWND child : w->children)
          if (Window *c = ws->Find(child);
              c && c->kind == Kind::Button && (c->style & BS_DEFAULT) && c->widget &&
              c->widget->isEnabled()) {
            static_cast<QAbstractButton *>(c->widget.data())->click();
            return;
          }
      }
    }
    QWidget::keyPressEvent(event);
  }

 private:
  HWND hwnd_;
};

class ClientView : public QWidget {
 public:
  ClientView(HWND hwnd, QWidget *parent) : QWidget(parent), hwnd_(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
  }

 protected:
  void paintEvent(QPaintEvent *event) override {
    QtWindows *ws = QtWindows::Instance();
    if (Window *w = ws ? ws->Find(hwnd_) : nullptr) ws->PaintWindow(*w, this, event->rect());
  }
  void mousePressEvent(QMouseEvent *event) override {
    if (event->button() == Qt::LeftButton) Send(WM_BUTTON1DOWN, event);
  }
  void mouseReleaseEvent(QMouseEvent *event) override {
    if (event->button() == Qt::LeftButton) Send(WM_BUTTON1UP, event);
  }

 private:
  void Send(ULONG msg, QMouseEvent *event) {
    QPoint p = event->position().toPoint();
    if (QtWindows *ws = QtWindows::Instance())
      ws->SendMsg(hwnd_, msg,
                  MPFROM2SHORT(static_cast<USHORT>(p.x()), static_cast<USHORT>(height() - 1 - p.y())),
                  nullptr);
  }
  HWND hwnd_;
};

Kind KindOf(ULONG atom, ULONG style) {
  switch (atom) {
    case WC_FRAME:
      return Kind::Frame;
    case WC_STATIC:
      switch (style & SS_PRIMARYSTYLES) {
        case SS_GROUPBOX:
          return Kind::GroupBox;
        case SS_BITMAP:
        case SS_ICON:
          return Kind::Bitmap;
        default:
          return Kind::Static;
      }
    case WC_BUTTON:
      switch (style & BS_PRIMARYSTYLES) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
          return Kind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
          return Kind::Radio;
        default:
          return Kind::Button;
      }
    case WC_ENTRYFIELD:
      return Kind::Entry;
    case WC_LISTBOX:
      return Kind::ListBox;
    case WC_NOTEBOOK:
      return Kind::Notebook;
    case WC_MENU:
      return Kind::Menu;
  }
  return atom ? Kind::Other : Kind::Client;
}

}  // namespace

void QtWindows::ApplyColors(Window &w) {
  if (!w.widget) return;
  LONG fg = 0, bg = 0;
  bool hasFg = ForegroundOf(w, fg), hasBg = BackgroundOf(w, bg);
  std::string font = FontOf(w);
  if (!font.empty()) w.widget->setFont(FontFromPresParam(font));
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
      if (hasFg) css += QStringLiteral("color: %1;").arg(Css(fg));
      if (hasBg) css += QStringLiteral("background-color: %1;").arg(Css(bg));
      w.widget->setStyleSheet(css.isEmpty() ? QString() : QStringLiteral("QLabel {%1}").arg(css));
      return;
    case Kind::GroupBox:
      if (!hasFg && !hasBg) return;
      w.widget->setStyleSheet(
          QStringLiteral("QGroupBox { border: 1px solid %1; margin-top: 0.6em; %2 %3 }"
                         "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; %2 %3 }")
              .arg(hasFg ? Css(fg) : QStringLiteral("gray"),
                   hasFg ? QStringLiteral("color: %1;").arg(Css(fg)) : QString(),
                   hasBg ? QStringLiteral("background-color: %1;").arg(Css(bg)) : QString()));
      return;
    case Kind::Entry:
      if (!hasFg && !hasBg) return;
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
      if (!hasFg && !hasBg) return;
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
    default:
      return;
  }
}

void QtWindows::Decorate(Window &w) {
  ULONG flags = w.frameFlags;
  if (w.kind == Kind::Dialog) flags &= ~(FCF_MINBUTTON | FCF_MAXBUTTON);
  if (flags & FCF_TITLEBAR) w.titleBar = new TitleBar(w.handle, flags, w.widget);
  if (flags & FCF_SIZEBORDER) w.sizeGrip = new QSizeGrip(w.widget);
  LayoutDecoration(w);
}

void QtWindows::LayoutDecoration(Window &w) {
  if (!w.widget) return;
  int width = w.widget->width(), height = w.widget->height();
  if (w.titleBar) {
    w.titleBar->setGeometry(w.border, w.border, width - 2 * w.border, w.titleHeight - w.border);
    w.titleBar->raise();
  }
  if (w.menuBar)
    w.menuBar->setGeometry(w.border, w.titleHeight, width - 2 * w.border, w.menuBar->sizeHint().height());
  if (w.sizeGrip) {
    QSize size = w.sizeGrip->sizeHint();
    w.sizeGrip->setGeometry(width - size.width(), height - size.height(), size.width(), size.height());
    w.sizeGrip->raise();
  }
}

bool QtWindows::MakeView(Window &w, const std::string &text, ULONG style) {
  if (w.kind == Kind::Other) w.kind = KindOf(w.classAtom, style);
  if (w.kind == Kind::Other) return false;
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
        if (QWidget *owner = WidgetOf(w.owner)) qtParent = owner->window();
      }
      if (w.kind == Kind::Dialog && parent)
        flags = Qt::Widget;  // a page or a child dialog
      else
        flags |= Qt::FramelessWindowHint;  // the frame draws its own title bar and border
      auto *frame = new FrameView(hwnd, qtParent, flags);
      frame->setWindowTitle(FromCp850(text));
      view = frame;
      break;
    }
    case Kind::Client: {
      auto *client = new ClientView(hwnd, parent);
      view = client;
      break;
    }
    case Kind::Static: {
      auto *label = new QLabel(parent);
      QString t = (style & DT_MNEMONIC) ? MnemonicText(text) : FromCp850(text);
      label->setText(t);
      label->setTextFormat(Qt::PlainText);
      Qt::Alignment align = (style & DT_CENTER) ? Qt::AlignHCenter
                            : (style & DT_RIGHT) ? Qt::AlignRight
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
      const BitmapResource *bitmap =
          (style & BS_BITMAP) ? FindBitmap(BitmapIdOf(text)) : nullptr;
      if (bitmap) {
        button->setIcon(QIcon(RenderBitmap(*bitmap, QSize(bitmap->width, bitmap->height))));
        button->setIconSize(QSize(bitmap->width, bitmap->height));
      } else {
        button->setText(MnemonicText(text));
      }
      if (style & BS_NOPOINTERFOCUS) button->setFocusPolicy(Qt::TabFocus);
      if (w.kind == Kind::Button && (style & BS_DEFAULT)) static_cast<QPushButton *>(button)->setDefault(true);
      if (w.kind == Kind::Radio) button->setAutoExclusive((style & BS_PRIMARYSTYLES) == BS_AUTORADIOBUTTON);
      if (w.kind == Kind::CheckBox && ((style & BS_PRIMARYSTYLES) == BS_CHECKBOX))
        button->setCheckable(true);
      QObject::connect(button, &QAbstractButton::pressed, button, [this, hwnd] {
        SendMsg(hwnd, WM_BUTTON1DOWN, nullptr, nullptr);
      });
      QObject::connect(button, &QAbstractButton::released, button, [this, hwnd] {
        SendMsg(hwnd, WM_BUTTON1UP, nullptr, nullptr);
      });
      QObject::connect(button, &QAbstractButton::clicked, button, [this, hwnd] {
        SendMsg(hwnd, WM_BUTTON1CLICK, nullptr, nullptr);
      });
      view = button;
      break;
    }
    case Kind::Entry: {
      auto *edit = new QLineEdit(parent);
      edit->setFrame((style & ES_MARGIN) != 0);
      if (style & ES_READONLY) edit->setReadOnly(true);
      if (style & ES_RIGHT) edit->setAlignment(Qt::AlignRight);
      if (style & ES_CENTER) edit->setAlignment(Qt::AlignHCenter);
      if (style & ES_UNREADABLE) edit->setEchoMode(QLineEdit::Password);
      QString t = FromCp850(text);
      // A longer initial text widens the default limit, as the platform's entry field does.
      w.textLimit = std::max<int>(32, static_cast<int>(t.size()));
      edit->setMaxLength(w.textLimit);
      edit->setText(t);
      QObject::connect(edit, &QLineEdit::textEdited, edit, [this, hwnd] {
        if (Window *me = Find(hwnd)) Notify(*me, EN_CHANGE);
      });
      view = edit;
      break;
    }
    case Kind::ListBox: {
      auto *list = new QListWidget(parent);
      list->setSelectionMode((style & LS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                      : QAbstractItemView::SingleSelection);
      QObject::connect(list, &QListWidget::currentRowChanged, list, [this, hwnd](int row) {
        if (row < 0) return;
        if (Window *me = Find(hwnd)) Notify(*me, LN_SELECT);
      });
      QObject::connect(list, &QListWidget::itemActivated, list, [this, hwnd] {
        if (Window *me = Find(hwnd)) Notify(*me, LN_ENTER);
      });
      view = list;
      break;
    }
    case Kind::Notebook:
      view = MakeNotebook(hwnd, parent, style);
      break;
    case Kind::Menu:
      return true;  // no view of its own: the frame's menu bar
    default:
      return false;
  }
  view->setProperty("pmHwnd", QVariant::fromValue<qulonglong>(hwnd));
  w.widget = view;
  if ((w.kind == Kind::Frame || w.kind == Kind::Dialog) && !parent) Decorate(w);
  if (Window *p = Find(w.parent); p && p->sizeGrip) p->sizeGrip->raise();
  if (style & WS_DISABLED) view->setEnabled(false);
  Place(w);
  ApplyColors(w);
  if (!(style & WS_VISIBLE)) view->hide();
  return true;
}

MRESULT QtWindows::Notify(Window &control, USHORT code) {
  return SendMsg(control.owner ? control.owner : control.parent, WM_CONTROL,
                 MPFROM2SHORT(control.id, code), MPFROMHWND(control.handle));
}

// ---- Texts ----------------------------------------------------------------------------------

BOOL QtWindows::SetWindowText(HWND hwnd, const std::string &text) {
  Window *w = Find(hwnd);
  if (!w) return FALSE;
  w->text = text;
  QWidget *v = w->widget;
  if (!v) return TRUE;
  switch (w->kind) {
    case Kind::Frame:
    case Kind::Dialog:
      v->setWindowTitle(FromCp850(text));
      break;
    case Kind::Static:
      static_cast<QLabel *>(v)->setText((w->style & DT_MNEMONIC) ? MnemonicText(text) : FromCp850(text));
      break;
    case Kind::GroupBox:
      static_cast<QGroupBox *>(v)->setTitle(FromCp850(text));
      break;
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::Radio:
      if (!(w->style & BS_BITMAP)) static_cast<QAbstractButton *>(v)->setText(MnemonicText(text));
      break;
    case Kind::Entry:
      static_cast<QLineEdit *>(v)->setText(FromCp850(text).left(w->textLimit));
      break;
    default:
      break;
  }
  return TRUE;
}

bool QtWindows::QueryWindowText(HWND hwnd, std::string &text) {
  Window *w = Find(hwnd);
  if (!w) return false;
  if (w->kind == Kind::Entry && w->widget)
    text = ToCp850(static_cast<QLineEdit *>(w->widget.data())->text());
  else
    text = w->text;
  return true;
}

// ---- Class procedures -----------------------------------------------------------------------

MRESULT QtWindows::ClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Window *w = Find(hwnd);
  if (!w) return nullptr;
  switch (w->kind) {
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::Radio:
      return ButtonProc(*w, msg, mp1, mp2);
    case Kind::Entry:
      return EntryProc(*w, msg, mp1, mp2);
    case Kind::ListBox:
      return ListProc(*w, msg, mp1, mp2);
    case Kind::Menu:
      return MenuProc(*w, msg, mp1, mp2);
    case Kind::Notebook:
      return NotebookProc(*w, msg, mp1, mp2);
    case Kind::Dialog:
      return DefDlgProc(hwnd, msg, mp1, mp2);
    default:
      return DefWindowProc(hwnd, msg, mp1, mp2);
  }
}

MRESULT QtWindows::ButtonProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2) {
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
      if (!button) return nullptr;
      bool was = button->isChecked();
      if (!button->isCheckable()) button->setCheckable(true);
      // Qt refuses to clear the checked button of an exclusive group; the platform does not.
      bool exclusive = button->autoExclusive();
      if (exclusive && !SHORT1FROMMP(mp1)) button->setAutoExclusive(false);
      button->setChecked(SHORT1FROMMP(mp1) != 0);
      if (exclusive) button->setAutoExclusive(true);
      return MRFROMSHORT(was ? 1 : 0);
    }
    case BM_QUERYCHECK:
      return MRFROMSHORT(button && button->isChecked() ? 1 : 0);
    case BM_CLICK:
      if (button && button->isEnabled()) button->click();
      return nullptr;
    case BM_SETDEFAULT:
      if (auto *push = qobject_cast<QPushButton *>(button)) push->setDefault(SHORT1FROMMP(mp1) != 0);
      if (SHORT1FROMMP(mp1)) w.style |= BS_DEFAULT; else w.style &= ~BS_DEFAULT;
      return MRFROMLONG(TRUE);
  }
  return DefWindowProc(w.handle, msg, mp1, mp2);
}

MRESULT QtWindows::EntryProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto *edit = static_cast<QLineEdit *>(w.widget.data());
  switch (msg) {
    case EM_SETTEXTLIMIT:
      w.textLimit = SHORT1FROMMP(mp1);
      if (edit) edit->setMaxLength(std::max(1, w.textLimit));
      return MRFROMLONG(TRUE);
    case EM_SETSEL:
      if (edit) edit->setSelection(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) - SHORT1FROMMP(mp1));
      return MRFROMLONG(TRUE);
    case EM_QUERYCHANGED:
      if (!edit) return nullptr;
      {
        bool changed = edit->isModified();
        edit->setModified(false);
        return MRFROMLONG(changed);
      }
  }
  return DefWindowProc(w.handle, msg, mp1, mp2);
}

MRESULT QtWindows::ListProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto *list = static_cast<QListWidget *>(w.widget.data());
  if (!list) return nullptr;
  auto index = static_cast<SHORT>(SHORT1FROMMP(mp1));
  switch (msg) {
    case LM_INSERTITEM: {
      QString text = FromCp850(static_cast<const char *>(PVOIDFROMMP(mp2)) ? static_cast<const char *>(PVOIDFROMMP(mp2)) : "");
      int row = list->count();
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
    case LM_QUERYITEMCOUNT:
      return MRFROMSHORT(static_cast<USHORT>(list->count()));
    case LM_SELECTITEM:
      if (index == LIT_NONE) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return MRFROMLONG(TRUE);
      }
      if (index < 0 || index >= list->count()) return MRFROMLONG(FALSE);
      if (SHORT1FROMMP(mp2)) {
        list->setCurrentRow(index);
        list->scrollToItem(list->item(index));
      } else {
        list->item(index)->setSelected(false);
      }
      return MRFROMLONG(TRUE);
    case LM_QUERYSELECTION: {
      QList<QListWidgetItem *> selected = list->selectedItems();
      if (selected.isEmpty()) return MRFROMSHORT(static_cast<USHORT>(LIT_NONE));
      int best = list->count();
      for (QListWidgetItem *item : selected) best = std::min(best, list->row(item));
      if (index != LIT_FIRST) {
        int after = index, next = list->count();
        for (QListWidgetItem *item : selected)
          if (int r = list->row(item); r > after) next = std::min(next, r);
        if (next == list->count()) return MRFROMSHORT(static_cast<USHORT>(LIT_NONE));
        best = next;
      }
      return MRFROMSHORT(static_cast<USHORT>(best));
    }
    case LM_QUERYITEMTEXT:
    case LM_QUERYITEMTEXTLENGTH: {
      if (index < 0 || index >= list->count()) return MRFROMSHORT(0);
      std::string text = ToCp850(list->item(index)->text());
      if (msg == LM_QUERYITEMTEXTLENGTH) return MRFROMSHORT(static_cast<USHORT>(text.size()));
      auto *buffer = static_cast<char *>(PVOIDFROMMP(mp2));
      size_t size = SHORT2FROMMP(mp1);
      if (!buffer || size == 0) return MRFROMSHORT(0);
      size_t n = std::min(text.size(), size - 1);
      std::memcpy(buffer, text.data(), n);
      buffer[n] = '\0';
      return MRFROMSHORT(static_cast<USHORT>(n));
    }
    case LM_SETITEMTEXT:
      if (index < 0 || index >= list->count()) return MRFROMLONG(FALSE);
      list->item(index)->setText(FromCp850(static_cast<const char *>(PVOIDFROMMP(mp2))));
      return MRFROMLONG(TRUE);
    case LM_DELETEITEM:
      if (index < 0 || index >= list->count()) return MRFROMSHORT(static_cast<USHORT>(list->count()));
      delete list->takeItem(index);
      return MRFROMSHORT(static_cast<USHORT>(list->count()));
    case LM_DELETEALL:
      list->clear();
      return MRFROMLONG(TRUE);
    case LM_SETTOPINDEX:
      if (index >= 0 && index < list->count())
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
      return MRFROMLONG(TRUE);
  }
  return DefWindowProc(w.handle, msg, mp1, mp2);
}

}  // namespace pmqt
