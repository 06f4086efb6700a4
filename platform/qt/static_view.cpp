// The view factories of the static control class (WC_STATIC): a text (aligned and wrapped as
// its DT_* style asks, "~" a mnemonic with DT_MNEMONIC), a group box that lets the pointer
// through to what it frames, and a bitmap of the resources ("#<id>" as its text).
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/qt/text.h"
#include "platform/qt/views.h"

namespace pmqt {

// Only "#" followed by nothing but digits counts: "#12" runs through 1 and 1 * 10 + 2 to give 12,
// while "", "#", "12" and "#1x" all give 0, the result for a text that names no bitmap.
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

// The drawing is stretched to the whole of size, whatever its own proportions. The fill comes
// first because a new QPixmap has undefined contents, which would show wherever the SVG paints
// nothing.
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

// DT_MNEMONIC is read from the window, as SetStaticText is handed no style; both the first text
// and later ones are so converted alike.
QString StaticText(const Window &w, const std::string &text)
{
    return (w.style & DT_MNEMONIC) ? MnemonicText(text) : FromCp850(text);
}

QWidget *MakeStatic(Window &w, QWidget *parent, const std::string &text, ULONG style)
{
    auto *label = new QLabel(parent);
    label->setText(StaticText(w, text));
    // Without this QLabel guesses the format, and a text that looks like HTML would be shown as
    // markup.
    label->setTextFormat(Qt::PlainText);
    // DT_CENTER wins over DT_RIGHT, and DT_BOTTOM over the top alignment of wrapped text.
    // DT_CENTER with DT_WORDBREAK gives a centred text starting at the top; no flag at all gives
    // left and vertically centred.
    Qt::Alignment align = (style & DT_CENTER) ? Qt::AlignHCenter
        : (style & DT_RIGHT)                  ? Qt::AlignRight
                                              : Qt::AlignLeft;
    align |= (style & DT_BOTTOM) ? Qt::AlignBottom
        : (style & DT_WORDBREAK) ? Qt::AlignTop
                                 : Qt::AlignVCenter;
    label->setAlignment(align);
    label->setWordWrap((style & DT_WORDBREAK) != 0);
    return label;
}

// The cast is unchecked: it holds because kStaticView pairs this function with MakeStatic, which
// makes a QLabel.
void SetStaticText(Window &w, QWidget &view, const std::string &text)
{
    static_cast<QLabel &>(view).setText(StaticText(w, text));
}

// Serves texts and bitmaps, both QLabels. With neither colour set the style sheet is emptied,
// which drops colours applied earlier.
void LabelColors(Window &, QWidget &view, const Colors &c)
{
    QString css;
    if (c.hasFg)
        css += QStringLiteral("color: %1;").arg(CssColor(c.fg));
    if (c.hasBg)
        css += QStringLiteral("background-color: %1;").arg(CssColor(c.bg));
    view.setStyleSheet(css.isEmpty() ? QString() : QStringLiteral("QLabel {%1}").arg(css));
}

QWidget *MakeGroupBox(Window &, QWidget *parent, const std::string &text, ULONG)
{
    auto *box = new QGroupBox(FromCp850(text), parent);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
}

void SetGroupBoxText(Window &, QWidget &view, const std::string &text)
{
    static_cast<QGroupBox &>(view).setTitle(FromCp850(text));
}

void GroupBoxColors(Window &, QWidget &view, const Colors &c)
{
    if (!c.hasFg && !c.hasBg)
        return;
    // A styled border replaces the native frame, so the rule also has to place the title. The
    // border takes the text colour: with only a background set, %1 is gray, %2 is empty and %3
    // fills both frame and title.
    view.setStyleSheet(
        QStringLiteral(
            "QGroupBox { border: 1px solid %1; margin-top: 0.6em; %2 %3 }"
            "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; %2 %3 }")
            .arg(c.hasFg ? CssColor(c.fg) : QStringLiteral("gray"),
                c.hasFg ? QStringLiteral("color: %1;").arg(CssColor(c.fg)) : QString(),
                c.hasBg ? QStringLiteral("background-color: %1;").arg(CssColor(c.bg)) : QString()));
}

// A bitmap of SS_AUTOSIZE, or without a size, gives the window the bitmap's size.
QWidget *MakeBitmap(Window &w, QWidget *parent, const std::string &text, ULONG style)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    if (const BitmapResource *bitmap = FindBitmap(BitmapIdOf(text))) {
        QSize size(bitmap->width, bitmap->height);
        // The size is written back into the window here because MakeView calls Place after this
        // function, and Place reads cx and cy. A 32 x 32 bitmap in a 64 x 48 window without
        // SS_AUTOSIZE is drawn at 64 x 48 instead.
        if ((style & SS_AUTOSIZE) || w.cx <= 0 || w.cy <= 0) {
            w.cx = bitmap->width;
            w.cy = bitmap->height;
        } else {
            size = QSize(w.cx, w.cy);
        }
        label->setPixmap(RenderBitmap(*bitmap, size));
    }
    return label;
}

} // namespace

const ViewKind kStaticView {MakeStatic, nullptr, SetStaticText, LabelColors};
const ViewKind kGroupBoxView {MakeGroupBox, nullptr, SetGroupBoxText, GroupBoxColors};
// No text setter: a later SetViewText stores the new text but leaves the picture as it is.
const ViewKind kBitmapView {MakeBitmap, nullptr, nullptr, LabelColors};

} // namespace pmqt
