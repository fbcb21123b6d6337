#pragma once

#include "common/Prompt.h"
#include "rirare/setup/WizardRules.h"
#include "rirare/store/RirareProcess.h"

#include <QString>
#include <QStringList>

class QBoxLayout;
class QButtonGroup;
class QLabel;
class QToolButton;
class QWidget;

// The small builders and boxes the wizard's pages share.
namespace tallix::rirare::wizardparts {

// A word-wrapped label.
QLabel *wrapped(const QString &text, QWidget *parent);
// Option buttons numbered from 0 in a button group; the one selected is stored in setting.
QButtonGroup *optionGroup(const QStringList &captions, QBoxLayout *into, QWidget *parent, qint16 &setting);
// A flat "abc" that shows a font; a click changes the font.
QToolButton *fontSample(QWidget *parent);
void showSample(QToolButton *sample, const QString &fontName, qint32 colour);
// The font dialog on target's font, over owner; its answer (the opening values when cancelled)
// goes back into target, and into colour when given, and the sample shows it.
void editFont(FontSpec &target, QToolButton *sample, QWidget *owner, qint32 *colour = nullptr);
// A box titled as the wizard.
void msg(const QString &text, Msg style = Msg::OkOnly | Msg::Information, const QString &title = kWizardTitle);

}  // namespace tallix::rirare::wizardparts
