/*
 * Builds the voting page and carries its settings between PendingPreferences and the controls:
 * fill() shows them and read() collects them. The end-of-vote sound takes another path, since the
 * handlers made in connectSound() write its switch and file straight into the RirareProcess, so
 * read() leaves both out. build() must run first because the other methods use the controls it
 * makes, and the preview player exists only once connectSound() has run.
 */
#include "rirare/prefs/forms/VotingTab.h"

#include "common/Prompt.h"
#include "common/Val.h"
#include "platform/sound/MediaPlayer.h"
#include "rirare/prefs/forms/PreferenceTabParts.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/store/MtxCodec.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tallix::rirare {

using namespace prefparts;

void VotingTab::build(QTabWidget *tabs)
{
    QObject *owner = tabs;
    auto *grid = new QGridLayout;
    auto *left = new QVBoxLayout;
    auto *graphAs = new QVBoxLayout;
    frame(QStringLiteral("Show graph as..."), left, graphAs);
    graphPercentOrNumber = options({QStringLiteral("Percentages"), QStringLiteral("Numbers"), QStringLiteral("Both")}, graphAs, owner);
    auto *scale = new QVBoxLayout;
    frame(QStringLiteral("Graph Scale"), left, scale);
    // Put together by hand because the letters' box has to share a row with its option. The ids
    // are the numbers kept in scatterScaleMode: 0 in full, 1 abbreviated, 2 as numbers. fill() and
    // connectScale() compare with 1 to decide whether the letters' box is enabled.
    OptionScatterScale = new QButtonGroup(owner);
    auto *full = new QRadioButton(QStringLiteral("Show in full"));
    auto *abbreviate = new QRadioButton(QStringLiteral("Abbreviate to"));
    auto *numbers = new QRadioButton(QStringLiteral("Use numbers"));
    OptionScatterScale->addButton(full, 0);
    OptionScatterScale->addButton(abbreviate, 1);
    OptionScatterScale->addButton(numbers, 2);
    scale->addWidget(full);
    auto *abbreviateRow = new QHBoxLayout;
    abbreviateRow->addWidget(abbreviate);
    TextScatterScaleAbbreviate = line(abbreviateRow, 3);
    TextScatterScaleAbbreviate->setAccessibleName(QStringLiteral("Letters"));
    abbreviateRow->addWidget(new QLabel(QStringLiteral("letters")));
    abbreviateRow->addStretch();
    scale->addLayout(abbreviateRow);
    scale->addWidget(numbers);
    left->addStretch();
    grid->addLayout(left, 0, 0);

    auto *right = new QVBoxLayout;
    auto *source = new QVBoxLayout;
    frame(QStringLiteral("When displaying results use..."), right, source);
    CheckUseLivePostal = options({QStringLiteral("Live votes only"), QStringLiteral("Postal votes only"),
                                     QStringLiteral("Live and postal votes")},
        source, owner);
    auto *voting = new QVBoxLayout;
    frame(QStringLiteral("Voting"), right, voting);
    opt_abstain = check(QStringLiteral("Use 0 for Abstain"), voting);
    auto *startRow = new QHBoxLayout;
    voting->addLayout(startRow);
    startFromOptionButton = options({QStringLiteral("0"), QStringLiteral("1")}, startRow, owner);
    // The start options and the mouse box below are hidden but must still exist, because fill()
    // sets them and read() takes scaleStart and trapMouse back from them.
    for (QAbstractButton *b : startFromOptionButton->buttons())
        hideControl(b);
    runningOrderTrapMouse = check(QStringLiteral("Trap mouse"), voting);
    hideControl(runningOrderTrapMouse);
    auto *sound = new QVBoxLayout;
    frame(QStringLiteral("Sound"), right, sound);
    chk_EndOfVoteSound = check(QStringLiteral("Play End Of Vote Sound"), sound);
    auto *soundRow = new QHBoxLayout;
    sound->addLayout(soundRow);
    txt_EndOfVoteSound = line(soundRow);
    txt_EndOfVoteSound->setAccessibleName(QStringLiteral("End of vote sound file"));
    cmd_EndOfVoteSoundBrowse = button(QStringLiteral("Browse"), soundRow);
    WMP = new QToolButton;
    WMP->setText(QStringLiteral("Play"));
    WMP->setAccessibleName(QStringLiteral("Play the sound"));
    WMP->setCheckable(true);
    WMP->hide();
    soundRow->addWidget(WMP);
    // Matches the unticked box above. A check box emits toggled only when its state changes, so
    // loading a switched-off sound would not disable these two.
    txt_EndOfVoteSound->setEnabled(false);
    cmd_EndOfVoteSoundBrowse->setEnabled(false);
    right->addStretch();
    grid->addLayout(right, 0, 1);
    page(tabs, QStringLiteral("Voting"), grid);
    // A negative count becomes 0. setText() raises textChanged again, but the second call finds 0,
    // which is not below 0, and ends there; entering -3 therefore gives one correction and no
    // loop.
    QObject::connect(TextScatterScaleAbbreviate, &QLineEdit::textChanged, tabs, [this](const QString &text) {
        if (val(text) < 0)
            TextScatterScaleAbbreviate->setText(QStringLiteral("0"));
    });
}

void VotingTab::fill(const PendingPreferences &s)
{
    selectButton(graphPercentOrNumber, s.graphValueMode);
    selectButton(OptionScatterScale, s.scatterScaleMode);
    TextScatterScaleAbbreviate->setText(s.scatterLettersText);
    // Set directly as well as in connectScale(), because idToggled is silent when the stored
    // option is already the checked one.
    TextScatterScaleAbbreviate->setEnabled(s.scatterScaleMode == 1);
    selectButton(CheckUseLivePostal, s.resultSource);
    if (s.useZeroForAbstain)
        opt_abstain->setChecked(true);
    selectButton(startFromOptionButton, s.scaleStart);
    setChecked(runningOrderTrapMouse, s.trapMouse);
    setChecked(chk_EndOfVoteSound, s.endOfVoteSound);
    txt_EndOfVoteSound->setText(s.endOfVoteSoundFile);
}

void VotingTab::read(PendingPreferences &s) const
{
    s.graphValueMode = selectedButton(graphPercentOrNumber);
    s.scatterScaleMode = selectedButton(OptionScatterScale);
    s.scatterLettersText = TextScatterScaleAbbreviate->text();
    s.resultSource = selectedButton(CheckUseLivePostal);
    s.useZeroForAbstain = opt_abstain->isChecked();
    s.scaleStart = selectedButton(startFromOptionButton);
    s.trapMouse = runningOrderTrapMouse->isChecked();
}

// Judges by extension and not by content. suffix() is the part after the last dot and case is
// ignored, so bell.old.MP3 passes if it exists, while an empty path, a missing file or a folder
// named x.wav fails at isFile().
bool isSoundFile(const QString &path)
{
    static const QStringList kinds{
        QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("wma"), QStringLiteral("mid")};
    const QFileInfo file(path);
    return file.isFile() && kinds.contains(file.suffix(), Qt::CaseInsensitive);
}

// Both are defined here, where MediaPlayer is a complete type, because the unique_ptr member needs
// that to delete the player. The header only forward declares the class.
VotingTab::VotingTab() = default;
VotingTab::~VotingTab() = default;

void VotingTab::connectScale(QWidget *window)
{
    // A change of option emits twice, once for the button going off and once for the one coming
    // on. Going from 1 to 2, the signal for 1 is passed over and the one for 2 disables the box.
    QObject::connect(OptionScatterScale, &QButtonGroup::idToggled, window, [this](int option, bool on) {
        if (on)
            TextScatterScaleAbbreviate->setEnabled(option == 1);
    });
}

void VotingTab::connectSound(RirareProcess &process, QWidget *window, const bool &loading)
{
    // process and loading are held by reference and looked at when the signal comes, so both must
    // live as long as window, whose destruction ends the connection. While loading, the controls
    // still follow the switch but nothing is stored.
    QObject::connect(chk_EndOfVoteSound, &QCheckBox::toggled, window, [this, &process, &loading](bool on) {
        txt_EndOfVoteSound->setEnabled(on);
        cmd_EndOfVoteSoundBrowse->setEnabled(on);
        if (!loading)
            process.endSoundOn = on ? 1 : 0;
    });
    m_process = &process;
    m_window = window;
    // Must exist before the handlers below can run, as they use the player without a test for
    // null.
    m_player = std::make_unique<sound::MediaPlayer>();
    // A second handler on the same signal. Qt calls them in the order they were connected, so
    // endSoundOn is stored before the player is set up.
    QObject::connect(chk_EndOfVoteSound, &QCheckBox::toggled, window, [this](bool on) { soundSwitched(on); });
    QObject::connect(cmd_EndOfVoteSoundBrowse, &QPushButton::clicked, window, [this] { browseSound(); });
    QObject::connect(WMP, &QToolButton::toggled, window, [this](bool on) {
        if (on)
            m_player->play();
        else
            m_player->stop();
    });
}

// Puts the preview back to rest on either change of the switch. Unchecking the play button stops
// the player through its own handler only if the button was checked, so stop() is also called
// directly. With the sound off, the player is given an empty name.
void VotingTab::soundSwitched(bool on)
{
    QToolButton *play = WMP;
    play->setChecked(false);
    m_player->stop();
    // Only a sound file goes to the player; any other stored name is passed over.
    m_player->setFileName(on && isSoundFile(m_process->endSoundFile) ? m_process->endSoundFile : QString());
    play->setEnabled(on);
    play->setVisible(on);
}

// The filter shapes what the dialog offers, but the pick itself is still tested with
// isSoundFile(); a refused one leaves the process, the box and the player as they were.
void VotingTab::browseSound()
{
    FileDialogOptions options;
    options.title = QStringLiteral("Select Sound File");
    options.folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Sounds/OtherSounds");
    options.filter = QStringLiteral("Sounds (*.wav;*.mp3;*.wma;*.mid)|*.wav;*.mp3;*.wma;*.mid");
    const std::optional<QString> chosen = prompt().openFileName(options);
    // Cancel keeps the sound there is.
    if (!chosen || chosen->isEmpty())
        return;
    if (!isSoundFile(*chosen)) {
        const TopMostLift lift(m_window);
        prompt().msgBox(QStringLiteral("Please choose a sound file (.wav, .mp3, .wma or .mid)."),
            Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return;
    }
    // The process keeps the full path while the box shows the file name alone: for
    // D:/Bells/end.wav the box reads end.wav.
    m_process->endSoundFile = *chosen;
    txt_EndOfVoteSound->setText(QFileInfo(*chosen).fileName());
    // Playing ends before the player gets its new file, and the unchecked button is ready to start
    // that file at the next click.
    WMP->setChecked(false);
    m_player->stop();
    m_player->setFileName(*chosen);
}

}  // namespace tallix::rirare
