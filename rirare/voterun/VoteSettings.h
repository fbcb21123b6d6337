#pragma once

#include <QString>

namespace tallix::rirare {

// The values a vote's settings file gives the run.
struct VoteSettings
{
    qint16 optionCount = 0;
    qint16 voteType = 0;
    float chartAreaLeft = 0, chartAreaTop = 0, chartAreaWidth = 1, chartAreaHeight = 1;  // twips
    qint16 resultChartMode = 0;
    qint16 resultLabelMode = 0;
    qint32 resultAxisColour = 0;
    QString voteBoxPicture;
    qint16 onFinish = 0;
};

enum class VoteSettingsRead { Loaded, Missing, UnrecognisedType };

// Reads the per-vote copy over the values (what the file lacks or cannot give keeps its earlier
// value). Area values that are all at most 1 are fractions of the screen (in twips).
VoteSettingsRead LoadVoteSettings(const QString &path, VoteSettings &values, double screenWidthTwips,
    double screenHeightTwips);

// The messages of a missing file and of a vote type outside 0..5.
QString MissingVoteSettingsMessage(const QString &path);
QString UnrecognisedVoteTypeMessage(qint16 voteType);

}  // namespace tallix::rirare

namespace tallix::formats {
struct VoteDefinition;
}

namespace tallix::rirare {

// The vote settings template of a vote with n options, as the install folder ships it
// ("rirare.d/rirare<n>.mtx"), in the older layout whose item order the run reads.
formats::VoteDefinition VoteSettingsTemplate(int n);
QString VoteSettingsTemplateText(int n);
// The template's path in the install folder, looked up without regard to case.
QString VoteSettingsTemplatePath(const QString &installFolder, int n);
// The option counts the run-time window offers templates for.
inline constexpr int kFirstTemplate = 2;
inline constexpr int kLastTemplate = 10;

}  // namespace tallix::rirare
