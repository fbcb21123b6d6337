/*
 * Builds the slides of a report into the presentation that is active in the presentation program.
 * build() checks the process, manager and list files, lets the user choose a template and copies
 * its first slide to the clipboard; only then does begin() set the starting position and each
 * manager entry add its slides. The adding methods share m_insertPosition, the place of the next
 * slide, and leave through endStep(), whose false ends the build as cancelled. Headings first hold
 * placeholder text, which finish() replaces with the manager file's options before deleteFillers()
 * removes the helper slides.
 */
#include "deckmaker/DeckBuilder.h"

#include "common/Files.h"
#include "common/FolderFiles.h"
#include "common/Prompt.h"
#include "platform/system/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tallix::deckmaker {

namespace {

const QString kTitle = QStringLiteral("tallix");
const QString kNoMatrix = QStringLiteral("Valid matix information not recieved");
const QString kRerun = QStringLiteral("\r\n\r\nPlease re-run print manager in Rirare");

// Slide layouts of the presentation program.
constexpr int kTitleLayout = 1;
constexpr int kTextLayout = 2;
constexpr int kBlankLayout = 12;

}  // namespace

DeckBuilder::DeckBuilder(DeckState &state, DeckView view)
    : m_state(state)
    , m_view(std::move(view))
{ }

void DeckBuilder::status(const QString &text)
{
    if (m_view.setStatus)
        m_view.setStatus(text);
}

// Counts one step, then waits up to pauseMs, cut short by a cancel. A false result means
// cancelled, and the caller must stop at once. Progress is capped, so a step beyond the maximum,
// such as 4 of 3, still shows 3 of 3.
bool DeckBuilder::endStep()
{
    m_progress = qMin(m_progress + 1, m_progressMaximum);
    if (m_view.setProgress)
        m_view.setProgress(m_progress, m_progressMaximum);
    waitUntil([this] { return m_cancelled; }, m_state.pauseMs);
    return !m_cancelled;
}

void DeckBuilder::tag(const ppt::Slide &slide, int position)
{
    slide.Tags().Add(kExtraSlideTag, QString::number(position));
}

// Leaves m_insertPosition as it is: callers still need the number for their status text and page
// records, and have to advance it themselves before the next slide.
ppt::Slide DeckBuilder::insertSlide(int layout)
{
    const ppt::Slide slide = m_target.Slides().Add(m_insertPosition, layout);
    tag(slide, m_insertPosition);
    return slide;
}

void DeckBuilder::setShapeText(const ppt::Shape &shape, const QString &text)
{
    shape.TextFrame().TextRange().setText(text);
}

void DeckBuilder::begin(
    const ppt::Presentation &target, int insertPosition, const QStringList &listLines, int progressMaximum)
{
    m_target = target;
    m_insertPosition = insertPosition;
    // Stays fixed while m_insertPosition moves on; together they bound the slides that finish()
    // marks.
    m_firstInsertPosition = insertPosition;
    m_listLines = listLines;
    m_progressMaximum = progressMaximum;
    m_progress = 0;
    // Derived from the process path, so build() has to store the checked path in the state before
    // it calls begin().
    m_captureFolder = reportPathsOf(m_state.processPath).captureFolder;
    if (m_view.setProgress)
        m_view.setProgress(m_progress, m_progressMaximum);
}

bool DeckBuilder::addTitleSlide()
{
    const ppt::Slide slide = insertSlide(kTitleLayout);
    setShapeText(slide.Shapes().Title(), QStringLiteral("Title Holder"));
    setShapeText(slide.Shapes().Item(2), QStringLiteral("Sub Title Holder"));
    // Kept so that finish() can find the slide again and replace both placeholders.
    m_titleSlide = m_insertPosition;
    status(QStringLiteral("Added Title Page as Slide No %1").arg(m_titleSlide));
    ++m_insertPosition;
    return endStep();
}

// Adds as many text slides as the list needs and records the first and last for finish(). With two
// full pages and a remainder inserted at 5, the slides are 5, 6 and 7; m_firstListPage is 5,
// m_lastListPage is 7 and m_insertPosition ends at 8.
bool DeckBuilder::addListPages()
{
    ppt::Slide page = insertSlide(kTextLayout);
    setShapeText(page.Shapes().Item(1), QStringLiteral("list holder"));
    m_firstListPage = m_insertPosition;
    // A missing body shape reads as size 0, which counts as the usual size. The body is set
    // smaller where the layout's size would take one item a page.
    const double bodySize = listFontSize(page.Shapes().Item(2).TextFrame().TextRange().Font().Size(),
        m_blockSize.value_or(firstBlockSize(m_listLines)));
    // The font size decides how many lines fit, so it is settled before the list is split, and
    // fill() has to set that same size on each page.
    const int lines = linesPerPage(bodySize);
    status(QStringLiteral("Added First Risk Page as Slide No %1").arg(m_firstListPage));
    ++m_insertPosition;
    if (!endStep())
        return false;

    // Every list entry shows the whole list.
    const ListPages pages = splitListPages(m_listLines, lines, m_blockSize);
    auto fill = [bodySize](const ppt::Slide &slide, const QString &text) {
        const ppt::Shape body = slide.Shapes().Item(2);
        setShapeText(body, text);
        body.TextFrame().TextRange().Font().setSize(bodySize);
        body.TextFrame().TextRange().ParagraphFormat().Bullet().setVisible(false);
    };
    for (qsizetype i = 0; i < pages.fullPages.size(); ++i) {
        // The first full page goes onto the slide already inserted above; only later ones need a
        // slide of their own.
        if (i > 0) {
            page = insertSlide(kTextLayout);
            setShapeText(page.Shapes().Item(1), QStringLiteral("Dummy Risk list"));
            status(QStringLiteral("Added List Page as Slide No %1").arg(m_insertPosition));
            ++m_insertPosition;
            // The manager file counts the whole list as one entry, so each further full page
            // raises the maximum before its step is counted.
            ++m_progressMaximum;
            if (!endStep())
                return false;
        }
        fill(page, pages.fullPages.at(i));
    }
    // m_insertPosition already points past the last page, hence the minus one; this also holds
    // when the first page is the only one.
    m_lastListPage = m_insertPosition - 1;
    if (!pages.remainderHasText)
        return true;
    // Without a full page the first slide still has no body text, so the remainder goes there and
    // no slide is added.
    if (!pages.fullPages.isEmpty()) {
        page = insertSlide(kTextLayout);
        m_lastListPage = m_insertPosition;
        ++m_insertPosition;
    } else {
        m_lastListPage = m_firstListPage;
    }
    setShapeText(page.Shapes().Item(1), QStringLiteral("Dummy Risk list"));
    fill(page, pages.remainder);
    status(QStringLiteral("Added Last Risk List Page as Slide No %1").arg(m_lastListPage));
    return endStep();
}

// Turns a copy of the template slide into a full-size picture. A file that is missing or holds no
// picture only sets a status and counts its step, so the build goes on with the next entry.
bool DeckBuilder::addPictureSlide(const QString &path)
{
    const QString picture = pictureInCaptureFolder(path, m_captureFolder);
    if (picture.isEmpty()) {
        status(missingPictureStatus(path));
        return endStep();
    }
    // Another file of the capture folder (the report text, say) makes no slide.
    if (!holdsPicture(picture)) {
        status(notAPictureStatus(path));
        return endStep();
    }
    const ppt::Slides slides = m_target.Slides();
    // The template slide is pasted before a filler, never behind the last slide.
    while (slides.Count() < m_insertPosition) {
        const ppt::Slide filler = slides.Add(slides.Count() + 1, kBlankLayout);
        // A failed Add leaves the count unchanged, so without this exit the loop would not end.
        if (!filler.isValid())
            break;
        tag(filler, m_insertPosition);
        filler.setName(QStringLiteral("DelMe"));
    }
    // Pastes the slide that build() copied, so the clipboard must keep it until the last picture
    // is in.
    const ppt::SlideRange slide = slides.Paste(m_insertPosition);
    tag(slide, m_insertPosition);
    const ppt::Shapes shapes = slide.Shapes();
    if (shapes.HasTitle())
        setShapeText(shapes.Title(), QString());
    const double width = m_target.PageSetup().SlideWidth();
    const double height = m_target.PageSetup().SlideHeight();
    const int count = shapes.Count();
    for (int i = 1; i <= count; ++i) {
        const ppt::Shape shape = shapes.Item(i);
        if (shape.HasTextFrame()) {
            setShapeText(shape, QString());
            continue;
        }
        // With the ratio locked, setting the height would change the width again.
        shape.setLockAspectRatio(false);
        shape.setLeft(0);
        shape.setTop(0);
        shape.setWidth(width);
        shape.setHeight(height);
        // Read before Delete, as the shape cannot be asked afterwards; the picture takes over
        // exactly this frame.
        const double left = shape.Left(), top = shape.Top(), w = shape.Width(), h = shape.Height();
        shape.Delete();
        // The two flags mean not linked and saved with the document, so the deck does not depend
        // on the capture file later.
        shapes.AddPicture(picture, false, true, left, top, w, h);
    }
    status(QStringLiteral("Added Graphic Slide as Slide No %1").arg(m_insertPosition));
    ++m_insertPosition;
    return endStep();
}

void DeckBuilder::finish(const TextOptions &options)
{
    const ppt::Slides slides = m_target.Slides();
    // Slides count from 1, so 0 means that no such slide was added. The list pages get their risk
    // title within this branch, when there is a title slide as well.
    if (m_titleSlide > 0) {
        const ppt::Slide title = slides.Item(m_titleSlide);
        setShapeText(title.Shapes().Title(), options.mainTitle);
        setShapeText(title.Shapes().Item(2), options.subTitle);
        if (m_firstListPage > 0 && m_lastListPage > 0) {
            for (int i = m_firstListPage; i <= m_lastListPage; ++i)
                setShapeText(slides.Item(i).Shapes().Title(), options.riskTitle);
        }
    }
    if (options.header.isEmpty() && options.footer.isEmpty())
        return;
    // The inserted slides alone; the slide that follows them is the presenter's own.
    const int last = qMin(m_insertPosition - 1, slides.Count());
    // m_insertPosition is one past the last inserted slide: three slides added from 4 leave it at
    // 7, and slides 4 to 6 are marked.
    for (int i = m_firstInsertPosition; i <= last; ++i) {
        const ppt::HeadersFooters marks = slides.Item(i).HeadersFooters();
        marks.Footer().setVisible(true);
        marks.Footer().setText(options.header + QStringLiteral(", ") + options.footer);
        marks.SlideNumber().setVisible(true);
        marks.DateAndTime().setVisible(true);
        // Makes the date a field that updates itself in the format set below, rather than fixed
        // text.
        marks.DateAndTime().setUseFormat(true);
        marks.DateAndTime().setFormat(1);
    }
}

void DeckBuilder::deleteFillers()
{
    const ppt::Slides slides = m_target.Slides();
    // Runs backwards because a deletion moves every later slide down by one; counting upwards
    // would skip the slide after each deleted one.
    for (int i = slides.Count(); i >= 1; --i) {
        const ppt::Slide slide = slides.Item(i);
        if (slide.Name() == QLatin1String("DelMe"))
            slide.Delete();
    }
}

// The place right after the slide selected in the first window, so 3 gives 4. Without a selected
// slide it is the end: 10 slides give 11.
int DeckBuilder::readInsertPosition() const
{
    const int selected = m_target.Windows(1).Selection().SlideRange().SlideNumber();
    if (selected > 0)
        return selected + 1;
    return m_target.Slides().Count() + 1;
}

std::optional<QString> DeckBuilder::chooseTemplate()
{
    FileDialogOptions dialog;
    dialog.title = QStringLiteral("Slide Layout Master");
    dialog.folder = m_state.installFolder + kTemplateFolder;
    dialog.filter = QStringLiteral("Powerpoint Files (*.ppt)|*.ppt");
    // An empty name opens the dialog again; only a real choice or a dismissed dialog, which gives
    // no value, leaves the loop.
    for (;;) {
        const std::optional<QString> chosen = prompt().openFileName(dialog);
        if (!chosen || !chosen->isEmpty())
            return chosen;
    }
}

// Reports how the build ended. NoPresentationProgram, BadFiles and NoLayout come before the first
// insertion, so the presentation has gained no slides. Malformed, and Cancelled from within the
// entries, come after it, and the slides added so far are not taken out here.
BuildEnd DeckBuilder::build()
{
    m_app = ppt::Application::attach();
    if (!m_app.isAttached()) {
        prompt().msgBox(QStringLiteral("The presentation program is not running."), Msg::Critical, kTitle);
        return BuildEnd::NoPresentationProgram;
    }
    const QString addInFolder = m_app.AddIns(QStringLiteral("tallix")).Path();
    // The closing slash is required, since chooseTemplate() appends the template folder's name
    // directly. If no add-in path is found, the folder already in the state stays.
    if (!addInFolder.isEmpty())
        m_state.installFolder = slashPath(addInFolder) + QLatin1Char('/');
    if (m_view.buildStarted)
        m_view.buildStarted();
    status(QStringLiteral("Processing Data"));

    // The process is a file of the presentation the slides go into.
    const QString presentation = m_app.ActivePresentation().FullName();
    // Carries the reason of whichever check fails into the message below. A presentation never
    // saved has a name without a folder, so it is refused here and the process file is not looked
    // for.
    QString refused = presentation.isEmpty() || folderOf(slashPath(presentation)).isEmpty()
        ? QStringLiteral("No saved presentation is open for the report's slides.")
        : QString();
    const QString processFile
        = refused.isEmpty() ? processFileInFolder(m_state.processPath, folderOf(slashPath(presentation)), &refused)
                            : QString();
    if (processFile.isEmpty()) {
        prompt().msgBox(kNoMatrix + QStringLiteral("\r\n\r\n") + refused, Msg::Critical | Msg::OkCancel, kTitle);
        return BuildEnd::BadFiles;
    }
    m_state.processPath = processFile;

    const ReportPaths paths = reportPathsOf(m_state.processPath);
    // A manager file of more slides than a deck takes is refused before anything is inserted.
    if (QFileInfo(paths.managerFile).size() > kMaxManagerFileBytes) {
        prompt().msgBox(QDir::toNativeSeparators(paths.managerFile)
                + QStringLiteral(" is too large to be a report manager file.") + kRerun,
            Msg::Critical | Msg::OkCancel, kTitle);
        return BuildEnd::BadFiles;
    }
    const TextRead manager = readFolderFile(paths.managerFile);
    // An unreadable file and one whose content is rejected both end up without a value and share
    // one message.
    const std::optional<ManagerFile> mgr = manager.ok ? readManagerFile(manager.text) : std::nullopt;
    if (!mgr) {
        // A missing file says which one, and which program makes it.
        const QString missing = QFileInfo::exists(paths.managerFile)
            ? QString()
            : QStringLiteral("\r\n\r\n%1 does not exist: the print extension pagewright writes it when its Make Report "
                             "is pressed after Print Manager > Continue.")
                  .arg(QDir::toNativeSeparators(paths.managerFile));
        prompt().msgBox(QStringLiteral("Manager file not found or corrupt first line.") + missing + kRerun,
            Msg::Critical | Msg::OkCancel, kTitle);
        return BuildEnd::BadFiles;
    }
    if (mgr->entryLines > kMaxReportEntries) {
        prompt().msgBox(QStringLiteral("%1 names %2 slides, more than a report deck can take (at most %3): the file "
                                       "is not read.")
                .arg(QDir::toNativeSeparators(paths.managerFile))
                .arg(mgr->entryLines)
                .arg(kMaxReportEntries)
                + kRerun,
            Msg::Critical | Msg::OkCancel, kTitle);
        return BuildEnd::BadFiles;
    }
    // The size is checked before reading, so an oversized list is not loaded into memory.
    if (QFileInfo(paths.listFile).size() > kMaxListFileBytes) {
        prompt().msgBox(QDir::toNativeSeparators(paths.listFile) + QStringLiteral(" is too large to be a report list.")
                + kRerun,
            Msg::Critical | Msg::OkCancel, kTitle);
        return BuildEnd::BadFiles;
    }
    const TextRead list = readFolderFile(paths.listFile);
    const QStringList listLines = list.ok ? textLines(list.text) : QStringList();
    // A list that starts with an empty line is refused just like one that cannot be read.
    if (listLines.isEmpty() || listLines.first().isEmpty()) {
        prompt().msgBox(
            QStringLiteral("List file not found or corrupt.") + kRerun, Msg::Critical | Msg::OkCancel, kTitle);
        return BuildEnd::BadFiles;
    }

    status(QStringLiteral("Please select slide template"));
    const std::optional<QString> layout = chooseTemplate();
    // Tested before the choice itself, so a cancel made while the dialog was open wins even if a
    // template was picked.
    if (m_cancelled)
        return BuildEnd::Cancelled;
    if (!layout) {
        status(QStringLiteral("No Layout Selected"));
        return BuildEnd::NoLayout;
    }
    status(QStringLiteral("Processing slides"));
    // Taken before the template is opened, because opening makes the template the active
    // presentation.
    const ppt::Presentation target = m_app.ActivePresentation();
    const QString targetName = target.FullName();
    // The presenter is told which template did not open, and why.
    const auto notOpened = [&](const QString &why) {
        prompt().msgBox(QStringLiteral("The slide template %1 could not be opened: %2.")
                            .arg(QDir::toNativeSeparators(*layout), why),
            Msg::Critical, kTitle);
        status(QStringLiteral("No Layout Selected"));
        return BuildEnd::NoLayout;
    };
    if (const QString problem = templateProblem(*layout); !problem.isEmpty())
        return notOpened(problem);
    if (!m_app.Run(QStringLiteral("OpenForCopy"), {*layout}).toBool())
        return notOpened(QStringLiteral("it is not a presentation that the presentation program can open (damaged, "
                                        "cut short or of another kind)"));
    // The presenter's own presentation is never closed as a template.
    const ppt::Presentation layoutPresentation = m_app.ActivePresentation();
    // An unchanged name means that no other presentation became active, so there is no template to
    // copy from or close.
    if (layoutPresentation.FullName() == targetName) {
        status(QStringLiteral("No Layout Selected"));
        return BuildEnd::NoLayout;
    }
    // Copied before the close, since the picture slides are pasted from the clipboard after the
    // template is gone.
    layoutPresentation.Slides().Item(1).Copy();
    layoutPresentation.Close();

    // Needed although begin() sets it too: readInsertPosition() is evaluated as an argument,
    // before the body of begin() runs, and reads m_target.
    m_target = target;
    begin(target, readInsertPosition(), listLines, mgr->entryLines);
    for (const ManagerEntry &entry : mgr->entries) {
        bool goOn = true;
        switch (entry.kind) {
        case EntryKind::Title:
            goOn = addTitleSlide();
            break;
        case EntryKind::List:
            goOn = addListPages();
            break;
        case EntryKind::Picture:
            goOn = addPictureSlide(entry.picturePath);
            break;
        case EntryKind::Nothing:
            break;
        }
        if (!goOn)
            return BuildEnd::Cancelled;
    }

    // Missing options are reported only after the entries have been built; finish() does not run
    // then, so the headings keep their placeholder text.
    if (!mgr->options) {
        status(mgr->problem);
        return BuildEnd::Malformed;
    }
    if (mgr->options->riskTitle.isEmpty()) {
        status(QStringLiteral("MGR File malformed, no risk title line"));
        return BuildEnd::Malformed;
    }
    finish(*mgr->options);
    status(QStringLiteral("All Finished, Cleaning up"));
    // Comes last because finish() addresses slides by number; the fillers lie behind the inserted
    // ones.
    deleteFillers();
    return BuildEnd::Finished;
}

}  // namespace tallix::deckmaker
