#include "rirare/store/forms/StoredColour.h"
#include "rirare/setup/forms/Wizard.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/store/AssessmentTemplate.h"
#include "rirare/store/forms/InstalledFonts.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/TemplateFolders.h"
#include "rirare/store/RunPosition.h"
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/prefs/forms/assessmentRagging.h"
#include "rirare/prefs/forms/circleOfInfluence.h"
#include "rirare/prefs/forms/colourChooser.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/setup/forms/SetupForms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix::rirare {

namespace {

const QString kProcessTemplates = kRirareTemplates + QStringLiteral("processes");
const QString kAssessmentTemplates = kRirareTemplates + QStringLiteral("assessments");
const QString kNotReady = QStringLiteral("You need at least one valid assessment");

const char *const kCaptureCaptions[] = {"Sifter/Sorter", "Distribution", "Average", "Scatter", "Rirare"};
const QString kByListText
    = QStringLiteral("This will ask for the first item, first assessment, then second item, first assessment, and so on");
const QString kByAssessmentText
    = QStringLiteral("This will ask for the first item, first assessment, then first item, second assessment, and so on");
const QString kNoBalanceByAssessment = QStringLiteral("Balance scale not available when running by Assessment");
// The frame a window manager adds around a window, allowed for before it is known.
constexpr int kFrameTop = 40;
constexpr int kFrameSide = 8;

QString ordinalName(int k)
{
    static const char *const names[]
        = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};
    return QString::fromLatin1(names[k]);
}

void setButtonColour(QPushButton *button, const QColor &colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setAutoFillBackground(true);
    button->setPalette(palette);
}

QToolButton *fontSample(QWidget *parent)
{
    auto *sample = new QToolButton(parent);
    sample->setText(QStringLiteral("abc"));
    sample->setToolTip(QStringLiteral("Click to change font style"));
    sample->setAutoRaise(true);
    return sample;
}

void showSample(QToolButton *sample, const QString &fontName, qint32 colour)
{
    QFont f = sample->font();
    if (!fontName.isEmpty())
        f.setFamily(fontName);
    sample->setFont(f);
    QPalette palette = sample->palette();
    palette.setColor(QPalette::ButtonText, colourOf(colour));
    sample->setPalette(palette);
}

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Option buttons numbered from 0 in a button group; the one selected is stored in setting.
QButtonGroup *optionGroup(const QStringList &captions, QBoxLayout *into, QWidget *parent, qint16 &setting)
{
    auto *group = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], parent);
        group->addButton(button, i);
        into->addWidget(button);
    }
    QObject::connect(group, &QButtonGroup::idToggled, parent, [&setting](int id, bool on) {
        if (on)
            setting = qint16(id);
    });
    return group;
}

void msg(const QString &text, Msg style = Msg::OkOnly | Msg::Information, const QString &title = kWizardTitle)
{
    prompt().msgBox(text, style, title);
}

}  // namespace

Wizard::Wizard(RirareProcess &process, WizardContext context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_process(process)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("Wizard"));
    setWindowTitle(QStringLiteral("tallixWizard"));
    auto *layout = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(makeTemplatePage(), QStringLiteral("Template"));
    SSTab1->addTab(makeListPage(), QStringLiteral("List"));
    SSTab1->addTab(makeAssessmentsPage(), QStringLiteral("Assessments"));
    SSTab1->addTab(makeOptionsPage(), QStringLiteral("Options"));
    layout->addWidget(SSTab1, 1);

    auto *buttons = new QHBoxLayout;
    cmd_previous = new QPushButton(QStringLiteral("&Previous"), this);
    cmd_next = new QPushButton(QStringLiteral("&Next"), this);
    Cmd_Clear = new QPushButton(QStringLiteral("Start &Again"), this);
    cmd_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmd_finished = new QPushButton(QStringLiteral("&Save and Continue"), this);
    cmd_finished->setObjectName(QStringLiteral("cmd_finished"));
    for (QPushButton *b : {cmd_previous, cmd_next, Cmd_Clear, cmd_cancel, cmd_finished}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    cmd_previous->setEnabled(false);
    Cmd_Clear->setEnabled(false);
    cmd_finished->setEnabled(false);
    connect(cmd_previous, &QPushButton::clicked, this, &Wizard::cmd_previous_Click);
    connect(cmd_next, &QPushButton::clicked, this, &Wizard::cmd_next_Click);
    connect(Cmd_Clear, &QPushButton::clicked, this, &Wizard::Cmd_Clear_Click);
    connect(cmd_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(cmd_finished, &QPushButton::clicked, this, &Wizard::cmd_finished_Click);
    connect(SSTab1, &QTabWidget::currentChanged, this, &Wizard::pageChanged);
    connect(SSTab_Assessments, &QTabWidget::currentChanged, this, &Wizard::assessmentTabChanged);

    txt_powerpoint->setText(kDefaultSlideText);
    for (int k = 0; k < 9; ++k)
        txt_assessment[size_t(k)]->setText(m_process.assessmentNames[size_t(k)]);
    fillTemplates();
    firstPage();
}

QWidget *Wizard::makeTemplatePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *frame = new QGroupBox(QStringLiteral("Templates"), page);
    auto *inner = new QVBoxLayout(frame);
    auto *label = new QLabel(
        QStringLiteral("Select a Template, click List or click next to start defining a new question:"), frame);
    label->setWordWrap(true);
    lst_templates = new QListWidget(frame);
    lst_templates->setObjectName(QStringLiteral("lst_templates"));
    lst_templates->setSortingEnabled(true);
    lst_templates->setFlow(QListView::TopToBottom);
    lst_templates->setWrapping(true);
    lst_templates->setResizeMode(QListView::Adjust);
    inner->addWidget(label);
    inner->addWidget(lst_templates, 1);
    layout->addWidget(frame);
    connect(lst_templates, &QListWidget::itemClicked, this, [this] { lst_templates_Click(); });
    connect(lst_templates, &QListWidget::itemActivated, this, [this] { lst_templates_Click(); });
    return page;
}

QWidget *Wizard::makeListPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Enter the text to appear on your PowerPoint entry slide:"), page));
    txt_powerpoint = new QLineEdit(page);
    txt_powerpoint->setObjectName(QStringLiteral("txt_powerpoint"));
    txt_powerpoint->installEventFilter(this);
    layout->addWidget(txt_powerpoint);
    layout->addWidget(new QLabel(QStringLiteral("Enter the title for your list:"), page));
    txt_listtitle = new QLineEdit(page);
    txt_listtitle->setObjectName(QStringLiteral("txt_listtitle"));
    txt_listtitle->installEventFilter(this);
    layout->addWidget(txt_listtitle);
    layout->addWidget(
        new QLabel(QStringLiteral("Enter your list items here:  This can be left blank for live entry"), page));
    layout->addWidget(new QLabel(QStringLiteral("(One per line, enter for a new line)"), page));
    txt_listitems = new QPlainTextEdit(page);
    txt_listitems->setObjectName(QStringLiteral("txt_listitems"));
    txt_listitems->setLineWrapMode(QPlainTextEdit::NoWrap);
    txt_listitems->setTabChangesFocus(true);
    txt_listitems->installEventFilter(this);
    layout->addWidget(txt_listitems, 1);
    auto *fonts = new QHBoxLayout;
    fonts->addWidget(new QLabel(QStringLiteral("Font Settings:"), page));
    lbl_titletext = fontSample(page);
    fonts->addWidget(lbl_titletext);
    fonts->addWidget(new QLabel(QStringLiteral("Font Settings:"), page));
    lbl_itemstext = fontSample(page);
    fonts->addWidget(lbl_itemstext);
    fonts->addStretch(1);
    layout->addLayout(fonts);
    connect(lbl_titletext, &QToolButton::clicked, this,
        [this] { editFont(m_process.listTitleFont, lbl_titletext, &m_process.listTitleColour); });
    connect(lbl_itemstext, &QToolButton::clicked, this, [this] {
        m_process.listGridFont.colour = m_process.listGridFixedColour;
        editFont(m_process.listGridFont, lbl_itemstext, &m_process.listGridFixedColour);
    });
    auto *row = new QHBoxLayout;
    runByShowListTitle = new QCheckBox(QStringLiteral("List title at start"), page);
    runByShowListBeforePolling = new QCheckBox(QStringLiteral("List before polling"), page);
    row->addWidget(runByShowListTitle);
    row->addWidget(runByShowListBeforePolling);
    row->addStretch(1);
    layout->addLayout(row);
    connect(runByShowListTitle, &QCheckBox::toggled, this, [this](bool on) {
        if (!fillingPages)
            m_process.showListTitleAtStart = on ? 1 : 0;
    });
    connect(runByShowListBeforePolling, &QCheckBox::toggled, this, [this](bool on) {
        if (!fillingPages)
            m_process.showListBeforePolling = on ? 1 : 0;
    });
    return page;
}

QWidget *Wizard::makeAssessmentsPage()
{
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
        txt_assessment[size_t(k)]->installEventFilter(this);
        auto *frame = new QGroupBox(QStringLiteral("Enter your assessment scale"), tab);
        frame_assessment[size_t(k)] = frame;
        auto *grid = new QGridLayout(frame);
        for (int p = 1; p <= 10; ++p) {
            auto *box = new QLineEdit(frame);
            box->setObjectName(QStringLiteral("txt_answer%1").arg(10 * k + p));
            box->installEventFilter(this);
            txt_answer[size_t(10 * k + p - 1)] = box;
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
        connect(lbl_asstext[size_t(k)], &QToolButton::clicked, this, [this, k] {
            FontSpec &font = m_process.screens[size_t(k)].titleFont;
            if (font.name.isEmpty())
                font.name = QStringLiteral("Arial");
            if (font.size == 0)
                font.size = 18;
            editFont(font, lbl_asstext[size_t(k)]);
        });
        connect(lbl_scaletext[size_t(k)], &QToolButton::clicked, this,
            [this, k] { editFont(m_process.wizardScaleFonts[size_t(k)], lbl_scaletext[size_t(k)]); });
        tl->addWidget(frame);
        tl->addStretch(1);
        SSTab_Assessments->addTab(tab, QString::number(k + 1));
        connect(use, &QCheckBox::toggled, this, [this, k](bool on) {
            if (fillingPages)
                return;
            m_process.assessments[size_t(k)].active = on;
            CheckButtonStatus();
        });
        connect(txt_assessment[size_t(k)], &QLineEdit::editingFinished, this, &Wizard::CheckButtonStatus);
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
    connect(Opt_AssScalar, &QRadioButton::clicked, this, [this] { assessmentTypeClicked(1); });
    connect(Opt_AssBalance, &QRadioButton::clicked, this, [this] { assessmentTypeClicked(3); });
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
    connect(loadAssessmentButton, &QToolButton::clicked, this, &Wizard::cmd_loadasstemplate_Click);
    connect(saveAssessmentButton, &QToolButton::clicked, this, &Wizard::Cmd_SaveAsstemplate_Click);
    auto *voting = new QGroupBox(QStringLiteral("Voting"), page);
    auto *votingLayout = new QVBoxLayout(voting);
    opt_abstain = new QCheckBox(QStringLiteral("Use 0 for Abstain"), voting);
    votingLayout->addWidget(opt_abstain);
    connect(opt_abstain, &QCheckBox::clicked, this, [this](bool on) { m_process.useZeroForAbstain = on; });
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
        connect(opt_pca[size_t(r)], &QRadioButton::clicked, this, [this, r] { balanceRowsClicked(r + 1); });
        for (int c = 0; c < 3; ++c) {
            const int cell = r * 3 + c;
            auto *box = new QLineEdit(Frame_PCAScale);
            box->setObjectName(QStringLiteral("Txt_PCA%1").arg(cell));
            box->setMaxLength(4);
            Txt_PCA[size_t(cell)] = box;
            pca->addWidget(box, r + 1, c + 1);
            connect(box, &QLineEdit::textChanged, this, [this, cell] { balanceCellEdited(cell); });
        }
    }
    pca->addWidget(new QLabel(QStringLiteral("Choices"), Frame_PCAScale), 4, 0);
    lbl_scaletextPCA = fontSample(Frame_PCAScale);
    pca->addWidget(lbl_scaletextPCA, 4, 1);
    connect(lbl_scaletextPCA, &QToolButton::clicked, this, [this] {
        editFont(m_process.wizardScaleFonts[size_t(SSTab_Assessments->currentIndex())], lbl_scaletextPCA);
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
    connect(cmd_pcaImage, &QPushButton::clicked, this, &Wizard::cmd_pcaImage_Click);
    lower->addWidget(frame_pcaImage);
    layout->addLayout(lower);
    Frame_PCAScale->setVisible(false);
    frame_pcaImage->setVisible(false);
    return page;
}

QWidget *Wizard::makeOptionsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    SSTab_Options = new QTabWidget(page);
    SSTab_Options->setObjectName(QStringLiteral("SSTab_Options"));
    SSTab_Options->addTab(makeVotingTab(), QStringLiteral("Voting / CoI"));
    SSTab_Options->addTab(makeGraphingTab(), QStringLiteral("Graphing"));
    SSTab_Options->addTab(makeDisplayTab(), QStringLiteral("Display"));
    layout->addWidget(SSTab_Options);
    connect(SSTab_Options, &QTabWidget::currentChanged, this, &Wizard::SSTab_Options_Click);
    return page;
}

QWidget *Wizard::makeVotingTab()
{
    auto *voting = new QWidget;
    auto *vl = new QVBoxLayout(voting);
    auto *runBy = new QGroupBox(QStringLiteral("Run by..."), voting);
    auto *rl = new QVBoxLayout(runBy);
    runByOption = new QButtonGroup(this);
    auto *byList = new QRadioButton(QStringLiteral("Item list"), runBy);
    byList->setToolTip(QStringLiteral(
        "Vote on assessment 1 for each item in the list followed by assessment 2 for each item"));
    auto *byAssessment = new QRadioButton(QStringLiteral("Assessment"), runBy);
    byAssessment->setToolTip(QStringLiteral("Vote on assessment 1 and assessment 2 for the first item in the list, "
                                            "assessment 1 & assessment 2 for the second item in the list etc"));
    runByOption->addButton(byList, 0);
    runByOption->addButton(byAssessment, 1);
    byList->setChecked(true);
    rl->addWidget(byList);
    rl->addWidget(wrapped(kByListText, runBy));
    rl->addWidget(byAssessment);
    lbl_assessment = wrapped(kByAssessmentText, runBy);
    rl->addWidget(lbl_assessment);
    connect(runByOption, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            runByOption_Click(id);
    });
    vl->addWidget(runBy);

    auto *circle = new QGroupBox(QStringLiteral("Circle of Influence"), voting);
    auto *cl = new QVBoxLayout(circle);
    lbl_coi = wrapped(QString(), circle);
    lbl_coi->setText(QStringLiteral(
        "This area which is unique to tallixRirare enables you to add a 3rd axis to your Rirare Graph.\r\n\r\n"
        "It allows you to display a Circle of Influence (CoI) over the other assessments plotted.\r\n"
        "This means you could display how much control you have over risks, how much improvement you may think "
        "a certain measure will have (i.e. Increasing wages), how urgent it is to implement this change.\r\n\r\n"
        "Rirare can be used in a wide variety of applications and the use of a CoI offers you a power to "
        "diagnose and explore your process."));
    cl->addWidget(lbl_coi);
    lbl_noCoI = new QLabel(QStringLiteral("Not available with less than three assessments"), circle);
    lbl_noCoI->setVisible(false);
    cl->addWidget(lbl_noCoI);
    frame_coioptions = new QWidget(circle);
    frame_coioptions->setObjectName(QStringLiteral("frame_coioptions"));
    auto *coi = new QGridLayout(frame_coioptions);
    coi->setContentsMargins(0, 0, 0, 0);
    for (int s = 0; s < 2; ++s) {
        const size_t i = size_t(s);
        auto *label = new QLabel(s == 0 ? QStringLiteral("1st circle of influence") : QStringLiteral("2nd circle of influence"),
                                 frame_coioptions);
        coi->addWidget(label, s, 0);
        ComboListCircleOf[i] = new QComboBox(frame_coioptions);
        for (int k = 0; k < 9; ++k)
            ComboListCircleOf[i]->addItem(ordinalName(k) + QStringLiteral(" Assessment"));
        ComboListCircleOf[i]->addItem(QStringLiteral("None"));
        ComboListCircleOf[i]->setCurrentIndex(-1);
        ComboListCircleOf[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        ComboListCircleOf[i]->setMinimumContentsLength(16);
        label->setBuddy(ComboListCircleOf[i]);
        coi->addWidget(ComboListCircleOf[i], s, 1);
        Cmd_CoISettings[i] = new QPushButton(QStringLiteral("Settings"), frame_coioptions);
        Cmd_CoIColour[i] = new QPushButton(QStringLiteral("Colour"), frame_coioptions);
        for (QPushButton *b : {Cmd_CoISettings[i], Cmd_CoIColour[i]}) {
            b->setAutoDefault(false);
            b->setEnabled(false);
        }
        coi->addWidget(Cmd_CoISettings[i], s, 2);
        coi->addWidget(Cmd_CoIColour[i], s, 3);
        connect(ComboListCircleOf[i], &QComboBox::currentIndexChanged, this, [this, s] { ComboListCircleOf_Click(s); });
        connect(Cmd_CoISettings[i], &QPushButton::clicked, this, [this, s] { Cmd_CoISettings_Click(s); });
        connect(Cmd_CoIColour[i], &QPushButton::clicked, this, [this, s] { Cmd_CoIColour_Click(s); });
    }
    coi->setColumnStretch(1, 1);
    cl->addWidget(frame_coioptions);
    vl->addWidget(circle);
    vl->addStretch(1);
    return voting;
}

QWidget *Wizard::makeGraphingTab()
{
    auto *graphing = new QWidget;
    auto *gl = new QGridLayout(graphing);
    const auto store = [this](QCheckBox *box, qint16 &setting) {
        connect(box, &QCheckBox::toggled, this, [&setting](bool on) { setting = on ? 1 : 0; });
    };

    auto *distribution = new QGroupBox(QStringLiteral("Distribution Graph Display"), graphing);
    auto *dl = new QVBoxLayout(distribution);
    runByShowBarGraph = new QCheckBox(QStringLiteral("Display Distribution Graph after each vote"), distribution);
    dl->addWidget(runByShowBarGraph);
    store(runByShowBarGraph, m_process.showBarGraph);
    gl->addWidget(distribution, 0, 0, 1, 2);

    frameScatter = new QGroupBox(QStringLiteral("Scatter Graph Display"), graphing);
    auto *sl = new QVBoxLayout(frameScatter);
    runByShowScatter = new QCheckBox(QStringLiteral("Scatter graph after each pair of assessment votes"), frameScatter);
    sl->addWidget(runByShowScatter);
    store(runByShowScatter, m_process.showScatter);
    runByShowScatterOption = optionGroup({QStringLiteral("Most recent 2 assessments (1 pair) excluding C of I"),
                                             QStringLiteral("Cumulative assessments     (Multi pair)  excluding C of I")},
        sl, frameScatter, m_process.scatterDisplayOption);
    lbl_Scatter = new QLabel(QStringLiteral("Not available when running by item list"), frameScatter);
    sl->addWidget(lbl_Scatter);
    gl->addWidget(frameScatter, 1, 0, 1, 2);

    frameAverage = new QGroupBox(QStringLiteral("Average graph Display"), graphing);
    auto *al = new QVBoxLayout(frameAverage);
    frameAverageAfter = new QGroupBox(QStringLiteral("At end of list after..."), frameAverage);
    auto *afterLayout = new QVBoxLayout(frameAverageAfter);
    for (int k = 0; k < 9; ++k) {
        QCheckBox *box = new QCheckBox(QStringLiteral("Assessment %1").arg(k + 1), frameAverageAfter);
        runByShowAverages[size_t(k)] = box;
        afterLayout->addWidget(box);
        store(box, m_process.showAveragesAfter[size_t(k)]);
    }
    al->addWidget(frameAverageAfter);
    runByShowAveragesEnd = new QCheckBox(QStringLiteral("Show average graph at end of voting for ALL assessments"), frameAverage);
    runByShowAveragesEnd->setChecked(true);
    al->addWidget(runByShowAveragesEnd);
    store(runByShowAveragesEnd, m_process.showAveragesAtEnd);
    frameAverageOrder = new QGroupBox(QStringLiteral("Order..."), frameAverage);
    auto *ol = new QHBoxLayout(frameAverageOrder);
    averageDisplayOption = optionGroup({QStringLiteral("Hi->Lo"), QStringLiteral("Lo->Hi"), QStringLiteral("Alpha")}, ol,
        frameAverageOrder, m_process.averageOrder);
    frameAverageOrder->setVisible(false);
    al->addWidget(frameAverageOrder);
    lbl_average = new QLabel(QStringLiteral("Not available when running by assessment"), frameAverage);
    al->addWidget(lbl_average);
    al->addStretch(1);
    gl->addWidget(frameAverage, 2, 0);

    frameRirare = new QGroupBox(QStringLiteral("Rirare Graph Display"), graphing);
    auto *ml = new QVBoxLayout(frameRirare);
    frameRirareAfter = new QGroupBox(QStringLiteral("Display after..."), frameRirare);
    auto *rirareAfter = new QVBoxLayout(frameRirareAfter);
    for (int i = 1; i <= 9; ++i) {
        QCheckBox *box = new QCheckBox(
            i < 9 ? QStringLiteral("Assessment %1").arg(i + 1) : QStringLiteral("At end of voting"), frameRirareAfter);
        runByShowRirare[size_t(i)] = box;
        rirareAfter->addWidget(box);
        store(box, m_process.showRirareAfter[size_t(i)]);
    }
    ml->addWidget(frameRirareAfter);
    lbl_rirare = wrapped(QStringLiteral("Not available when less than two active assessments"), frameRirare);
    ml->addWidget(lbl_rirare);
    ml->addStretch(1);
    gl->addWidget(frameRirare, 2, 1);
    gl->setRowStretch(3, 1);
    return graphing;
}

QWidget *Wizard::makeDisplayTab()
{
    auto *display = new QWidget;
    auto *dl = new QGridLayout(display);

    auto *background = new QGroupBox(QStringLiteral("Background"), display);
    auto *bl = new QVBoxLayout(background);
    Img_bgnd = new QToolButton(background);
    Picture1 = new QToolButton(background);
    for (QToolButton *preview : {Img_bgnd, Picture1}) {
        preview->setIconSize(QSize(160, 120));
        preview->setAccessibleName(QStringLiteral("Background preview"));
        preview->setToolTip(QStringLiteral("Click on the preview to adjust the background settings"));
        bl->addWidget(preview, 0, Qt::AlignHCenter);
        connect(preview, &QToolButton::clicked, this, &Wizard::Img_bgnd_Click);
    }
    Picture1->setVisible(false);
    bl->addWidget(wrapped(QStringLiteral("Click on the preview to adjust the background settings"), background));
    bl->addStretch(1);
    dl->addWidget(background, 0, 0);
    pictimer = new QTimer(this);
    pictimer->setInterval(500);
    connect(pictimer, &QTimer::timeout, this, &Wizard::pictimer_Timer);

    auto *popup = new QGroupBox(QStringLiteral("List popup"), display);
    auto *pl = new QVBoxLayout(popup);
    ComboListPopup = new QComboBox(popup);
    ComboListPopup->addItems({QStringLiteral("Bottom centre"), QStringLiteral("Top centre")});
    pl->addWidget(ComboListPopup);
    connect(ComboListPopup, &QComboBox::currentIndexChanged, this,
        [this](int index) { m_process.listPopupPosition = qint16(std::max(index, 0)); });
    auto *popupModes = new QHBoxLayout;
    OptionListPopup = optionGroup({QStringLiteral("Auto hide"), QStringLiteral("Always on")}, popupModes, popup,
        m_process.listPopupMode);
    popupModes->addStretch(1);
    pl->addLayout(popupModes);
    pl->addWidget(wrapped(QStringLiteral("This controls if the item list will be automatically displayed when you go to "
                                         "a graph.  You can use Alt-L when you are in a graph to show/hide"),
        popup));
    pl->addStretch(1);
    dl->addWidget(popup, 0, 1);

    auto *values = new QGroupBox(QStringLiteral("Show graph as..."), display);
    auto *vl = new QVBoxLayout(values);
    auto *valueModes = new QHBoxLayout;
    graphPercentOrNumber = optionGroup({QStringLiteral("Percentages"), QStringLiteral("Numbers"), QStringLiteral("Both")},
        valueModes, values, m_process.percentOrNumber);
    valueModes->addStretch(1);
    vl->addLayout(valueModes);
    vl->addWidget(wrapped(
        QStringLiteral("We would advise that in groups of less than 20 you use numbers.  In larger groups use percentages."),
        values));
    dl->addWidget(values, 1, 0, 1, 2);

    auto *capture = new QGroupBox(QStringLiteral("Print manager graph auto-store"), display);
    auto *cl = new QGridLayout(capture);
    for (int g = 0; g < 5; ++g) {
        QCheckBox *box = new QCheckBox(QString::fromLatin1(kCaptureCaptions[g]), capture);
        CheckAutoCapture[size_t(g)] = box;
        cl->addWidget(box, g / 3, g % 3);
        connect(box, &QCheckBox::toggled, this,
            [this, g](bool on) { m_process.captureChartKinds[size_t(g)] = on ? 1 : 0; });
    }
    cl->addWidget(wrapped(QStringLiteral("Use this to auto-capture graphs for reporting with print manager.  "
                                         "Alternatively use Alt+S on the graphs you want"),
                      capture),
        2, 0, 1, 3);
    dl->addWidget(capture, 2, 0, 1, 2);
    dl->setRowStretch(3, 1);
    return display;
}

void Wizard::fillTemplates()
{
    lst_templates->clear();
    const QDir folder(findFileNoCase(m_context.installFolder, kProcessTemplates));
    for (const QString &name : folder.entryList(QDir::Files)) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && name.mid(dot + 1) == QLatin1String("mtt"))
            lst_templates->addItem(name.left(dot));
    }
}

void Wizard::firstPage()
{
    const int first = lst_templates->count() == 0 ? 1 : 0;
    if (SSTab1->currentIndex() == first)
        pageChanged(first);
    else
        SSTab1->setCurrentIndex(first);
}

std::array<AssessmentDraft, 9> Wizard::drafts() const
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

void Wizard::CheckButtonStatus()
{
    const int page = SSTab1->currentIndex();
    cmd_next->setEnabled(page != 3 || SSTab_Options->currentIndex() != 2);
    cmd_previous->setEnabled(page != 0);
    const std::array<AssessmentDraft, 9> d = drafts();
    for (int k = 0; k < 9; ++k)
        if (d[size_t(k)].used)
            m_process.assessmentNames[size_t(k)] = d[size_t(k)].name;
    const Readiness r = checkReadiness(d);
    m_process.averagePairs = r.averagePairing;
    if (r.ready) {
        cmd_finished->setToolTip(QString());
        cmd_finished->setEnabled(true);
        setButtonColour(cmd_finished, QColor(0, 255, 0));
        cmd_finished->setText(QStringLiteral("&Save && Go"));
    } else {
        clearGo();
    }
    Cmd_Clear->setEnabled(true);
}

void Wizard::clearGo()
{
    cmd_finished->setText(QStringLiteral("Not Ready - click for more information"));
    cmd_finished->setToolTip(kNotReady);
    cmd_finished->setEnabled(true);
    setButtonColour(cmd_finished, QColor(255, 0, 0));
}

void Wizard::cmd_next_Click()
{
    const int page = SSTab1->currentIndex();
    if (page < 2) {
        SSTab1->setCurrentIndex(page + 1);
    } else if (page == 2) {
        const int a = SSTab_Assessments->currentIndex();
        if (a + 1 < 9 && chk_useassessment[size_t(a)]->isChecked())
            SSTab_Assessments->setCurrentIndex(a + 1);
        else
            SSTab1->setCurrentIndex(3);
    } else {
        const int o = SSTab_Options->currentIndex();
        if (o + 1 < 3)
            SSTab_Options->setCurrentIndex(o + 1);
    }
}

void Wizard::cmd_previous_Click()
{
    const int page = SSTab1->currentIndex();
    if (page == 1) {
        SSTab1->setCurrentIndex(0);
    } else if (page == 2) {
        const int a = SSTab_Assessments->currentIndex();
        if (a > 0)
            SSTab_Assessments->setCurrentIndex(a - 1);
        else
            SSTab1->setCurrentIndex(1);
    } else if (page == 3) {
        const int o = SSTab_Options->currentIndex();
        if (o > 0) {
            SSTab_Options->setCurrentIndex(o - 1);
            return;
        }
        SSTab1->setCurrentIndex(2);
        if (SSTab1->currentIndex() != 2)
            return;
        for (int k = 8; k >= 0; --k)
            if (chk_useassessment[size_t(k)]->isChecked()) {
                SSTab_Assessments->setCurrentIndex(std::min(k + 1, 8));
                break;
            }
    }
}

void Wizard::pageChanged(int page)
{
    const int before = m_page;
    m_page = page;
    if (page != 0)
        Cmd_Clear->setEnabled(true);
    if (before == 2 && page != 2) {
        // Leaving the assessments: the tab on show is stored; checked only towards the options.
        const int shown = SSTab_Assessments->currentIndex();
        if (page > 1 && !fillingPages && !storeAndCheck(shown, true)) {
            fillingPages = true;
            SSTab1->setCurrentIndex(2);
            fillingPages = false;
            m_page = 2;
            CheckButtonStatus();
            return;
        }
        fillingPages = true;
        SSTab_Assessments->setCurrentIndex(0);
        fillingPages = false;
    }
    if (page == 1) {
        showSample(lbl_titletext, m_process.listTitleFont.name, m_process.listTitleColour);
        showSample(lbl_itemstext, m_process.listGridFont.name, m_process.listGridFixedColour);
        fillingPages = true;
        runByShowListTitle->setChecked(m_process.showListTitleAtStart != 0);
        runByShowListBeforePolling->setChecked(m_process.showListBeforePolling != 0);
        fillingPages = false;
    } else if (page == 2 && !fillingPages) {
        // Entered by the user: the first assessment, filled from the process. A return after a
        // failed check keeps the tab that failed.
        fillingPages = true;
        if (SSTab_Assessments->currentIndex() != 0)
            SSTab_Assessments->setCurrentIndex(0);
        fillAssessment(0);
        fillingPages = false;
    } else if (page == 3) {
        if (usedAssessments() == 0) {
            msg(QStringLiteral("You do not have any active assessments"));
            SSTab1->setCurrentIndex(2);
            return;
        }
        enterOptions();
    }
    CheckButtonStatus();
}

bool Wizard::storeAndCheck(int tab, bool report)
{
    const size_t k = size_t(tab);
    const bool used = chk_useassessment[k]->isChecked();
    m_process.assessments[k].active = used;
    m_process.assessmentNames[k] = txt_assessment[k]->text();
    bool ok = true;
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

void Wizard::assessmentTabChanged(int shown)
{
    const int left = m_assessmentTab;
    m_assessmentTab = shown;
    if (SSTab1->currentIndex() > 1 && !fillingPages && left != shown && !storeAndCheck(left, true)) {
        fillingPages = true;
        SSTab_Assessments->setCurrentIndex(left);
        m_assessmentTab = left;
        fillAssessment(left);
        fillingPages = false;
        CheckButtonStatus();
        return;
    }
    fillAssessment(shown);
}

void Wizard::fillAssessment(int tab)
{
    const size_t k = size_t(tab);
    const FontSpec &title = m_process.screens[k].titleFont;
    if (!title.name.isEmpty())
        showSample(lbl_asstext[k], title.name, title.colour);
    showSample(lbl_scaletext[k], m_process.wizardScaleFonts[k].name, m_process.wizardScaleFonts[k].colour);
    const bool wasFilling = fillingPages;
    fillingPages = true;
    showTypeFrames(tab);
    chk_useassessment[k]->setChecked(m_process.assessments[k].active);
    txt_assessment[k]->setText(m_process.assessmentNames[k]);
    const QStringList &texts = m_process.scaleTexts[k];
    const qsizetype n = std::min<qsizetype>(texts.size(), 10);
    for (qsizetype p = 0; p < n; ++p)
        txt_answer[size_t(10 * tab + p)]->setText(texts[p]);
    fillingPages = wasFilling;
    CheckButtonStatus();
}

void Wizard::showTypeFrames(int tab)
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
    const bool wasFilling = fillingPages;
    fillingPages = true;
    const int rows = std::clamp<int>(screen.balanceRows, 1, 3);
    opt_pca[size_t(rows - 1)]->setChecked(true);
    for (int c = 0; c < 9; ++c) {
        Txt_PCA[size_t(c)]->setText(QString::number(screen.balanceTable[size_t(c)]));
        Txt_PCA[size_t(c)]->setEnabled(c < 3 * rows);
    }
    txt_pcaImage->setText(screen.imagePath);
    showPicture(screen.imagePath);
    fillingPages = wasFilling;
}

void Wizard::assessmentTypeClicked(int type)
{
    const int tab = SSTab_Assessments->currentIndex();
    if (!fillingPages)
        m_process.screens[size_t(tab)].voteKind = VoteKind(type);
    showTypeFrames(tab);
    CheckButtonStatus();
}

void Wizard::balanceRowsClicked(int rows)
{
    const int tab = SSTab_Assessments->currentIndex();
    m_process.screens[size_t(tab)].balanceRows = qint16(rows);
    for (int c = 0; c < 9; ++c)
        Txt_PCA[size_t(c)]->setEnabled(c < 3 * rows);
}

void Wizard::balanceCellEdited(int cell)
{
    if (fillingPages)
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
    for (int other = 0; other < 9; ++other)
        if (other != cell && !isBalanceWeightCell(other) && !Txt_PCA[size_t(other)]->text().isEmpty()
            && balanceCellValue(Txt_PCA[size_t(other)]->text()) == v)
            Txt_PCA[size_t(other)]->clear();
}

QString Wizard::pictureFolderFile(const QString &stored) const
{
    if (stored.isEmpty())
        return QString();
    if (QFileInfo(stored).isAbsolute())
        return stored;
    return findFileNoCase(QFileInfo(m_process.processPath).absolutePath(), stored);
}

void Wizard::showPicture(const QString &stored)
{
    const QImage image = readPicture(pictureFolderFile(stored));
    if (image.isNull())
        img_pcaImage->clear();
    else
        img_pcaImage->setPixmap(QPixmap::fromImage(image));
}

void Wizard::cmd_pcaImage_Click()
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
    options.folder = findFileNoCase(m_context.installFolder, kRirareTemplates + QStringLiteral("assessment backgrounds/") + sub);
    const QString chosen = prompt().openFileName(options).value_or(QString());
    const QString folder = QFileInfo(m_process.processPath).absolutePath();
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile()) {
        screen.imagePath = storedPictureName(chosen, folder);
        showTypeFrames(tab);
    } else {
        screen.imagePath.clear();
        img_pcaImage->clear();
    }
    txt_pcaImage->setText(screen.imagePath);
    CheckButtonStatus();
}

int Wizard::usedAssessments() const
{
    int used = 0;
    for (int k = 0; k < 9; ++k)
        used += m_process.assessments[size_t(k)].active ? 1 : 0;
    return used;
}

void Wizard::enterOptions()
{
    fillingPages = true;
    const QFontMetrics metrics(font());
    // Captions shorter than the boxes leave room for the tick.
    const int room = metrics.averageCharWidth() * 34;
    for (int k = 0; k < 9; ++k) {
        const QString text = txt_assessment[size_t(k)]->text();
        if (text.isEmpty())
            continue;
        for (QComboBox *combo : ComboListCircleOf)
            combo->setItemText(k, m_process.assessmentNames[size_t(k)]);
        QString caption = text;
        while (!caption.isEmpty() && metrics.horizontalAdvance(caption) > room)
            caption.chop(1);
        runByShowAverages[size_t(k)]->setText(caption);
        runByShowAverages[size_t(k)]->setToolTip(text);
        if (k >= 1) {
            runByShowRirare[size_t(k)]->setText(caption);
            runByShowRirare[size_t(k)]->setToolTip(text);
        }
    }
    // Each option tab fills itself when it is shown.
    SSTab_Options->setCurrentIndex(1);
    SSTab_Options->setCurrentIndex(0);
    fillingPages = false;
}

void Wizard::SSTab_Options_Click()
{
    fillingPages = true;
    const int used = usedAssessments();
    for (int k = 0; k < 9; ++k) {
        const bool inUse = m_process.assessments[size_t(k)].active;
        const bool balance = inUse && m_process.screens[size_t(k)].voteKind == VoteKind::Balance;
        // A balance assessment always has its average graph at the end of the list.
        runByShowAverages[size_t(k)]->setEnabled(inUse && !balance);
        if (balance)
            runByShowAverages[size_t(k)]->setChecked(true);
        // The matrix after the second assessment is offered whether or not that one is used.
        if (k >= 2)
            runByShowRirare[size_t(k)]->setEnabled(inUse);
    }
    switch (SSTab_Options->currentIndex()) {
    case 0:
        fillVoting(used);
        break;
    case 1:
        fillGraphing(used);
        break;
    default:
        fillDisplay();
        break;
    }
    CheckButtonStatus();
    fillingPages = false;
}

void Wizard::fillVoting(int used)
{
    selectButton(runByOption, m_process.runByAssessment != 0 ? 1 : 0);
    if (used == 1) {
        selectButton(runByOption, 0);
        runByOption->button(1)->setEnabled(false);
        lbl_assessment->setText(QStringLiteral("Not available when only one assessment"));
    } else {
        runByOption->button(1)->setEnabled(true);
        lbl_assessment->setText(kByAssessmentText);
    }
    lbl_coi->setVisible(used >= 3);
    frame_coioptions->setVisible(used >= 3);
    lbl_noCoI->setVisible(used < 3);
    // The stored choices count as choices: a set with an assessment but no pair gets its pair
    // and its settings dialog.
    const bool wasFilling = fillingPages;
    fillingPages = false;
    for (int s = 0; s < 2; ++s) {
        QComboBox *combo = ComboListCircleOf[size_t(s)];
        const int entry = std::clamp<int>(m_process.cofIAssessment[size_t(s)], 0, 9);
        if (combo->currentIndex() == entry)
            ComboListCircleOf_Click(s);
        else
            combo->setCurrentIndex(entry);
    }
    fillingPages = wasFilling;
}

void Wizard::fillGraphing(int used)
{
    const RirareProcess &p = m_process;
    runByShowBarGraph->setChecked(p.showBarGraph != 0);
    runByShowScatter->setChecked(p.showScatter != 0);
    selectButton(runByShowScatterOption, p.scatterDisplayOption != 0 ? 1 : 0);
    const bool matrix = used >= 2;
    frameRirare->setEnabled(matrix);
    frameRirareAfter->setVisible(matrix);
    lbl_rirare->setVisible(!matrix);
    for (int i = 1; i <= 9; ++i)
        runByShowRirare[size_t(i)]->setChecked(p.showRirareAfter[size_t(i)] != 0);
    // The average boxes show what is stored, so what the page shows is what is saved.
    for (int k = 0; k < 9; ++k)
        runByShowAverages[size_t(k)]->setChecked(p.showAveragesAfter[size_t(k)] != 0);
    runByShowAveragesEnd->setChecked(p.showAveragesAtEnd != 0);
    const bool byList = runByOption->checkedId() != 1;
    frameScatter->setEnabled(!byList);
    lbl_Scatter->setVisible(byList);
    runByShowScatter->setVisible(!byList);
    for (QAbstractButton *b : runByShowScatterOption->buttons())
        b->setVisible(!byList);
    frameAverage->setEnabled(byList);
    lbl_average->setVisible(!byList);
    frameAverageAfter->setVisible(byList);
    runByShowAveragesEnd->setVisible(byList);
    frameAverageOrder->setVisible(false);
}

void Wizard::runByOption_Click(int index)
{
    m_process.runByAssessment = qint16(index == 1 ? 1 : 0);
    if (index == 1) {
        runByShowAveragesEnd->setChecked(false);
        for (QCheckBox *box : runByShowAverages)
            box->setChecked(false);
    } else {
        runByShowScatter->setChecked(false);
    }
    allowBalance();
}

void Wizard::allowBalance()
{
    const bool byAssessment = m_process.runByAssessment == 1;
    Frame_AssType->setToolTip(byAssessment ? kNoBalanceByAssessment : QString());
    Opt_AssBalance->setEnabled(!byAssessment);
}

void Wizard::ComboListCircleOf_Click(int s)
{
    const size_t i = size_t(s);
    if (fillingPages || ComboListCircleOf[i]->currentIndex() < 0)
        return;
    const int entry = ComboListCircleOf[i]->currentIndex();
    if (entry < 0 || entry >= 9) {
        m_process.cofIPair[i] = 9;
        m_process.cofIAssessment[i] = 9;
        Cmd_CoIColour[i]->setEnabled(false);
        Cmd_CoISettings[i]->setEnabled(false);
        return;
    }
    Cmd_CoIColour[i]->setEnabled(true);
    Cmd_CoISettings[i]->setEnabled(true);
    m_process.cofIAssessment[i] = qint16(entry);
    if (m_process.cofIPair[i] == 9) {
        m_process.cofIPair[i] = qint16(s + 1);
        Cmd_CoISettings[i]->click();
    }
}

void Wizard::Cmd_CoISettings_Click(int s)
{
    const TopMostLift lift(this);
    circleOfInfluence dialog(m_process, s, this);
    showOver(dialog, this);
}

void Wizard::Cmd_CoIColour_Click(int s)
{
    const TopMostLift lift(this);
    const int n = ComboListCircleOf[size_t(s)]->currentIndex() + 1;
    assessmentRagging dialog(m_process, n, this);
    dialog.setWindowTitle(QStringLiteral("Assessment %1").arg(n));
    // Placed once shown, when its size is final.
    const auto place = [this, &dialog] {
        const QRect area = frameGeometry();
        dialog.move(area.left(), area.top() + area.height() - dialog.frameGeometry().height());
    };
    dialog.adjustSize();
    place();
    QTimer::singleShot(0, &dialog, place);
    dialog.exec();
}

void Wizard::Img_bgnd_Click()
{
    const TopMostLift lift(this);
    ColourChooserHooks hooks;
    hooks.installFolder = m_context.installFolder;
    hooks.wizardMode = true;
    hooks.refreshWizardPreview = [this] {
        SSTab_Options->setCurrentIndex(1);
        SSTab_Options->setCurrentIndex(2);
    };
    hooks.screenSize = [this] { return screen() ? screen()->size() : QSize(); };
    colourChooser chooser(m_process, hooks, this);
    showOver(chooser, this);
}

void Wizard::drawPreviewColours()
{
    const RirareProcess &p = m_process;
    QPixmap pixmap(Picture1->iconSize());
    const QColor first(p.gradientFromRed, p.gradientFromGreen, p.gradientFromBlue);
    if (p.backgroundGradient != 0) {
        QPainter painter(&pixmap);
        drawGradient(painter, pixmap.rect(), p.gradientDirection, first,
                     QColor(p.gradientToRed, p.gradientToGreen, p.gradientToBlue));
    } else {
        pixmap.fill(first);
    }
    Picture1->setIcon(QIcon(pixmap));
}

bool Wizard::slideBackgroundSet() const
{
    const QFileInfo path(QDir::fromNativeSeparators(m_process.backgroundPicturePath));
    return !m_process.backgroundPicturePath.isEmpty()
        && path.fileName().compare(QLatin1String("tmpbg.bmp"), Qt::CaseInsensitive) == 0
        && QDir::cleanPath(path.absolutePath()) == QDir::cleanPath(QFileInfo(m_context.installFolder).absoluteFilePath());
}

void Wizard::fillDisplay()
{
    pictimer->stop();
    // The slide background of a new process: the current slide is taken the first time.
    const bool slide = slideBackgroundSet();
    if (slide && !m_slideGrabbed && m_context.grabSlideBackground) {
        m_slideGrabbed = true;
        m_context.grabSlideBackground(m_process);
        // Over the presentation's window again, which the show's end brings forward.
        TopMostLift::setTopMost(this, true);
        activateWindow();
    }
    const QString file = backgroundPictureFile(m_process);
    if (m_process.backgroundPicturePath.isEmpty() || (slide && !fileExists(file))) {
        // No picture, or no slide to take one from: the colours the show's background paints.
        Picture1->setVisible(true);
        Img_bgnd->setVisible(false);
        drawPreviewColours();
        if (m_process.backgroundGradient != 0) {
            previewTicks = 0;
            pictimer->start();
        }
    } else if (fileExists(file)) {
        // A picture that cannot be read shows nothing.
        const QImage image = readPicture(file);
        Img_bgnd->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image.scaled(Img_bgnd->iconSize()))));
        Picture1->setVisible(false);
        Img_bgnd->setVisible(true);
    } else {
        prompt().msgBox(QStringLiteral("Image file not found"), Msg::OkOnly, QStringLiteral("File Missing"));
    }
    ComboListPopup->setCurrentIndex(m_process.listPopupPosition != 0 ? 1 : 0);
    selectButton(OptionListPopup, m_process.listPopupMode != 0 ? 1 : 0);
    selectButton(graphPercentOrNumber, std::clamp<int>(m_process.percentOrNumber, 0, 2));
    for (int g = 0; g < 5; ++g)
        CheckAutoCapture[size_t(g)]->setChecked(m_process.captureChartKinds[size_t(g)] != 0);
}

void Wizard::pictimer_Timer()
{
    if (++previewTicks >= 4) {
        pictimer->stop();
        previewTicks = 0;
    }
    drawPreviewColours();
}

void Wizard::editFont(FontSpec &target, QToolButton *sample, qint32 *colour)
{
    QFont font;
    font.setFamily(target.name);
    if (target.size > 0)
        font.setPointSizeF(target.size);
    font.setBold(target.bold);
    font.setItalic(target.italic);
    font.setStrikeOut(target.strikethrough);
    font.setUnderline(target.underline);
    const FontChoice opened{font, colourOf(colour ? *colour : target.colour)};
    const FontChoice chosen = prompt().fontDialog(opened, QString(), this).value_or(opened);
    target.name = chosen.font.family();
    target.size = chosen.font.pointSizeF() > 0 ? chosen.font.pointSizeF() : target.size;
    target.bold = chosen.font.bold();
    target.italic = chosen.font.italic();
    target.strikethrough = chosen.font.strikeOut();
    target.underline = chosen.font.underline();
    target.colour = storedColour(chosen.colour);
    if (colour)
        *colour = target.colour;
    showSample(sample, target.name, target.colour);
}

void Wizard::Cmd_Clear_Click()
{
    fillingPages = true;
    for (QLineEdit *box : txt_answer)
        box->clear();
    for (QGroupBox *frame : frame_assessment)
        frame->setVisible(true);
    initNewProcess(m_process, m_context.newProcess);
    allowBalance();
    for (int k = 0; k < 9; ++k)
        txt_assessment[size_t(k)]->setText(m_process.assessmentNames[size_t(k)]);
    txt_powerpoint->setText(kDefaultSlideText);
    txt_listtitle->clear();
    txt_listitems->clear();
    for (QComboBox *combo : ComboListCircleOf)
        combo->setCurrentIndex(-1);
    firstPage();
    CheckButtonStatus();
    fillingPages = false;
}

void Wizard::lst_templates_Click()
{
    QListWidgetItem *chosen = lst_templates->currentItem();
    if (!chosen)
        return;
    const QString name = chosen->text();
    Cmd_Clear_Click();
    fillingPages = true;
    const QString path
        = findFileNoCase(m_context.installFolder, kProcessTemplates + QLatin1Char('/') + name + QStringLiteral(".mtt"));
    QString items;
    if (fileExists(path)) {
        resetRunPosition(m_process);
        LoadHooks hooks;
        if (m_context.loadHooks) {
            hooks = m_context.loadHooks();
        } else {
            hooks.isFontInstalled = isFontInstalled;
            hooks.screens = m_context.newProcess;
            hooks.showMessage = [](const QString &text, MsgIcon, const QString &title) {
                prompt().msgBox(text, Msg::OkOnly | Msg::Information, title);
            };
        }
        hooks.wizardMode = true;
        loadProcessFile(m_process, path, hooks);
        m_process.processPath = m_process.resultsFolder + QStringLiteral("NULL");
        const bool keep = !m_process.items.isEmpty()
                          && prompt().msgBox(QStringLiteral("Import item list?"), Msg::YesNo | Msg::Question, kMatrixTitle)
                                 == MsgResult::Yes;
        if (!keep) {
            m_process.items.clear();
            for (Category &c : m_process.categories)
                c.members.clear();
            m_process.currentItemText.clear();
        }
        QStringList lines;
        for (const RiskItem &item : m_process.items)
            lines.append(item.text);
        items = lines.join(QStringLiteral("\r\n"));
    }
    txt_powerpoint->setText(name);
    txt_listtitle->setText(m_process.listTitle);
    txt_listitems->setPlainText(items);
    for (int k = 0; k < 9; ++k)
        txt_assessment[size_t(k)]->setText(m_process.assessmentNames[size_t(k)]);
    SSTab1->setCurrentIndex(2);
    fillAssessment(1);
    fillAssessment(0);
    SSTab1->setCurrentIndex(1);
    CheckButtonStatus();
    fillingPages = false;
}

void Wizard::cmd_loadasstemplate_Click()
{
    const int tab = SSTab_Assessments->currentIndex();
    FileDialogOptions options;
    options.filter = QStringLiteral("Template files (*.xyt)|*.xyt");
    options.folder = findFileNoCase(m_context.installFolder, kAssessmentTemplates);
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
    m_process.scaleTexts[size_t(tab)] = QStringList(t.points.size());
    m_process.screens[size_t(tab)].pointCount = qint16(t.points.size());
    for (int p = 0; p < 10; ++p)
        txt_answer[size_t(10 * tab + p)]->setText(p < t.points.size() ? t.points[p] : QString());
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
    m_process.assessments[size_t(tab)].active = true;
    CheckButtonStatus();
}

void Wizard::Cmd_SaveAsstemplate_Click()
{
    const int tab = SSTab_Assessments->currentIndex();
    FileDialogOptions options;
    options.filter = QStringLiteral("Template files (*.xyt)|*.xyt");
    options.folder = findFileNoCase(m_context.installFolder, kAssessmentTemplates);
    QString path = prompt().saveFileName(options).value_or(QString());
    if (path.isEmpty())
        return;
    if (!path.toUpper().endsWith(QLatin1String(".XYT")))
        path += QStringLiteral(".xyt");
    if (isReadOnly(path)) {
        if (prompt().msgBox(path + QStringLiteral(" is read only - would you like to overwrite it?"), Msg::YesNo, kMatrixTitle)
            != MsgResult::Yes)
            return;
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
    t.layout = layoutOfScreen(screen, m_context.newProcess.size);
    t.layout.promptText = t.text;
    t.layout.chartShadow = m_process.chartShadowFlag;
    t.pointRects = pointRectsOfScreen(screen, int(t.points.size()), m_context.newProcess.size);
    const FileResult written = writeAssessmentTemplate(path, t, TemplateVariant::Wizard);
    if (!written)
        msg(written.error, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
}

void Wizard::cmd_finished_Click()
{
    if (SSTab1->currentIndex() == 2)
        storeAndCheck(SSTab_Assessments->currentIndex(), true);
    CheckButtonStatus();
    if (!cmd_finished->toolTip().isEmpty()) {
        QString text = cmd_finished->toolTip();
        text.replace(QLatin1Char(','), QLatin1Char('\n'));
        msg(text);
        return;
    }
    m_process.listPopupPosition = qint16(std::max(ComboListPopup->currentIndex(), 0));
    const RiskListResult list = createRiskList(m_process, txt_listtitle->text(), txt_listitems->toPlainText());
    if (!list.ok) {
        msg(list.message, Msg::OkOnly | Msg::Exclamation);
        return;
    }
    const QString folder = m_process.resultsFolder;
    const QString suggested = joinPath(folder, nextProcessName(folder));
    QString path;
    {
        // Below the name question; on top again, and still shown, when it is cancelled.
        const TopMostLift lift(this);
        path = askProcessFileName(m_process, suggested, m_context.newProcess.size);
    }
    if (path.isEmpty())
        return;
    hide();
    if (m_context.insertSlide)
        m_context.insertSlide(txt_powerpoint->text(), fileNameOf(path));
    endWizard();
}

void Wizard::endWizard()
{
    if (m_ended)
        return;
    m_ended = true;
    hide();
    // The slide's picture was the wizard's scratch: a process with the slide as background takes
    // it again when it shows.
    deleteMarker(findFileNoCase(m_context.installFolder, QStringLiteral("tmpbg.bmp")));
    if (m_context.presentationOpen && m_context.presentationOpen() && m_context.sendCommand)
        m_context.sendCommand(QStringLiteral("EndWizard"));
    if (m_context.endProgram)
        m_context.endProgram();
}

void Wizard::closeEvent(QCloseEvent *event)
{
    event->accept();
    endWizard();
}

void Wizard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Wizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QLatin1String("\"")) {
            prompt().msgBox(QStringLiteral("You are not allowed to use quote marks \" in Rirare, please use ' instead"));
            if (auto *line = qobject_cast<QLineEdit *>(watched))
                line->insert(QStringLiteral("'"));
            else if (auto *text = qobject_cast<QPlainTextEdit *>(watched))
                text->insertPlainText(QStringLiteral("'"));
            return true;
        }
    } else if (event->type() == QEvent::FocusOut
               && std::find(txt_answer.begin(), txt_answer.end(), watched) != txt_answer.end()) {
        // Leaving a point of the scale can make the process ready.
        CheckButtonStatus();
    } else if (event->type() == QEvent::FocusOut && watched == txt_listitems) {
        const QString text = txt_listitems->toPlainText();
        if (text.contains(QLatin1Char('"'))) {
            QString clean = text;
            clean.replace(QLatin1Char('"'), QLatin1Char('\''));
            txt_listitems->setPlainText(clean);
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == txt_powerpoint) {
        if (txt_powerpoint->text() == kDefaultSlideText)
            txt_powerpoint->clear();
    } else if (event->type() == QEvent::FocusIn) {
        auto *line = qobject_cast<QLineEdit *>(watched);
        if (line && line->text() == kDefaultFirstPoint)
            line->clear();
    }
    return QWidget::eventFilter(watched, event);
}

void keepWholeOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    // Not framed yet: room for a title bar and borders as window managers draw them, above or
    // below the window (a manager may put the frame's corner where the window's was asked).
    if (frame == window->geometry())
        frame = frame.adjusted(-kFrameSide, -kFrameTop, kFrameSide, kFrameTop);
    QPoint shift;
    if (frame.right() > room.right())
        shift.rx() = room.right() - frame.right();
    if (frame.bottom() > room.bottom())
        shift.ry() = room.bottom() - frame.bottom();
    shift.rx() = std::max(shift.x(), room.left() - frame.left());
    shift.ry() = std::max(shift.y(), room.top() - frame.top());
    if (!shift.isNull())
        window->move(window->pos() + shift);
}

}  // namespace tallix::rirare
