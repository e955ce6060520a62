/*
 * Lists the accessible interfaces below a window by a recursive walk that puts each node before
 * its own children. The reachable controls are filtered from that list, and the unnamed ones from
 * the reachable. The interfaces belong to Qt, so callers must not delete them.
 */
#include "support/AccessibleTree.h"

#include <QWidget>

namespace {
void collect(QAccessibleInterface *node, QList<QAccessibleInterface *> &into)
{
    for (int i = 0; i < node->childCount(); ++i) {
        // A child may be null and is then skipped. The root itself is never added.
        if (QAccessibleInterface *child = node->child(i)) {
            into.append(child);
            collect(child, into);
        }
    }
}
} // namespace

QString Reader_Name(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QList<QAccessibleInterface *> Accessible_Descendants(QAccessibleInterface *root)
{
    QList<QAccessibleInterface *> all;
    if (root)
        collect(root, all);
    return all;
}

QList<QAccessibleInterface *> Reachable_Controls(QWidget *window)
{
    QList<QAccessibleInterface *> reachable;
    const auto all = Accessible_Descendants(QAccessible::queryAccessibleInterface(window));
    for (QAccessibleInterface *iface : all) {
        const QAccessible::State state = iface->state();
        // Not every interface has a widget behind it; without one, the state alone decides.
        auto *widget = qobject_cast<QWidget *>(iface->object());
        if (state.focusable && !state.invisible && !(widget && widget->focusProxy()))
            reachable.append(iface);
    }
    return reachable;
}

QStringList Unnamed_Reachable_Controls(QWidget *window)
{
    QStringList unnamed;
    for (QAccessibleInterface *iface : Reachable_Controls(window)) {
        // A name made only of spaces counts as none.
        if (iface->text(QAccessible::Name).trimmed().isEmpty()) {
            const QString name = iface->object() ? iface->object()->objectName() : QString();
            unnamed.append(QStringLiteral("%1 (role %2)").arg(name).arg(int(iface->role())));
        }
    }
    return unnamed;
}
