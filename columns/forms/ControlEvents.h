#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;

namespace tallix::columns {

// "Click" of a control that is no button (a label, a colour patch): the left mouse button
// pressed and released over it while it is enabled.
void onMouseClick(QWidget *control, std::function<void()> handler);

// "LostFocus" of a control: the keyboard focus left it.
void onLostFocus(QWidget *control, std::function<void()> handler);

// "DblClick" of a control: the left mouse button double-clicked over it.
void onDoubleClick(QWidget *control, std::function<void()> handler);

// A small frame that shows a colour and is clicked to change it.
QWidget *makeColourPatch(const QString &name, QWidget *parent);

// The menu's item of this object name, made (at the end) when the menu has none.
QAction *menuEntry(QMenu *menu, const QString &name, const QString &caption, bool checkable = false);

// The correct-answer tick "theTick": the Wingdings tick at 36 points, bold, clicked to change
// its colour.
QLabel *makeTickLabel(QWidget *parent);

}  // namespace tallix::columns
