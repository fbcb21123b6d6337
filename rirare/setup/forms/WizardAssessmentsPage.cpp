/*
 * Builds the assessments step and moves its data between the widgets and the process, with nine
 * tabs of text and scale boxes above one set of type, balance and picture controls that all the
 * tabs share. A tab change stores and checks the tab being left, then fills the widgets for the
 * one being shown, so the shared controls must be refilled on each change. While the host's
 * fillingPages flag is set, handlers skip writing back what the code itself puts into the widgets.
 * After a user's change the host's CheckButtonStatus is called in many places to bring the
 * wizard's buttons up to date.
 */
#include "rirare/setup/forms/WizardAssessmentsPage.h"

#include "common/Files.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/setup/forms/WizardControls.h"
#include "rirare/setup/forms/WizardPageHost.h"
#include "rirare/store/AssessmentTemplate.h"
#include "rirare/store/TemplateFolders.h"
#include "rirare/store/forms/InstalledFonts.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix::rirare {

using namespace wizardparts;

namespace {

const QString kAssessmentTemplates = kRirareTemplates + QStringLiteral("assessments");
const QString kNoBalanceByAssessment = QStringLiteral("Balance scale not available when running by Assessment");

}  // namespace

// The process is fetched from the host during construction, so the host must already be built.
// Wizard ensures this by naming WizardPageHost ahead of the page classes in its base list; keep
// that order.
WizardAssessmentsPage::WizardAssessmentsPage(WizardPageHost &host)
    : m_host(host)
    , m_process(host.process())
{
}

// Creates the widgets and wires them, and returns the page for the caller to place. It needs
// wizardWindow(), which Wizard itself overrides, so it can't be called from a base class
// constructor. The window is the context object of the connections and so ends them when it is
// destroyed.
QWidget *WizardAssessmentsPage::buildAssessmentsPage()
{
    QWidget *const window = m_host.wizardWindow();
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    SSTab_Assessments = new QTabWidget(page);
    SSTab_Assessments->setObjectName(QStringLiteral("SSTab_Assessments"));
    for (int k = 0; k < 9; ++k) {
        auto *tab = new QWidget;
        auto *tl = new QVBoxLayout(tab);
        auto *use = new QCheckBox(QStringLiteral("Use this assessment? (Enter assessment text below)"), tab);
        chk_useassessment[size_t(k)] = use;
        txt_assessment[size_t(k)] = new QLineEdit(tab);
        txt_assessment[size_t(k)]->setObjectName(QStringLiteral("txt_assessment%1").arg(k));
        // Sends the box's events through Wizard::eventFilter first; the answer boxes below do the
        // same.
        txt_assessment[size_t(k)]->installEventFilter(window);
        auto *frame = new QGroupBox(QStringLiteral("Enter your assessment scale"), tab);
        frame_assessment[size_t(k)] = frame;
        auto *grid = new QGridLayout(frame);
        for (int p = 1; p <= 10; ++p) {
            auto *box = new QLineEdit(frame);
            // The object name counts from 1 but the array from 0: tab k = 2 with point p = 3 is
            // named txt_answer23 and stored at index 22. Every access to txt_answer uses the same
            // 10 * tab + p - 1 sum.
            box->setObjectName(QStringLiteral("txt_answer%1").arg(10 * k + p));
            box->installEventFilter(window);
            txt_answer[size_t(10 * k + p - 1)] = box;
            // Points 1 to 5 fill the left half of the grid and 6 to 10 the right. Point 7 gives
            // half = 1, so its label goes to row 1, column 2 and its box to column 3.
            const int half = (p - 1) / 5;
            grid->addWidget(new QLabel(QString::number(p), frame), (p - 1) % 5, half * 2);
            grid->addWidget(box, (p - 1) % 5, half * 2 + 1);
        }
        auto *textRow = new QHBoxLayout;
        textRow->addWidget(txt_assessment[size_t(k)], 1);
        lbl_asstext[size_t(k)] = fontSample(tab);
        textRow->addWidget(lbl_asstext[size_t(k)]);
        lbl_scaletext[size_t(k)] = fontSample(frame);
        grid->addWidget(new QLabel(QStringLiteral("Scale font:"), frame), 5, 0, 1, 2, Qt::AlignRight);
        grid->addWidget(lbl_scaletext[size_t(k)], 5, 2, 1, 2, Qt::AlignLeft);
        tl->addWidget(use);
        tl->addLayout(textRow);
        QObject::connect(lbl_asstext[size_t(k)], &QToolButton::clicked, window, [this, k, window] {
            // A reference into the process, so the defaults set here for a missing name or a zero
            // size are stored there and aren't merely shown in the font dialog.
            FontSpec &font = m_process.screens[size_t(k)].titleFont;
            if (font.name.isEmpty())
                font.name = QStringLiteral("Arial");
            if (font.size == 0)
                font.size = 18;
            editFont(font, lbl_asstext[size_t(k)], window);
        });
        QObject::connect(lbl_scaletext[size_t(k)], &QToolButton::clicked, window,
            [this, k, window] { editFont(m_process.wizardScaleFonts[size_t(k)], lbl_scaletext[size_t(k)], window); });
        tl->addWidget(frame);
        tl->addStretch(1);
        SSTab_Assessments->addTab(tab, QString::number(k + 1));
        // toggled also fires when the code calls setChecked, which is why the flag is tested:
        // filling a tab must not write the tick back or update the buttons halfway through.
        QObject::connect(use, &QCheckBox::toggled, window, [this, k](bool on) {
            if (m_host.fillingPages)
                return;
            m_process.assessments[size_t(k)].active = on;
            m_host.CheckButtonStatus();
        });
        QObject::connect(txt_assessment[size_t(k)], &QLineEdit::editingFinished, window, [this] { m_host.CheckButtonStatus(); });
    }
    layout->addWidget(SSTab_Assessments, 1);

    auto *lower = new QHBoxLayout;
    Frame_AssType = new QGroupBox(QStringLiteral("Assessment Type"), page);
    auto *typeLayout = new QVBoxLayout(Frame_AssType);
    Opt_AssScalar = new QRadioButton(QStringLiteral("Scalar"), Frame_AssType);
    Opt_AssBalance = new QRadioButton(QStringLiteral("Balance"), Frame_AssType);
    Opt_AssScalar->setChecked(true);
    typeLayout->addWidget(Opt_AssScalar);
    typeLayout->addWidget(Opt_AssBalance);
    // The number is cast straight to VoteKind in assessmentTypeClicked, so it has to match the
    // enum's values. The signal is clicked, which setChecked doesn't emit, so showTypeFrames can
    // set these buttons without coming back here.
    QObject::connect(Opt_AssScalar, &QRadioButton::clicked, window, [this] { assessmentTypeClicked(1); });
    QObject::connect(Opt_AssBalance, &QRadioButton::clicked, window, [this] { assessmentTypeClicked(3); });
    auto *templates = new QHBoxLayout;
    loadAssessmentButton = new QToolButton(Frame_AssType);
    loadAssessmentButton->setText(QStringLiteral("Load"));
    loadAssessmentButton->setToolTip(QStringLiteral("Load Assessment"));
    saveAssessmentButton = new QToolButton(Frame_AssType);
    saveAssessmentButton->setText(QStringLiteral("Save"));
    saveAssessmentButton->setToolTip(QStringLiteral("Save Assessment"));
    templates->addWidget(loadAssessmentButton);
    templates->addWidget(saveAssessmentButton);
    typeLayout->addLayout(templates);
    QObject::connect(loadAssessmentButton, &QToolButton::clicked, window, [this] { cmd_loadasstemplate_Click(); });
    QObject::connect(saveAssessmentButton, &QToolButton::clicked, window, [this] { Cmd_SaveAsstemplate_Click(); });
    auto *voting = new QGroupBox(QStringLiteral("Voting"), page);
    auto *votingLayout = new QVBoxLayout(voting);
    opt_abstain = new QCheckBox(QStringLiteral("Use 0 for Abstain"), voting);
    votingLayout->addWidget(opt_abstain);
    QObject::connect(opt_abstain, &QCheckBox::clicked, window, [this](bool on) { m_process.useZeroForAbstain = on; });
    typeLayout->addWidget(voting);
    lower->addWidget(Frame_AssType);

    Frame_PCAScale = new QGroupBox(QStringLiteral("What is the voting scale?"), page);
    auto *pca = new QGridLayout(Frame_PCAScale);
    const char *const heads[] = {"Item", "A", "B", "Weight"};
    for (int c = 0; c < 4; ++c)
        pca->addWidget(new QLabel(QString::fromLatin1(heads[c]), Frame_PCAScale), 0, c);
    for (int r = 0; r < 3; ++r) {
        opt_pca[size_t(r)] = new QRadioButton(QString::number(r + 1), Frame_PCAScale);
        pca->addWidget(opt_pca[size_t(r)], r + 1, 0);
        QObject::connect(opt_pca[size_t(r)], &QRadioButton::clicked, window, [this, r] { balanceRowsClicked(r + 1); });
        for (int c = 0; c < 3; ++c) {
            // Cells run row by row, three to a row: the second row's B box is 1 * 3 + 1 = 4 and
            // its weight box is 5. balanceTable in the process uses the same index.
            const int cell = r * 3 + c;
            auto *box = new QLineEdit(Frame_PCAScale);
            box->setObjectName(QStringLiteral("Txt_PCA%1").arg(cell));
            box->setMaxLength(4);
            Txt_PCA[size_t(cell)] = box;
            pca->addWidget(box, r + 1, c + 1);
            QObject::connect(box, &QLineEdit::textChanged, window, [this, cell] { balanceCellEdited(cell); });
        }
    }
    pca->addWidget(new QLabel(QStringLiteral("Choices"), Frame_PCAScale), 4, 0);
    lbl_scaletextPCA = fontSample(Frame_PCAScale);
    pca->addWidget(lbl_scaletextPCA, 4, 1);
    // One button serves all nine tabs, so the font is looked up by the current tab at the time of
    // the click, not when the page is built. It is the same font that the tab's own scale font
    // button edits.
    QObject::connect(lbl_scaletextPCA, &QToolButton::clicked, window, [this, window] {
        editFont(m_process.wizardScaleFonts[size_t(SSTab_Assessments->currentIndex())], lbl_scaletextPCA, window);
    });
    lower->addWidget(Frame_PCAScale);

    frame_pcaImage = new QGroupBox(QStringLiteral("Background Image"), page);
    auto *imageLayout = new QVBoxLayout(frame_pcaImage);
    txt_pcaImage = new QLineEdit(frame_pcaImage);
    txt_pcaImage->setEnabled(false);
    cmd_pcaImage = new QPushButton(QStringLiteral("Browse..."), frame_pcaImage);
    cmd_pcaImage->setAutoDefault(false);
    img_pcaImage = new QLabel(frame_pcaImage);
    img_pcaImage->setFixedSize(160, 100);
    img_pcaImage->setScaledContents(true);
    imageLayout->addWidget(txt_pcaImage);
    imageLayout->addWidget(cmd_pcaImage);
    imageLayout->addWidget(img_pcaImage);
    QObject::connect(cmd_pcaImage, &QPushButton::clicked, window, [this] { cmd_pcaImage_Click(); });
    lower->addWidget(frame_pcaImage);
    layout->addLayout(lower);
    // The balance controls stay hidden until showTypeFrames finds a balance assessment on the tab
    // being shown.
    Frame_PCAScale->setVisible(false);
    frame_pcaImage->setVisible(false);
    return page;
}

// Stores the tab being left and goes back to it if its check fails; otherwise fills the newly
// shown tab. m_assessmentTab remembers which tab was showing, because by now the tab widget
// already reports the new one.
void WizardAssessmentsPage::assessmentTabChanged(int shown)
{
    const int left = m_assessmentTab;
    m_assessmentTab = shown;
    // The check is made only when the wizard is beyond page index 1, nothing is being filled and
    // the tab really changed. storeAndCheck comes last because it writes to the process and may
    // show messages.
    if (m_host.currentPage() > 1 && !m_host.fillingPages && left != shown && !storeAndCheck(left, true)) {
        // With the flag set, the jump back can't start another check if it leads into this method
        // again. The flag is dropped before CheckButtonStatus so that the buttons are judged in
        // the normal state.
        m_host.fillingPages = true;
        SSTab_Assessments->setCurrentIndex(left);
        m_assessmentTab = left;
        fillAssessment(left);
        m_host.fillingPages = false;
        m_host.CheckButtonStatus();
        return;
    }
    fillAssessment(shown);
}

// Copies the tab's widgets into the process and returns whether the tab may be left. The values
// are stored even if a check fails, and a tab that isn't ticked passes whatever it holds. Messages
// appear only for a ticked tab and with report set, so a caller can also check silently.
bool WizardAssessmentsPage::storeAndCheck(int tab, bool report)
{
    const size_t k = size_t(tab);
    const bool used = chk_useassessment[k]->isChecked();
    m_process.assessments[k].active = used;
    m_process.assessmentNames[k] = txt_assessment[k]->text();
    bool ok = true;
    // Doesn't leave the method: the remaining checks still run, so one call can show more than one
    // message, and the storing at the end takes place in either case.
    const auto fail = [&](const QString &text) {
        ok = false;
        if (used && report)
            msg(text);
    };
    if (isDefaultAssessmentName(txt_assessment[k]->text()))
        fail(QStringLiteral("You have not set an assessment"));
    QStringList points;
    for (int p = 1; p <= 10; ++p)
        points.append(txt_answer[size_t(10 * tab + p - 1)]->text());
    // The result decides how many boxes are stored. With 5, boxes 1 to 5 go into scaleTexts and
    // pointCount is 5, blanks between them included. With 0, one point is still stored, so
    // pointCount never drops below 1; only the Scale kind treats 0 as a failure.
    const int last = lastPointAfterFirst(points);
    if (last == 0 && m_process.screens[k].voteKind == VoteKind::Scale)
        fail(QStringLiteral("You need more than one vote point in an assessment"));
    if (m_process.screens[k].imagePath.isEmpty() && m_process.screens[k].voteKind == VoteKind::Balance)
        fail(QStringLiteral("You need to select a background image to use with this assessment"));
    // The store holds the points typed, no spare behind them.
    const int n = last == 0 ? 1 : last;
    m_process.scaleTexts[k] = points.mid(0, n);
    m_process.screens[k].pointCount = qint16(n);
    return ok || !used;
}

// Shows the process's data for one tab, the reverse of storeAndCheck. showTypeFrames is called
// along the way because the type and balance controls are shared and still show the tab before.
void WizardAssessmentsPage::fillAssessment(int tab)
{
    const size_t k = size_t(tab);
    const FontSpec &title = m_process.screens[k].titleFont;
    if (!title.name.isEmpty())
        showSample(lbl_asstext[k], title.name, title.colour);
    showSample(lbl_scaletext[k], m_process.wizardScaleFonts[k].name, m_process.wizardScaleFonts[k].colour);
    // The earlier value is put back at the end instead of plain false, since assessmentTabChanged
    // calls this with the flag already set and relies on it staying set.
    const bool wasFilling = m_host.fillingPages;
    m_host.fillingPages = true;
    showTypeFrames(tab);
    chk_useassessment[k]->setChecked(m_process.assessments[k].active);
    txt_assessment[k]->setText(m_process.assessmentNames[k]);
    const QStringList &texts = m_process.scaleTexts[k];
    // Ten is the number of boxes on a tab. An eleventh text would land at 10 * tab + 10, the first
    // box of the next tab, or past the end of the array on the last one.
    const qsizetype n = std::min<qsizetype>(texts.size(), 10);
    for (qsizetype p = 0; p < n; ++p)
        txt_answer[size_t(10 * tab + p)]->setText(texts[p]);
    m_host.fillingPages = wasFilling;
    m_host.CheckButtonStatus();
}

// Sets the shared controls to match the tab's vote kind: a balance assessment hides the tab's
// scale boxes and shows the balance table and picture, any other kind does the opposite. The table
// and picture are filled only for balance, so for other kinds they keep their old contents while
// hidden.
void WizardAssessmentsPage::showTypeFrames(int tab)
{
    const AssessmentScreen &screen = m_process.screens[size_t(tab)];
    const bool balance = screen.voteKind == VoteKind::Balance;
    allowBalance();
    Opt_AssScalar->setChecked(!balance);
    Opt_AssBalance->setChecked(balance);
    chk_useassessment[size_t(tab)]->setText(balance ? QStringLiteral("Use this assessment? (Enter balance prompt)")
                                                     : QStringLiteral("Use this assessment? (Enter assessment text below)"));
    frame_assessment[size_t(tab)]->setVisible(!balance);
    Frame_PCAScale->setVisible(balance);
    frame_pcaImage->setVisible(balance);
    if (!balance)
        return;
    // Each setText below fires balanceCellEdited. Without the flag, a table with equal values in
    // two cells, such as zeros, would have cells cleared by the duplicate rule while it was being
    // shown.
    const bool wasFilling = m_host.fillingPages;
    m_host.fillingPages = true;
    // A stored row count outside 1 to 3 would index past the three buttons, so 0 becomes 1 and 7
    // becomes 3. With 2 rows, cells 0 to 5 are enabled and 6 to 8 are not.
    const int rows = std::clamp<int>(screen.balanceRows, 1, 3);
    opt_pca[size_t(rows - 1)]->setChecked(true);
    for (int c = 0; c < 9; ++c) {
        Txt_PCA[size_t(c)]->setText(QString::number(screen.balanceTable[size_t(c)]));
        Txt_PCA[size_t(c)]->setEnabled(c < 3 * rows);
    }
    txt_pcaImage->setText(screen.imagePath);
    showPicture(screen.imagePath);
    m_host.fillingPages = wasFilling;
}

void WizardAssessmentsPage::assessmentTypeClicked(int type)
{
    const int tab = SSTab_Assessments->currentIndex();
    if (!m_host.fillingPages)
        m_process.screens[size_t(tab)].voteKind = VoteKind(type);
    showTypeFrames(tab);
    m_host.CheckButtonStatus();
}

// Changes only the row count and which cells can be edited. Values in the disabled rows stay in
// the table and reappear when more rows are chosen.
void WizardAssessmentsPage::balanceRowsClicked(int rows)
{
    const int tab = SSTab_Assessments->currentIndex();
    m_process.screens[size_t(tab)].balanceRows = qint16(rows);
    for (int c = 0; c < 9; ++c)
        Txt_PCA[size_t(c)]->setEnabled(c < 3 * rows);
}

// Runs on each change of a cell's text. A negative value from balanceCellValue means the text
// can't be used: the cell is emptied and the table keeps its previous number.
void WizardAssessmentsPage::balanceCellEdited(int cell)
{
    if (m_host.fillingPages)
        return;
    AssessmentScreen &screen = m_process.screens[size_t(SSTab_Assessments->currentIndex())];
    const int v = balanceCellValue(Txt_PCA[size_t(cell)]->text());
    if (v < 0) {
        Txt_PCA[size_t(cell)]->clear();
        return;
    }
    screen.balanceTable[size_t(cell)] = qint16(v);
    if (isBalanceWeightCell(cell))
        return;
    // A value may appear only once among the cells that aren't weights, and the latest entry wins:
    // typing 4 in cell 0 while cell 3 shows 4 empties cell 3. Weights may repeat, so they are left
    // out on both sides.
    for (int other = 0; other < 9; ++other)
        if (other != cell && !isBalanceWeightCell(other) && !Txt_PCA[size_t(other)]->text().isEmpty()
            && balanceCellValue(Txt_PCA[size_t(other)]->text()) == v)
            Txt_PCA[size_t(other)]->clear();
}

// Turns a stored picture name into a path to read. An absolute path is used as it stands; anything
// else is looked for in the folder of the process file, the same folder that cmd_pcaImage_Click
// passes to storedPictureName.
QString WizardAssessmentsPage::pictureFolderFile(const QString &stored) const
{
    if (stored.isEmpty())
        return QString();
    if (QFileInfo(stored).isAbsolute())
        return stored;
    return findFileNoCase(QFileInfo(m_process.processPath).absolutePath(), stored);
}

void WizardAssessmentsPage::showPicture(const QString &stored)
{
    const QImage image = readPicture(pictureFolderFile(stored));
    if (image.isNull())
        img_pcaImage->clear();
    else
        img_pcaImage->setPixmap(QPixmap::fromImage(image));
}

// Lets the user choose the background picture for the current tab. The recommendation is shown
// once in the life of this object.
void WizardAssessmentsPage::cmd_pcaImage_Click()
{
    if (!m_wmfNoticeShown) {
        msg(QStringLiteral("We recommend WMF files to avoid screen flashing on refresh"), Msg::OkOnly | Msg::Information,
            QStringLiteral("rirare information"));
        m_wmfNoticeShown = true;
    }
    const int tab = SSTab_Assessments->currentIndex();
    AssessmentScreen &screen = m_process.screens[size_t(tab)];
    const QString sub = screen.voteKind == VoteKind::Balance   ? QStringLiteral("BALANCE SCALES")
                        : screen.voteKind == VoteKind::Scale ? QStringLiteral("FEELINGS SCALES")
                                               : QString();
    FileDialogOptions options;
    options.filter = QStringLiteral("Image files (*.wmf;*.jpg;*.bmp;*.gif;*.png)|*.wmf;*.jpg;*.bmp;*.gif;*.png");
    options.folder = findFileNoCase(m_host.context().installFolder, kRirareTemplates + QStringLiteral("assessment backgrounds/") + sub);
    const QString chosen = prompt().openFileName(options).value_or(QString());
    const QString folder = QFileInfo(m_process.processPath).absolutePath();
    // A cancelled dialog arrives as an empty path and takes the other branch, so cancelling
    // removes the picture the assessment had.
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile()) {
        screen.imagePath = storedPictureName(chosen, folder);
        showTypeFrames(tab);
    } else {
        screen.imagePath.clear();
        img_pcaImage->clear();
    }
    txt_pcaImage->setText(screen.imagePath);
    m_host.CheckButtonStatus();
}

// Reached from showTypeFrames and, through Wizard::runOrderChanged, when the run order changes.
// The tooltip goes on the surrounding group box and is emptied again once balance is allowed.
void WizardAssessmentsPage::allowBalance()
{
    const bool byAssessment = m_process.runByAssessment == 1;
    Frame_AssType->setToolTip(byAssessment ? kNoBalanceByAssessment : QString());
    Opt_AssBalance->setEnabled(!byAssessment);
}

// Takes the tick, name and points from the widgets, so text not yet stored by a tab change is
// included. Vote kind and picture come from the process, as their controls show only the current
// tab. All ten points are passed on, blanks too.
std::array<AssessmentDraft, 9> WizardAssessmentsPage::drafts() const
{
    std::array<AssessmentDraft, 9> d;
    for (int k = 0; k < 9; ++k) {
        AssessmentDraft &a = d[size_t(k)];
        a.used = chk_useassessment[size_t(k)]->isChecked();
        a.name = txt_assessment[size_t(k)]->text();
        a.voteKind = m_process.screens[size_t(k)].voteKind;
        a.imagePath = m_process.screens[size_t(k)].imagePath;
        for (int p = 1; p <= 10; ++p)
            a.points.append(txt_answer[size_t(10 * k + p - 1)]->text());
    }
    return d;
}

// Loads a template file into the current tab. Cancelling, a missing file or a failed read returns
// before anything has been changed.
void WizardAssessmentsPage::cmd_loadasstemplate_Click()
{
    const int tab = SSTab_Assessments->currentIndex();
    FileDialogOptions options;
    options.filter = QStringLiteral("Template files (*.xyt)|*.xyt");
    options.folder = findFileNoCase(m_host.context().installFolder, kAssessmentTemplates);
    const QString path = prompt().openFileName(options).value_or(QString());
    if (path.isEmpty() || !fileExists(path))
        return;
    const TemplateRead read = readAssessmentTemplate(path, TemplateVariant::Wizard, true);
    if (!read.ok) {
        msg(read.error, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return;
    }
    const AssessmentTemplate &t = read.value;
    txt_assessment[size_t(tab)]->setText(t.text);
    // Only sizes the list, with one empty string per point. The texts go into the boxes below and
    // reach the process when storeAndCheck next copies them.
    m_process.scaleTexts[size_t(tab)] = QStringList(t.points.size());
    m_process.screens[size_t(tab)].pointCount = qint16(t.points.size());
    // Goes through all ten boxes, so those beyond the template's last point are blanked: after a
    // 4-point template, boxes 5 to 10 are empty.
    for (int p = 0; p < 10; ++p)
        txt_answer[size_t(10 * tab + p)]->setText(p < t.points.size() ? t.points[p] : QString());
    // Works on a copy and changes only the name, so size and colour survive the switch to Arial.
    // It runs once for each font, so a template with two missing fonts gives two messages.
    const auto checkedFont = [](FontSpec font) {
        if (!isFontInstalled(font.name)) {
            prompt().msgBox(QStringLiteral("Font ") + font.name
                                + QStringLiteral(" is not installed on this computer - defaulting to Arial."),
                Msg::OkOnly, kMatrixTitle);
            font.name = QStringLiteral("Arial");
        }
        return font;
    };
    AssessmentScreen &screen = m_process.screens[size_t(tab)];
    screen.titleFont = checkedFont(t.titleFont);
    screen.scaleFont = checkedFont(t.scaleFont);
    // The scale font loaded is the one the wizard edits too, so a later save writes it back.
    m_process.wizardScaleFonts[size_t(tab)] = screen.scaleFont;
    chk_useassessment[size_t(tab)]->setChecked(true);
    // Set directly as well, because setChecked fires no toggled signal when the box was already
    // ticked.
    m_process.assessments[size_t(tab)].active = true;
    m_host.CheckButtonStatus();
}

// Writes the current tab as a template file, taking text and points from the boxes, so unstored
// edits are saved too. Fonts, colours and layout come from the process.
void WizardAssessmentsPage::Cmd_SaveAsstemplate_Click()
{
    const int tab = SSTab_Assessments->currentIndex();
    FileDialogOptions options;
    options.filter = QStringLiteral("Template files (*.xyt)|*.xyt");
    options.folder = findFileNoCase(m_host.context().installFolder, kAssessmentTemplates);
    QString path = prompt().saveFileName(options).value_or(QString());
    if (path.isEmpty())
        return;
    // The comparison is made in upper case, so "mood.xyt" and "mood.XYT" are kept while "mood"
    // becomes "mood.xyt". It has to come before the read-only test, which must look at the final
    // name.
    if (!path.toUpper().endsWith(QLatin1String(".XYT")))
        path += QStringLiteral(".xyt");
    if (isReadOnly(path)) {
        if (prompt().msgBox(path + QStringLiteral(" is read only - would you like to overwrite it?"), Msg::YesNo, kMatrixTitle)
            != MsgResult::Yes)
            return;
        // Adds write permission to those the file already has, and only after the user agrees; any
        // other answer leaves the file as it was.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
    QStringList boxes;
    for (int p = 1; p <= 10; ++p)
        boxes.append(txt_answer[size_t(10 * tab + p - 1)]->text());
    const AssessmentScreen &screen = m_process.screens[size_t(tab)];
    AssessmentTemplate t;
    t.text = txt_assessment[size_t(tab)]->text();
    t.points = boxes.mid(0, templatePointCount(boxes));
    t.titleFont = screen.titleFont;
    t.scaleFont = m_process.wizardScaleFonts[size_t(tab)];
    t.listTitleFont = m_process.listTitleFont;
    t.listTitleFont.colour = m_process.listTitleColour;
    t.optionColours = screen.optionColours;
    t.layout = layoutOfScreen(screen, m_host.context().newProcess.size);
    // The layout is assigned as a whole just above, so the prompt text and chart shadow must be
    // set after it or they would be overwritten. The point rectangles likewise need t.points to be
    // filled first, as its size sets their number.
    t.layout.promptText = t.text;
    t.layout.chartShadow = m_process.chartShadowFlag;
    t.pointRects = pointRectsOfScreen(screen, int(t.points.size()), m_host.context().newProcess.size);
    const FileResult written = writeAssessmentTemplate(path, t, TemplateVariant::Wizard);
    if (!written)
        msg(written.error, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
}


// Copies the names from the process into all nine tabs. setText doesn't emit editingFinished, so
// this causes no button update by itself.
void WizardAssessmentsPage::showAssessmentNames()
{
    for (int k = 0; k < 9; ++k)
        txt_assessment[size_t(k)]->setText(m_process.assessmentNames[size_t(k)]);
}

// Empties the answer boxes of all tabs and brings their scale frames back into view. The process
// isn't changed here; the blanks reach it when storeAndCheck next runs for a tab.
void WizardAssessmentsPage::clearAssessments()
{
    for (QLineEdit *box : txt_answer)
        box->clear();
    for (QGroupBox *frame : frame_assessment)
        frame->setVisible(true);
}

}  // namespace tallix::rirare
