/*
 * Gives assistive technology usable names for menu items, entry fields and list boxes. Menu
 * actions are served through a factory registered with Qt, which wraps an action in an interface
 * that splits its text into name and key. Entry fields and list boxes have no text of their own to
 * serve as a name, so theirs is worked out from the position and creation order of the labels and
 * group boxes around them. A name set explicitly on a window takes precedence over a derived one.
 * The derived names are a snapshot and have to be computed again when the controls or texts they
 * rest on change.
 */
#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include "platform/pmcontrols.h"
#include "platform/qt/text.h"

#include <cstddef>
#include <vector>

namespace pmqt {

namespace {

// ---- Menu items ---------------------------------------------------------------------------

// A menu text ("Schaubild &zeichnen\tF2") up to its tab, without the mnemonic's "&" ("&&" is
// one "&").
QString ItemName(const QString &text)
{
    // Without a tab indexOf gives -1, and left(-1) returns the whole text, so no separate case is
    // needed.
    const QString shown = text.left(text.indexOf(u'\t'));
    QString name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // The increment steps onto the character after the marker, which is then added as it is:
        // "Save && &exit" becomes "Save & exit". A lone "&" at the very end is dropped.
        if (shown[i] == u'&' && ++i >= shown.size())
            break;
        name += shown[i];
    }
    return name;
}

// The key a menu text shows after its tab, "" for none.
QString ItemKey(const QString &text)
{
    const qsizetype tab = text.indexOf(u'\t');
    return tab < 0 ? QString() : text.mid(tab + 1).trimmed();
}

// The Alt key of a text's mnemonic, as Qt names it; "" without one.
QString MnemonicKey(const QString &text)
{
    const QString shown = text.left(text.indexOf(u'\t'));
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] != u'&')
            continue;
        // A key sequence of just the modifier prints as "Alt+", so "&zeichnen" gives "Alt+z" in
        // the platform's notation.
        if (shown[i + 1] != u'&')
            return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + shown[i + 1];
        // Skips the second "&" of a pair; otherwise "A&&B" would yield B as a mnemonic.
        ++i;
    }
    return QString();
}

// A menu item (an action of a menu bar or a menu) as Qt's own interface presents it, but named
// without the key its text shows after the tab: the key is its accelerator.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QAction *action, QWidget *owner) : action_(action), owner_(owner) { }

    // Assistive technology may hold the interface after the menu is gone. Both pointers then read
    // as null, and the methods that use them check for that first.
    bool isValid() const override { return action_ && owner_; }
    QObject *object() const override { return action_; }
    QWindow *window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(owner_.data());
    }
    QAccessibleInterface *child(int index) const override
    {
        QMenu *menu = action_ ? action_->menu() : nullptr;
        // The submenu, if there is one, is the item's single child, at index 0.
        return index == 0 && menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    }
    int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Compares the objects behind the interfaces, not the interface pointers, and asks for the
        // popup role as well.
        return child && action_ && child->role() == QAccessible::PopupMenu &&
                child->object() == action_->menu()
            ? 0
            : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!action_)
            return QString();
        const QString text = action_->text();
        switch (t) {
        case QAccessible::Name: return ItemName(text);
        case QAccessible::Accelerator: {
            // The key written in the text wins, then the action's shortcut, then the mnemonic, so
            // what is announced matches what the user sees.
            if (const QString key = ItemKey(text); !key.isEmpty())
                return key;
            if (!action_->shortcut().isEmpty())
                return action_->shortcut().toString();
            return MnemonicKey(text);
        }
        default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        // actionGeometry is relative to the menu bar or menu, while an accessible rectangle is in
        // screen coordinates, hence the shift by the widget's global origin.
        if (auto *bar = qobject_cast<QMenuBar *>(owner_.data()))
            return bar->actionGeometry(action_).translated(bar->mapToGlobal(QPoint(0, 0)));
        if (auto *menu = qobject_cast<QMenu *>(owner_.data()))
            return menu->actionGeometry(action_).translated(menu->mapToGlobal(QPoint(0, 0)));
        return QRect();
    }
    QAccessible::Role role() const override
    {
        return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!action_ || !owner_)
            return s;
        if (!owner_->testAttribute(Qt::WA_WState_Visible) || !action_->isVisible())
            s.invisible = true;
        if (auto *menu = qobject_cast<QMenu *>(owner_.data());
            menu && menu->activeAction() == action_)
            s.focused = true;
        if (auto *bar = qobject_cast<QMenuBar *>(owner_.data());
            bar && bar->activeAction() == action_)
            s.focused = true;
        if (owner_->style()->styleHint(QStyle::SH_Menu_MouseTracking))
            s.hotTracked = true;
        if (action_->isSeparator() || !action_->isEnabled())
            s.disabled = true;
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The class has two bases, so the cast has to adjust the pointer to the action part;
        // handing out a plain this as void* would point at the wrong base.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!action_ || action_->isSeparator())
            return {};
        // An item with a submenu offers opening it instead of being pressed. doAction and
        // keyBindingsForAction rely on the same two names.
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &name) override
    {
        if (!action_ || !action_->isEnabled())
            return;
        if (name == pressAction()) {
            action_->trigger();
            return;
        }
        if (name != showMenuAction())
            return;
        // Works as a toggle: an open submenu is closed, a closed one is opened by making the item
        // active in its bar or menu.
        if (QMenu *menu = action_->menu(); menu && menu->isVisible())
            menu->hide();
        else if (auto *bar = qobject_cast<QMenuBar *>(owner_.data()))
            bar->setActiveAction(action_);
        else if (auto *parentMenu = qobject_cast<QMenu *>(owner_.data()))
            parentMenu->setActiveAction(action_);
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (!action_ || name != pressAction())
            return {};
        if (const QString key = ItemKey(action_->text()); !key.isEmpty())
            return {key};
        if (!action_->shortcut().isEmpty())
            return {action_->shortcut().toString()};
        return {};
    }

private:
    // Neither object is owned here; QPointer becomes null when the action or its widget is
    // deleted.
    QPointer<QAction> action_;
    QPointer<QWidget> owner_;
};

// The interface of an action that lies in a menu bar or a menu; nullptr for any other object,
// which Qt's own factories then serve.
QAccessibleInterface *MenuItemFactory(const QString &className, QObject *object)
{
    auto *action = qobject_cast<QAction *>(object);
    // Qt asks with the object's own class name first and then with those of its base classes.
    // Answering only to "QAction" lets a more specific factory serve a subclass first.
    if (!action || className != QLatin1String("QAction"))
        return nullptr;
    for (QObject *associated : action->associatedObjects()) {
        auto *widget = qobject_cast<QWidget *>(associated);
        // An action can also sit in other widgets, such as a tool bar. The first menu or menu bar
        // that really lists it becomes the accessible parent.
        if (widget && (qobject_cast<QMenu *>(widget) || qobject_cast<QMenuBar *>(widget)) &&
            widget->actions().contains(action))
            return new MenuItemAccessible(action, widget);
    }
    return nullptr;
}

// ---- Labels -------------------------------------------------------------------------------

// A label's or title's text as a name: no mnemonic marker, no blanks around it, no ":" or "="
// at its end.
QString NameOf(const std::string &cp850, bool mnemonic)
{
    QString text = FromCp850(cp850);
    if (mnemonic)
        text.remove(u'~');
    text = text.trimmed();
    // Trimming after each cut removes mixed endings too: "Width = :" becomes "Width =" and then
    // "Width".
    while (text.endsWith(u':') || text.endsWith(u'='))
        text = text.chopped(1).trimmed();
    return text;
}

// A static whose text comes down to nothing, such as a lone ":", is no label and cannot take the
// place of a real one.
bool IsLabel(const Window &w) { return w.kind == Kind::Static && !NameOf(w.text, false).isEmpty(); }

QString LabelName(const Window &label)
{
    return NameOf(label.text, (label.style & DT_MNEMONIC) != 0);
}

// The label's middle lies within the control's height, and the label ends left of it.
bool LeftOnRow(const Window &label, const Window &control)
{
    // Doubling avoids rounding. A label with y 10 and height 5 has 25 here; a control with y 8 and
    // height 12 spans 16 to 40, so they are on one row.
    const LONG middle2 = 2 * label.y + label.cy; // twice the middle, in whole pixels
    return middle2 >= 2 * control.y && middle2 <= 2 * (control.y + control.cy) &&
        label.x + label.cx <= control.x;
}

bool AroundMiddleOf(const Window &box, const Window &control)
{
    const LONG x2 = 2 * control.x + control.cx, y2 = 2 * control.y + control.cy;
    return x2 >= 2 * box.x && x2 <= 2 * (box.x + box.cx) && y2 >= 2 * box.y &&
        y2 <= 2 * (box.y + box.cy);
}

// The name and description of the control c among the siblings (parent's children, in creation
// order).
void NameControl(const Window &parent, const std::vector<const Window *> &siblings, const Window &c)
{
    const Window *left = nullptr, *before = nullptr, *group = nullptr;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        const Window *s = siblings[i];
        if (s == &c) {
            // Fallback for a label that is not on the control's row, for example above it: the
            // window created directly before the control.
            if (i > 0 && IsLabel(*siblings[i - 1]))
                before = siblings[i - 1];
            continue;
        }
        // Of several labels to the left, the one whose right edge is furthest right, and so
        // nearest to the control, wins.
        if (IsLabel(*s) && LeftOnRow(*s, c) && (!left || s->x + s->cx > left->x + left->cx))
            left = s;
        // With nested group boxes the one with the smallest area is the innermost and describes
        // the control best.
        if (s->kind == Kind::GroupBox && AroundMiddleOf(*s, c) &&
            (!group || s->cx * s->cy < group->cx * group->cy))
            group = s;
    }
    QString name;
    // A label on the row comes before the one created just ahead. A list box without either takes
    // the dialog's title; otherwise the name is empty, which also clears one left from an earlier
    // pass.
    if (const Window *label = left ? left : before)
        name = LabelName(*label);
    else if (c.kind == Kind::ListBox && parent.kind == Kind::Dialog)
        name = NameOf(parent.text, false);
    const QString description = group ? NameOf(group->text, false) : QString();
    // Written only on a change, so repeated passes do not announce the same name again. The caller
    // has made sure that the widget exists.
    if (c.widget->accessibleName() != name)
        c.widget->setAccessibleName(name);
    if (c.widget->accessibleDescription() != description)
        c.widget->setAccessibleDescription(description);
}

} // namespace

void InstallMenuItemAccessibility()
{
    // The static's initializer runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(MenuItemFactory);
        return true;
    }();
    (void)installed;
}

void ApplyAccessibleName(Window &w)
{
    // Must come before NameControls: an empty accessibleName first clears the widget's name, and
    // the pass over the parent then derives a new one if the window is an entry field or list box.
    if (w.widget)
        w.widget->setAccessibleName(FromCp850(w.accessibleName));
    if (Window *parent = FindWindow(w.parent))
        NameControls(*parent);
}

void NameControls(const Window &parent)
{
    std::vector<const Window *> siblings;
    for (HWND child : parent.children)
        if (const Window *c = FindWindow(child))
            siblings.push_back(c);
    // Siblings without a widget still count as labels or boxes, but only a control with a widget
    // and no explicit name is given a derived one.
    for (const Window *c : siblings)
        if ((c->kind == Kind::Entry || c->kind == Kind::ListBox) && c->widget &&
            c->accessibleName.empty())
            NameControl(parent, siblings, *c);
}

bool TakesPartInNaming(Kind kind)
{
    // Statics and group boxes supply names, entry fields and list boxes receive them. Keep this
    // list in step with the kinds tested in NameControl and NameControls.
    return kind == Kind::Static || kind == Kind::GroupBox || kind == Kind::Entry ||
        kind == Kind::ListBox;
}

} // namespace pmqt
