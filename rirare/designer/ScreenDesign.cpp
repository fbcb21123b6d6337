/*
 * Geometry, caption and path rules that the designer applies without touching a widget. Most
 * functions are pure: they take values and return the new value, leaving it to the caller to store
 * it. The exceptions write into the screen, the process or the axis lock passed to them, or create
 * the picture folders on disk. Captions carry a one-based number prefix on the screen, while the
 * process stores the bare text, so the caption functions add, change or strip that prefix.
 */
#include "rirare/designer/ScreenDesign.h"

#include "common/Val.h"
#include "rirare/store/TemplateFolders.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace tallix::rirare {

double snapToStep(double value, double step)
{
    // A step of zero or less means no grid. With a step of 400, 600 becomes 800 (1.5 rounds to 2)
    // and 1000 also becomes 800 (2.5 rounds to 2).
    if (step <= 0)
        return value;
    return double(roundHalfEven(value / step)) * step;
}

void resetScreenLayout(AssessmentScreen &screen, int w, int h, int scaleLabels)
{
    if (screen.voteKind == VoteKind::Scale)
        screen.graphType = 3;
    // Left, width and top are set while the height stays, because a text's height follows its
    // content; the chart gets its height separately below.
    const auto text = [&](ScreenRect &r, double top) {
        r.left = float(0.1 * w);
        r.width = float(0.8 * w);
        r.top = float(top * h);
    };
    text(screen.itemRect, 0.05);
    text(screen.titleRect, 0.12);
    // Clamped to the ten option rectangles. Their tops run from 0.2 of the height in steps of
    // 0.05, so the tenth stands at 0.65.
    for (int i = 0; i < std::clamp(scaleLabels, 0, 10); ++i)
        text(screen.optionRects[size_t(i)], 0.2 + 0.05 * i);
    text(screen.chartRect, 0.55);
    screen.chartRect.height = float(0.4 * h);
    text(screen.balanceItemRects[0], 0.25);
    text(screen.promptRect, 0.45);
    text(screen.balanceItemRects[1], 0.65);
    // A sifter has no layout file: its prompt sits under its first balance item.
    if (screen.voteKind == VoteKind::Sifter)
        screen.promptRect.top = screen.balanceItemRects[0].top + 1.25f * screen.balanceItemRects[0].height;
    // Unlike the rectangles above, this place is kept as fractions of the window, not multiplied
    // by w and h.
    screen.voteWindowLeft = 0.46f;
    screen.voteWindowTop = 0.9f;
}

QString scaleCaption(int index, const QString &text)
{
    return QString::number(index + 1) + QStringLiteral(". ") + text;
}

QString scaleCaptionText(const QString &caption, int index)
{
    const QString prefix = QString::number(index + 1) + QStringLiteral(". ");
    return caption.startsWith(prefix) ? caption.mid(prefix.size()) : caption;
}

QString renumberedCaption(const QString &caption, int from, int to)
{
    const QString number = QString::number(from + 1);
    if (caption.startsWith(number))
        return QString::number(to + 1) + caption.mid(number.size());
    return caption;
}

QStringList insertScalePoint(const QStringList &captions, int selected)
{
    const int p = int(captions.size());
    if (selected < 0 || selected >= p || p >= 10)
        return captions;
    QStringList out = captions;
    out.append(QString());
    // Reads from the untouched input and writes to the copy, so no caption is lost. With "1. A",
    // "2. B", "3. C" and point 0 selected, the result is "1. A", "2. Enter scale value here", "3.
    // B", "4. C".
    for (int i = p - 1; i >= selected + 1; --i)
        out[i + 1] = renumberedCaption(captions[i], i, i + 1);
    out[selected + 1] = scaleCaption(selected + 1, QStringLiteral("Enter scale value here"));
    return out;
}

QStringList removeScalePoint(const QStringList &captions, int selected)
{
    const int p = int(captions.size());
    // Two points are the least a scale can have, so nothing is removed at that size.
    if (selected < 0 || selected >= p || p <= 2)
        return captions;
    QStringList out = captions;
    for (int i = selected; i <= p - 2; ++i)
        out[i] = renumberedCaption(captions[i + 1], i + 1, i);
    out.removeLast();
    return out;
}

void writeScaleTexts(RirareProcess &process, int assessment, const QStringList &captions)
{
    if (assessment < 1 || assessment > 9)
        return;
    // The list is built afresh, so the stored texts always match the captions in number and order.
    QStringList texts;
    for (int i = 0; i < captions.size(); ++i)
        texts.append(scaleCaptionText(captions[i], i));
    process.scaleTexts[size_t(assessment - 1)] = texts;
}

int keptSelection(int selected, int labelCount)
{
    return selected >= 0 && selected < labelCount ? selected : -1;
}

QString relocatedPicturePath(const QString &imagePath, const QString &installFolder)
{
    static const QRegularExpression templates(QStringLiteral("rirare(\\.d)?[\\\\/]templates[\\\\/]"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = templates.match(imagePath);
    if (!match.hasMatch())
        return {};
    // The part after the templates folder is cut off and its separators unified, so that "a\b.wmf"
    // and "a/b.wmf" pass the same checks.
    QString rest = imagePath.mid(match.capturedEnd());
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = rest.split(QLatin1Char('/'));
    // Compared part by part, so ".." is refused as a folder while a file name such as "a..b.wmf"
    // passes. A leading slash or a colon would make the rest an absolute path.
    if (rest.isEmpty() || parts.contains(QStringLiteral("..")) || rest.startsWith(QLatin1Char('/'))
        || rest.contains(QLatin1Char(':')))
        return {};
    return RirareTemplatesFolder(installFolder, rest);
}

namespace {

QString folderPart(const QString &path)
{
    // The later of the two separators counts, and it stays in the result, so that removing the
    // folder from a path leaves the bare file name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut + 1);
}

}  // namespace

QString storedPicturePath(const QString &chosen, const QString &processPath)
{
    const QString folder = folderPart(chosen);
    if (folder.isEmpty())
        return {};
    // The folders are compared as text: the same folder written with other separators counts as
    // different, and the full path is stored.
    if (folder.toUpper() == folderPart(processPath).toUpper())
        return chosen.mid(folder.size());
    return chosen;
}

QString pictureFolder(const QString &installFolder, VoteKind voteKind)
{
    const QString base = RirareTemplatesFolder(installFolder, QStringLiteral("assessment backgrounds")) + QLatin1Char('/');
    switch (voteKind) {
    case VoteKind::Scale:
        return base + QStringLiteral("FEELINGS SCALES");
    case VoteKind::Sifter:
        return base;
    case VoteKind::Balance:
        return base + QStringLiteral("BALANCE SCALES");
    default:
        return {};
    }
}

QString offeredPictureFolder(const QString &installFolder, VoteKind voteKind)
{
    if (!installFolder.isEmpty()) {
        for (const VoteKind kind : {VoteKind::Scale, VoteKind::Sifter, VoteKind::Balance})
            QDir().mkpath(pictureFolder(installFolder, kind));
    }
    return pictureFolder(installFolder, voteKind);
}

int barAtPosition(const QList<double> &barStarts, double position)
{
    if (barStarts.isEmpty())
        return 0;
    // The last bar is the answer unless a start beyond the press is found. With starts 100, 300
    // and 500, a press at 350 gives bar 1; a press at 50 gives -1, which the clamp turns into 0.
    int chosen = int(barStarts.size()) - 1;
    for (int i = 0; i < barStarts.size(); ++i) {
        if (barStarts[i] > position) {
            chosen = i - 1;
            break;
        }
    }
    return std::clamp(chosen, 0, 9);
}

QString averageScoreSample(float average, int participants, bool zeroForAbstain)
{
    QString text = QStringLiteral("Average: ") + QString::number(double(average), 'f', 2)
        + QStringLiteral("\r\nStandard Deviation: 2.52\r\nDiversity: 50%\r\nParticipants: ")
        + QString::number(participants);
    if (zeroForAbstain)
        text += QStringLiteral("\r\nAbstains: 0");
    return text;
}

CornerPlace averageScorePlace(const QString &corner, double w, double h, double width, double height)
{
    // "TL", and any corner text not named below, keeps the defaults: 100 from the top and left,
    // aligned left.
    CornerPlace p;
    if (corner == QLatin1String("TR")) {
        p.left = w - 100 - width;
        p.alignment = 1;
    } else if (corner == QLatin1String("BL")) {
        p.top = h - 100 - height;
    } else if (corner == QLatin1String("BR")) {
        p.top = h - 100 - height;
        p.left = w - 100 - width;
        p.alignment = 1;
    }
    return p;
}

double labelResizeWidth(double left, double x, double width, bool snap, double gridStep)
{
    if (x <= 100)
        return width;
    if (!snap)
        return x + 50;
    // x counts from the label's left but the grid from the window's, so left is added before
    // snapping and taken off again. Left 300, x 250 and step 400 snap 550 to 400, a width of 100.
    const double edge = snapToStep(left + x, gridStep);
    return edge > left ? edge - left : width;
}

std::optional<double> chartResizeExtent(double x, double minimum, bool snap, double gridStep)
{
    if (x <= minimum)
        return std::nullopt;
    return snap ? snapToStep(x, gridStep) : x + 50;
}

void AxisLock::choose(double dx, double dy)
{
    // A later call in the same drag changes nothing, so the axis does not flip when the pointer
    // wanders; clear() has to run before the next drag.
    if (horizontalOnly || verticalOnly)
        return;
    if (std::abs(dy) >= std::abs(dx))
        verticalOnly = true;
    else
        horizontalOnly = true;
}

int nudgeStep(bool ctrlOrAlt)
{
    return ctrlOrAlt ? 200 : 20;
}

Fractions votesCastFractions(double left, double top, double w, double h)
{
    Fractions f;
    // A window without extent gives 0 in place of a division by zero.
    f.left = w > 0 ? float(left / w) : 0;
    f.top = h > 0 ? float(top / h) : 0;
    return f;
}

QString activationQuestion(const QString &menuCaption)
{
    return menuCaption + QStringLiteral(" is not active for voting\r\nWould you like to activate it now?");
}

QString progressLogPath(const QString &processPath)
{
    if (processPath.size() < 3)
        return {};
    return processPath.left(processPath.size() - 3) + QStringLiteral("log");
}

}  // namespace tallix::rirare
