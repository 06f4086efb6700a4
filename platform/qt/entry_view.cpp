// The view factory of the entry field class (WC_ENTRYFIELD): a line edit with the ES_* style's
// frame, alignment and echo, and a text limit (32 unless the initial text is longer, or
// EM_SETTEXTLIMIT sets it). The user's edits notify EN_CHANGE; the field holds its own text,
// always one line: however a text comes in (typed, pasted, dropped or set), each line break in it
// becomes one blank and any other control character but the tab is left out. A tab stays, as in
// any one-line field: it breaks no line, and a field may ask for one (a column separator).
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

#include "platform/qt/message_queue.h"
#include "platform/qt/text.h"
#include "platform/qt/views.h"

namespace pmqt {

namespace {

bool IsLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
        c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString OneLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsLineBreak(c)) {
            line += u' ';
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i; // CR LF is one line break
        } else if (c == u'\t' || c.category() != QChar::Other_Control) {
            line += c;
        }
    }
    return line;
}

// The line edit runs every change of its text through its validator, which may rewrite it: the
// one place that sees a paste, a drop, an input method's text and setText alike.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &text, int &cursor) const override
    {
        const QString line = OneLine(text);
        if (line != text) {
            cursor = static_cast<int>(std::min(OneLine(text.left(cursor)).size(), line.size()));
            text = line;
        }
        return Acceptable;
    }
};

QWidget *MakeEntry(Window &w, QWidget *parent, const std::string &text, ULONG style)
{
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
    EntryRecord &entry = *RecordOf<EntryRecord>(w);
    entry.textLimit = std::max<int>(32, static_cast<int>(t.size()));
    edit->setMaxLength(entry.textLimit);
    edit->setValidator(new OneLineValidator(edit));
    edit->setText(t);
    const HWND hwnd = w.handle;
    // A text the validator rewrites is set anew, which clears the line edit's modified flag:
    // every edit of the user sets it again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [hwnd, edit] {
        edit->setModified(true);
        if (Window *me = FindWindow(hwnd))
            Notify(*me, EN_CHANGE);
    });
    return edit;
}

void SetEntryText(Window &w, QWidget &view, const std::string &text)
{
    static_cast<QLineEdit &>(view).setText(
        FromCp850(text).left(RecordOf<EntryRecord>(w)->textLimit));
}

void EntryColors(Window &, QWidget &view, const Colors &c)
{
    if (!c.hasFg && !c.hasBg)
        return;
    view.setStyleSheet(
        QStringLiteral("QLineEdit { %1 %2 border: 1px solid %3; padding: 0 2px; }")
            .arg(c.hasFg ? QStringLiteral("color: %1;").arg(CssColor(c.fg)) : QString(),
                c.hasBg ? QStringLiteral("background-color: %1;").arg(CssColor(c.bg)) : QString(),
                c.hasFg ? CssColor(c.fg) : QStringLiteral("gray")));
}

MRESULT EntryProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    auto *edit = static_cast<QLineEdit *>(w.widget.data());
    EntryRecord &entry = *RecordOf<EntryRecord>(w);
    switch (msg) {
    case EM_SETTEXTLIMIT:
        entry.textLimit = SHORT1FROMMP(mp1);
        if (edit)
            edit->setMaxLength(std::max(1, entry.textLimit));
        return MRFROMLONG(TRUE);
    case EM_SETSEL:
        if (edit)
            edit->setSelection(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) - SHORT1FROMMP(mp1));
        return MRFROMLONG(TRUE);
    case EM_QUERYCHANGED: {
        if (!edit)
            return nullptr;
        bool changed = edit->isModified();
        edit->setModified(false);
        return MRFROMLONG(changed);
    }
    }
    return DefaultWindowProc(w.handle, msg, mp1, mp2);
}

} // namespace

const ViewKind kEntryView {MakeEntry, EntryProc, SetEntryText, EntryColors};

// The entry field holds its own text; the record's copy is the one it was given.
bool QueryEntryText(const Window &w, std::string &text)
{
    if (w.kind != Kind::Entry || !w.widget)
        return false;
    text = ToCp850(static_cast<const QLineEdit *>(w.widget.data())->text());
    return true;
}

} // namespace pmqt
