// The vote type and kind choices of the editor: which combinations are refused, and what each
// choice enables, shows or hides on the other tabs.
#include "columns/ColumnsState.h"
#include "columns/forms/VoteSetup.h"
#include "columns/forms/VoteTypeSettings.h"
#include "common/Val.h"

#include <QRadioButton>
#include <QSignalBlocker>

namespace tallix::columns {

namespace {

namespace kind = formats::vote_kind;

// These values are the button indexes of Option2, as Option2_Click receives them. Index 3 has no
// name here, yet loops that clear the graph group run from 0 to 4 so that it is cleared as well.
enum Graph { Pie = 0, Bar = 1, Column = 2, Donut = 4 };
enum Shape { Flat = 0, Solid = 1, Cylinder = 2, Pyramid = 3 };
enum TextRate { TextButton = 0, RateButton = 1 };

// Types 0 and 1 are the flat and solid pie, 13 and 14 the flat and solid donut, so the group is
// two separate ranges.
bool isPieGroup(int type)
{
    return type == 0 || type == 1 || type == 13 || type == 14;
}
// Columns are 2, 3, 9 and 12, bars are 4, 5, 10 and 11. Numbers 6 to 8 belong to neither this
// group nor the pie group, so callers must not treat "not a pie" as "a bar".
bool isBarGroup(int type)
{
    return (type >= 2 && type <= 5) || (type >= 9 && type <= 12);
}
bool isTextOrRate(int type)
{
    return type == formats::vote_type::Text || type == formats::vote_type::Rate;
}

const QString kTitle = QStringLiteral("Style sheet");
const QString kProgramTitle = QStringLiteral("StyleSheet");

}  // namespace

// Walks a first-match chain over the selected buttons, so the order of the tests matters. Text and
// Rate are tested before the two Cylinder pairs: with Column, Cylinder and Text all selected the
// result is Text, not 9. Handlers therefore clear the competing group before they call this. It
// also sets whether VScroll1 is enabled, which is separate from its visibility in applyTypeGroup.
void VoteTypeSettings::GetVoteTypeFromButtons()
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    auto both = [this](int graph, int shape) {
        return isTypeButtonSelected(GraphGroup, graph) && isTypeButtonSelected(ShapeGroup, shape);
    };
    const QString scroll = QStringLiteral("VScroll1");
    // The flat donut returns at once because the next step enables the scroll bar for whatever
    // remains. The flat pie goes through that step and then disables the bar again.
    if (both(Donut, Flat)) {
        def.VoteType = 13;
        f.setEnabled(scroll, -1, false);
        return;
    }
    f.setEnabled(scroll, -1, true);
    if (both(Donut, Solid))
        def.VoteType = 14;
    else if (both(Pie, Flat)) {
        def.VoteType = 0;
        f.setEnabled(scroll, -1, false);
    } else if (both(Pie, Solid))
        def.VoteType = 1;
    else if (both(Column, Pyramid))
        def.VoteType = 12;
    else if (both(Column, Flat))
        def.VoteType = 2;
    else if (both(Column, Solid))
        def.VoteType = 3;
    else if (both(Bar, Pyramid))
        def.VoteType = 11;
    else if (both(Bar, Flat))
        def.VoteType = 4;
    else if (both(Bar, Solid))
        def.VoteType = 5;
    else if (isTypeButtonSelected(TextRateGroup, TextButton))
        def.VoteType = formats::vote_type::Text;
    else if (isTypeButtonSelected(TextRateGroup, RateButton))
        def.VoteType = formats::vote_type::Rate;
    else if (both(Bar, Cylinder))
        def.VoteType = 10;
    else if (both(Column, Cylinder))
        def.VoteType = 9;
}

// The inverse of GetVoteTypeFromButtons: the stored type picks a row holding its graph and shape
// buttons. Type 12 gives Column and Pyramid, and that pair reads back as 12. A change to the
// numbering has to be made in both places.
void VoteTypeSettings::SetGraphTypeButtons()
{
    struct Shown
    {
        int graph, shape;
    };
    // The row number is the vote type, so rows must keep their position. The -1 rows are fillers
    // for numbers that have no graph and shape pair.
    static const Shown kButtons[] = {{Pie, Flat},
        {Pie, Solid},
        {Column, Flat},
        {Column, Solid},
        {Bar, Flat},
        {Bar, Solid},
        {-1, -1},
        {-1, -1},
        {-1, -1},
        {Column, Cylinder},
        {Bar, Cylinder},
        {Bar, Pyramid},
        {Column, Pyramid},
        {Donut, Flat},
        {Donut, Solid}};
    // Copied by value on purpose. Selecting buttons below can run their click handlers, which
    // write VoteType again before the second button is set.
    const int type = state().VoteDefinition.VoteType;
    SetupForm &f = form();
    if (isTextOrRate(type)) {
        f.setChecked(
            QStringLiteral("Option5"), type == formats::vote_type::Text ? TextButton : RateButton, true);
        // Text and Rate have no graph or shape, so both groups must end up empty. Otherwise a
        // leftover pair such as Bar and Solid would be read back as 5.
        for (int i = 0; i < 5; ++i)
            deselect(GraphGroup, i);
        for (int i = 0; i < 4; ++i)
            deselect(ShapeGroup, i);
        return;
    }
    // Keeps the index inside the fifteen rows. A Positions type has no button pair either, so the
    // buttons stay as they are.
    if (type < 0 || type > 14 || type == formats::vote_type::Positions)
        return;
    // Graph first, then shape, and the type can pass through another value in between. For a
    // stored 12 while Solid is showing, Column first gives 3, and Pyramid then brings it back to
    // 12.
    f.setChecked(QStringLiteral("Option2"), kButtons[type].graph, true);
    f.setChecked(QStringLiteral("Option6"), kButtons[type].shape, true);
    deselect(TextRateGroup, TextButton);
    deselect(TextRateGroup, RateButton);
}

// Common ending of the graph and shape handlers. It must run after GetVoteTypeFromButtons, since
// it narrows by the new type what those handlers enabled more broadly: after a donut click, for
// example, the label and invert boxes are disabled again here.
void VoteTypeSettings::closingSteps()
{
    const auto &def = state().VoteDefinition;
    SetupForm &f = form();
    const bool countDown = def.VoteKind == kind::CountDown;
    for (const char *name : {"countDownTimeFrame", "countDownTextBox", "countDownLabel"})
        f.setVisible(QLatin1String(name), -1, countDown);
    // The results button stays locked for a Poll. applyTypeGroup, which enables it, returns early
    // for that kind.
    if (def.VoteKind == kind::Poll)
        f.setEnabled(QStringLiteral("resultsDisplayButton"), -1, false);
    deselect(TextRateGroup, TextButton);
    deselect(TextRateGroup, RateButton);
    f.setVisible(QStringLiteral("frameRankoptions"), -1, false);
    if (isBarGroup(def.VoteType)) {
        f.setEnabled(QStringLiteral("chk_InvertScale"), -1, true);
        f.setEnabled(QStringLiteral("chk_displayGraphLabels"), -1, true);
    } else {
        // Unticked as well as disabled, so an inverted scale chosen for a bar chart does not
        // remain set on a type where the user can no longer reach the box.
        f.setChecked(QStringLiteral("chk_InvertScale"), -1, false);
        f.setEnabled(QStringLiteral("chk_InvertScale"), -1, false);
        f.setEnabled(QStringLiteral("chk_displayGraphLabels"), -1, false);
    }
    historicPlottingRule();
}

// The part of the graph and shape handlers that depends on the type group.
void VoteTypeSettings::applyTypeGroup(bool fromShape)
{
    const auto &def = state().VoteDefinition;
    SetupForm &f = form();
    // A Poll keeps its controls as they are, whatever graph is chosen.
    if (def.VoteKind == kind::Poll)
        return;
    const int type = def.VoteType;
    const bool pie = isPieGroup(type);
    if (!pie && !isBarGroup(type))
        return;
    f.setEnabled(QStringLiteral("resultsDisplayButton"), -1, true);
    // The scroll bar is shown for pies and donuts, but GetVoteTypeFromButtons has already disabled
    // it for the flat ones. Type 13 therefore shows a disabled bar and type 14 a working one.
    f.setVisible(QStringLiteral("VScroll1"), -1, pie);
    setTabEnabled(3, true);
    f.setVisible(QStringLiteral("sequenceText"), -1, true);
    // Restores the wording and the third choice that Option5_Click changes for a Text type.
    f.setText(QStringLiteral("sequenceDisplay"), 1, QStringLiteral("Display by option"));
    f.setVisible(QStringLiteral("sequenceDisplay"), 2, true);
    const bool sequenceOrDynamic = def.VoteKind == kind::Sequence || def.VoteKind == kind::Dynamic;
    if (fromShape) {
        f.setEnabled(QStringLiteral("Option2"), Pie, true);
        f.setEnabled(QStringLiteral("Option2"), Donut, true);
        if (pie)
            f.setEnabled(QStringLiteral("Option4"), 2, false);
    } else if (!pie) {
        // Undoes the lock that a pie or donut puts on Cylinder and Pyramid. Option2_Click moves a
        // pie to Solid when either was selected, so going from a pie to Column arrives here as
        // type 2 or 3, inside this range.
        if (type >= 2 && type <= 5) {
            f.setEnabled(QStringLiteral("Option6"), Cylinder, true);
            f.setEnabled(QStringLiteral("Option6"), Pyramid, true);
        }
        f.setEnabled(QStringLiteral("Option4"), 2, true);
    } else {
        f.setEnabled(QStringLiteral("Option6"), Cylinder, false);
        f.setEnabled(QStringLiteral("Option6"), Pyramid, false);
        // Marks style 2 is not offered for pies and donuts. The selection moves to style 0 before
        // the button is disabled, so that a disabled button is not left as the chosen one.
        if (f.isChecked(QStringLiteral("Option4"), 2))
            f.setChecked(QStringLiteral("Option4"), 0, true);
        f.setEnabled(QStringLiteral("Option4"), 2, false);
        f.setEnabled(QStringLiteral("chkPieFocus"), -1, true);
    }
    // The flat donut is the one type in these groups without graph plotting. This has to follow
    // the caller's own enabling of cmdAnimate, which looks at the plotting button and not at the
    // type.
    if (pie && type == 13) {
        EnableGraphPlotting(false);
        f.setEnabled(QStringLiteral("cmdAnimate"), -1, false);
    } else {
        EnableGraphPlotting(true);
    }
    // Overrides the setting Option2_Click made for the count-up and count-down kinds: with a pie
    // or donut, tab 6 closes again. Sequence and Dynamic are left out because Option2_Click has
    // already closed the tab for them.
    if (!fromShape && !sequenceOrDynamic)
        setTabEnabled(6, !pie);
}

// Works in three stages: refuse a pie or donut that clashes with the vote kind or historic data,
// enable the controls broadly, then read the new type and let applyTypeGroup and closingSteps
// narrow them. Setting a shape from here can run Option6_Click inside this call, so the group
// states must already be consistent at that point.
void VoteTypeSettings::Option2_Click(int index)
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    // The graph button that was selected before this click, needed to put the group back if the
    // choice is refused.
    const int before = m_previous[GraphGroup];
    const bool pieButton = index == Pie || index == Donut;

    // Refused before anything changes.
    if (pieButton) {
        QString refusal;
        if (def.VoteKind == kind::Sequence)
            refusal = QStringLiteral("Sequence vote is not valid for pie/donut graphs.");
        else if (def.VoteKind == kind::Dynamic)
            refusal = QStringLiteral("Dynamic vote is not valid for pie/donut graphs.");
        else if (def.HistoricCount > 0)
            refusal = QStringLiteral("Pie/Donut graphs are not valid with Historic Data selected.");
        if (!refusal.isEmpty()) {
            warn(refusal, kTitle);
            restoreTypeButtons(GraphGroup, index, before);
            return;
        }
    }

    const QString labels = QStringLiteral("chk_displayGraphLabels");
    // Bars and columns use different gradient directions, and just the matching pair is swapped: 0
    // becomes 3 for Bar, and 3 becomes 0 for Column. Another direction, such as 1, is kept as the
    // user set it.
    if (index == Bar) {
        f.setChecked(labels, -1, false);
        if (def.Options.GradientDirection == 0)
            setGradientDirection(3);
    } else if (index == Column) {
        f.setChecked(labels, -1, true);
        if (def.Options.GradientDirection == 3)
            setGradientDirection(0);
    }

    const QString fill = QStringLiteral("opt_FillStyle");
    if (!pieButton) {
        f.setEnabled(QStringLiteral("mnu_GradientMain"), -1, true);
        f.setEnabled(labels, -1, true);
        f.setEnabled(QStringLiteral("fra_FillStyle"), -1, true);
        f.setEnabled(fill, 0, true);
        f.setEnabled(fill, 1, true);
    } else {
        // Pie and Donut have no pairing with Cylinder or Pyramid, so without this step
        // GetVoteTypeFromButtons would find no match and keep the old type. Going from Column and
        // Cylinder, type 9, to Pie gives Pie and Solid, type 1.
        if (isTypeButtonSelected(ShapeGroup, Cylinder) || isTypeButtonSelected(ShapeGroup, Pyramid))
            f.setChecked(QStringLiteral("Option6"), Solid, true);
        f.setEnabled(labels, -1, false);
        f.setEnabled(QStringLiteral("fra_FillStyle"), -1, false);
        f.setEnabled(fill, 0, false);
        f.setEnabled(fill, 1, false);
    }

    if (def.VoteKind == kind::CountUp || def.VoteKind == kind::CountDown)
        setTabEnabled(6, true);
    else if (def.VoteKind == kind::Sequence || def.VoteKind == kind::Dynamic)
        setTabEnabled(6, false);

    // Must come before the shape is defaulted and the type is read. Option6_Click takes a still
    // selected Text or Rate button as a reason to choose Column, which would replace the graph
    // just clicked.
    deselect(TextRateGroup, TextButton);
    deselect(TextRateGroup, RateButton);
    setTabEnabled(7, true);
    bool anyShape = false;
    for (int i = 0; i < 4; ++i)
        anyShape = anyShape || isTypeButtonSelected(ShapeGroup, i);
    // No shape is selected after Text or Rate, because Option5_Click clears that group. A graph
    // alone matches nothing, so Solid completes the pair: Bar becomes type 5.
    if (!anyShape)
        f.setChecked(QStringLiteral("Option6"), Solid, true);

    // Brings back what Option5_Click disables for Text or Rate. What does not suit the new type is
    // taken away again further down.
    for (const char *name : {"Frame13",
             "chk_displayGraphLabels",
             "chk_InvertScale",
             "chk_GraphOutline",
             "fra_GraphOutlineColour",
             "Frame4"})
        f.setEnabled(QLatin1String(name), -1, true);
    f.setEnabled(fill, 0, true);
    f.setEnabled(fill, 1, true);
    for (int m = 0; m < 4; ++m)
        f.setEnabled(QStringLiteral("Option4"), m, true);

    // Replaces Rate before the buttons are read, so a combination that matches nothing leaves 5 in
    // place instead of Rate.
    if (def.VoteType == formats::vote_type::Rate) {
        def.VoteType = 5;
        refreshPreview(false);
    }
    if (f.isChecked(QStringLiteral("graphPlottingOptionButton"), 1))
        f.setEnabled(QStringLiteral("cmdAnimate"), -1, true);

    // Rate has become 5 by now, so this concerns Text. The shape becomes Solid whichever one was
    // selected, and 0 holds until the buttons are read just below.
    if (isTextOrRate(def.VoteType)) {
        def.VoteType = 0;
        f.setChecked(QStringLiteral("Option6"), Solid, true);
    }
    GetVoteTypeFromButtons();
    f.setVisible(QStringLiteral("frameRankoptions"), -1, false);
    // Off first, because applyTypeGroup turns it on again for a pie or donut. The reverse order
    // would leave it disabled for them.
    f.setEnabled(QStringLiteral("chkPieFocus"), -1, false);
    applyTypeGroup(false);
    closingSteps();
    refreshPreview(def.HistoricCount == 0);
}

// The index is not used: the type is read from the group states, so the clicked shape must already
// be recorded as selected when this runs.
void VoteTypeSettings::Option6_Click(int)
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    f.setEnabled(QStringLiteral("Frame13"), -1, true);
    f.setEnabled(QStringLiteral("chk_displayGraphLabels"), -1, true);
    f.setEnabled(QStringLiteral("chk_InvertScale"), -1, false);
    f.setEnabled(QStringLiteral("Frame4"), -1, true);
    for (int m = 0; m < 4; ++m)
        f.setEnabled(QStringLiteral("Option4"), m, true);
    setTabEnabled(7, true);

    if (def.VoteType == formats::vote_type::Rate) {
        def.VoteType = 5;
        refreshPreview(false);
    }
    if (f.isChecked(QStringLiteral("graphPlottingOptionButton"), 1))
        f.setEnabled(QStringLiteral("cmdAnimate"), -1, true);

    const bool anyGraph = isTypeButtonSelected(GraphGroup, Pie) || isTypeButtonSelected(GraphGroup, Bar)
        || isTypeButtonSelected(GraphGroup, Column) || isTypeButtonSelected(GraphGroup, Donut);
    // A shape needs a graph to make a type, and Bar is the default. Clicking Pyramid after Rate
    // selects Bar, which gives type 11.
    if (!anyGraph)
        f.setChecked(QStringLiteral("Option2"), Bar, true);
    // Column stands in for a Text or Rate type only while that button still shows; when a graph
    // button is being chosen (it cleared Text and Rate first) its choice stays.
    const bool textRateShown
        = isTypeButtonSelected(TextRateGroup, TextButton) || isTypeButtonSelected(TextRateGroup, RateButton);
    if (isTextOrRate(def.VoteType) && textRateShown)
        f.setChecked(QStringLiteral("Option2"), Column, true);

    GetVoteTypeFromButtons();
    f.setVisible(QStringLiteral("frameRankoptions"), -1, false);
    f.setEnabled(QStringLiteral("Option4"), 3, true);
    applyTypeGroup(true);
    closingSteps();
    refreshPreview(false);
}

// Text and Rate replace the graph and shape pair, so this handler clears both groups and then
// disables what the chosen one cannot use. The graph handler enables those controls again when the
// user goes back.
void VoteTypeSettings::Option5_Click(int index)
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    const int before = m_previous[TextRateGroup];
    const bool text = index == TextButton;

    QString refusal;
    // Historic data is checked first, so its message is the one shown when the kind is also
    // Sequence.
    if (def.HistoricCount > 0)
        refusal = text ? QStringLiteral("Text graph is not valid when Historic Votes are selected.")
                       : QStringLiteral("Rate graph is not valid when Historic Votes are selected.");
    else if (def.VoteKind == kind::Sequence)
        refusal = text ? QStringLiteral("Text vote is not valid for rate votes.")
                       : QStringLiteral("Sequence vote is not valid for rate votes.");
    if (!refusal.isEmpty()) {
        warn(refusal, kTitle);
        restoreTypeButtons(TextRateGroup, index, before);
        return;
    }

    // Fills in the rank settings if they are blank, for Text too, so that the rank controls have a
    // count and a selected option when Rate later shows them.
    if (f.text(QStringLiteral("rankCountTextBox")).isEmpty())
        f.setText(QStringLiteral("rankCountTextBox"), -1, QStringLiteral("3"));
    if (!f.isChecked(QStringLiteral("rankOptions"), 0) && !f.isChecked(QStringLiteral("rankOptions"), 1))
        f.setChecked(QStringLiteral("rankOptions"), 0, true);
    f.setEnabled(QStringLiteral("cmdAnimate"), -1, false);

    f.setEnabled(QStringLiteral("chk_displayGraphLabels"), -1, false);
    f.setChecked(QStringLiteral("chk_InvertScale"), -1, false);
    f.setEnabled(QStringLiteral("chk_InvertScale"), -1, false);
    f.setEnabled(QStringLiteral("opt_FillStyle"), 0, !text);
    f.setEnabled(QStringLiteral("opt_FillStyle"), 1, !text);
    f.setEnabled(QStringLiteral("chk_GraphOutline"), -1, !text);
    f.setEnabled(QStringLiteral("fra_GraphOutlineColour"), -1, !text);

    // Has to happen before the type is read. Most graph pairs are tested ahead of Text and Rate,
    // so a leftover Bar and Solid would give 5 instead of the choice made here.
    for (int i = 0; i < 5; ++i)
        deselect(GraphGroup, i);
    for (int i = 0; i < 4; ++i)
        deselect(ShapeGroup, i);
    GetVoteTypeFromButtons();
    f.setVisible(QStringLiteral("frameRankoptions"), -1, false);

    if (def.VoteKind != kind::Poll) {
        f.setEnabled(QStringLiteral("resultsDisplayButton"), -1, true);
        f.setVisible(QStringLiteral("VScroll1"), -1, false);
        EnableGraphPlotting(false);
        if (def.VoteType == formats::vote_type::Text) {
            f.setEnabled(QStringLiteral("Frame4"), -1, true);
            for (int m = 0; m < 4; ++m)
                f.setEnabled(QStringLiteral("Option4"), m, true);
            setTabEnabled(3, true);
            f.setVisible(QStringLiteral("sequenceText"), -1, false);
            f.setText(QStringLiteral("sequenceDisplay"), 1, QStringLiteral("Display by option/iteration"));
            f.setVisible(QStringLiteral("sequenceDisplay"), 2, false);
            f.setEnabled(QStringLiteral("Option4"), 2, true);
            // Text cannot use marks style 3. If it was selected, style 0 takes its place so that
            // the disabled button does not stay chosen.
            f.setEnabled(QStringLiteral("Option4"), 3, false);
            if (f.isChecked(QStringLiteral("Option4"), 3))
                f.setChecked(QStringLiteral("Option4"), 0, true);
        } else if (def.VoteType == formats::vote_type::Rate) {
            // Rate has no marks display, so the whole Option4 group is disabled along with tabs 3
            // and 7, and the rank options appear instead.
            setTabEnabled(7, false);
            f.setEnabled(QStringLiteral("Frame4"), -1, false);
            for (int m = 0; m < 4; ++m)
                f.setEnabled(QStringLiteral("Option4"), m, false);
            setTabEnabled(3, false);
            f.setVisible(QStringLiteral("frameRankoptions"), -1, true);
            f.setVisible(QStringLiteral("rankCountTextBox"), -1, true);
        }
    }

    const bool countDown = def.VoteKind == kind::CountDown;
    for (const char *name : {"countDownTimeFrame", "countDownTextBox", "countDownLabel"})
        f.setVisible(QLatin1String(name), -1, countDown);
    // The block above is skipped for a Poll, so the rank options for Rate are shown separately
    // here while the results button stays locked.
    if (def.VoteKind == kind::Poll) {
        f.setEnabled(QStringLiteral("resultsDisplayButton"), -1, false);
        if (!text)
            f.setVisible(QStringLiteral("frameRankoptions"), -1, true);
    }
    f.setEnabled(QStringLiteral("Fra_Graphing"), -1, def.VoteType != formats::vote_type::Text);
    setTabEnabled(6, false);
    refreshPreview(false);
}

// Checks the requested kind against the current vote type and historic data, the mirror of the
// checks in Option2_Click and Option5_Click. The vote type itself is not changed here. A new rule
// about which kinds and types go together needs adding on both sides.
void VoteTypeSettings::Option3_Click(int index)
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    const int type = def.VoteType;
    const int previous = def.VoteKind;
    // Pies, donuts, Text and Rate share two limits: they rule out a Sequence vote and they keep
    // tab 6 closed.
    const bool noHistoricTab = isPieGroup(type) || isTextOrRate(type);

    // Refused before anything changes; the button of the kind in force comes back.
    QString refusal;
    if (index == kind::Sequence && noHistoricTab)
        refusal = QStringLiteral("Sequence vote is not valid for rate, text or pie/donut votes.");
    else if (index == kind::Dynamic && isPieGroup(type))
        refusal = QStringLiteral("Dynamic vote is not available with a pie or donut graph.");
    else if (index == kind::Dynamic && isTextOrRate(type))
        refusal = QStringLiteral("Dynamic vote is not valid for a rating scale or text vote.");
    else if (def.HistoricCount > 0 && index == kind::Sequence)
        refusal = QStringLiteral("Sequence vote is not valid when Historic Data is selected.");
    else if (def.HistoricCount > 0 && index == kind::Dynamic)
        refusal = QStringLiteral("Dynamic vote is not valid when Historic Data is selected.");
    if (!refusal.isEmpty()) {
        warn(refusal, kProgramTitle);
        if (auto *button = f.find<QRadioButton>(QStringLiteral("Option3"), previous)) {
            // Signals are blocked so that putting the old button back does not run this handler
            // again for the old kind.
            const QSignalBlocker quiet(button);
            button->setChecked(true);
        }
        return;
    }

    f.setVisible(QStringLiteral("imgLogo"), 0, true);
    f.setVisible(QStringLiteral("imgLogo"), 1, false);
    setTabEnabled(7, true);
    setTabEnabled(6, !noHistoricTab);

    // Written after the refusals, so a refused click leaves the stored kind untouched and the old
    // button can be restored from it.
    def.VoteKind = qint16(index);
    EnableGraphPlotting(true);

    const bool grow = f.isChecked(QStringLiteral("graphPlottingOptionButton"), 1);
    const QString countDownControls[] = {QStringLiteral("countDownTimeFrame"),
        QStringLiteral("countDownTextBox"),
        QStringLiteral("countDownLabel")};
    if (index == kind::CountDown) {
        f.setVisible(QStringLiteral("imgLogo"), 0, false);
        f.setVisible(QStringLiteral("imgLogo"), 1, true);
        if (grow)
            f.setEnabled(QStringLiteral("cmdAnimate"), -1, true);
        for (const QString &name : countDownControls)
            f.setVisible(name, -1, true);
        // A time that reads as zero is replaced by 20 seconds; a time already entered is kept.
        if (val(f.text(QStringLiteral("countDownTextBox"))) == 0)
            f.setText(QStringLiteral("countDownTextBox"), -1, QStringLiteral("20"));
        f.setText(QStringLiteral("countDownLabel"),
            -1,
            QStringLiteral("Time in seconds.\r\n\r\nMinimum\r\nsuggested timing:\r\n\r\n"
                           "<500 keypads           20\r\n500 to 1,000 k'pads  25\r\n"
                           ">1,000 keypads        30\r\nplus 2 secs per 100"));
    } else {
        if (grow)
            f.setEnabled(QStringLiteral("cmdAnimate"), -1, true);
        for (const QString &name : countDownControls)
            f.setVisible(name, -1, false);
    }

    if (index == kind::Sequence) {
        f.press(QStringLiteral("cmdGroupsAllOff"));
        for (int n = 0; n <= 10; ++n)
            f.setChecked(QStringLiteral("chkCorrectAnswer"), n, false);
        f.setChecked(QStringLiteral("showTick"), 0, true);
        // These come after the general tab settings above and must stay after them, since tabs 6
        // and 7 may just have been enabled.
        setTabEnabled(3, false);
        setTabEnabled(6, false);
        setTabEnabled(7, false);
        f.setVisible(QStringLiteral("imgLogo"), 0, false);
        f.setVisible(QStringLiteral("imgLogo"), 1, true);
        // The stored value serves directly as the button index, so it has to match an existing
        // sequenceDisplay button.
        f.setChecked(QStringLiteral("sequenceDisplay"), def.SequenceDisplay, true);
        if (val(f.text(QStringLiteral("chainpollIterationsText"))) == 0)
            f.setText(QStringLiteral("chainpollIterationsText"), -1, QStringLiteral("3"));
        if (f.value(QStringLiteral("chkChainpollPrevious")) != 0)
            f.setVisible(QStringLiteral("cmd_ChainpollPrevious"), -1, true);
        f.setVisible(QStringLiteral("chainpollIterationsFrame"), -1, true);
        f.setVisible(QStringLiteral("chainpollIterationsText"), -1, true);
        f.setText(QStringLiteral("chainpollIterationsText"), -1, QString::number(def.SequenceIterations));
    } else {
        setTabEnabled(3, true);
        f.setVisible(QStringLiteral("cmd_ChainpollPrevious"), -1, false);
        f.setVisible(QStringLiteral("chainpollIterationsFrame"), -1, false);
        f.setVisible(QStringLiteral("chainpollIterationsText"), -1, false);
    }

    if (index == kind::Dynamic) {
        setTabEnabled(6, false);
        // Returns to plotting choice 0 before the controls are disabled, so a Dynamic vote does
        // not keep an animated setting the user can no longer change. This reverses the general
        // enabling done earlier in the handler.
        f.setChecked(QStringLiteral("graphPlottingOptionButton"), 0, true);
        EnableGraphPlotting(false);
    }

    if (index == kind::Poll) {
        f.setEnabled(QStringLiteral("resultsDisplayButton"), -1, false);
    } else if (type >= 0 && type <= 14) {
        if (isBarGroup(type)) {
            f.setVisible(QStringLiteral("VScroll1"), -1, false);
        } else if (isPieGroup(type)) {
            setTabEnabled(6, false);
            f.setVisible(QStringLiteral("VScroll1"), -1, true);
        } else {
            // Reached by types up to 14 that are neither bars nor pies. They have no use for tab 6
            // or the scroll bar, but their results button is still enabled below.
            setTabEnabled(6, false);
            f.setVisible(QStringLiteral("VScroll1"), -1, false);
        }
        f.setEnabled(QStringLiteral("resultsDisplayButton"), -1, true);
    }
    historicPlottingRule();
    refreshPreview(false);
}

void VoteTypeSettings::Option4_Click(int index)
{
    state().VoteDefinition.MarksStyle = qint16(index);
    refreshPreview(false);
}

void VoteTypeSettings::graphPlottingOptionButton_Click(int index)
{
    auto &def = state().VoteDefinition;
    SetupForm &f = form();
    const QString button = QStringLiteral("graphPlottingOptionButton");
    // A stacked historic chart cannot grow, so the choice falls back to button 0. Selecting that
    // button runs this handler again with index 0, which stores the value and disables the
    // animation controls, so nothing more is needed here.
    if (index == 1 && def.HistoricCount > 0 && def.Historic.StackingOption == 1) {
        warn(QStringLiteral("Cannot animate a stacked chart"), QStringLiteral("Style Sheet"));
        f.setChecked(button, 0, true);
        return;
    }
    def.GraphPlotting = qint16(index);
    if (index == 0) {
        f.setEnabled(QStringLiteral("cmdAnimate"), -1, false);
        f.setEnabled(QStringLiteral("LabelGrowSpeed"), -1, false);
        f.setEnabled(QStringLiteral("textGrowSpeed"), -1, false);
        return;
    }
    f.setEnabled(QStringLiteral("LabelGrowSpeed"), -1, true);
    f.setEnabled(QStringLiteral("textGrowSpeed"), -1, true);
    // A speed that reads as zero is replaced by 1 when animation is switched on; another value is
    // kept.
    if (val(f.text(QStringLiteral("textGrowSpeed"))) == 0)
        f.setText(QStringLiteral("textGrowSpeed"), -1, QStringLiteral("1"));
    f.setEnabled(QStringLiteral("cmdAnimate"), -1, true);
}

}  // namespace tallix::columns
