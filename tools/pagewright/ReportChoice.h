#pragma once

#include "deckmaker/ReportFiles.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the print extension works on: the report's pages as the presenter orders and chooses
// them, read from and written to the report manager file of the capture folder.
namespace tallix::printextension {

// The command line: the presentation folder and the process path less its extension, each blank
// written "_-_", separated by one blank.
struct Arguments
{
    QString presentationFolder;
    QString stemPath;  // <folder>/<process name>
    QString captureFolder;  // <stemPath>_cap/
    QString managerFile;  // <captureFolder><process name>.mgr
    QString processName;
    QString error;  // why the command line cannot be worked with; empty when it can
};
Arguments parseArguments(const QStringList &arguments);

// The pictures of the capture folder and its folders that a report shows (.jpg, .jpeg, .png,
// .bmp), relative to it with "/", sorted. Nothing else of the folder is a page.
QStringList capturedPictures(const QString &captureFolder);

// One page of the report: the title page, the item list pages or a captured picture.
struct Page
{
    deckmaker::EntryKind kind = deckmaker::EntryKind::Nothing;
    QString picture;  // relative to the capture folder, with "/"
    bool operator==(const Page &) const = default;
};
// What the presenter sees of a page.
QString pageCaption(const Page &page);

struct ReportChoice
{
    QList<Page> included;
    QList<Page> rejected;
    deckmaker::TextOptions options;
};

// The first choice for a capture folder: the title page, the list and every picture, with the
// process name in the titles.
ReportChoice defaultChoice(const QString &processName, const QStringList &pictures);
// The choice an earlier manager file holds, brought up to the pictures there are now: pages of
// pictures gone are dropped, new pictures are included at the end, the texts kept. None when the
// text is no manager file.
std::optional<ReportChoice> choiceFromManager(
    const QString &managerText, const QString &processName, const QStringList &pictures);
// The manager file of a choice: picture paths written as the stem path, "_cap\" and the picture's
// path with "\".
QString managerText(const ReportChoice &choice, const QString &stemPath);

}  // namespace tallix::printextension
