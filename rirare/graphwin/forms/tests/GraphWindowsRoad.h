#pragma once

// What the process tests of the graph windows read of a real rirare through the desk: its graph
// windows, their pictures once drawn, colours and changes in them, and the results lines they
// are drawn from.

#include "common/Files.h"
#include "formats/GroupFile.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/tests/RunFixtures.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <utility>

namespace tallix::rirare::testing {

// The title every graph window of the workshop carries.
inline const QString kGraphTitle = QStringLiteral("rirare");

// One votes.rec line of item itemNumber on assessment (1-based) of Risks.mtx in folder.
inline QString voteLine(const QString &folder, int itemNumber, int assessment, const QString &entries,
    const QString &process = QStringLiteral("Risks.mtx"))
{
    return QStringLiteral("\"%1%2%3C%4\",3,3,\"%5\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
        .arg(folder, process)
        .arg(itemNumber)
        .arg(assessment)
        .arg(entries);
}

// A visible graph window of the program other than the ones given.
inline std::optional<desk::WindowInfo> graphWindow(qint64 other = 0, qint64 another = 0)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.title == kGraphTitle && w.visible && w.handle != other && w.handle != another)
            return w;
    return std::nullopt;
}

inline QImage picture(qint64 handle)
{
    return desk::grabWindow(handle).convertToFormat(QImage::Format_RGB32);
}

// The window's picture once its drawing is over: the cover behind the graphs goes when a
// graph has been drawn, and the picture no longer changes.
inline QImage drawnPicture(qint64 handle)
{
    QImage last;
    QImage now;
    waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> cover = desk::findWindowExact(QStringLiteral("blank form"));
            last = std::exchange(now, picture(handle));
            return (!cover || !cover->visible) && !now.isNull() && now == last;
        },
        10000,
        20);
    return now;
}

inline int pixelsOfColour(const QImage &image, qint32 colour)
{
    const QRgb wanted = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (line[x] & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
    }
    return n;
}

// The smallest rectangle holding every pixel of the colour (empty when there is none).
inline QRect boundsOfColour(const QImage &image, qint32 colour, const QRect &within = QRect())
{
    const QRgb wanted = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF) & 0xFFFFFF;
    const QRect area = within.isNull() ? image.rect() : (within & image.rect());
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if ((line[x] & 0xFFFFFF) == wanted)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

inline int changedPixels(const QImage &a, const QImage &b, const QRect &area)
{
    int n = 0;
    const QRect inside = area & a.rect() & b.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// Sends the keys and returns the window's picture once it has changed from before and settled
// (a null picture when it did not change within the time).
inline QImage pictureAfterKeys(qint64 handle, const QString &keys, const QImage &before)
{
    if (!desk::sendKeys(handle, keys))
        return {};
    QImage now;
    if (!waitUntil([&] { return (now = picture(handle)) != before; }, 10000, 20))
        return {};
    return drawnPicture(handle);
}

// The colour of the graphs' messages (filter caption, statistics box): in no other part of them.
inline constexpr qint32 kMessageColour = 0x00FF00FF;

// Keypads 1 to 3 of each item (A, B, C) on the two assessments.
inline const char *const kVotes[3][2] = {{"1;1;1;", "1;1;1;"}, {"3;3;2;", "1;1;2;"}, {"2;2;2;", "2;3;2;"}};

// Risks.mtx in folder (ending in "/"): three items voted on both assessments, no pairs chosen
// for the graph yet (the list road chooses them), one pair in use, and the side list shown with
// every draw or not.
inline bool writeVotedWorkshop(const QString &folder, bool sideList)
{
    RirareProcess p = twoAssessmentProcess(folder);
    p.processPath = folder + QStringLiteral("Risks.mtx");
    // The facilitator's title for the list, which the matrix graph carries.
    p.listTitle = QStringLiteral("Plant risks");
    p.runByAssessment = 0;
    p.showAveragesAtEnd = 0;
    p.rirareItemNavigation = 1;
    p.listPopupMode = sideList ? 1 : 0;
    p.plotPairs = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    p.averagePairs = 0;
    p.captureChartKinds.fill(0);
    p.graphMessageColour = kMessageColour;
    // A demographic question answered by the three keypads: keypad 1 is in group A, 2 and 3 in B.
    QString votes = QStringLiteral("\"%1role.tlx\",2,3,\"1;2;2;\",\"09:00:00\",\"18/12/2026\"\r\n").arg(folder);
    if (!writeWholeFile(folder + QStringLiteral("role.tlx"), QStringLiteral("\"role\"\r\n")).ok
        || !formats::WriteGroupFile(folder + QStringLiteral("A.grp"), {QStringLiteral("role.tlx"), 1}).ok
        || !formats::WriteGroupFile(folder + QStringLiteral("B.grp"), {QStringLiteral("role.tlx"), 2}).ok)
        return false;
    for (int i = 0; i < 3; ++i) {
        for (int a = 0; a < 2; ++a) {
            p.items[i].votedOnAssessment[size_t(a)] = true;
            votes += voteLine(folder, i + 1, a + 1, QLatin1String(kVotes[i][a]));
        }
    }
    LogPosition at;
    at.finished = true;
    return saveProcessFile(p, p.processPath, ReferenceSize()).ok
        && writeProgressLog(p, logPathOf(p.processPath), at).ok
        && writeWholeFile(folder + QStringLiteral("votes.rec"), votes).ok;
}

}  // namespace tallix::rirare::testing
