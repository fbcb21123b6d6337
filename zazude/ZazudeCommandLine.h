#pragma once

#include <QString>

#include <optional>

namespace tallix::zazude {

// Zazude's command line: one text of comma-separated fields, each trimmed.
struct ZazudeCommandLine
{
    QString CommandFileName;  // a reshow definition, a vote definition, or a mode word
    QString ZazudeMode;  // "Display", "SETUP", "Series vote" or empty
    QString ZazudeOrigin;  // "LaunchedFromVote", "test" or empty
    QString ZazudeExtra;  // passed on, commonly "SLIDE" and the slide
    QString Spare;  // the fifth field, read and dropped
    // The slide of a field after the first that is "SLIDE" followed by digits; a name that
    // happens to hold "SLIDE" (MYSLIDE.rsh) sets nothing.
    std::optional<int> slide;
};

ZazudeCommandLine ParseZazudeCommandLine(const QString &commandLine);

// What the start routine opens.
enum class ZazudeLaunch { Display, Wizard, Peekchart, Setup };
ZazudeLaunch LaunchOf(const ZazudeCommandLine &fields);

// The mode field, trimmed and in capitals, is "DISPLAY".
bool IsDisplayMode(const QString &mode);
// A reshow definition name: ends in ".rsh" in any case.
bool IsReshowDefinition(const QString &name);

// The file of that bare name inside the presentation folder, matched in any letter case; nothing
// when the name is not bare (such a name is refused, never looked up).
std::optional<QString> PresentationFile(const QString &presentationFolder, const QString &name);

// The "CHART FADE" item of tlx.ini in the install folder: the value after it, not zero turning
// fading on; current is kept without the file or the item.
bool ReadChartFade(const QString &installFolder, bool current);

// Whether the controller link acknowledges incoming vote data: only while a reshow is on the
// screen in display mode and the previous-results chooser is not up.
bool AcknowledgesVoteData(const QString &mode, bool reshowShown, bool chooserVisible);

}  // namespace tallix::zazude
