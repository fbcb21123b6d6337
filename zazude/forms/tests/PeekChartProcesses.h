#pragma once

// What the quick reshow's process tests and its benchmark share: the chooser's title, the
// reshow's chart windows, and where the chooser's controls stand (a copy of the chooser built in
// the test's own process, laid out as the program lays out its own).

#include "platform/desk/Desk.h"
#include "zazude/forms/Peek_Chart.h"
#include "zazude/forms/Zazude.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tallix::zazude::testing {

inline const QString kChooserTitle = QStringLiteral("Peekchart - Select the votes you would like to reshow");

// The reshow's chart windows on the screen (visible, of the program Zazude).
inline QList<desk::WindowInfo> chartWindows()
{
    QList<desk::WindowInfo> found;
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("Zazude") && w.visible && w.title == QLatin1String("tallix Zazude"))
            found << w;
    return found;
}

// Where the chooser's controls stand: a copy built here, with the same lists, laid out as the
// program lays out its own.
class ChooserMap
{
public:
    ChooserMap(const QStringList &votes, const QStringList &groups, const QString &folder)
        : m_form(m_zazude)
    {
        m_form.setWindowTitle(QStringLiteral("layout copy"));
        m_form.family().lst_Questions()->addItems(votes);
        m_form.family().lst_Groups()->addItems(groups);
        m_form.family().votFileListLabel()->setText(QDir::toNativeSeparators(folder));
        m_form.show();
        QCoreApplication::processEvents();
    }

    QPoint button(QWidget *b) const { return b->mapTo(&m_form, b->rect().center()); }
    // An option or check box takes a click on its mark, at its left end.
    QPoint mark(QWidget *b) const { return b->mapTo(&m_form, QPoint(8, b->height() / 2)); }
    QPoint row(QListWidget *list, int row)
    {
        while (list->count() <= row)
            list->addItem(QStringLiteral("x"));
        list->doItemsLayout();
        return list->viewport()->mapTo(&m_form, list->visualItemRect(list->item(row)).center());
    }

    Peek_Chart &form() { return m_form; }

private:
    Zazude m_zazude;
    Peek_Chart m_form;
};

}  // namespace tallix::zazude::testing
