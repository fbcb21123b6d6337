#include "rirare/specialvotes/ChartDisplay.h"

#include "common/Files.h"
#include "common/Records.h"
#include "common/Val.h"

#include <QFileInfo>

#include <algorithm>

namespace tallix::rirare {

qint16 criteriaCount(const RirareProcess &process, int assessmentIndex)
{
    if (assessmentIndex < 0 || assessmentIndex > 8)
        return 0;
    return qint16(qMax<qsizetype>(0, process.scaleTexts[assessmentIndex].size() - 1));
}

QString criteriaText(const RirareProcess &process, int shownAssessment, int pointIndex)
{
    if (shownAssessment < 1 || shownAssessment > 9)
        return {};
    return spareOr(process.scaleTexts[shownAssessment - 1], pointIndex);
}

QString assessmentLayoutPath(const QString &imagePath)
{
    if (imagePath.size() < 3)
        return {};
    return imagePath.left(imagePath.size() - 3) + QStringLiteral("tly");
}

QString storedPictureFile(const RirareProcess &process, const QString &imagePath)
{
    if (imagePath.isEmpty() || !QFileInfo(imagePath).isRelative() || process.resultsFolder.isEmpty())
        return imagePath;
    return process.resultsFolder + imagePath;
}

bool LoadAssessmentLayout(RirareProcess &process, int assessment, float w, float h)
{
    // A layout file is a few hundred characters; anything far larger is not one.
    constexpr qint64 kLargestLayoutFile = 64 * 1024;
    if (assessment < 1 || assessment > 10)
        return false;
    AssessmentScreen &target = process.screens[size_t(assessment - 1)];
    if (target.voteKind != VoteKind::Balance)
        return false;
    const QString path = assessmentLayoutPath(storedPictureFile(process, target.imagePath));
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > kLargestLayoutFile)
        return false;
    const TextRead text = readWholeFile(path);
    if (!text.ok)
        return false;
    RecordReader reader(text.text);
    // Without a chosen row option the writer leaves out the row line: eight lines.
    const bool rowLine = text.text.trimmed().count(QLatin1Char('\n')) + 1 != 8;
    AssessmentScreen read = target;
    const auto box = [&](ScreenRect &r) {
        const double bh = reader.readNumber();
        const double bl = reader.readNumber();
        const double bt = reader.readNumber();
        const double bw = reader.readNumber();
        r.width = float(bw * w);
        r.height = float(bh * h);
        r.left = float(bl * w);
        r.top = float(bt * h);
    };
    box(read.itemRect);
    box(read.titleRect);
    box(read.chartRect);
    box(read.promptRect);
    box(read.balanceItemRects[0]);
    box(read.balanceItemRects[1]);
    for (qint16 &value : read.balanceTable) {
        const qint64 n = roundHalfEven(val(reader.readString()));
        value = qint16(std::clamp<qint64>(n, -32768, 32767));
    }
    if (rowLine) {
        read.balanceRows = reader.readInt16();
        read.sifterCutOff = reader.readInt16();
    }
    read.voteWindowLeft = float(reader.readNumber());
    read.voteWindowTop = float(reader.readNumber());
    // A file that ended early or held something else leaves the design as it was. Without the
    // row line, a last line of whole numbers is a row line of a file cut short.
    const auto fraction = [](float v) { return v >= 0 && v <= 1; };
    if (!reader.ok() || (!rowLine && !(fraction(read.voteWindowLeft) && fraction(read.voteWindowTop))))
        return false;
    target = read;
    return true;
}

}  // namespace tallix::rirare
