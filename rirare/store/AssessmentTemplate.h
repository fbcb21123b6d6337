#pragma once

#include "common/Files.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The assessment template (.xyt): one assessment's text, scale, fonts and voting-screen layout.
// Two writers make it: the process wizard and the screen designer. Both share the head (text,
// points, two fonts), the layout record and the point records; between the second font and the
// layout they differ.
namespace tallix::rirare {

enum class TemplateVariant {
    Wizard,  // list title font, the same with two zeros, ten option colours
    Designer,  // three integers, item font, chart font record, ten screen option colours
};

// The 44 values of the layout record. Rectangles are fractions of the reference size.
struct TemplateLayout
{
    bool showTitle = false;
    bool showScale = false;
    QString imagePath;
    VoteKind voteKind = VoteKind::Scale;
    qint16 graphType = 0;
    bool graphAxis = false;
    bool graphOutline = false;
    std::array<float, 3> itemLabel{};  // left, top, width
    std::array<float, 3> titleLabel{};  // left, top, width
    std::array<float, 4> chart{};  // height, left, top, width
    std::array<float, 2> votesCast{};  // left, top
    std::array<float, 4> prompt{};  // height, left, top, width
    std::array<std::array<float, 4>, 2> balanceItems{};  // each height, left, top, width
    std::array<qint16, 9> balanceTable{1, 3, 1, 4, 6, 2, 7, 9, 3};
    qint16 balanceRows = 1;
    QString promptText;  // the wizard writes the assessment text here, the designer the prompt
    float sifterCutOff = 0;
    bool chartShadow = false;

    bool operator==(const TemplateLayout &) const = default;
};

struct AssessmentTemplate
{
    static constexpr int kMaxPoints = 10;

    QString text;
    QStringList points;  // at most ten; a file's surplus points are read and dropped
    FontSpec titleFont;
    FontSpec scaleFont;

    // Wizard variant.
    FontSpec listTitleFont;  // colour = the title box's fore colour

    // Designer variant.
    std::array<qint16, 3> designerValues{};
    FontSpec itemFont;
    FontSpec chartFont;
    qint32 chartShadowColour = 0;
    bool chartFontShadow = false;

    std::array<qint32, 10> optionColours{};
    TemplateLayout layout;
    QList<std::array<float, 3>> pointRects;  // per point: left, top, width

    bool operator==(const AssessmentTemplate &) const = default;
};

struct TemplateRead
{
    bool ok = false;
    QString error;  // why the file was refused
    AssessmentTemplate value;
    bool complete = false;  // the whole file was read (not only the head)
};

// Reads a template. headOnly stops after the second font (what the wizard uses); otherwise the
// rest is read in the variant's order. A point count that is no number or is negative refuses
// the file; points past ten are read and dropped.
TemplateRead readAssessmentTemplate(const QString &path, TemplateVariant variant, bool headOnly);
TemplateRead parseAssessmentTemplate(const QString &text, TemplateVariant variant, bool headOnly);

// The text of a template in the variant's order, lines ended by CR LF.
QString assessmentTemplateText(const AssessmentTemplate &value, TemplateVariant variant);
// Written through a temporary file renamed over the old one.
FileResult writeAssessmentTemplate(const QString &path, const AssessmentTemplate &value, TemplateVariant variant);

// The layout of a screen as fractions of the reference size (votes-cast position kept, it is a
// fraction already). Its chartShadow, the process's ChartShadowOn, is left to the caller.
TemplateLayout layoutOfScreen(const AssessmentScreen &screen, const ReferenceSize &size);
// The point label rectangles of the first count points as fractions.
QList<std::array<float, 3>> pointRectsOfScreen(const AssessmentScreen &screen, int count, const ReferenceSize &size);
// The layout and point rectangles back onto a screen, in twips (chartShadow belongs to the
// process and is not put on the screen).
void applyTemplateLayout(AssessmentScreen &screen, const AssessmentTemplate &value, const ReferenceSize &size);

// The number of points a template of these ten boxes holds: the position of the last box with
// text, 0 when all are empty.
int templatePointCount(const QStringList &boxes);

}  // namespace tallix::rirare
