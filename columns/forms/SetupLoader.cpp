/*
 * Fills the controls of a set-up window from a vote definition, which either has just been read
 * from a file or is already in memory. Both entry points wrap the window in a FormWriter, write
 * the controls one by one by name and finish with the same closing steps. The definition is not
 * just read on the way: pie elevation, manual close, vote kind and sequence iterations are
 * corrected in place as their controls are reached, so the caller's vote can differ afterwards.
 * The order of writes matters where a control depends on such a correction.
 */
#include "columns/forms/SetupLoader.h"

#include "columns/ColumnsState.h"
#include "columns/forms/Dialogues.h"
#include "columns/forms/SetupForm.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/chart/Wingdings.h"

#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>

namespace tallix::columns {

namespace {

const QString kProgramTitle = QStringLiteral("StyleSheet");
// The kinds of the vote kind buttons, 0 to 5.
constexpr int kLastVoteKind = 5;
constexpr qint16 kDefaultElevation = 300;

void showError(const QString &text)
{
    prompt().msgBox(text, Msg::OkOnly, kProgramTitle);
}

// Seven significant digits without trailing zeros: 2.50 becomes "2.5". Whole numbers stay plain up
// to 9999999; 12345678 would become "1.234568e+07".
QString numberText(double value)
{
    return QString::number(value, 'g', 7);
}

// Types 6 to 8, negative types and those above 14 fail the test; for them the file loader leaves
// the sequence and series controls alone.
bool isStandardType(qint16 type)
{
    return (type >= 0 && type <= 5) || (type >= 9 && type <= 14);
}

// Sets the controls of one window by name. A control the window lacks is passed over; an entry
// past the end of an existing control array is a value the window cannot show and is reported.
class FormWriter
{
public:
    // The kind of window is settled once from its object name; any other name gets the second set
    // of rules wherever isVoteSetup() is asked.
    explicit FormWriter(SetupForm &form)
        : m_form(form)
        , m_isVoteSetup(form.window().objectName() == QLatin1String("VoteSetup"))
    { }

    bool isVoteSetup() const { return m_isVoteSetup; }
    SetupForm &form() const { return m_form; }

    // Here index is the stored value itself, so a value from a file picks the button directly and
    // one out of range ends in missing().
    void select(const QString &name, int index)
    {
        if (!m_form.setChecked(name, index, true))
            missing(name, index);
    }
    // The default index of -1 addresses a plain control rather than an array element, and for it
    // missing() stays silent.
    void check(const QString &name, bool on, int index = -1)
    {
        if (!m_form.setValue(name, index, on ? 1 : 0))
            missing(name, index);
    }
    void text(const QString &name, const QString &value, int index = -1)
    {
        if (!m_form.setText(name, index, value))
            missing(name, index);
    }
    void number(const QString &name, double value, int index = -1) { text(name, numberText(value), index); }
    // These four setters address plain controls, so there is no array element to report and their
    // results are not looked at.
    void back(const QString &name, qint32 colour) { m_form.setBackColour(name, -1, colour); }
    void fore(const QString &name, qint32 colour) { m_form.setForeColour(name, -1, colour); }
    void visible(const QString &name, bool on) { m_form.setVisible(name, -1, on); }
    void enabled(const QString &name, bool on) { m_form.setEnabled(name, -1, on); }

    // The pie elevation on its scroll bar: a value outside the bar's range becomes 300.
    void elevation(qint16 &pieElevation)
    {
        // Without the scroll bar there is no range to test against, and the vote keeps its
        // elevation as it stands.
        auto *bar = m_form.find<QScrollBar>(QStringLiteral("VScroll1"));
        if (!bar)
            return;
        // The parameter is a reference, so the correction lands in the vote as well as on the bar.
        // If the bar ran from 270 to 360, an elevation of 200 would become 300 and 360 would stay.
        if (pieElevation < bar->minimum() || pieElevation > bar->maximum())
            pieElevation = kDefaultElevation;
        m_form.setValue(QStringLiteral("VScroll1"), -1, pieElevation);
    }

private:
    void missing(const QString &name, int index)
    {
        // Element 0 stands for the whole array: if the window lacks it, the window has no such
        // array and nothing is said. With element 0 present and index 7 refused, the value itself
        // is out of range and the message follows.
        if (index < 0 || !m_form.control(name, 0))
            return;
        showError(QStringLiteral("Control array element '%1' doesn't exist").arg(index) + QStringLiteral(" (")
            + name + QLatin1Char(')'));
    }

    SetupForm &m_form;
    bool m_isVoteSetup;
};

// The rate marker's character in the marker box: its entry in the list of markers, else its
// symbol as the box's text.
void markerChoice(FormWriter &w, qint16 code)
{
    if (auto *combo = w.form().find<QComboBox>(QStringLiteral("rankMarkerCombo"))) {
        // The entries carry the marker code as item data, so the lookup does not depend on their
        // order or on the text shown.
        const int entry = combo->findData(int(code));
        if (entry >= 0) {
            combo->setCurrentIndex(entry);
            return;
        }
    }
    w.form().setText(QStringLiteral("rankMarkerCombo"), -1, chart::wingdingsSymbol(code));
}

// The rate controls: items, display, highlight and marker.
void rateControls(FormWriter &w, const formats::VoteDefinition &def)
{
    w.number(QStringLiteral("rankCountTextBox"), def.RateItemCount);
    w.select(QStringLiteral("rankOptions"), def.RateDisplay);
}

void rateColours(FormWriter &w, const formats::VoteDefinition &def)
{
    // The highlight colour is in place before the box is set, so a handler run by the box already
    // finds it.
    w.back(QStringLiteral("shapeHighlightRank"), def.RateHighlightColour);
    w.check(QStringLiteral("checkHighlightRank"), def.RateHighlight != 0);
    w.back(QStringLiteral("shapeRankMarker"), def.RateMarkerColour);
    markerChoice(w, def.RateMarkerChar);
    // The marker colour goes to two controls, as the back colour of the shape and as the text
    // colour of the marker box. The character was chosen just before.
    w.fore(QStringLiteral("rankMarkerCombo"), def.RateMarkerColour);
}

// Selects the earlier vote files of a sequence vote in the previous-winners list, then closes
// the panel.
void previousWinners(FormWriter &w, const formats::VoteDefinition &def)
{
    // Entry 0 is left out here and in the loop below. If entries 1 and up are all empty, the list,
    // the mode buttons and the close button stay untouched.
    bool any = false;
    for (qsizetype n = 1; n < def.PreviousWinnerFiles.size(); ++n)
        any = any || !def.PreviousWinnerFiles.at(n).isEmpty();
    if (!any)
        return;
    // A window without the list still gets its mode set and its panel closed.
    if (auto *list = w.form().find<QListWidget>(QStringLiteral("List_ChainpollPrevious"))) {
        for (qsizetype n = 1; n < def.PreviousWinnerFiles.size(); ++n) {
            const QString &name = def.PreviousWinnerFiles.at(n);
            if (name.isEmpty())
                continue;
            for (int row = 0; row < list->count(); ++row) {
                // Case is ignored, and the first matching row ends the search, so a name listed
                // twice selects one row. A name with no row is passed over without a message.
                if (list->item(row)->text().compare(name, Qt::CaseInsensitive) == 0) {
                    list->item(row)->setSelected(true);
                    break;
                }
            }
        }
    }
    w.select(QStringLiteral("Opt_ChainpollIO"), def.PreviousWinnersMode);
    // Pressed last, so that the handler of the close button finds the selected files and the mode
    // already set.
    w.form().press(QStringLiteral("cmd_ChainpollPrevious_Close"));
}

// The closing list shared by both routines, from the previous winners on.
void closingSteps(FormWriter &w, formats::VoteDefinition &def)
{
    previousWinners(w, def);
    w.check(QStringLiteral("chk_Abstain"), def.AbstainAllowed);
    w.select(QStringLiteral("optOrbitkey"), def.KeypadDisplay);
    // Without series weightings neither the box nor the nine texts are touched; they keep what the
    // window showed before.
    if (def.UseSeriesWeightings) {
        w.check(QStringLiteral("chkSeriesWeightings"), true);
        for (int i = 0; i <= 8; ++i)
            w.number(QStringLiteral("txtSeriesWeighting"), def.SeriesWeightings.at(size_t(i)), i);
    }
    const QString correctBox
        = w.isVoteSetup() ? QStringLiteral("chkCorrectAnswer") : QStringLiteral("chk_CorrectAnswers");
    // The editor has a box per key value; the wizard a row per answer box, whose key is the row
    // plus the start-from value.
    const int firstRow = w.isVoteSetup() ? 0 : def.StartFrom;
    // With StartFrom 1, key 1 goes to box 1 in the editor but to row 0 in the wizard, and key 10
    // to box 10 or row 9. The lower limit of 0 keeps a negative start from indexing
    // WeightedScores, which needs 11 entries.
    for (int i = qMax<int>(0, def.StartFrom); i <= 10; ++i) {
        // Key 10 has no single digit, so the string of correct answers holds it as 'x'; "2x" means
        // keys 2 and 10.
        const QChar mark = i == 10 ? QLatin1Char('x') : QChar(QLatin1Char('0').unicode() + i);
        if (def.CorrectAnswers.contains(mark))
            w.check(correctBox, true, i - firstRow);
        // Written for each key in the loop, whether or not it is a correct answer.
        w.number(QStringLiteral("txtWeightedScore"), def.WeightedScores.at(size_t(i)), i - firstRow);
    }
    if (!def.ShowOptionLabels)
        w.check(QStringLiteral("chk_displayGraphLabels"), false);
    if (!def.PieFocus)
        w.check(QStringLiteral("chkPieFocus"), false);
    w.check(QStringLiteral("chkLegend"), false);
    w.check(QStringLiteral("chk_cdown_manualStart"), def.ManualStartTimer);
    // The animation button can be used when a plotting mode other than 0 is chosen.
    if (w.isVoteSetup())
        w.enabled(QStringLiteral("cmdAnimate"), def.GraphPlotting != 0);
    w.check(QStringLiteral("chk_ShowGraphs"), def.ShowGraphs);
    // Manual close belongs to count-down votes, so other kinds lose it in the vote itself before
    // the box is set. A kind that is out of range is cleared here too, which fits the count-up
    // kind it gets below.
    if (def.VoteKind != formats::vote_kind::CountDown)
        def.ManualClose = 0;
    w.check(QStringLiteral("chk_cdown_manual"), def.ManualClose != 0);
    // A kind without a button is said once and becomes a count-up vote, so it is never saved.
    if (def.VoteKind < 0 || def.VoteKind > kLastVoteKind) {
        // Reported here rather than through select(), which says nothing for a negative index and
        // cannot correct the vote. A kind of 7 gives one message, and the button chosen below is
        // then the count-up one.
        showError(QStringLiteral("Control array element '%1' doesn't exist (Option3)").arg(def.VoteKind));
        def.VoteKind = formats::vote_kind::CountUp;
    }
    w.select(QStringLiteral("Option3"), def.VoteKind);
    const bool countDown = def.VoteKind == formats::vote_kind::CountDown;
    w.visible(QStringLiteral("countDownTimeFrame"), countDown);
    w.visible(QStringLiteral("countDownTextBox"), countDown);
    w.visible(QStringLiteral("countDownLabel"), countDown);
    if (def.VoteKind == formats::vote_kind::Sequence) {
        w.visible(QStringLiteral("chainpollIterationsFrame"), true);
        w.visible(QStringLiteral("chainpollIterationsText"), true);
        // A sequence needs at least one iteration: with 0 stored and 4 answers it becomes 4, in
        // the vote and in the box. A count of 1 or more is not written again here.
        if (def.SequenceIterations < 1) {
            def.SequenceIterations = def.AnswerCount;
            w.number(QStringLiteral("chainpollIterationsText"), def.SequenceIterations);
        }
        // Both callers have already chosen a display button; clearing the group first makes the
        // choice below a change again.
        w.form().clearOptions(QStringLiteral("sequenceDisplay"), 3);
        w.select(QStringLiteral("sequenceDisplay"), def.SequenceDisplay);
    } else {
        w.visible(QStringLiteral("chainpollIterationsFrame"), false);
        w.visible(QStringLiteral("chainpollIterationsText"), false);
    }
    w.select(QStringLiteral("Option4"), def.MarksStyle);
}

// Correct-answer colour, outline, gradient, bars per page and sort order: the chart options
// read after the file is closed.
void chartOptionControls(FormWriter &w, const formats::VoteDefinition &def)
{
    const formats::ChartOptions &o = def.Options;
    // The bar colour for correct answers is the vote's tick colour, which the callers also give to
    // the tick itself.
    w.back(QStringLiteral("fra_CorrectAnswerBarColour"), def.TickColour);
    w.select(QStringLiteral("opt_CorrectAnswer"), o.CorrectAnswerStyle);
    w.check(QStringLiteral("chk_GraphOutline"), o.OutlineOn);
    w.back(QStringLiteral("fra_GraphOutlineColour"), o.OutlineColour);
    // Goes straight to the form instead of through select(), so a direction without a menu entry
    // raises no message.
    w.form().setChecked(QStringLiteral("mnu_GradientDirection"), o.GradientDirection, true);
    w.form().setChecked(QStringLiteral("mnu_ShowGradient"), -1, o.GradientOn);
    if (w.isVoteSetup()) {
        w.number(QStringLiteral("txt_BarsPerPage"), o.BarsPerPage);
        w.select(QStringLiteral("opt_graphsort"), o.SortOrder);
    }
    w.check(QStringLiteral("chkChainpollPrevious"), def.PreviousWinnersEnabled);
    w.number(QStringLiteral("txt_ChainpollWinners"), def.PreviousWinnerCount);
}

// The chart font and its colour wait in the font and colour dialogs for their next use; a font
// without name or size opens as Arial 14.
void fontDialogs(const formats::VoteDefinition &def)
{
    // The dialogs are shared by the whole program, so what is set here replaces what another
    // window left in them.
    Dialogues &dialogues = Dialogues::instance();
    // For a rate vote the colour dialog keeps its earlier colour, while the font dialog is still
    // filled.
    if (def.VoteType != formats::vote_type::Rate)
        dialogues.ColourDialog.Color = def.GraphFontColour;
    Dialogues::FontHolder &font = dialogues.FontDialog;
    font.FontName = def.GraphFontName.isEmpty() ? QStringLiteral("Arial") : def.GraphFontName;
    font.FontBold = def.GraphFontBold;
    font.FontItalic = def.GraphFontItalic;
    // Name and size fall back separately: a font without a name but with size 20 opens as Arial
    // 20.
    font.FontSize = def.GraphFontSize == 0 ? 14 : def.GraphFontSize;
}

}  // namespace

void LoadVoteFileIntoEditor(ColumnsState &state, const QString &path, bool asStyleSheet)
{
    // A reference into the state, so what is read and what is corrected below become the current
    // vote.
    formats::VoteDefinition &def = state.VoteDefinition;
    if (!fileExists(path)) {
        formats::ResetChartOptions(def);
        return;
    }
    SetupForm *form = state.CurrentSetupForm;
    // The box is off while the file is read and gets the file's own value near the end of this
    // function.
    if (form)
        form->setValue(QStringLiteral("chk_PPTColourScheme"), -1, 0);
    // The read happens with or without a set-up window, and its messages go through the same
    // message box as those of the controls.
    formats::ReadVoteDefinition(
        path, def, {formats::TlxRules::Editor, false, asStyleSheet}, [](const QString &m) { showError(m); });
    // With no window the function ends here, so the corrections tied to controls, such as the vote
    // kind and the elevation, are not made.
    if (!form)
        return;

    // The controls of the items read, in the file's order.
    FormWriter w(*form);
    const bool standard = isStandardType(def.VoteType);
    const bool rate = def.VoteType == formats::vote_type::Rate;
    w.number(QStringLiteral("countDownTextBox"), def.CountdownSeconds);
    fontDialogs(def);
    w.select(QStringLiteral("showTick"), def.TickDisplay);
    w.fore(QStringLiteral("theTick"), def.TickColour);
    w.select(QStringLiteral("onFinish"), def.OnFinish);
    if (w.isVoteSetup())
        w.select(QStringLiteral("templateOptionButton"), def.LayoutTemplate);
    w.check(QStringLiteral("trapMouseCheckBox"), def.TrapMouse != 0);
    w.select(QStringLiteral("graphPlottingOptionButton"), def.GraphPlotting);
    if (standard)
        w.number(QStringLiteral("chainpollIterationsText"), def.SequenceIterations);
    w.check(QStringLiteral("CheckAutoStart"), def.AutoStart);
    w.number(QStringLiteral("textGrowSpeed"), def.GrowSpeed);
    w.select(QStringLiteral("sequenceDisplay"), def.SequenceDisplay);
    if (standard) {
        if (w.isVoteSetup()) {
            w.select(QStringLiteral("Opt_ChainpollHighlight"), def.SeriesHighlightMode);
            w.back(QStringLiteral("Fra_ChainpollHighlightColour"), def.SeriesHighlightColour);
        }
        w.check(QStringLiteral("chkSeriesExclusive"), def.SeriesExclusive);
        w.check(QStringLiteral("chkChainpollRequireAll"), def.SeriesRequireAll);
    }
    w.text(QStringLiteral("sequenceText"), def.SequenceText);
    if (rate) {
        rateControls(w, def);
        rateColours(w, def);
    }
    // The box shows the last key rather than the number of answers: 5 answers starting from 0 give
    // 4, and starting from 1 give 5.
    if (w.isVoteSetup())
        w.number(QStringLiteral("txt_options"), def.AnswerCount + def.StartFrom - 1);
    w.elevation(def.PieElevation);
    w.check(QStringLiteral("chk_PPTColourScheme"), def.Options.UsePowerPointColours);

    chartOptionControls(w, def);
    // Comes last, since it may correct the vote kind and the iterations and then show or hide
    // controls to match.
    closingSteps(w, def);
}

// Unlike the file loader, this writes the series and rate controls whatever the vote type is, and
// leaves the font and colour dialogs alone. The definition is not const because elevation, manual
// close, vote kind and iterations may be corrected in it.
void ApplySettingsToForm(SetupForm &form, formats::VoteDefinition &def)
{
    FormWriter w(form);
    w.number(QStringLiteral("txt_options"), def.AnswerCount + def.StartFrom - 1);
    w.number(QStringLiteral("countDownTextBox"), def.CountdownSeconds);
    w.select(QStringLiteral("showTick"), def.TickDisplay);
    w.fore(QStringLiteral("theTick"), def.TickColour);
    w.select(QStringLiteral("onFinish"), def.OnFinish);
    if (w.isVoteSetup())
        w.select(QStringLiteral("templateOptionButton"), def.LayoutTemplate);
    // The start-from choice is set before closingSteps, which works out the wizard's answer rows
    // from the same value.
    w.select(QStringLiteral("startFromOptionButton"), def.StartFrom);
    w.select(QStringLiteral("graphPlottingOptionButton"), def.GraphPlotting);
    w.number(QStringLiteral("chainpollIterationsText"), def.SequenceIterations);
    w.check(QStringLiteral("CheckAutoStart"), def.AutoStart);
    w.number(QStringLiteral("textGrowSpeed"), def.GrowSpeed);
    w.select(QStringLiteral("sequenceDisplay"), def.SequenceDisplay);
    w.select(QStringLiteral("Opt_ChainpollHighlight"), def.SeriesHighlightMode);
    w.back(QStringLiteral("Fra_ChainpollHighlightColour"), def.SeriesHighlightColour);
    w.check(QStringLiteral("chkSeriesExclusive"), def.SeriesExclusive);
    w.check(QStringLiteral("chkChainpollRequireAll"), def.SeriesRequireAll);
    w.text(QStringLiteral("sequenceText"), def.SequenceText);
    rateControls(w, def);
    rateColours(w, def);
    w.check(QStringLiteral("chk_InvertScale"), def.Options.InvertScale);
    w.elevation(def.PieElevation);
    w.number(QStringLiteral("txt_BarsPerPage"), def.Options.BarsPerPage);
    w.select(QStringLiteral("opt_graphsort"), def.Options.SortOrder);
    w.check(QStringLiteral("chkChainpollPrevious"), def.PreviousWinnersEnabled);
    w.number(QStringLiteral("txt_ChainpollWinners"), def.PreviousWinnerCount);
    closingSteps(w, def);
}

}  // namespace tallix::columns
