/*
 * Shows the active presentation as a thumbnail list beside a view of the slide being edited, with
 * menus to open, save, show and run the voting tools. The window keeps no document state: menu and
 * list actions change Host, whose signals come back to scheduleRefresh, and the refresh reads Host
 * again. Dialogs that ask something raise modalDepth, and since a presentation can disappear while
 * one is open, askToSave and offerRecovery look it up again by uid afterwards. Closing the window
 * asks about unsaved presentations before quitRequested is emitted.
 */
#include "slidehost/MainWindow.h"

#include "formats/FlashpollTemplate.h"
#include "slidehost/DeskAdapter.h"
#include "slidehost/Recovery.h"
#include "slidehost/SlideRenderer.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

namespace tallix::slidehost {

// The slide being edited, drawn scaled into the widget; a click selects the shape under it.
class SlideView : public QWidget
{
public:
    explicit SlideView(Host &host, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_host(host)
    {
        setObjectName(QStringLiteral("slideView"));
        // slideRect takes 16 pixels off each side; this minimum keeps the remaining area, and with
        // it the scale, above zero.
        setMinimumSize(320, 240);
    }

protected:
    QRectF slideRect(const Presentation &p) const
    {
        const QRectF area = QRectF(rect()).adjusted(16, 16, -16, -16);
        // The smaller ratio makes the whole slide fit without distortion. A 720 by 540 slide in a
        // 320 by 240 widget has 288 by 208 left, ratios 0.4 and 0.385, and is drawn about 277 by
        // 208, centred.
        const double scale = std::min(area.width() / p.slideWidth, area.height() / p.slideHeight);
        const QSizeF size(p.slideWidth * scale, p.slideHeight * scale);
        return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xAB, 0xAB, 0xAB));
        Presentation *p = m_host.active();
        const Slide *slide = p ? p->slideById(m_host.editSlideId()) : nullptr;
        if (!slide)
            return;
        const QRectF r = slideRect(*p);
        painter.fillRect(r.translated(3, 3), QColor(0x60, 0x60, 0x60));
        paintSlide(painter, *p, *slide, r);
        const double scale = r.width() / p->slideWidth;
        QPen pen(QColor(0x33, 0x66, 0xCC));
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        for (int id : m_host.selectedShapes()) {
            if (const Shape *s = slide->shapeById(id))
                painter.drawRect(QRectF(
                    r.x() + s->left * scale, r.y() + s->top * scale, s->width * scale, s->height * scale));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        Presentation *p = m_host.active();
        const Slide *slide = p ? p->slideById(m_host.editSlideId()) : nullptr;
        if (!slide)
            return;
        const QRectF r = slideRect(*p);
        // Undoes the scaling of paintEvent through the same slideRect: with a 720 wide slide drawn
        // 360 wide, a click 50 right of its corner is at 100 on the slide.
        const QPointF at = (event->position() - r.topLeft()) * (p->slideWidth / r.width());
        QList<int> sel;
        // Searched from the end of the list, so of overlapping shapes the last one is selected. A
        // click that hits none leaves sel empty and clears the selection.
        for (int i = int(slide->shapes.size()) - 1; i >= 0; --i) {
            const Shape &s = slide->shapes.at(i);
            if (QRectF(s.left, s.top, s.width, s.height).contains(at)) {
                sel = {s.id};
                break;
            }
        }
        m_host.selectShapes(sel);
        // selectShapes emits no signal, so the view has to ask for its own repaint.
        update();
    }

private:
    Host &m_host;
};

MainWindow::MainWindow(Host &host, AddIn &addIn, QWidget *parent)
    : QMainWindow(parent)
    , m_host(host)
    , m_addIn(addIn)
{
    setObjectName(QStringLiteral("PP11FrameClass"));
    resize(1024, 720);
    auto *split = new QSplitter(this);
    m_thumbnails = new QListWidget(split);
    m_thumbnails->setObjectName(QStringLiteral("lstSlides"));
    m_thumbnails->setViewMode(QListView::ListMode);
    m_thumbnails->setIconSize(QSize(144, 108));
    m_thumbnails->setMinimumWidth(180);
    m_thumbnails->setMaximumWidth(240);
    m_view = new SlideView(host, split);
    split->addWidget(m_thumbnails);
    split->addWidget(m_view);
    // Index 1 is the view, which takes up the extra width; the thumbnail list is capped at 240 in
    // any case.
    split->setStretchFactor(1, 1);
    setCentralWidget(split);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."), QKeySequence::Open, this, &MainWindow::mnuOpen_Click);
    file->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, &MainWindow::mnuSave_Click);
    file->addAction(QStringLiteral("&Close"), this, &MainWindow::mnuClose_Click);
    file->addSeparator();
    // Goes through closeEvent, so leaving by the menu asks about unsaved changes too.
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    QMenu *show = menuBar()->addMenu(QStringLiteral("Sli&de Show"));
    show->addAction(
        QStringLiteral("&View Show"), QKeySequence(Qt::Key_F5), this, &MainWindow::mnuViewShow_Click);
    show->addAction(QStringLiteral("From &Current Slide"),
        QKeySequence(Qt::SHIFT | Qt::Key_F5),
        this,
        &MainWindow::mnuShowFromCurrent_Click);
    // Entries act in three ways: startProgram launches directly, startFromMenu lets the add-in's
    // own starter take over when it has one, and runMacro runs a macro in the add-in and shows its
    // error. An entry moved from one to another changes who handles the command.
    m_votingMenu = menuBar()->addMenu(QStringLiteral("&tallix"));
    m_votingMenu->addAction(QStringLiteral("Add a &Voting Slide..."), this, [] {
        startProgram(QStringLiteral("c:\\tallix\\Columns.exe WIZARD"));
    });
    m_votingMenu->addAction(QStringLiteral("Add a Res&how Slide..."), this, [this] {
        runMacro(QStringLiteral("ReshowWizard"));
    });
    m_votingMenu->addAction(QStringLiteral("&Convert This Slide..."), this, [] {
        startProgram(QStringLiteral("c:\\tallix\\Columns.exe CONVERTSLIDE"));
    });
    m_votingMenu->addAction(QStringLiteral("Vote &Preferences..."), this, [this] {
        runMacro(QStringLiteral("VotePreferences"));
    });
    m_votingMenu->addAction(QStringLiteral("Insert Voting &Result"), this, [this] {
        runMacro(QStringLiteral("insertVotingResult"));
    });
    m_votingMenu->addAction(QStringLiteral("&Insert All Voting Results"), this, [this] {
        runMacro(QStringLiteral("insertAllVotingResultsAuto"));
    });
    m_votingMenu->addAction(QStringLiteral("Re&move All Voting Results"), this, [this] {
        runMacro(QStringLiteral("removeAllVotingResults"));
    });
    m_votingMenu->addAction(
        QStringLiteral("Quiz &Wizard..."), this, [this] { runMacro(QStringLiteral("QuizWizard")); });
    m_votingMenu->addAction(
        QStringLiteral("Quiz Set&up..."), this, [this] { runMacro(QStringLiteral("QuizSetup")); });
    m_votingMenu->addAction(
        QStringLiteral("Team Wi&zard..."), this, [this] { runMacro(QStringLiteral("TeamWizard")); });
    m_votingMenu->addAction(
        QStringLiteral("T&eam Setup..."), this, [this] { runMacro(QStringLiteral("TeamSetup")); });
    m_votingMenu->addAction(
        QStringLiteral("Matri&x Setup..."), this, [this] { runMacro(QStringLiteral("RirareSetup")); });
    m_votingMenu->addAction(
        QStringLiteral("&New Matrix..."), this, [this] { runMacro(QStringLiteral("RirareWizard")); });
    m_votingMenu->addAction(
        QStringLiteral("&Quick Question"), this, [this] { runMacro(QStringLiteral("Flashpoll")); });
    m_rapidMenu = m_votingMenu->addMenu(QStringLiteral("Flashpoll R&apid"));
    fillRapidMenu();
    m_votingMenu->addAction(QStringLiteral("Imp&ort Questions..."), this, [this] {
        startFromMenu(QStringLiteral("c:\\tallix\\Columns.exe IMPORT"));
    });
    m_votingMenu->addAction(
        QStringLiteral("Pee&kchart"), this, [this] { runMacro(QStringLiteral("peekChart")); });
    // The individual quiz's outputs: the printout of the quiz on the slide being edited, the
    // results workbook of every quiz, the participant list.
    QMenu *quizResults = m_votingMenu->addMenu(QStringLiteral("Quiz Re&sults"));
    quizResults->addAction(QStringLiteral("&Print Quiz Results..."), this, [this] {
        // The quiz on the slide being edited; quiz.quz without one.
        const QString file = m_addIn.editSlideQuizFile();
        // The file name and the command are fields joined by a comma; without a quiz on the slide
        // the argument is quiz.quz,PRINT.
        startProgram(QStringLiteral("c:\\tallix\\Quiz.exe ") + (file.isEmpty() ? QStringLiteral("quiz.quz") : file)
            + QStringLiteral(",PRINT"));
    });
    quizResults->addAction(QStringLiteral("&Export Quiz Results..."), this, [] {
        startProgram(QStringLiteral("c:\\tallix\\Quiz.exe EXPORT"));
    });
    quizResults->addAction(QStringLiteral("Export &Team Quiz Results..."), this, [] {
        startProgram(QStringLiteral("c:\\tallix\\team.exe EXPORT"));
    });
    quizResults->addAction(QStringLiteral("Participant &List..."), this, [] {
        startProgram(QStringLiteral("c:\\tallix\\Quiz.exe PARTSETUP"));
    });
    QMenu *resultTools = m_votingMenu->addMenu(QStringLiteral("Results Too&ls"));
    resultTools->addAction(QStringLiteral("&Merge Voting Data..."), this, [this] {
        startFromMenu(QStringLiteral("c:\\tallix\\joinset.exe MERGE"));
    });
    resultTools->addAction(QStringLiteral("&Create Manual Data..."), this, [this] {
        startFromMenu(QStringLiteral("c:\\tallix\\joinset.exe CREATE"));
    });
    resultTools->addAction(QStringLiteral("&Export Results to Excel..."), this, [this] {
        startFromMenu(QStringLiteral("c:\\tallix\\sheetout.exe"));
    });
    resultTools->addAction(QStringLiteral("&Save Votes As..."), this, [this] {
        startFromMenu(QStringLiteral("c:\\tallix\\tallysnap.exe"));
    });
    m_votingMenu->addAction(QStringLiteral("Keypa&d Setup..."), this, [this] {
        runMacro(QStringLiteral("KeypadSetup"));
    });
    m_votingMenu->addAction(QStringLiteral("Show Results &Table"), this, [this] {
        runMacro(QStringLiteral("ShowResultsTable"));
    });
    connect(&addIn, &AddIn::votingMenuChanged, this, [this](bool on) {
        // Hiding goes through the menu's action, since that is the entry the menu bar shows.
        m_votingMenu->menuAction()->setVisible(on);
        // Added again after a template was written: the rapid templates as they are now.
        if (on)
            fillRapidMenu();
    });

    connect(m_thumbnails, &QListWidget::currentRowChanged, this, [this](int row) {
        Presentation *p = m_host.active();
        // m_filling marks row changes made by refreshThumbnails. Without it, each refill would set
        // the edit slide, drop the shape selection and schedule another refresh. Row -1 is what an
        // emptied list reports.
        if (m_filling || !p || row < 0 || row >= p->slides.size())
            return;
        m_host.setEditSlide(p->slides.at(row).id);
    });
    connect(&host, &Host::presentationsChanged, this, &MainWindow::scheduleRefresh);
    connect(&host, &Host::contentChanged, this, &MainWindow::scheduleRefresh);
    connect(&host, &Host::editSlideChanged, this, &MainWindow::scheduleRefresh);
    // The window is not visible yet, so this sets the title and leaves the thumbnails out.
    refresh();
}

void MainWindow::refreshTitle()
{
    Presentation *p = m_host.active();
    setWindowTitle(p ? QStringLiteral("Microsoft PowerPoint - [%1]").arg(p->name())
                     : QStringLiteral("Microsoft PowerPoint"));
    if (p) {
        const int index = p->indexOfSlide(m_host.editSlideId()) + 1;
        statusBar()->showMessage(QStringLiteral("Slide %1 of %2").arg(index).arg(p->slides.size()));
    } else {
        statusBar()->clearMessage();
    }
}

void MainWindow::refreshThumbnails()
{
    // clear and setCurrentRow can both emit currentRowChanged, so the flag has to span the whole
    // refill.
    m_filling = true;
    m_thumbnails->clear();
    if (Presentation *p = m_host.active()) {
        const QSize size = m_thumbnails->iconSize();
        for (int i = 0; i < p->slides.size(); ++i) {
            const Slide &s = p->slides.at(i);
            auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(renderSlide(*p, s, size))),
                QString::number(i + 1) + (s.hidden ? QStringLiteral(" (hidden)") : QString()));
            m_thumbnails->addItem(item);
        }
        m_thumbnails->setCurrentRow(p->indexOfSlide(m_host.editSlideId()));
    }
    m_filling = false;
}

void MainWindow::scheduleRefresh()
{
    // The title follows at once (other programs look for it); pictures follow a moment later.
    refreshTitle();
    // Changes that come before the timer fires share one refresh: ten edits within 50 ms render
    // the thumbnails once, not ten times.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(50, this, [this] {
        // Cleared before the refresh, so a change announced during it schedules a new one.
        m_refreshPending = false;
        refresh();
    });
}

void MainWindow::refresh()
{
    refreshTitle();
    // Every slide is rendered anew here, which is wasted work while the window is hidden.
    if (isVisible())
        refreshThumbnails();
    m_view->update();
}

void MainWindow::startFromMenu(const QString &commandLine)
{
    if (m_addIn.startProgram)
        m_addIn.startProgram(commandLine);
    else
        startProgram(commandLine);
}

void MainWindow::fillRapidMenu()
{
    // The menu is filled more than once; without clearing, its entries would double.
    m_rapidMenu->clear();
    m_rapidMenu->addAction(QStringLiteral("&Choose a Template..."), this, [this] {
        startFromMenu(QStringLiteral("c:\\tallix\\Columns.exe FLASHPOLL,AUTO,SHOWMENU"));
    });
    const QStringList names = formats::RapidTemplateNames(m_host.installFolder());
    if (!names.isEmpty())
        m_rapidMenu->addSeparator();
    for (const QString &name : names) {
        // The name is one field of the command line.
        if (name.contains(QLatin1Char(',')))
            continue;
        QString caption = name;
        // Qt takes a single & as a shortcut mark, so the caption doubles it while the command line
        // keeps the plain name: Q&A is captioned Q&&A and sent as Q&A.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        m_rapidMenu->addAction(caption, this, [this, name] {
            startFromMenu(QStringLiteral("c:\\tallix\\Columns.exe FLASHPOLL,AUTO,") + name);
        });
    }
}

void MainWindow::runMacro(const QString &name)
{
    const Reply r = m_addIn.run(name, {});
    if (r.error)
        showMessage(r.description, QStringLiteral("Microsoft PowerPoint"));
}

void MainWindow::mnuOpen_Click()
{
    Presentation *p = m_host.active();
    // Raised and lowered in pairs around the dialog; a missed decrement would leave automation
    // refused as busy for good.
    ++m_host.modalDepth;
    const QString file = chooseOpenFile(
        QStringLiteral("Open"), p ? p->path() : QString(), QStringLiteral("Presentations (*.ppt)|*.ppt"));
    --m_host.modalDepth;
    if (file.isEmpty())
        return;
    // open makes the file the active presentation, even one already open, so active() below is the
    // one just chosen.
    const LoadResult r = m_host.open(file);
    if (!r.ok)
        showMessage(r.error, QStringLiteral("Microsoft PowerPoint"));
    else
        offerRecovery(m_host.active());
}

void MainWindow::mnuSave_Click()
{
    if (Presentation *p = m_host.active())
        saveOrChoose(*p);
}

bool MainWindow::saveOrChoose(Presentation &p)
{
    QString file = p.filePath;
    if (file.isEmpty()) {
        ++m_host.modalDepth;
        file = chooseSaveFile(QStringLiteral("Save As"), QString(), QStringLiteral("Presentations (*.ppt)|*.ppt"));
        --m_host.modalDepth;
        // Giving up the dialog counts as not saved, which askToSave passes on to stop the close.
        if (file.isEmpty())
            return false;
    }
    QString error;
    if (!m_host.save(p, file, &error)) {
        showMessage(error, QStringLiteral("Microsoft PowerPoint"));
        return false;
    }
    return true;
}

bool MainWindow::askToSave(Presentation &p)
{
    if (p.saved)
        return true;
    // Taken before the dialog, as p may no longer exist after it.
    const int uid = p.uid;
    ++m_host.modalDepth;
    const int answer = askYesNoCancel(
        QStringLiteral("Do you want to save the changes to %1?").arg(p.name()), QStringLiteral("Microsoft PowerPoint"));
    --m_host.modalDepth;
    // The presentation may have been closed by another program meanwhile.
    Presentation *still = m_host.presentation(uid);
    // Cancel is -1 and stops the caller. No is 0 and lets it go on unsaved; so does a presentation
    // that has gone, as nothing is left to save.
    if (answer < 0)
        return false;
    if (answer == 0 || !still)
        return true;
    return saveOrChoose(*still);
}

bool MainWindow::askToSaveAll()
{
    // The uids are copied because presentations can be opened or closed while the questions are
    // asked; each is looked up again before use.
    QList<int> uids;
    for (const auto &p : m_host.presentations())
        uids << p->uid;
    // All questions come before the first close. Cancel at the second of three leaves all three
    // open, though the first may already have been saved.
    for (int uid : std::as_const(uids)) {
        Presentation *p = m_host.presentation(uid);
        if (p && !askToSave(*p))
            return false;
    }
    // Answered: what was not saved is left as the presenter chose.
    for (int uid : std::as_const(uids))
        if (m_host.presentation(uid))
            m_host.close(uid);
    return true;
}

void MainWindow::offerRecovery(Presentation *p)
{
    if (!p)
        return;
    const QString copy = pendingRecovery(m_host.installFolder(), *p);
    if (copy.isEmpty())
        return;
    const int uid = p->uid;
    ++m_host.modalDepth;
    // The last argument makes No the default button, so a hasty Enter keeps the file as last saved
    // and the copy as well.
    const bool open = askYesNo(QStringLiteral("slidehost ended before the changes to %1 were saved. They were kept in "
                                              "%2.\n\nOpen the presentation with those changes? (No opens %1 as it "
                                              "was last saved and keeps the copy.)")
                                   .arg(p->name(), QDir::toNativeSeparators(copy)),
        QStringLiteral("Microsoft PowerPoint"), true);
    --m_host.modalDepth;
    p = m_host.presentation(uid);
    if (!open || !p)
        return;
    // Loaded into a separate object, so a copy that cannot be read leaves the open presentation
    // untouched.
    Presentation recovered;
    const LoadResult r = loadPresentation(copy, recovered);
    if (!r.ok) {
        showMessage(r.error, QStringLiteral("Microsoft PowerPoint"));
        return;
    }
    // The recovered slides stand in the presentation's own file, changed until saved.
    recovered.filePath = p->filePath;
    // The list is searched by uid, so the recovered data must carry the uid of the one it
    // replaces. Assigning into *p keeps the object itself, and the pointers Host holds stay valid.
    recovered.uid = p->uid;
    *p = std::move(recovered);
    m_host.touch(p);
    removeRecovery(copy);
}

void MainWindow::mnuClose_Click()
{
    Presentation *p = m_host.active();
    if (p && askToSave(*p))
        m_host.close(p->uid);
}

void MainWindow::mnuViewShow_Click()
{
    if (Presentation *p = m_host.active())
        m_host.startShow(p->uid);
}

void MainWindow::mnuShowFromCurrent_Click()
{
    // An explicit index starts at the edited slide even when it is hidden; plain View Show skips
    // hidden slides at the start.
    if (Presentation *p = m_host.active())
        m_host.startShow(p->uid, p->indexOfSlide(m_host.editSlideId()) + 1);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Published before the base class handles it, so the key stream gets the press whether or not
    // the window uses it.
    publishKey(event->key(), event->modifiers(), event->text());
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open after a Cancel or a failed save.
    if (!askToSaveAll()) {
        event->ignore();
        return;
    }
    event->accept();
    emit quitRequested();
}

}  // namespace tallix::slidehost
