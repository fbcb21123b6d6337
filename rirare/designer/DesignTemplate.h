#pragma once

#include "rirare/store/AssessmentTemplate.h"
#include "rirare/store/RirareProcess.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tallix::rirare {

// The designer's template of a design: the title and scale texts as the screen shows them (the
// captions' number prefixes dropped), the rest from the design as fractions of the window, and
// the process's ChartShadowOn in the settings line. The votes-cast place, a fraction already, is
// divided once more by the window's size.
AssessmentTemplate designTemplate(const AssessmentScreen &design, const QString &title, const QStringList &captions,
    const ReferenceSize &window, bool chartShadowOn);

// The variant a template's text was written in, known only by its line count: the set-up
// wizard's has one line less than the designer's (2N + 17 against 2N + 18).
TemplateVariant templateVariantOf(const QString &text);

// A template read into assessment n (1 to 9) of the process on a window of this size: the
// screen made anew, then every setting of the template (the chart font's shadow from its own
// line, the process's ChartShadowOn from the settings line); with texts also the name, the
// number of points and their texts. A font of size 0 gets 18 points (title, scale) or 16 (item, chart); a
// font not installed becomes "Arial".
void applyDesignTemplate(RirareProcess &process, int n, const AssessmentTemplate &value, TemplateVariant variant,
    bool withTexts, const ReferenceSize &window, const std::function<bool(const QString &)> &fontInstalled);

}  // namespace tallix::rirare
