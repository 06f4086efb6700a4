/*
 * Maps window handles to heap-allocated records and follows the parent and child links between
 * them. The links are handles rather than pointers, so following one goes through a lookup that
 * hides a record once it is marked destroying; ForgetDestroyed frees the marked ones later. The
 * newest table publishes itself in a file-wide pointer. The free functions at the end use it to
 * get from a handle to a widget and, through the pmHwnd property, from a widget back to a handle.
 */
#include "platform/qt/window_table.h"

#include <QVariant>

#include <algorithm>

#include "platform/qt/windows.h"

namespace pmqt {

namespace {
WindowTable *current = nullptr;
} // namespace

// Emplacing discards the record held before, so call this before filling in kind fields; pointers
// obtained earlier from FrameOf dangle afterwards.
void SetKind(Window &w, Kind kind)
{
    w.kind = kind;
    switch (kind) {
    case Kind::Frame: w.record.emplace<FrameRecord>(); break;
    case Kind::Dialog: w.record.emplace<DialogRecord>(); break;
    case Kind::Client: w.record.emplace<ClientRecord>(); break;
    case Kind::Entry: w.record.emplace<EntryRecord>(); break;
    case Kind::Menu: w.record.emplace<MenuRecord>(); break;
    default: w.record.emplace<std::monostate>(); break;
    }
}

namespace {
template <class Record, class W> Record *FrameIn(W &w)
{
    // std::get_if matches only the exact alternative held, so a dialog must be asked for by its
    // own type although it derives from FrameRecord.
    if (auto *dialog = std::get_if<DialogRecord>(&w.record))
        return dialog;
    return std::get_if<FrameRecord>(&w.record);
}
} // namespace

FrameRecord *FrameOf(Window &w) { return FrameIn<FrameRecord>(w); }
const FrameRecord *FrameOf(const Window &w) { return FrameIn<const FrameRecord>(w); }

WindowTable::WindowTable() { current = this; }

WindowTable::~WindowTable()
{
    if (current == this)
        current = nullptr;
    // Deleting a widget also deletes its Qt children, whose QPointers then read null, so nothing
    // is deleted twice.
    for (auto &[h, w] : windows_)
        if (w->widget && !w->widget->parentWidget())
            delete w->widget.data();
}

WindowTable *WindowTable::Current() { return current; }

Window *WindowTable::Find(HWND hwnd)
{
    auto it = windows_.find(hwnd);
    return it == windows_.end() || it->second->destroying ? nullptr : it->second.get();
}

Window &WindowTable::Add(HWND parent, HWND owner)
{
    auto w = std::make_unique<Window>();
    w->handle = next_++;
    w->parent = parent == NULLHANDLE ? HWND_DESKTOP : parent;
    w->owner = owner;
    Window &ref = *w;
    windows_[ref.handle] = std::move(w);
    // The desktop has no record, so a top-level window is entered in no child list.
    if (Window *p = Find(ref.parent))
        p->children.push_back(ref.handle);
    return ref;
}

void WindowTable::Erase(HWND hwnd) { windows_.erase(hwnd); }

void WindowTable::ForgetDestroyed()
{
    std::erase_if(windows_, [](const auto &entry) { return entry.second->destroying; });
}

void WindowTable::Reparent(Window &w, Window &parent)
{
    if (Window *old = Find(w.parent))
        std::erase(old->children, w.handle);
    w.parent = parent.handle;
    parent.children.push_back(w.handle);
}

void WindowTable::RegisterClass(const std::string &name, ClassInfo info) { classes_[name] = info; }

const WindowTable::ClassInfo *WindowTable::FindClass(const std::string &name) const
{
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

HWND WindowTable::WindowFromId(HWND parent, ULONG id)
{
    Window *p = Find(parent);
    // A frame's menu is kept in its frame record, so this id is answered from there and the child
    // list is not searched.
    if (p && id == FID_MENU) {
        const FrameRecord *frame = FrameOf(*p);
        return frame ? frame->menu : NULLHANDLE;
    }
    if (p) {
        for (HWND child : p->children)
            if (Window *c = Find(child); c && c->id == id)
                return child;
        return NULLHANDLE;
    }
    // With no child list for the desktop, the whole table is scanned in handle order; of duplicate
    // ids the lowest handle wins.
    if (parent == HWND_DESKTOP)
        for (auto &[h, w] : windows_)
            if (!w->destroying && w->parent == HWND_DESKTOP && w->id == id)
                return h;
    return NULLHANDLE;
}

HWND WindowTable::Relative(HWND hwnd, LONG relation)
{
    Window *w = Find(hwnd);
    if (!w)
        return NULLHANDLE;
    switch (relation) {
    case QW_PARENT: return w->parent;
    case QW_OWNER: return w->owner;
    case QW_TOP: return w->children.empty() ? NULLHANDLE : w->children.front();
    case QW_BOTTOM: return w->children.empty() ? NULLHANDLE : w->children.back();
    case QW_NEXT:
    case QW_PREV: {
        Window *p = Find(w->parent);
        if (!p)
            return NULLHANDLE;
        auto &list = p->children;
        auto it = std::find(list.begin(), list.end(), hwnd);
        if (it == list.end())
            return NULLHANDLE;
        // With children A, B, C, the next of A is B, while the next of C and the previous of A are
        // NULLHANDLE.
        if (relation == QW_NEXT)
            return ++it == list.end() ? NULLHANDLE : *it;
        return it == list.begin() ? NULLHANDLE : *--it;
    }
    }
    return NULLHANDLE;
}

Window *FindWindow(HWND hwnd) { return current ? current->Find(hwnd) : nullptr; }

QWidget *ParentWidgetOf(const Window &w)
{
    Window *p = FindWindow(w.parent);
    return p ? p->widget.data() : nullptr;
}

QWidget *WidgetOf(HWND hwnd)
{
    Window *w = FindWindow(hwnd);
    return w ? w->widget.data() : nullptr;
}

HWND WindowOf(const QWidget *widget)
{
    for (; widget && current; widget = widget->parentWidget()) {
        QVariant v = widget->property("pmHwnd");
        if (v.isValid()) {
            HWND h = static_cast<HWND>(v.toULongLong());
            // A widget whose handle is no longer found is passed over, and the search goes on with
            // its ancestors.
            if (current->Find(h))
                return h;
        }
    }
    return NULLHANDLE;
}

} // namespace pmqt
