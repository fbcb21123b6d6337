/*
 * Turns the print extension's command line into paths, finds the pictures a report can show, and
 * converts between lists of pages and the text of the manager file. parseArguments gives the
 * capture folder, capturedPictures lists it, and those pictures go into choiceFromManager or,
 * without a usable earlier file, into defaultChoice. managerText goes the other way, from a choice
 * back to text. No state is kept between the calls; the caller passes the results on.
 */
#include "tools/pagewright/ReportChoice.h"

#include "platform/system/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace tallix::printextension {

namespace {

QString decoded(QString argument)
{
    return argument.replace(QStringLiteral("_-_"), QStringLiteral(" "));
}

// The picture of a manager file's path: its part after the first "_cap\" (any case), with "/".
QString pictureOfPath(const QString &path)
{
    const QString slashed = slashPath(path);
    // A path without "_cap/" gives an empty text, which is no captured picture, so
    // choiceFromManager drops the entry. "D:\talks\my risks_CAP\rirare\rirare1.jpg" gives
    // "rirare/rirare1.jpg"; the 5 below is the length of "_cap/".
    const qsizetype at = slashed.indexOf(QLatin1String("_cap/"), 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : slashed.mid(at + 5);
}

deckmaker::ManagerEntry entryOf(const Page &page, const QString &stemPath)
{
    deckmaker::ManagerEntry e;
    e.kind = page.kind;
    // Title and list pages are told by their kind alone, so their path stays empty.
    if (page.kind == deckmaker::EntryKind::Picture)
        e.picturePath = stemPath + QStringLiteral("_cap\\") + QString(page.picture).replace(QLatin1Char('/'), QLatin1Char('\\'));
    return e;
}

}  // namespace

Arguments parseArguments(const QStringList &arguments)
{
    Arguments a;
    // The two arguments may reach us as one text (a launcher that does not split it).
    const QStringList parts = arguments.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An argument with a real blank in it counts as two parts here and is refused, hence the "_-_"
    // form.
    if (parts.size() != 2) {
        a.error = QStringLiteral("pagewright takes two arguments: the presentation folder and the matrix process path "
                                 "less its extension, each blank written \"_-_\".");
        return a;
    }
    // Decoded only after the split: blanks put back earlier would cut a path in two.
    a.presentationFolder = decoded(parts.at(0));
    a.stemPath = slashPath(decoded(parts.at(1)));
    a.processName = fileNameOf(a.stemPath);
    // A stem that ends in "/" has no name after it.
    if (a.processName.isEmpty()) {
        a.error = QStringLiteral("%1 names no matrix process.").arg(QDir::toNativeSeparators(a.stemPath));
        return a;
    }
    a.captureFolder = a.stemPath + QStringLiteral("_cap/");
    a.managerFile = a.captureFolder + a.processName + QStringLiteral(".mgr");
    if (!QFileInfo(a.captureFolder).isDir())
        a.error = QStringLiteral("The capture folder %1 does not exist: store a graph of the process first, then run the "
                                 "Print Manager again.")
                      .arg(QDir::toNativeSeparators(a.captureFolder));
    return a;
}

QStringList capturedPictures(const QString &captureFolder)
{
    QStringList pictures;
    const QDir base(captureFolder);
    // The name filters ignore case, so "*.png" also finds average1.PNG.
    QDirIterator it(captureFolder,
        {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.bmp")},
        QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = base.relativeFilePath(it.next());
        // The manager file's fields end at the first comma.
        if (!relative.contains(QLatin1Char(',')))
            pictures << relative;
    }
    // The iterator promises no order; sorting gives new pictures the same order on each run.
    pictures.sort(Qt::CaseInsensitive);
    return pictures;
}

QString pageCaption(const Page &page)
{
    switch (page.kind) {
    case deckmaker::EntryKind::Title:
        return QStringLiteral("Title page");
    case deckmaker::EntryKind::List:
        return QStringLiteral("Item list pages");
    case deckmaker::EntryKind::Picture:
        return QStringLiteral("Graph: ") + page.picture;
    case deckmaker::EntryKind::Nothing:
        break;
    }
    return QString();
}

ReportChoice defaultChoice(const QString &processName, const QStringList &pictures)
{
    ReportChoice c;
    // The two fixed pages come first, so the first picture has index 2.
    c.included << Page{deckmaker::EntryKind::Title, {}} << Page{deckmaker::EntryKind::List, {}};
    for (const QString &p : pictures)
        c.included << Page{deckmaker::EntryKind::Picture, p};
    c.options.header = QStringLiteral("Risk workshop");
    c.options.footer = processName;
    c.options.mainTitle = processName + QStringLiteral(" report");
    c.options.subTitle = QStringLiteral("All items");
    c.options.riskTitle = QStringLiteral("Risk list");
    return c;
}

std::optional<ReportChoice> choiceFromManager(
    const QString &managerText, const QString &processName, const QStringList &pictures)
{
    const std::optional<deckmaker::ManagerFile> file = deckmaker::readManagerFile(managerText);
    if (!file)
        return std::nullopt;
    const QSet<QString> present(pictures.begin(), pictures.end());
    QSet<QString> seen;
    // Set through std::exchange below, which returns the old value: the first title or list entry
    // passes, a repeated one does not.
    bool title = false;
    bool list = false;
    // The lambda shares seen, title and list between its two calls, so a page named twice, or in
    // both lists, stays where it was first met. The included entries are read first and therefore
    // win over the rejected ones.
    const auto pagesOf = [&](const QList<deckmaker::ManagerEntry> &entries) {
        QList<Page> pages;
        for (const deckmaker::ManagerEntry &e : entries) {
            if (e.kind == deckmaker::EntryKind::Picture) {
                const QString picture = pictureOfPath(e.picturePath);
                if (!present.contains(picture) || seen.contains(picture))
                    continue;
                seen.insert(picture);
                pages << Page{e.kind, picture};
            } else if ((e.kind == deckmaker::EntryKind::Title && !std::exchange(title, true))
                || (e.kind == deckmaker::EntryKind::List && !std::exchange(list, true))) {
                pages << Page{e.kind, {}};
            }
        }
        return pages;
    };
    // Called without pictures for its texts; its pages are replaced on the next lines.
    ReportChoice c = defaultChoice(processName, {});
    c.included = pagesOf(file->entries);
    c.rejected = pagesOf(file->rejected);
    // True only when neither list holds the title page; one the presenter rejected stays rejected.
    if (!title)
        c.included.prepend(Page{deckmaker::EntryKind::Title, {}});
    if (!list) {
        // The list pages go right behind a leading title page, otherwise to the very front, as
        // when the title page is rejected.
        const bool titleFirst = !c.included.isEmpty() && c.included.first().kind == deckmaker::EntryKind::Title;
        c.included.insert(titleFirst ? 1 : 0, Page{deckmaker::EntryKind::List, {}});
    }
    for (const QString &p : pictures)
        if (!seen.contains(p))
            c.included << Page{deckmaker::EntryKind::Picture, p};
    if (file->options)
        c.options = *file->options;
    return c;
}

QString managerText(const ReportChoice &choice, const QString &stemPath)
{
    QList<deckmaker::ManagerEntry> included;
    QList<deckmaker::ManagerEntry> rejected;
    for (const Page &p : choice.included)
        included << entryOf(p, stemPath);
    for (const Page &p : choice.rejected)
        rejected << entryOf(p, stemPath);
    return deckmaker::managerFileText(included, rejected, choice.options);
}

}  // namespace tallix::printextension
