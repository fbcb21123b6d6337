/*
 * Turns a balance picture's layout into lines of text and writes them beside the picture.
 * writeAssessmentLayout derives the target path, checks the picture and the target on disk, and
 * only then has assessmentLayoutText build the content. Failures return as a FileResult whose
 * message names the path.
 */
#include "rirare/specialvotes/AssessmentLayoutFile.h"

#include "common/Records.h"
#include "rirare/specialvotes/ChartDisplay.h"

#include <QDir>
#include <QFileInfo>

namespace tallix::rirare {

QString assessmentLayoutText(const AssessmentLayout &layout, double w, double h)
{
    // Places are stored as fractions of the window: a left of 300 in a width of 1200 gives 0.25. A
    // window without size gives 0 instead of a division by zero.
    const auto part = [](double v, double whole) { return whole > 0 ? float(v / whole) : 0.0F; };
    QString text;
    for (const ScreenRect &r : layout.boxes) {
        // The order height, left, top, width is the file's own; the reader depends on it.
        text += RecordWriter()
                    .addSingle(part(r.height, h))
                    .addSingle(part(r.left, w))
                    .addSingle(part(r.top, h))
                    .addSingle(part(r.width, w))
                    .record();
    }
    RecordWriter grid;
    for (const QString &box : layout.balanceTexts)
        grid.addString(box);
    text += grid.record();
    if (layout.balanceRows >= 1 && layout.balanceRows <= 3)
        text += RecordWriter().addInt(layout.balanceRows).addInt(layout.sifterCutOff).record();
    text += RecordWriter().addSingle(layout.votesCastLeft).addSingle(layout.votesCastTop).record();
    return text;
}

FileResult writeAssessmentLayout(
    const QString &picturePath, const AssessmentLayout &layout, double w, double h, QString *writtenPath)
{
    const QString path = assessmentLayoutPath(picturePath);
    const QString shown = QDir::toNativeSeparators(path.isEmpty() ? picturePath : path);
    const QFileInfo picture(picturePath);
    if (path.isEmpty() || picture.isSymLink() || !picture.isFile())
        return FileResult::failure(QStringLiteral("No picture file to keep the layout beside: ") + shown);
    const QFileInfo target(path);
    // exists() follows a link and is false when its target is missing, so links are tested first.
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        return FileResult::failure(QStringLiteral("The layout file is not a plain file: ") + shown);
    const FileResult written = writeWholeFile(path, assessmentLayoutText(layout, w, h));
    if (!written)
        return FileResult::failure(QStringLiteral("Unable to write ") + shown + QStringLiteral(": ") + written.error);
    if (writtenPath)
        *writtenPath = path;
    return written;
}

}  // namespace tallix::rirare
