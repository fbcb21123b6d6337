#pragma once

#include "columns/import/ImportFile.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tallix::columns::wizard {
class Wizard;
}

namespace tallix::columns::import {

// The chart font every imported question starts from.
struct ImportFont
{
    QString name = QStringLiteral("arial");
    qint16 size = 12;
    qint32 colour = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

// The default chart type and font go into the wizard's vote (the font as the one it is saved with).
void ApplyImportDefaults(wizard::Wizard &wizard, int chartType, const ImportFont &font);

// What every question of an import starts from besides the wizard's reset state.
struct ImportSettings
{
    QString templatePath;  // a vote definition file, or empty
    int chartType = -1;
    ImportFont font;
    // Without a template: the answer colours as the preview shows them.
    std::optional<std::array<qint32, 11>> colours;
};

struct ImportOutcome
{
    int imported = 0;
    // One entry per question that was not imported, with the reason.
    QStringList failures;
    // What the saves of imported questions reported (a group file not written, ...).
    QStringList notes;
};

// Imports the questions through the hidden wizard in import mode, one after another: each is
// filled in and saved as its vote file and voting slide. A question that fails leaves nothing
// behind (its new vote and group files, replaced group files and new slides are undone); the
// rest go on. What the wizard would show in message boxes meanwhile is kept for the outcome.
ImportOutcome RunImport(wizard::Wizard &wizard, const QList<ImportQuestion> &questions, const ImportSettings &settings);

// The vote and group files of a folder and the slides of the active presentation as they are
// now, so that a question whose save failed half way leaves nothing behind.
class QuestionUndo
{
public:
    explicit QuestionUndo(const QString &folder);
    // New slides and new vote and group files deleted, group files that changed written back.
    void undo() const;

private:
    QStringList files() const;

    QString m_folder;
    QMap<QString, QByteArray> m_groups;
    QSet<QString> m_votes;
    QSet<int> m_slides;
    int m_currentSlide = 0;
};

// The wizard takes a vote definition file as the starting point of a question: the vote is read
// from it (its correct answers kept) and the controls follow it.
void LoadImportTemplate(wizard::Wizard &wizard, const QString &path);

}  // namespace tallix::columns::import
