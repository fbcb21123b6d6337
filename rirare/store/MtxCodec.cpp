// Loading and saving the process file: the groups in file order and the fix-ups around them.
#include "rirare/store/MtxCodec.h"

#include "rirare/store/MtxGroups.h"

#include "common/FolderFiles.h"
#include "common/Prompt.h"
#include "platform/crypto/PasswordHash.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTime>

namespace tallix::rirare {
namespace {

// The hash string of the empty password, made beforehand: every file without a password shares
// it, so that loading one spends no hashing's time (a quarter of a second on a busy machine).
QString emptyPasswordHash()
{
    return QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$SNBgpWzfeCxCYsoP8ILJUA$nemVRrqn4m6WasolPoByBsnPlFltXUVte6QNXUBCztE");
}

// Stops at the first family whose reading found the file's early end.
void readGroups(mtx::FieldReader &r, StoredProcess &p)
{
    // The families run in file order, each relying on the one before having read its lines to the
    // end. Fields of a family that is not reached keep the values they had in the state passed in.
    // The screen groups come last, so their result decides nothing.
    if (mtx::readItemGroups(r, p) && mtx::readCategoryGroups(r, p) && mtx::readOwnerGroups(r, p)
        && mtx::readBoxGroups(r, p))
        mtx::readScreenGroups(r, p);
}

}  // namespace

bool ProcessLoadHost::isFontInstalled(const QString &name) const
{
    return !name.isEmpty();
}

void ProcessLoadHost::showInfo(const QString &)
{ }

void ProcessLoadHost::showMessage(const QString &, MsgIcon, const QString &)
{ }

void ProcessLoadHost::afterCompleteRead()
{ }

void PromptedLoadHost::showMessage(const QString &text, MsgIcon icon, const QString &title)
{
    prompt().msgBox(text, msgStyleOf(icon), title.isEmpty() ? kMatrixTitle : title);
}

QString ProcessLoadHost::hashPassword(const QString &password) const
{
    return password.isEmpty() ? emptyPasswordHash() : crypto::HashPassword(password);
}

ProcessLoadHost &LoadHooks::program() const
{
    // One default host, made on first use and shared by all hooks without a host, so callers need
    // no null test. The hooks do not own the host they point to.
    static ProcessLoadHost none;
    return host ? *host : none;
}

bool isStorableName(const QString &text)
{
    return !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

QString identifierLetters(qint16 identifierIndex)
{
    const int n = identifierIndex;
    // Expects an index of 0 or more. 25 gives Z, 26 gives A2, and 53 gives B3, since 53 % 26 is 1
    // and 53 / 26 + 1 is 3.
    if (n < 26)
        return QString(QChar(char16_t(65 + n)));
    return QString(QChar(char16_t(65 + n % 26))) + QString::number(n / 26 + 1);
}

QString logPathOf(const QString &processPath)
{
    // Counts on an extension of three characters: plan.mtx becomes plan.log.
    return processPath.left(processPath.size() - 3) + QLatin1String("log");
}

LoadResult loadProcessFile(RirareProcess &p, const QString &path, const LoadHooks &hooks)
{
    if (!fileExists(path)) {
        // These two paths stand for a process without a file, so their absence is returned as
        // Missing without a message.
        if (path != p.resultsFolder + QLatin1String("NULL") && path != QLatin1String("untitled.mtx"))
            hooks.program().showMessage(
                QStringLiteral("Could not find %1.").arg(path), MsgIcon::None, kMatrixTitle);
        return LoadResult::Missing;
    }
    const auto refuse = [&](const QString &why) {
        // Reported once; the state is left as it was.
        hooks.program().showMessage(why, MsgIcon::None, QString());
        return LoadResult::Unreadable;
    };
    // A process is kept with its presentation: a link out of its folder is neither read nor
    // written through.
    if (linkLeavesItsFolder(path))
        return refuse(QStringLiteral("%1 leads out of its folder").arg(path));
    // Tested before the read, so that an oversized file is never brought into memory.
    if (QFileInfo(path).size() > kMaxProcessFileBytes)
        return refuse(QStringLiteral("%1 is too large to be a process file").arg(path));
    const TextRead file = readWholeFile(path);
    if (!file.ok)
        return refuse(file.error);
    return loadProcessText(p, file.text, path, hooks);
}

LoadResult loadProcessText(RirareProcess &p, const QString &text, const QString &path, const LoadHooks &hooks)
{
    // Only the file's part is read; the state of the run stays as it is.
    StoredProcess read = p;
    // These defaults go into the copy before the read, so a file that ends before the fields
    // concerned gets them and not the values of the process loaded earlier.
    read.resultAxisColour = 0;
    initScreenLayouts(read, 0, hooks.screens);
    read.sharedTitleAlignment = read.sharedScaleAlignment = read.sharedItemAlignment = 2;
    mtx::FieldReader reader(text, hooks);
    readGroups(reader, read);
    // Must come before the move below: up to here only the copy has changed, so returning leaves p
    // untouched.
    if (reader.damage()) {
        hooks.program().showMessage(QStringLiteral("%1 is damaged and was not loaded.\r\n\r\n%2.\r\n\r\n"
                                                   "The file is left as it is.")
                                        .arg(QFileInfo(path).fileName(), *reader.damage()),
            MsgIcon::Exclamation,
            kMatrixTitle);
        return LoadResult::Damaged;
    }
    // The cast moves just the stored base part; the members RirareProcess adds for the run are not
    // assigned.
    static_cast<StoredProcess &>(p) = std::move(read);
    // The reader gathers its notices instead of showing them, so a damaged file brings up its one
    // message and none of these.
    for (const mtx::FieldReader::Notice &notice : reader.notices()) {
        if (notice.info)
            hooks.program().showInfo(notice.text);
        else
            hooks.program().showMessage(notice.text, notice.icon, notice.title);
    }
    if (!reader.ended()) {
        if (p.rirareBackgroundPicture.isEmpty())
            p.rirareBackgroundAutoShow = false;
        // The order of the two tests matters. With 10 items, a bar count of 10 keeps the flag as
        // read, 8 clears it, and 0 is first cleared here and then set by the next test.
        if (p.averageGraphBarCount != p.items.size())
            p.showAllBars = false;
        if (p.averageGraphBarCount == 0)
            p.showAllBars = true;
        hooks.program().afterCompleteRead();
        // Membership cannot be relied on, so all items go to category 0 under its new name. The
        // other categories stay, but empty.
        if (reader.categoriesCorrupt()) {
            for (Category &c : p.categories)
                c.members.clear();
            if (p.categories.isEmpty())
                p.categories = {Category()};
            p.categories[0].name = QStringLiteral("unallocated");
            for (const RiskItem &item : p.items)
                p.categories[0].members << item.identifierIndex;
        }
        for (RiskItem &item : p.items)
            item.identifierLetter = identifierLetters(item.identifierIndex);
    }

    // Closing steps, also after an early end.
    if (p.startAssessmentIndex >= 1 && !fileExists(logPathOf(path))) {
        // A start index of 1 or more needs the progress log beside the file; without it the index
        // goes back to 0 and the user is told.
        p.startAssessmentIndex = 0;
        hooks.program().showMessage(
            QStringLiteral("Warning:  Data has been cleared after Next Workshop was used,\r\n"
                           "please check active assessments"),
            MsgIcon::Information,
            QString());
    }
    // The stored zoom step, held to 0 to 6, is worked into the nine font sizes.
    for (int k = 0; k < 9; ++k)
        p.wizardScaleFonts[size_t(k)].size *= RirareProcess::zoomFactor(std::clamp<int>(p.textZoom[2], 0, 6));
    // The factor is now part of the sizes; if the step were kept, saving and loading again would
    // apply it a second time.
    p.textZoom[2] = 0;
    return LoadResult::Loaded;
}

QString processFileText(StoredProcess &p, const ReferenceSize &size)
{
    // Makes the count equal the number of items, so that the comparison in loadProcessText leaves
    // showAllBars on. With no items it writes 0, which also loads as on.
    if (p.showAllBars)
        p.averageGraphBarCount = qint16(p.items.size());
    // The writers must run in the order in which readGroups calls the readers.
    mtx::LineWriter w(size);
    mtx::writeItemGroups(w, p);
    mtx::writeCategoryGroups(w, p);
    mtx::writeOwnerGroups(w, p);
    mtx::writeBoxGroups(w, p);
    mtx::writeScreenGroups(w, p);
    return w.text();
}

namespace {

SaveNotice *&saveNotice()
{
    // Returned by reference, so that setSaveNotice and saveProcessFile share this one pointer. The
    // notice is not owned here and must outlive the saves.
    static SaveNotice *notice = nullptr;
    return notice;
}

}  // namespace

void setSaveNotice(SaveNotice *notice)
{
    saveNotice() = notice;
}

int saveMilliseconds(int msecsOfDay)
{
    // The second noted is the time rounded; the save ends when the next one begins.
    const int withinSecond = msecsOfDay % 1000;
    // 300 ms into a second gives 1000 - 300 = 700 ms; 700 ms gives 2000 - 700 = 1300 ms. The
    // result lies between 501 and 1500.
    return 1000 + (withinSecond >= 500 ? 1000 : 0) - withinSecond;
}

FileResult saveProcessFile(StoredProcess &process, const QString &path, const ReferenceSize &size)
{
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return FileResult::success();
    SaveNotice *notice = saveNotice();
    if (notice)
        notice->begin();
    QElapsedTimer since;
    since.start();
    // Fixed before the write, so the time spent writing counts towards it.
    const int lasts = saveMilliseconds(QTime::currentTime().msecsSinceStartOfDay());
    // The text is made only when the path stays in its folder, so a refused save does not alter
    // the state either.
    const FileResult written = linkLeavesItsFolder(path)
        ? FileResult::failure(QStringLiteral("Cannot write %1: it leads out of its folder").arg(path))
        : writeWholeFile(path, processFileText(process, size));
    if (notice) {
        // If the save lasts 700 ms and the write took 200, 500 remain to wait; a write that took
        // longer adds no wait.
        const qint64 left = lasts - since.elapsed();
        if (left > 0)
            notice->wait(int(left));
        // Also reached after a failed write, so every begin() has its end().
        notice->end();
    }
    return written;
}

}  // namespace tallix::rirare
