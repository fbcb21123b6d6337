#pragma once

#include "rirare/prefs/forms/PreferenceTabs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The small builders the Preferences tabs are made of.
namespace tallix::rirare::prefparts {

// A group box with caption and layout (a column when none), added to into when given.
QGroupBox *frame(const QString &caption, QLayout *into, QLayout *layout = nullptr);
QCheckBox *check(const QString &caption, QLayout *into);
// Radio buttons numbered from 0 in a group owned by owner.
QButtonGroup *options(const QStringList &captions, QLayout *into, QObject *owner);
QPushButton *button(const QString &caption, QLayout *into);
QComboBox *combo(const QStringList &entries, QLayout *into);
// A line edit; a maximum length also narrows it to fit.
QLineEdit *line(QLayout *into, int maxLength = 0);
// A swatch with its caption beside it.
ColourSwatch *swatch(const QString &caption, QLayout *into);
// A tab page of tabs laid out by layout.
QWidget *page(QTabWidget *tabs, const QString &caption, QLayout *layout);
// A bordered "abc" that shows a font's face and style; a click changes the font.
QToolButton *fontSample(const QString &name);
void hideControl(QWidget *w);
void setChecked(QCheckBox *box, bool on);
void setRow(QListWidget *list, int row);
// The font dialog on a stored font: face, size, bold and italic change; the effects pass through.
// False when cancelled.
bool pickFont(FontSpec &spec);
// An input box's answer; empty for Cancel or nothing typed.
QString ask(const QString &question, const QString &defaultText = {});
// The list's entries replaced by texts, without the list's signals.
void refill(QListWidget *list, const QStringList &texts);

}  // namespace tallix::rirare::prefparts
