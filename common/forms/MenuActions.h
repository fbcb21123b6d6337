#pragma once

#include <QAction>
#include <QMenu>
#include <QString>

namespace tallix::forms {

// A menu entry that carries its control name, by which tests and the key tables find it.
inline QAction *namedAction(QMenu *menu, const QString &name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

}  // namespace tallix::forms
