#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QCloseEvent;
class QLineEdit;

namespace tallix::ppt {
class Application;
}

namespace tallix::columns {

struct ColumnsState;

// The object name of a member of a control array: "Option3(2)"; a plain name for index -1.
QString controlName(const QString &name, int index = -1);

// A Latin-1 text (a control's name or caption) as a QString.
inline QString S(const char *text)
{
    return QString::fromLatin1(text);
}

// A new control W(caption, parent) named as the editor names it: controlName(name, index).
template<typename W> W *namedControl(const QString &name, int index, const QString &caption, QWidget *parent)
{
    auto *control = new W(caption, parent);
    control->setObjectName(controlName(name, index));
    return control;
}
template<typename W> W *namedControl(const QString &name, const QString &caption, QWidget *parent)
{
    return namedControl<W>(name, -1, caption, parent);
}

// A colour stored as a whole number (red in the low byte, then green, then blue); a negative
// value names a system colour (0x80000000 + index), taken from the application's palette.
QColor colourFromValue(qint32 value);
qint32 valueFromColour(const QColor &colour);

// A set-up window whose controls are reached by name (the vote editor, later the wizard).
// Setters pass over a control the window lacks and report whether they found it; a control set
// from code runs its handler at once, as a user's action would, and an unchanged state runs
// nothing.
class SetupForm
{
public:
    explicit SetupForm(QWidget &window);
    virtual ~SetupForm() = default;

    QWidget &window() const { return m_window; }
    QObject *control(const QString &name, int index = -1) const;
    template<class T> T *find(const QString &name, int index = -1) const
    {
        return qobject_cast<T *>(control(name, index));
    }

    // Option button, check box, or a checkable menu entry.
    bool setChecked(const QString &name, int index, bool on);
    // Check box: 0, 1 or 2 (grey); scroll bar or spin box: its value (unchanged when outside its
    // range, returning false).
    bool setValue(const QString &name, int index, int value);
    bool setText(const QString &name, int index, const QString &text);
    bool setEnabled(const QString &name, int index, bool enabled);
    bool setVisible(const QString &name, int index, bool visible);
    // Back and fore colours of a frame, patch, label or box (stored colour values).
    bool setBackColour(const QString &name, int index, qint32 colour);
    bool setForeColour(const QString &name, int index, qint32 colour);
    // Clears the selected member of an option-button array (no handler runs), so that the next
    // selection of any member runs its handler.
    void clearOptions(const QString &name, int count);
    // A command button pressed from code: its Click runs (also when it is disabled or hidden,
    // as setting its value does).
    bool press(const QString &name, int index = -1);

    bool isChecked(const QString &name, int index = -1) const;
    int value(const QString &name, int index = -1) const;  // check box 0, 1, 2; scroll bar value
    bool isEnabled(const QString &name, int index = -1) const;
    // Shown unless the control was hidden itself (whether or not its window is on screen).
    bool isShown(const QString &name, int index = -1) const;
    qint32 backColour(const QString &name, int index = -1) const;
    qint32 foreColour(const QString &name, int index = -1) const;
    // The index of the selected member of an option-button array, -1 when none is.
    int selectedIndex(const QString &name, int count) const;
    QString text(const QString &name, int index = -1) const;

    // Rebuilds the window's preview chart from the vote (keepCounts keeps its sample counts;
    // option is the builder's keep-filter flag); nothing for a window without a preview.
    void RefreshSetupPreviewChart(bool keepCounts, bool option = false);
    // The window's preview rebuild, given by whoever builds its preview.
    void setPreviewRefresh(std::function<void(bool keepCounts, bool option)> refresh);

private:
    QWidget &m_window;
    std::function<void(bool, bool)> m_previewRefresh;
};

// What a Columns window is wired to (tests replace them); empty ones take the program's own.
struct WindowLinks
{
    // The running presentation program.
    std::function<ppt::Application()> attach;
    // One command word to the controller ("ENDWIZARD", "ENDCONVERT").
    std::function<void(const QString &command)> sendCommand;
    // Gives the presentation program's windows back and ends Columns.
    std::function<void()> releaseAndEnd;
    // Enables or disables the presentation program's windows.
    std::function<void(bool enable)> enablePowerPointWindows;
    // Places the form over the presentation program's window.
    std::function<void(QWidget *form)> centreForm;
    // The screen's height in pixels, which sizes the answers of the slide.
    std::function<int()> screenHeight;
};
// The links with every empty one set to the program's own.
void FillLinkDefaults(WindowLinks &links);

// A window that is its own set-up form: both the window's own members and its controls' (by
// name) overloads.
class SetupWindow
    : public QWidget
    , public SetupForm
{
public:
    explicit SetupWindow(QWidget *parent = nullptr)
        : QWidget(parent)
        , SetupForm(static_cast<QWidget &>(*this))
    { }

    // Places a control by its left, top, width and height in twips, at the screen's twips per
    // pixel (from setUpFixedWindow).
    void place(QWidget *w, int left, int top, int width, int height) const;

    using QWidget::find;
    using QWidget::isEnabled;
    using QWidget::setEnabled;
    using QWidget::setVisible;
    using SetupForm::find;
    using SetupForm::isEnabled;
    using SetupForm::setEnabled;
    using SetupForm::setVisible;

protected:
    // The window as the program lays it out: its name, caption and flags, Tahoma at pointSize,
    // and a fixed outer size in twips. Returns the font.
    QFont setUpFixedWindow(const ColumnsState &state, const QString &name, const QString &title, Qt::WindowFlags flags,
        qreal pointSize, QSize twips);
    // The window is no longer the open set-up form.
    void leaveCurrentSetupForm(ColumnsState &state);

private:
    int m_twipsX = 15;
    int m_twipsY = 15;
};

// A window a start mode opens (the wizard, the quick question, the import): closed, it unloads,
// once, and its unload ends Columns.
class ModeWindow : public SetupWindow
{
public:
    using SetupWindow::SetupWindow;

protected:
    virtual void Form_Unload() = 0;
    void closeEvent(QCloseEvent *event) override;
    // False when the window has been unloaded before; else it is from now on.
    bool firstUnload();

    bool m_unloaded = false;
};

// The set-up window that is open (the vote editor or the wizard), as the program state's
// CurrentSetupForm names it, for code that does not hold the state.
SetupForm *CurrentSetupForm();
void setCurrentSetupForm(SetupForm *form);

// "Click" of a control: a command button pressed, an option button selected, a check box
// ticked or unticked (by the user or from code).
void onClick(QAbstractButton *button, std::function<void()> handler);
// "Change" of a text box: its text became different.
void onChange(QLineEdit *box, std::function<void()> handler);

}  // namespace tallix::columns
