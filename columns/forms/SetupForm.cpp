/*
 * Reaches the controls of a Qt window by object name, so that code can read, set and press them
 * without holding typed pointers. Lookups go through control(), and a cast then picks the
 * behaviour that suits the widget or menu action found. Changing a control emits Qt's own change
 * signals, and handlers attached with onClick and onChange run from those before the setter
 * returns. The window classes at the end size themselves in twips, so setUpFixedWindow has to run
 * before place. The open set-up window is recorded both here and in the program state, and a
 * closing window must clear both.
 */
#include "columns/forms/SetupForm.h"

#include "columns/ColumnsState.h"
#include "columns/forms/ColumnsWindows.h"
#include "columns/forms/ControllerLink.h"
#include "platform/ppt/PptApplication.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextEdit>
#include <QVariant>

namespace tallix::columns {

// Index 0 is a real array member: ("Opt", 0) gives "Opt(0)", while a negative index gives plain
// "Opt".
QString controlName(const QString &name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

namespace {

// Not owned: the window it points to must reset it before being destroyed, see
// leaveCurrentSetupForm.
SetupForm *g_currentSetupForm = nullptr;

// The stored colour of a control is kept beside its palette, so that a system colour reads back
// as it was set.
const char *const kBackColour = "tallixBackColour";
const char *const kForeColour = "tallixForeColour";

// Several indexes share a role (8 and 18 both give WindowText), so a role cannot be turned back
// into its index.
QPalette::ColorRole systemRole(int index)
{
    switch (index) {
    case 5:  // window background
        return QPalette::Base;
    case 8:  // window text
    case 18:  // button text
        return QPalette::WindowText;
    case 13:  // highlight
        return QPalette::Highlight;
    case 14:  // highlighted text
        return QPalette::HighlightedText;
    case 17:  // grey text
        return QPalette::PlaceholderText;
    case 16:  // button shadow
        return QPalette::Dark;
    case 20:  // button highlight
        return QPalette::Light;
    default:  // 15 button face and the rest
        return QPalette::Button;
    }
}

}  // namespace

QColor colourFromValue(qint32 value)
{
    // A negative value carries the system index in its low byte: 0x80000000 + 13 gives 13, hence
    // the Highlight role. The colour is looked up now and does not follow a later palette change.
    if (value < 0)
        return QApplication::palette().color(systemRole(value & 0xFF));
    const auto v = quint32(value);
    // For example 0xFF8000 gives red 0, green 128 and blue 255, because red sits in the low byte.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Alpha is dropped and the result is never negative, so a system colour cannot be recovered from a
// QColor; the setters therefore keep the raw value as a property.
qint32 valueFromColour(const QColor &colour)
{
    return qint32(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

SetupForm *CurrentSetupForm()
{
    return g_currentSetupForm;
}

void setCurrentSetupForm(SetupForm *form)
{
    g_currentSetupForm = form;
}

SetupForm::SetupForm(QWidget &window)
    : m_window(window)
{ }

QObject *SetupForm::control(const QString &name, int index) const
{
    const QString wanted = controlName(name, index);
    // Widgets are tried first, so a widget wins over an action of the same name. The search covers
    // nested children but not the window itself.
    if (QWidget *w = m_window.findChild<QWidget *>(wanted))
        return w;
    return m_window.findChild<QObject *>(wanted);
}

void SetupForm::RefreshSetupPreviewChart(bool keepCounts, bool option)
{
    if (m_previewRefresh)
        m_previewRefresh(keepCounts, option);
}

void SetupForm::setPreviewRefresh(std::function<void(bool, bool)> refresh)
{
    // Replaces any earlier function; an empty one turns the refresh off.
    m_previewRefresh = std::move(refresh);
}

bool SetupForm::setChecked(const QString &name, int index, bool on)
{
    // Menu actions are not buttons, so they need their own branch before the button lookup.
    if (auto *action = find<QAction>(name, index)) {
        action->setChecked(on);
        return true;
    }
    auto *button = find<QAbstractButton>(name, index);
    if (!button)
        return false;
    // A check box is given an explicit state, which also takes a grey box to ticked or unticked.
    if (auto *box = qobject_cast<QCheckBox *>(button))
        box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    else
        button->setChecked(on);
    return true;
}

bool SetupForm::setValue(const QString &name, int index, int value)
{
    QObject *c = control(name, index);
    if (auto *slider = qobject_cast<QAbstractSlider *>(c)) {
        // Qt would clamp an outside value to the nearest end; here it is refused instead. With a
        // range of 0 to 100, 150 returns false and the slider stays where it was.
        if (value < slider->minimum() || value > slider->maximum())
            return false;
        slider->setValue(value);
        return true;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(c)) {
        if (value < spin->minimum() || value > spin->maximum())
            return false;
        spin->setValue(value);
        return true;
    }
    auto *box = qobject_cast<QCheckBox *>(c);
    if (!box)
        return false;
    // The box stays three-state afterwards, so the user's own clicks can reach grey as well.
    if (value == 2)
        box->setTristate(true);
    // Numbers other than 1 and 2 untick the box.
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    return true;
}

// Tries the specific control types first and the plain QWidget last: most of the earlier types are
// widgets too, and an earlier QWidget test would set their window title instead of their text.
bool SetupForm::setText(const QString &name, int index, const QString &text)
{
    QObject *c = control(name, index);
    if (auto *edit = qobject_cast<QLineEdit *>(c)) {
        // Writing the same text again would still move the cursor and drop the undo history, so
        // equal text is left alone.
        if (edit->text() != text)
            edit->setText(text);
        return true;
    }
    if (auto *edit = qobject_cast<QTextEdit *>(c)) {
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
        return true;
    }
    if (auto *label = qobject_cast<QLabel *>(c)) {
        label->setText(text);
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(c)) {
        // A fixed list can only show one of its entries. Text that matches none leaves the
        // selection as it is, and the result is still true because the control was found.
        if (combo->isEditable())
            combo->setEditText(text);
        else if (const int entry = combo->findText(text); entry >= 0)
            combo->setCurrentIndex(entry);
        return true;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(c)) {
        button->setText(text);
        return true;
    }
    if (auto *action = qobject_cast<QAction *>(c)) {
        action->setText(text);
        return true;
    }
    // A frame's caption.
    if (auto *frame = qobject_cast<QGroupBox *>(c)) {
        frame->setTitle(text);
        return true;
    }
    if (auto *w = qobject_cast<QWidget *>(c)) {
        w->setWindowTitle(text);
        return true;
    }
    return false;
}

bool SetupForm::setEnabled(const QString &name, int index, bool enabled)
{
    QObject *c = control(name, index);
    if (auto *w = qobject_cast<QWidget *>(c))
        w->setEnabled(enabled);
    else if (auto *a = qobject_cast<QAction *>(c))
        a->setEnabled(enabled);
    else
        return false;
    return true;
}

bool SetupForm::setVisible(const QString &name, int index, bool visible)
{
    QObject *c = control(name, index);
    if (auto *w = qobject_cast<QWidget *>(c))
        w->setVisible(visible);
    else if (auto *a = qobject_cast<QAction *>(c))
        a->setVisible(visible);
    else
        return false;
    return true;
}

bool SetupForm::setBackColour(const QString &name, int index, qint32 colour)
{
    auto *w = find<QWidget>(name, index);
    if (!w)
        return false;
    const QColor c = colourFromValue(colour);
    QPalette p = w->palette();
    // Widget types paint their background from different roles, so all three get the colour.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, c);
    w->setPalette(p);
    // Without this a label, for one, would leave its background unpainted and the new colour would
    // not show.
    w->setAutoFillBackground(true);
    // Keeps the number as given, so backColour returns a system colour as its negative value and
    // not as the resolved shade.
    w->setProperty(kBackColour, colour);
    return true;
}

bool SetupForm::setForeColour(const QString &name, int index, qint32 colour)
{
    auto *w = find<QWidget>(name, index);
    if (!w)
        return false;
    const QColor c = colourFromValue(colour);
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, c);
    w->setPalette(p);
    w->setProperty(kForeColour, colour);
    return true;
}

// Members missing from the array are skipped, so gaps in the indexes do no harm.
void SetupForm::clearOptions(const QString &name, int count)
{
    for (int i = 0; i < count; ++i) {
        auto *button = find<QAbstractButton>(name, i);
        if (!button || !button->isChecked())
            continue;
        QButtonGroup *group = button->group();
        const bool groupExclusive = group && group->exclusive();
        const bool autoExclusive = button->autoExclusive();
        // Qt refuses to uncheck the selected button of an exclusive set, so both the group's and
        // the button's own exclusivity are lifted around the change and then restored. The
        // toggled(false) this emits is ignored by handlers attached with onClick to option
        // buttons.
        if (groupExclusive)
            group->setExclusive(false);
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(autoExclusive);
        if (groupExclusive)
            group->setExclusive(true);
    }
}

// Reaches handlers connected to clicked. Option buttons and check boxes wired by onClick listen to
// other signals, so use setChecked or setValue for those.
bool SetupForm::press(const QString &name, int index)
{
    auto *button = find<QAbstractButton>(name, index);
    if (!button)
        return false;
    // click() does nothing on a disabled button; a value set from code presses it all the same.
    emit button->clicked(false);
    return true;
}

bool SetupForm::isChecked(const QString &name, int index) const
{
    if (auto *action = find<QAction>(name, index))
        return action->isChecked();
    auto *button = find<QAbstractButton>(name, index);
    return button && button->isChecked();
}

bool SetupForm::isEnabled(const QString &name, int index) const
{
    QObject *c = control(name, index);
    // A control inside a disabled frame reads as disabled even when it was not disabled itself.
    if (auto *w = qobject_cast<QWidget *>(c))
        return w->isEnabled();
    if (auto *a = qobject_cast<QAction *>(c))
        return a->isEnabled();
    return false;
}

bool SetupForm::isShown(const QString &name, int index) const
{
    QObject *c = control(name, index);
    // isVisible() would be false while a parent is hidden or the window is not yet shown;
    // isHidden() looks at the control's own state.
    if (auto *w = qobject_cast<QWidget *>(c))
        return !w->isHidden();
    if (auto *a = qobject_cast<QAction *>(c))
        return a->isVisible();
    return false;
}

// A missing control gives 0, the same number as black.
qint32 SetupForm::backColour(const QString &name, int index) const
{
    auto *w = find<QWidget>(name, index);
    if (!w)
        return 0;
    const QVariant stored = w->property(kBackColour);
    return stored.isValid() ? stored.toInt() : valueFromColour(w->palette().color(QPalette::Window));
}

qint32 SetupForm::foreColour(const QString &name, int index) const
{
    auto *w = find<QWidget>(name, index);
    if (!w)
        return 0;
    const QVariant stored = w->property(kForeColour);
    return stored.isValid() ? stored.toInt() : valueFromColour(w->palette().color(QPalette::WindowText));
}

int SetupForm::selectedIndex(const QString &name, int count) const
{
    for (int i = 0; i < count; ++i) {
        if (isChecked(name, i))
            return i;
    }
    return -1;
}

int SetupForm::value(const QString &name, int index) const
{
    QObject *c = control(name, index);
    if (auto *slider = qobject_cast<QAbstractSlider *>(c))
        return slider->value();
    if (auto *spin = qobject_cast<QSpinBox *>(c))
        return spin->value();
    auto *box = qobject_cast<QCheckBox *>(c);
    if (!box)
        return 0;
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Other control types, actions included, give an empty text.
QString SetupForm::text(const QString &name, int index) const
{
    QObject *c = control(name, index);
    if (auto *edit = qobject_cast<QLineEdit *>(c))
        return edit->text();
    if (auto *edit = qobject_cast<QTextEdit *>(c))
        return edit->toPlainText();
    if (auto *label = qobject_cast<QLabel *>(c))
        return label->text();
    if (auto *combo = qobject_cast<QComboBox *>(c))
        return combo->currentText();
    if (auto *button = qobject_cast<QAbstractButton *>(c))
        return button->text();
    if (auto *frame = qobject_cast<QGroupBox *>(c))
        return frame->title();
    return {};
}

void onClick(QAbstractButton *button, std::function<void()> handler)
{
    if (!button)
        return;
    if (qobject_cast<QRadioButton *>(button)) {
        // Selecting an already selected option button runs nothing; the one deselected stays quiet.
        QObject::connect(button, &QAbstractButton::toggled, button, [handler](bool on) {
            if (on)
                handler();
        });
    } else if (auto *box = qobject_cast<QCheckBox *>(button)) {
        // stateChanged also fires for changes made from code and for a move to or from grey.
        QObject::connect(box, &QCheckBox::stateChanged, box, [handler](int) { handler(); });
    } else {
        // Changes made from code do not emit clicked; press() does so explicitly.
        QObject::connect(button, &QAbstractButton::clicked, button, [handler] { handler(); });
    }
}

void onChange(QLineEdit *box, std::function<void()> handler)
{
    if (!box)
        return;
    // textChanged reports typing and setText alike, whereas textEdited would miss text set from
    // code.
    QObject::connect(box, &QLineEdit::textChanged, box, [handler](const QString &) { handler(); });
}

// ---- the windows ----------------------------------------------------------------------------

void FillLinkDefaults(WindowLinks &links)
{
    if (!links.attach)
        links.attach = [] {
            return ppt::Application::attach();
        };
    if (!links.sendCommand)
        links.sendCommand = [](const QString &command) {
            SendControllerCommand(command);
        };
    if (!links.releaseAndEnd)
        links.releaseAndEnd = [] {
            ReleasePowerPointAndEnd(0);
        };
    if (!links.enablePowerPointWindows)
        links.enablePowerPointWindows = [](bool enable) {
            EnablePowerPointWindows(enable);
        };
    if (!links.centreForm)
        links.centreForm = [](QWidget *form) {
            CentreFormOverPowerPoint(form, false);
        };
    if (!links.screenHeight)
        links.screenHeight = [] {
            const QScreen *screen = QGuiApplication::primaryScreen();
            return screen ? screen->geometry().height() : 768;
        };
}

void SetupWindow::place(QWidget *w, int left, int top, int width, int height) const
{
    // Whole-number division drops the remainder: at 15 twips per pixel, 1000 twips become 66
    // pixels.
    w->setGeometry(left / m_twipsX, top / m_twipsY, width / m_twipsX, height / m_twipsY);
}

QFont SetupWindow::setUpFixedWindow(
    const ColumnsState &state, const QString &name, const QString &title, Qt::WindowFlags flags, qreal pointSize, QSize twips)
{
    // At least 1, because place and the size below divide by these.
    m_twipsX = qMax(1, state.ScreenTwipsPerPixelX);
    m_twipsY = qMax(1, state.ScreenTwipsPerPixelY);
    setObjectName(name);
    setWindowTitle(title);
    // Changing the flags hides a window already on screen, so this belongs before show().
    setWindowFlags(flags);
    QFont font(S("Tahoma"));
    font.setPointSizeF(pointSize);
    setFont(font);
    setFixedSize(twips.width() / m_twipsX, twips.height() / m_twipsY);
    return font;
}

void ModeWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Runs on each close event, so an implementation needs firstUnload() to do its work only once.
    Form_Unload();
}

bool ModeWindow::firstUnload()
{
    if (m_unloaded)
        return false;
    m_unloaded = true;
    return true;
}

// Each record is cleared only if it still names this window, so another set-up window that has
// since become current is left in place.
void SetupWindow::leaveCurrentSetupForm(ColumnsState &state)
{
    if (state.CurrentSetupForm == this)
        state.CurrentSetupForm = nullptr;
    if (CurrentSetupForm() == this)
        setCurrentSetupForm(nullptr);
}

}  // namespace tallix::columns
