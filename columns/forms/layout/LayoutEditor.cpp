/*
 * Opens the layout windows over a running PowerPoint show and connects them to the setup form. The
 * open functions start a show where needed, hide the caller, lock PowerPoint and then load and
 * show their window. installLayoutEditor puts these functions behind the form's links and fills
 * the shared layout hooks for colour and font choice. Dialogues keeps the colour last chosen,
 * which seeds lastChosenColour on the next install.
 */
#include "columns/forms/layout/LayoutEditor.h"

#include "columns/ColumnsState.h"
#include "columns/forms/ChartStyleSettings.h"
#include "columns/forms/Dialogues.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/VoteSetup.h"
#include "columns/forms/layout/FrmLegendText.h"
#include "columns/forms/layout/FrmTChart.h"
#include "columns/forms/layout/ShowLink.h"
#include "columns/forms/layout/VoteBoxForms.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>

namespace tallix::columns {

namespace {

constexpr int kShowWaitMs = 10000;

void pumpEvents(int times)
{
    for (int i = 0; i < times; ++i)
        QCoreApplication::processEvents();
}

// Starts the show on the slide being set up (the slide given, else the one selected) unless one
// runs, and waits (at most 10 s on a monotonic clock) for its window.
void startShowEdit(bool onlyWithoutShow, int slide = -1)
{
    desk::join();
    if (onlyWithoutShow && ShowLink::WindowExists(QStringLiteral("*PowerPoint Slide Show -*")))
        return;
    // Slide 0 counts as given; only a negative number falls back to the selected slide.
    ShowLink::runMacro(
        QStringLiteral("StartShowEdit"), {slide >= 0 ? slide : ShowLink::selectedSlideIndex()});
    pumpEvents(251);
    // The result isn't used: when the time is up, the caller goes on with or without the window.
    waitUntil(
        [] { return ShowLink::WindowExists(QStringLiteral("PowerPoint Slide Show -*")); }, kShowWaitMs, 50);
}

// Hides the caller, locks the presentation and takes the show's picture.
QImage takeOverShow(QWidget &caller)
{
    caller.hide();
    // Gives the hide a chance to take effect before the picture is taken, so that the caller isn't
    // in it.
    pumpEvents(251);
    ShowLink::FindPowerPointWindows();
    layoutHooks().enablePowerPointWindows(false);
    return ShowLink::GrabSlideShow();
}

}  // namespace

// A given slide starts the show anew on that slide, even if one is running; without one, a running
// show is kept. The editor deletes itself on close, so the returned pointer must not be used after
// that.
FrmTChart *resultsDisplayButton_Click(QWidget &caller, ColumnsState &state, int slide)
{
    if (slide >= 0)
        startShowEdit(false, slide);
    else
        startShowEdit(true);
    const QImage snapshot = takeOverShow(caller);
    auto *editor = new FrmTChart(state, &caller);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->Form_Load(ShowLink::showRect(), snapshot);
    editor->setTopMost(true);
    editor->show();
    editor->raise();
    editor->activateWindow();
    QCoreApplication::processEvents();
    // Set after Form_Load, so the slide given here wins over a value set during loading.
    if (slide >= 0)
        editor->iSlide = qint16(slide);
    return editor;
}

// Starts the show each time and needs only the hiding and locking from takeOverShow, not its
// picture. Sequence votes get their own window; other kinds share vcast, where only the picture
// differs. As with the results editor, the window is deleted on close.
VoteBoxBase *Command2_Click(QWidget &caller, ColumnsState &state)
{
    startShowEdit(false);
    takeOverShow(caller);
    VoteBoxBase *box = nullptr;
    if (state.VoteDefinition.VoteKind == formats::vote_kind::Sequence) {
        auto *m = new make(state, &caller);
        m->Form_Load();
        box = m;
    } else {
        auto *v = new vcast(state, &caller);
        picForm pictures;
        v->setPicture(state.VoteDefinition.VoteKind == formats::vote_kind::CountDown
                ? pictures.img_CountDown()
                : pictures.img_VotesCast());
        pumpEvents(1);
        v->Form_Load();
        box = v;
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTopMost(true);
    box->show();
    box->raise();
    QCoreApplication::processEvents();
    return box;
}

FrmLegendText *showLegendSettings(QWidget &caller, ColumnsState &state)
{
    auto *dialog = new FrmLegendText(state, &caller);
    dialog->Form_Load();
    dialog->show();
    QCoreApplication::processEvents();
    caller.setEnabled(false);
    QPointer<QWidget> guard(&caller);
    // The caller stays disabled until the dialog is destroyed, not merely hidden. If the caller
    // goes first, it takes its child dialog with it, and the guard is then already null.
    QObject::connect(dialog, &QObject::destroyed, &caller, [guard] {
        if (guard)
            guard->setEnabled(true);
    });
    return dialog;
}

void installLayoutEditor(VoteSetup &setup)
{
    // The callbacks stored below can outlive the form, so they hold a guarded pointer and do
    // nothing once it is null.
    QPointer<VoteSetup> guard(&setup);
    setup.links().openResultsLayout = [guard] {
        if (guard)
            resultsDisplayButton_Click(*guard, guard->state());
    };
    setup.links().openVoteBoxLayout = [guard] {
        if (guard)
            Command2_Click(*guard, guard->state());
    };
    // "Display legend on Zazude" ticked: the legend settings dialog, the editor waiting disabled.
    auto *legend = setup.SetupForm::find<QCheckBox>(QStringLiteral("chkLegend"));
    // The property marks the box as connected. Without it a second install would connect again,
    // and one tick would open two dialogs.
    if (legend && !legend->property("legendSettingsBound").toBool()) {
        legend->setProperty("legendSettingsBound", true);
        onClick(legend, [guard, legend] {
            if (guard && legend->isChecked())
                showLegendSettings(*guard, guard->state());
        });
    }
    // These hooks are shared, not kept per form: a later install replaces them, and they then
    // serve the newer form.
    auto &hooks = layoutHooks();
    hooks.chooseColour = [guard](QWidget *owner, const QColor &start) -> std::optional<QColor> {
        if (!guard)
            return std::nullopt;
        auto &shared = Dialogues::instance().ColourDialog;
        // Packs the colour with red in the lowest byte: (255, 128, 0) becomes 255 + 128 * 256 =
        // 33023. The return below unpacks it in the same order. On cancel the shared colour stays
        // as it was.
        const qint32 startColour = start.red() | (start.green() << 8) | (start.blue() << 16);
        const ColourDialogResult r = ShowColourDialog(owner, guard->state().VoteDefinition, startColour);
        if (r.Cancelled != 0)
            return std::nullopt;
        shared.Color = r.Colour;
        return QColor(r.Colour & 0xFF, (r.Colour >> 8) & 0xFF, (r.Colour >> 16) & 0xFF);
    };
    hooks.chooseFont = [](QWidget *owner, const QFont &preset) -> std::optional<QFont> {
        auto &dialog = Dialogues::instance().FontDialog;
        dialog.Flags = 1;
        dialog.FontName = preset.family();
        // A font sized in pixels reports a point size of -1; the dialog then starts at 10.
        dialog.FontSize = float(preset.pointSizeF() > 0 ? preset.pointSizeF() : 10);
        dialog.FontBold = preset.bold();
        dialog.FontItalic = preset.italic();
        dialog.FontUnderline = preset.underline();
        dialog.FontStrikethru = preset.strikeOut();
        if (owner)
            Dialogues::instance().move(owner->x(), owner->y());
        if (!dialog.ShowFont(owner))
            return std::nullopt;
        // Built from the name alone, so just the properties set below carry over.
        QFont chosen(dialog.FontName);
        chosen.setPointSizeF(dialog.FontSize);
        chosen.setBold(dialog.FontBold);
        chosen.setItalic(dialog.FontItalic);
        // Screen fonts only: no effects.
        chosen.setUnderline(preset.underline());
        chosen.setStrikeOut(preset.strikeOut());
        return chosen;
    };
    hooks.ownChartFontChanged
        = [guard](const QString &name, int size, bool bold, bool italic, bool underline, bool strikethrough) {
              if (!guard)
                  return;
              // The colour of the own chart font stays.
              ChartFontFields &own = guard->chartStyleSettings().OwnChartFont();
              own.Name = name;
              own.Size = qint16(size);
              own.Bold = bold;
              own.Italic = italic;
              own.Underline = underline;
              own.Strikethru = strikethrough;
          };
    const qint32 shared = Dialogues::instance().ColourDialog.Color;
    lastChosenColour() = QColor(shared & 0xFF, (shared >> 8) & 0xFF, (shared >> 16) & 0xFF);
}

}  // namespace tallix::columns
