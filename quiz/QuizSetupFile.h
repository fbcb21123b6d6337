#pragma once

#include "quiz/QuizSettings.h"

#include <QString>

namespace tallix::quiz {

// The default set-up file of a presentation.
inline constexpr char kDefaultQuizFile[] = "quiz.quz";

// What a load gave the set-up form besides the settings.
struct QuizSetupLoad
{
    bool found = false;  // a set-up file (or team.cfg) was read
    bool fromTeamConfig = false;
    // The autostart record said "autostart=True" (absent when the file did not reach it).
    std::optional<bool> autoStartChecked;
    // A file naming more votes or places than can be shown: not read, settings unchanged.
    std::optional<QString> problem;
};

// Reads a set-up file into settings. Without the file, team.cfg of the presentation folder is
// read in its place when present; otherwise nothing changes. Each record is read on its own: one
// that cannot be read is passed over and the settings it holds keep their values. Vote names
// that are not bare file names, or whose file is not in the presentation folder, are dropped.
// lowerCaseNames: the wizard's list takes the names in lower case.
QuizSetupLoad LoadQuizSetup(const QString &path, const QString &presentationFolder, QuizSettings &settings,
    bool lowerCaseNames = false);

// The text of a set-up file for the settings (all fifteen records, CR LF lines).
QString QuizSetupText(const QuizSettings &settings);

struct QuizSetupSave
{
    bool ok = false;
    QString message;  // for the presenter when not ok
};

// Writes the set-up file whole (temporary file, then renamed over the old one). A read-only
// file is left as it is; so is the old file when the write fails.
QuizSetupSave SaveQuizSetup(const QString &path, const QuizSettings &settings);

}  // namespace tallix::quiz
