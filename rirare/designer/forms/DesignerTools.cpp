/*
 * Adds the editing tools to a designer window that is already built: balance rows, extra menus and
 * shortcuts, alignment buttons, layout and template files, and stepping through items or pairs. A
 * single DesignerTools object per window, owned by it and found again by object name, connects the
 * window's signals to handlers here. The handlers take the label or scale point last picked from
 * the DesignerScreen, change the widgets and write the same choice into the AssessmentScreen
 * design, so both have to be kept in step. Geometry is worked out in twips and turned into pixels
 * only when a widget is placed. Loading a template and spell checking end by activating the
 * assessment again, which shows the changed data.
 */
#include "rirare/designer/forms/DesignerTools.h"

#include "common/Files.h"
#include "common/Val.h"
#include "common/forms/ChooserPrompt.h"
#include "platform/system/Paths.h"
#include "rirare/designer/BalanceKeys.h"
#include "rirare/designer/DesignTemplate.h"
#include "rirare/designer/ScaleArrangement.h"
#include "rirare/designer/forms/Criteria_Master.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/SpellCheck.h"
#include "rirare/results/forms/DesktopFiles.h"
#include "rirare/results/forms/SpellDialog.h"
#include "rirare/specialvotes/AssessmentLayoutFile.h"
#include "rirare/store/forms/InstalledFonts.h"
#include "rirare/store/forms/StoredColour.h"
#include "rirare/store/TemplateFolders.h"
#include "rirare/store/MatrixTitle.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace tallix::rirare {
namespace {

// The tools object is found again by this name alone and then cast without a type check, so no
// other direct child of the window may carry it.
const QString kToolsName = QStringLiteral("designerTools");
const QString kTemplateFilter = QStringLiteral("Template files (*.xyt)|*.xyt");
const QString kTemplateKind = QStringLiteral("assessments");
// The cut-off slider of the balance frame is never shown or moved: it keeps its start.
constexpr int kSifterSliderStart = 50;
// Room kept under the scale for the bottom buttons in Normal View.
constexpr double kNormalViewAllowance = 600;

// Zero-based position in the vote's list of balance pairs. It lives at file level, so all designer
// windows share it and it outlasts each of them.
int g_pairPosition = 0;

// Which of the design's three fonts, colours and alignments a label follows. None marks a label
// that has no such style, and the handlers leave it alone.
enum class Style { None, Title, Item, Scale };

// A small picture of a text alignment: three lines set left (0), right (1) or centred (2).
QIcon alignmentIcon(int alignment)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    const int widths[] = {12, 8, 10, 6};
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        // The four lines have different widths so that the alignment can be seen. The second, 8
        // wide, starts at x = 2 set left, at 14 - 8 = 6 set right and at (16 - 8) / 2 = 4 centred;
        // lines set right all end at x = 13.
        const int left = alignment == 0 ? 2 : alignment == 1 ? 14 - w : (16 - w) / 2;
        painter.drawLine(left, 3 + 3 * i, left + w - 1, 3 + 3 * i);
    }
    return QIcon(picture);
}

// Carries no Q_OBJECT macro, which is enough for connecting to member functions and lambdas but
// rules out finding it by type; the free functions below look it up by name instead.
class DesignerTools : public QObject
{
public:
    explicit DesignerTools(Criteria_Master &window);

    // The point is in global screen coordinates, as QMenu::popup expects. The call returns at
    // once, while the menu is still open.
    void showTextMenu(QPoint at) { assessmentMenu->popup(at); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DesignerScreen &screen() { return w.elements(); }
    AssessmentScreen &design() { return w.elements().design(); }
    // The window's size in twips. The true flag goes with vertical measures, here and in the other
    // conversions.
    ReferenceSize windowTwips() { return {screen().tw(w.width()), screen().tw(w.height(), true)}; }

    void buildBalanceFrame();
    void buildMenus();
    void buildAlignmentButtons();
    QAction *key(const QKeySequence &keys, std::function<void()> run);

    void cmd_SaveLayout_Click();
    void opt_pca_Click(int rows);
    void Txt_PCA_Change(int box);
    void showBalanceRows();
    void templateExport();
    void templateImport();
    void arrangeScale(const std::function<QList<ScreenRect>(QList<ScreenRect>)> &arrange);
    Style styleOf(const QLabel *label);
    QLabel *pressedScaleLabel();
    void restyle(QLabel *label, const QFont &font);
    void chooseFont(bool scaleMenu);
    void chooseColour(bool scaleMenu);
    void sendToBack(bool scaleMenu);
    void AlignText(int alignment);
    void cmd_ScrollRisks_Click(int index);
    void refreshAssessmentMenu();
    void menuSpellChecked_Click();

    Criteria_Master &w;
    // Index r is the option for r + 1 rows.
    std::array<QRadioButton *, 3> opt_pca{};
    // The menu for picked texts; its entries act on the current label, while the scale menu's act
    // on the last pressed scale point.
    QMenu *assessmentMenu = nullptr;
    // Set while Txt_PCA_Change writes to the boxes, so that the textChanged signals it causes
    // itself are ignored.
    bool m_boxesBusy = false;
};

// The window is the parent and so deletes this object. The balance frame is built first because
// the connections below lead to showBalanceRows, which uses the row options made there.
DesignerTools::DesignerTools(Criteria_Master &window)
    : QObject(&window)
    , w(window)
{
    setObjectName(kToolsName);
    buildBalanceFrame();
    buildMenus();
    buildAlignmentButtons();
    connect(w.cmd_SaveLayout, &QPushButton::clicked, this, &DesignerTools::cmd_SaveLayout_Click);
    // Button 0 steps back and button 1 steps forward.
    for (int i = 0; i < 2; ++i)
        connect(w.cmd_ScrollRisks[size_t(i)], &QPushButton::clicked, this, [this, i] { cmd_ScrollRisks_Click(i); });
    // Without mouse tracking a frame gets move events only while a button is held, and hovering
    // would go unnoticed.
    for (QWidget *frame : {static_cast<QWidget *>(w.Frame_PCAScale), static_cast<QWidget *>(w.Frame_NumCriteria)}) {
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
    }
    connect(w.Criteria_MasterPopupMenu, &QMenu::aboutToShow, this, &DesignerTools::refreshAssessmentMenu);
    // Another design may hold the same keys: its row count is shown all the same.
    connect(&w, &Criteria_Master::balanceBoxesFilled, this, &DesignerTools::showBalanceRows);
    // After the window's own handling of a switch to a balance vote: the next pair shown.
    connect(w.Combo_VoteType, &QComboBox::activated, this, [this] {
        // Qt calls slots in the order they were connected, so the window must have made its own
        // connection before the tools are installed. The activated signal comes only from a choice
        // by the user; setting the vote type from code does not step the pair.
        if (design().voteKind == VoteKind::Balance)
            cmd_ScrollRisks_Click(1);
    });
}

// The two bottom frames are grabbed and dragged like the screen's elements; hovering the
// balance frame makes it the element the arrow keys move.
bool DesignerTools::eventFilter(QObject *watched, QEvent *event)
{
    // Every path returns false, so the frames still handle their own mouse events after this has
    // looked at them.
    auto *frame = qobject_cast<QWidget *>(watched);
    if (!frame || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove))
        return false;
    DesignerScreen &s = screen();
    // The type test above lets only press and move events through, and both are QMouseEvent.
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->position().toPoint();
    const double x = s.tw(at.x());
    const double y = s.tw(at.y(), true);
    // Set on a move as well as on a press, and for either frame.
    s.movingElement = frame;
    // The grab point is kept in whole twips within the frame, measured from its corner, as the
    // start of a drag. The focus goes to the window so that a text box being typed in does not
    // keep the keyboard.
    if (event->type() == QEvent::MouseButtonPress) {
        s.state.grabX = double(roundHalfEven(x));
        s.state.grabY = double(roundHalfEven(y));
        w.setFocus();
        return false;
    }
    if (frame == w.Frame_PCAScale) {
        frame->setCursor(Qt::SizeAllCursor);
        w.pointer().setCursor(Qt::SizeAllCursor);
    }
    // The third argument tells a drag (1, left button held) from plain hovering (0).
    w.pointer().DoBoxPosition(x, y, (mouse->buttons() & Qt::LeftButton) ? 1 : 0, 0);
    return false;
}

// Makes a shortcut that has no menu entry. The action belongs to the window and works while that
// window is active; with this object as the connection's context, the handler is not called once
// the tools are gone.
QAction *DesignerTools::key(const QKeySequence &keys, std::function<void()> run)
{
    auto *action = new QAction(&w);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    w.addAction(action);
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

// The balance frame: the row options, the column captions and the boxes open for typing.
void DesignerTools::buildBalanceFrame()
{
    QGroupBox *frame = w.Frame_PCAScale;
    auto *rows = qobject_cast<QBoxLayout *>(frame->layout());
    if (!rows)
        return;
    const auto caption = [&](int index, const QString &text) {
        auto *label = new QLabel(text, frame);
        label->setObjectName(QStringLiteral("lbl_pca%1").arg(index));
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    auto *itemLine = new QHBoxLayout;
    // Leaves the width of the "Choices" caption free, so that "Item" begins where column A does.
    // Its stretch of 2 spans A and B, which have 1 each, and the stretch of 1 after it stands
    // above "Weight".
    itemLine->addSpacing(QFontMetrics(frame->font()).horizontalAdvance(QStringLiteral("Choices")));
    itemLine->addWidget(caption(0, QStringLiteral("Item")), 2);
    itemLine->addStretch(1);
    auto *head = new QHBoxLayout;
    head->addWidget(caption(3, QStringLiteral("Choices")));
    head->addWidget(caption(1, QStringLiteral("A")), 1);
    head->addWidget(caption(2, QStringLiteral("B")), 1);
    head->addWidget(caption(4, QStringLiteral("Weight")), 1);
    // The two caption lines push the frame's own three box rows down to places 2, 3 and 4, which
    // is why the loop below reads itemAt(r + 2). Insert the captions first or change that offset
    // too.
    rows->insertLayout(0, itemLine);
    rows->insertLayout(1, head);
    for (int r = 0; r < 3; ++r) {
        auto *line = qobject_cast<QBoxLayout *>(rows->itemAt(r + 2)->layout());
        opt_pca[size_t(r)] = new QRadioButton(QString::number(r + 1), frame);
        opt_pca[size_t(r)]->setObjectName(QStringLiteral("opt_pca%1").arg(r + 1));
        if (line)
            line->insertWidget(0, opt_pca[size_t(r)]);
        // eventFilter gives the frame a move cursor, and children without a cursor of their own
        // would inherit it. The options and the boxes therefore set an arrow.
        opt_pca[size_t(r)]->setCursor(Qt::ArrowCursor);
        // The clicked signal comes from the user only, not from setChecked, so showBalanceRows can
        // set the options without ending up here again.
        connect(opt_pca[size_t(r)], &QRadioButton::clicked, this, [this, r] { opt_pca_Click(r + 1); });
    }
    for (int k = 0; k < 9; ++k) {
        QLineEdit *box = w.Txt_PCA[size_t(k)];
        box->setReadOnly(false);
        box->setCursor(Qt::ArrowCursor);
        connect(box, &QLineEdit::textChanged, this, [this, k] { Txt_PCA_Change(k); });
    }
    // Taken before the frame grows, so that it grows upwards and its lower edge stays put. A frame
    // at y = 400 and 100 high has its bottom at 499; grown to 160 it moves to 499 - 160 + 1 = 340.
    // If that would be above the window's top, y is held at 0 and the frame extends further down
    // instead.
    const int bottom = frame->geometry().bottom();
    // Made after the window may have been shown: shown here.
    for (QWidget *child : frame->findChildren<QWidget *>())
        if (!qobject_cast<QLineEdit *>(child))
            child->show();
    frame->adjustSize();
    frame->move(frame->x(), std::max(0, bottom - frame->height() + 1));
    // Comes last, since it needs all three options to exist.
    showBalanceRows();
}

// Called once, from the constructor: a second call would add each menu, entry and shortcut again.
// Menus made elsewhere are looked up by object name, so renaming one there changes where these
// entries go.
void DesignerTools::buildMenus()
{
    // Adds an entry and gives it the object name by which other code can look it up, as is done
    // for Print and Remove below.
    const auto named = [](QMenu *menu, const QString &name, const QString &text) {
        QAction *action = menu->addAction(text);
        action->setObjectName(name);
        return action;
    };
    // File > Template, before Print.
    if (auto *file = w.menuBar->findChild<QMenu *>(QStringLiteral("critera1FileMenu"))) {
        auto *templates = new QMenu(QStringLiteral("&Template"), file);
        templates->setObjectName(QStringLiteral("Criteria_MasterTemplate"));
        connect(named(templates, QStringLiteral("Criteria_MasterTemplateExport"), QStringLiteral("&Save as")),
            &QAction::triggered, this, &DesignerTools::templateExport);
        connect(named(templates, QStringLiteral("Criteria_MasterTemplateImport"), QStringLiteral("&Load")),
            &QAction::triggered, this, &DesignerTools::templateImport);
        // Stays null if the File menu has no Print entry; insertMenu then puts Template at the
        // end.
        QAction *print = nullptr;
        for (QAction *a : file->actions())
            if (a->objectName() == QLatin1String("Criteria_MasterPrint"))
                print = a;
        file->insertMenu(print, templates);
    }

    // Notepad, the never shown Preferences and Tools between Edit and View; Help at the end.
    QAction *view = nullptr;
    // If there is no View menu, view stays null and the new menus are appended. Otherwise each is
    // inserted directly before View, so they stand in the order of the calls: Notepad,
    // Preferences, Tools.
    if (auto *viewMenu = w.menuBar->findChild<QMenu *>(QStringLiteral("mnu_View")))
        view = viewMenu->menuAction();
    const auto menuBefore = [&](const QString &name, const QString &title) {
        auto *menu = new QMenu(title, w.menuBar);
        menu->setObjectName(name);
        w.menuBar->insertMenu(view, menu);
        return menu;
    };
    QMenu *notes = menuBefore(QStringLiteral("menuNotepad"), QStringLiteral("Notepad"));
    QAction *notepad = named(notes, QStringLiteral("openNotepad"), QStringLiteral("Open &Notepad"));
    notepad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    notepad->setShortcutContext(Qt::WindowShortcut);
    // The window holds the action as well as the menu, because a shortcut held only by a menu
    // stops working when the menu bar is hidden. The spell checker below does the same.
    w.addAction(notepad);
    connect(notepad, &QAction::triggered, this, [this] { openNotepad(screen().workshop.process); });
    menuBefore(QStringLiteral("menuPreferences"), QStringLiteral("&Preferences"))->menuAction()->setVisible(false);
    QMenu *tools = menuBefore(QStringLiteral("menuTools"), QStringLiteral("Tools"));
    QAction *spell = named(tools, QStringLiteral("menuSpellChecked"), QStringLiteral("Spell checker"));
    spell->setShortcut(QKeySequence(Qt::Key_F7));
    spell->setShortcutContext(Qt::WindowShortcut);
    w.addAction(spell);
    connect(spell, &QAction::triggered, this, &DesignerTools::menuSpellChecked_Click);
    QAction *help = w.menuBar->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("goHelp"));
    // F1, as on the graph windows: the menu bar's Help is reached by keyboard too.
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this] { showRirareHelp(screen().installFolder); });

    // The scale labels' menu: the styles before Remove and Insert, the group arrangement after.
    QMenu *scale = w.mnu_CriteriaMenu;
    // The entry to insert before. If it is not found, the null pointer makes insertAction append.
    QAction *remove = nullptr;
    for (QAction *a : scale->actions())
        if (a->objectName() == QLatin1String("mnu_RemoveItem"))
            remove = a;
    const auto styleEntry = [&](const QString &name, const QString &text) {
        auto *action = new QAction(text, scale);
        action->setObjectName(name);
        scale->insertAction(remove, action);
        return action;
    };
    connect(styleEntry(QStringLiteral("mnu_CriteriaFontMenu"), QStringLiteral("Font")), &QAction::triggered, this,
        [this] { chooseFont(true); });
    connect(styleEntry(QStringLiteral("mnu_CriteriaColourMenu"), QStringLiteral("Colour")), &QAction::triggered,
        this, [this] { chooseColour(true); });
    scale->insertSeparator(remove);
    scale->addSeparator();
    // The pressed label is the measure.
    const auto byPressed = [this](QList<ScreenRect> (*arrange)(QList<ScreenRect>, int)) {
        // The reference label is read when the entry is chosen, not when the menu is built, so it
        // is the label pressed at that moment.
        return [this, arrange] {
            const int ref = screen().state.currentScalePoint;
            arrangeScale([=](QList<ScreenRect> l) { return arrange(std::move(l), ref); });
        };
    };
    connect(named(scale, QStringLiteral("mnu_CriteriaAlignLeft"), QStringLiteral("Align Scale Left")),
        &QAction::triggered, this, byPressed(&alignScaleLeft));
    connect(named(scale, QStringLiteral("mnu_CriteriaAlignRight"), QStringLiteral("Align Scale Right")),
        &QAction::triggered, this, byPressed(&alignScaleRight));
    scale->addSeparator();
    connect(named(scale, QStringLiteral("mnu_CriteriaAllSameWidth"), QStringLiteral("Make All Same Width")),
        &QAction::triggered, this, byPressed(&sameScaleWidth));
    scale->addSeparator();
    // Shared by the menu entries and by Ctrl+D and Ctrl+I, so both ways give the same spacing
    // step.
    const auto decrease = [this] { arrangeScale(&decreaseScaleSpacing); };
    const auto increase = [this] {
        // Height and view are read at each use, since the window can be resized or switched
        // between Normal View and Full Screen. In Full Screen nothing is held back for the bottom
        // buttons.
        const double height = screen().tw(w.height(), true);
        const double allowance = w.isNormalView() ? kNormalViewAllowance : 0;
        arrangeScale([=](QList<ScreenRect> l) { return increaseScaleSpacing(std::move(l), height, allowance); });
    };
    // The text after the tab only shows the key beside the entry. The shortcut itself is
    // registered further down with key(); setting it on this action too would make it ambiguous,
    // and Qt would then trigger neither.
    connect(named(scale, QStringLiteral("mnu_CriteriaDecreaseSpacing"), QStringLiteral("Decrease Spacing\tCtrl+D")),
        &QAction::triggered, this, decrease);
    connect(named(scale, QStringLiteral("mnu_CriteriaIncreaseSpacing"), QStringLiteral("Increase Spacing\tCtrl+I")),
        &QAction::triggered, this, increase);
    scale->addSeparator();
    connect(named(scale, QStringLiteral("mnu_CriteriaDistriubuteVertically"), QStringLiteral("Distriubute Vertically")),
        &QAction::triggered, this, [this] { arrangeScale(&distributeScaleVertically); });
    scale->addSeparator();
    connect(named(scale, QStringLiteral("mnu_CriteriaSendToBack"), QStringLiteral("Send To Back")),
        &QAction::triggered, this, [this] { sendToBack(true); });

    // The other texts' menu.
    assessmentMenu = new QMenu(&w);
    assessmentMenu->setObjectName(QStringLiteral("assessmentMenu"));
    connect(named(assessmentMenu, QStringLiteral("assessmentFontMenu"), QStringLiteral("Font")), &QAction::triggered,
        this, [this] { chooseFont(false); });
    connect(named(assessmentMenu, QStringLiteral("assessmentColourMenu"), QStringLiteral("Colour")),
        &QAction::triggered, this, [this] { chooseColour(false); });
    assessmentMenu->addSeparator();
    connect(named(assessmentMenu, QStringLiteral("assessmentSendToBack"), QStringLiteral("Send To Back")),
        &QAction::triggered, this, [this] { sendToBack(false); });

    // These keys work anywhere in the window, also while another kind of vote is designed, so the
    // vote kind is tested when the key is pressed. The alignment keys need no such test: AlignText
    // goes by the current label.
    const auto scalarOnly = [this](std::function<void()> run) {
        return [this, run] {
            if (design().voteKind == VoteKind::Scale)
                run();
        };
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_D), scalarOnly(decrease));
    key(QKeySequence(Qt::CTRL | Qt::Key_I), scalarOnly(increase));
    // The alignment codes are 0 for left, 1 for right and 2 for centre, the same ones
    // alignmentIcon draws and the design stores.
    key(QKeySequence(Qt::CTRL | Qt::Key_L), [this] { AlignText(0); });
    key(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { AlignText(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { AlignText(2); });
}

// The alignment pictures at the tool bar's left end: left, centre, right.
void DesignerTools::buildAlignmentButtons()
{
    auto *row = qobject_cast<QBoxLayout *>(w.Frame_Font_Properties->layout());
    if (!row)
        return;
    // The place in the row and the alignment code are separate: centre stands second from the left
    // but carries code 2. Inserting from 0 upwards puts the three before the bar's existing
    // controls.
    int at = 0;
    for (const auto &[index, tip] : {std::pair{0, "Ctrl+L"}, std::pair{2, "Ctrl+E"}, std::pair{1, "Ctrl+R"}}) {
        auto *button = new QToolButton(w.Frame_Font_Properties);
        button->setObjectName(QStringLiteral("pic_format%1").arg(index));
        button->setIcon(alignmentIcon(index));
        button->setToolTip(QString::fromLatin1(tip));
        // A click does not take the keyboard, so the arrow keys and shortcuts go on working where
        // they were.
        button->setFocusPolicy(Qt::TabFocus);
        row->insertWidget(at++, button);
        // A widget added to a parent that is already visible stays hidden until it is shown.
        button->show();
        // The capture is spelled out because index is a structured binding, which C++17 does not
        // let a lambda capture directly.
        connect(button, &QToolButton::clicked, this, [this, index = index] { AlignText(index); });
    }
}

void DesignerTools::cmd_SaveLayout_Click()
{
    const QString title = QStringLiteral("Save Layout");
    AssessmentScreen &d = design();
    // The layout file's path is derived from the picture's path, so a design without a picture has
    // nowhere to save to. The button is greyed as well.
    if (d.imagePath.isEmpty()) {
        w.cmd_SaveLayout->setEnabled(false);
        prompt().msgBox(QStringLiteral("Unable to save layout, no assessment image selected."), Msg::OkOnly, title);
        return;
    }
    DesignerScreen &s = screen();
    s.savePositions();
    AssessmentLayout layout;
    // The order decides which slot of layout.boxes each element is stored in; it has to match what
    // writes and reads the layout file.
    const std::array<const QWidget *, 6> boxes{
        s.voting.lbl_Risk, s.voting.lbl_Assessment, s.img_chart, s.lbl_PCAPrompt, s.lbl_PCAItem[0], s.lbl_PCAItem[1]};
    for (size_t i = 0; i < boxes.size(); ++i)
        layout.boxes[i] = s.rectOf(boxes[i]);
    for (size_t k = 0; k < 9; ++k)
        layout.balanceTexts[k] = w.Txt_PCA[k]->text();
    // Stays 0 when no row option is checked, which is how showBalanceRows leaves them for a row
    // count outside 1 to 3.
    layout.balanceRows = 0;
    for (int r = 0; r < 3; ++r)
        if (opt_pca[size_t(r)]->isChecked())
            layout.balanceRows = r + 1;
    layout.sifterCutOff = kSifterSliderStart;
    layout.votesCastLeft = d.voteWindowLeft;
    layout.votesCastTop = d.voteWindowTop;
    const ReferenceSize size = windowTwips();
    QString written;
    // On success the written path comes back through the last argument and is shown to the user;
    // on failure only the error is shown.
    const FileResult result = writeAssessmentLayout(
        storedPictureFile(s.workshop.process, d.imagePath), layout, size.width, size.height, &written);
    if (!result) {
        prompt().msgBox(result.error, Msg::OkOnly | Msg::Critical, title);
        return;
    }
    prompt().msgBox(QStringLiteral("Layout saved to\n") + QDir::toNativeSeparators(written), Msg::OkOnly, title);
}

// Stores the count in the design first; showBalanceRows then reads it back from there to set the
// options and the boxes.
void DesignerTools::opt_pca_Click(int rows)
{
    design().balanceRows = qint16(rows);
    showBalanceRows();
}

// The row option of the design's row count, and the boxes of the rows in use.
void DesignerTools::showBalanceRows()
{
    const int rows = design().balanceRows;
    // Unchecked one by one: a checked option of an exclusive group refuses to clear.
    for (int r = 0; r < 3; ++r) {
        QRadioButton *option = opt_pca[size_t(r)];
        const QSignalBlocker block(option);
        option->setAutoExclusive(false);
        // With two rows, opt_pca[1] is checked and the other two are cleared.
        option->setChecked(r + 1 == rows);
        option->setAutoExclusive(true);
    }
    // A row count outside 1 to 3 chooses no option and leaves every box open.
    const int inUse = rows >= 1 && rows <= 3 ? rows : 3;
    for (int k = 0; k < 9; ++k)
        w.Txt_PCA[size_t(k)]->setEnabled(balanceBoxEnabled(k, inUse));
}

// Runs for every change of a box, typed or set from code. All nine texts go to balanceBoxChanged
// together with the design's table and the number of the changed box, since a change in one box
// can alter others; afterwards the boxes are brought in line with the returned texts.
void DesignerTools::Txt_PCA_Change(int box)
{
    if (m_boxesBusy)
        return;
    m_boxesBusy = true;
    std::array<QString, 9> texts;
    for (size_t k = 0; k < 9; ++k)
        texts[k] = w.Txt_PCA[k]->text();
    AssessmentScreen &d = design();
    balanceBoxChanged(texts, d.balanceTable, box);
    // Only boxes whose text differs are written: setText moves the cursor to the end, which would
    // disturb the user typing in a box that needs no change.
    for (size_t k = 0; k < 9; ++k)
        if (w.Txt_PCA[k]->text() != texts[k])
            w.Txt_PCA[k]->setText(texts[k]);
    m_boxesBusy = false;
    showBalanceRows();
}

void DesignerTools::templateExport()
{
    DesignerScreen &s = screen();
    s.savePositions();
    FileDialogOptions options;
    options.title = QStringLiteral("Save Template");
    options.folder = OfferedTemplatesFolder(s.installFolder, kTemplateKind);
    options.filter = kTemplateFilter;
    const std::optional<QString> chosen = prompt().saveFileName(options);
    // A cancelled dialog gives no value; an empty name is treated the same way.
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = *chosen;
    const QFileInfo info(path);
    // An existing file brings up one question, not two: a read-only file is asked about as such,
    // any other with the plain overwrite question. Any answer but Yes leaves the file untouched.
    if (info.exists()) {
        if (isReadOnly(path)) {
            if (prompt().msgBox(QDir::toNativeSeparators(path) + QStringLiteral(" is read only - would you like to overwrite it?"),
                    Msg::YesNo, kMatrixTitle)
                != MsgResult::Yes)
                return;
            // Has to happen before the write, which would otherwise be refused. The write bits are
            // added to the permissions the file already has.
            QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
        } else if (prompt().msgBox(fileNameOf(path) + QStringLiteral(" already exists - would you like to overwrite it?"),
                       Msg::YesNo, kMatrixTitle)
            != MsgResult::Yes) {
            return;
        }
    }
    // The template is put together from the stored design and from what the window shows now: the
    // assessment's text, the scale captions and the window's size.
    const AssessmentTemplate value
        = designTemplate(design(), s.voting.lbl_Assessment->text(), s.scaleCaptions(), windowTwips(),
            s.workshop.process.chartShadowFlag);
    const FileResult written = writeAssessmentTemplate(path, value, TemplateVariant::Designer);
    if (!written)
        prompt().msgBox(QStringLiteral("Unable to save the template ") + QDir::toNativeSeparators(path)
                + QStringLiteral(": ") + written.error,
            Msg::OkOnly | Msg::Critical, kMatrixTitle);
}

void DesignerTools::templateImport()
{
    DesignerScreen &s = screen();
    FileDialogOptions options;
    options.title = QStringLiteral("Load Template");
    options.folder = RirareTemplatesFolder(s.installFolder, kTemplateKind);
    options.filter = kTemplateFilter;
    const std::optional<QString> chosen = prompt().openFileName(options);
    if (!chosen || !fileExists(*chosen))
        return;
    // Yes loads the texts along with the design, No leaves them out, and Cancel gives up before
    // the file is read.
    const MsgResult texts = prompt().msgBox(
        QStringLiteral("Do you want to load in text labels?"), Msg::YesNoCancel | Msg::Question, kMatrixTitle);
    if (texts == MsgResult::Cancel)
        return;
    // Read whole before anything changes: a file that cannot be read changes nothing.
    const TextRead read = readWholeFile(*chosen);
    // The variant is told from the file's contents, not from its name. If reading failed, the
    // value here does not matter, because nothing is parsed with it.
    const TemplateVariant variant = read.ok ? templateVariantOf(read.text) : TemplateVariant::Designer;
    const TemplateRead parsed = read.ok ? parseAssessmentTemplate(read.text, variant, false) : TemplateRead{};
    // A template that parsed only in part is refused too. The message takes the parser's error if
    // the file could be read, and the reading error otherwise.
    if (!parsed.ok || !parsed.complete) {
        prompt().msgBox(QStringLiteral("The template ") + QDir::toNativeSeparators(*chosen)
                + QStringLiteral(" cannot be loaded: ") + (read.ok ? parsed.error : read.error),
            Msg::OkOnly | Msg::Critical, kMatrixTitle);
        return;
    }
    // Assessment numbers count from 1, as in refreshAssessmentMenu.
    const int n = s.state.currentAssessment;
    applyDesignTemplate(s.workshop.process, n, parsed.value, variant, texts == MsgResult::Yes, windowTwips(),
        [](const QString &name) { return isFontInstalled(name); });
    // The shadow flag belongs to the process and not to the window, so the menu's check mark is
    // set from it after the template has been applied.
    w.ChartMenuFontShadow->setChecked(s.workshop.process.chartShadowFlag);
    // Last, so that the window shows the assessment with the loaded values.
    w.AssessmentActivate(n);
}

// Collects the scale labels' rectangles in twips, lets the given function rearrange them and
// places the labels accordingly. The result must keep the order and must not be longer than the
// input, since entry i is applied to label i.
void DesignerTools::arrangeScale(const std::function<QList<ScreenRect>(QList<ScreenRect>)> &arrange)
{
    DesignerScreen &s = screen();
    QList<ScreenRect> rects;
    for (const QLabel *label : s.voting.lbl_Criteria)
        rects.append(s.rectOf(label));
    const QList<ScreenRect> arranged = arrange(rects);
    for (qsizetype i = 0; i < arranged.size(); ++i)
        if (arranged[i] != rects[i])
            s.placeLabel(s.voting.lbl_Criteria[i], arranged[i]);
    // The outlines follow only after the labels have been placed, and the positions are saved
    // last, so that the new places are what is stored.
    s.initBorderPositions(false, QStringLiteral("lbl_Criteria"));
    s.savePositions();
}

// Tells the style by comparing pointers with the screen's own labels. The balance prompt shares
// the title's style, and the two balance items share the scale's. A null label gives None, so
// callers can pass the current label without testing it first.
Style DesignerTools::styleOf(const QLabel *label)
{
    DesignerScreen &s = screen();
    if (!label)
        return Style::None;
    if (label == s.voting.lbl_Assessment || label == s.lbl_PCAPrompt)
        return Style::Title;
    if (label == s.voting.lbl_Risk)
        return Style::Item;
    if (s.voting.lbl_Criteria.contains(label) || label == s.lbl_PCAItem[0] || label == s.lbl_PCAItem[1])
        return Style::Scale;
    return Style::None;
}

// The scale label the scale menu acts on: the one last pressed.
QLabel *DesignerTools::pressedScaleLabel()
{
    DesignerScreen &s = screen();
    // The stored index may be negative or left over from a longer scale. Null is returned then,
    // and styleOf turns it into None.
    const int i = s.state.currentScalePoint;
    return i >= 0 && i < s.scaleCount() ? s.voting.lbl_Criteria[i] : nullptr;
}

void DesignerTools::restyle(QLabel *label, const QFont &chosen)
{
    // Starts from the label's own font and takes over just four properties. Underline and
    // strikeout stay as they were, matching a dialog that is opened without effects.
    QFont font = label->font();
    font.setFamily(chosen.family());
    font.setPointSizeF(chosen.pointSizeF());
    font.setBold(chosen.bold());
    font.setItalic(chosen.italic());
    label->setFont(font);
    // The width stays and the height follows the new font. The lower limit of 1 is needed because
    // heightForWidth can return -1.
    label->resize(label->width(), std::max(1, label->heightForWidth(label->width())));
}

void DesignerTools::chooseFont(bool scaleMenu)
{
    DesignerScreen &s = screen();
    // The scale menu works on the last pressed scale label, the other menu on the current label,
    // which may be null.
    QLabel *current = scaleMenu ? pressedScaleLabel() : s.currentLabel.data();
    const Style style = styleOf(current);
    if (style == Style::None)
        return;
    // A cancelled dialog goes on with the font it was opened with.
    QFont chosen = chooserPrompt()
                       .fontDialogFor(designerFontDialog(current->font(), &w))
                       .value_or(current->font());
    // A font can come back without a family, or with a point size of -1 when it was set in pixels;
    // Arial and 16 points stand in for these.
    if (chosen.family().isEmpty())
        chosen.setFamily(QStringLiteral("Arial"));
    if (chosen.pointSizeF() <= 0)
        chosen.setPointSizeF(16);
    QList<QLabel *> targets;
    // All scale texts share one stored font, so they are restyled together. The balance items are
    // included only when the change comes from the text menu. A title or item text is restyled
    // alone.
    if (style == Style::Scale) {
        if (!scaleMenu)
            targets = {s.lbl_PCAItem[0], s.lbl_PCAItem[1]};
        targets += s.voting.lbl_Criteria;
    } else {
        targets = {current};
    }
    for (QLabel *label : targets)
        restyle(label, chosen);
    AssessmentScreen &d = design();
    FontSpec &spec = style == Style::Title ? d.titleFont : style == Style::Item ? d.itemFont : d.scaleFont;
    // Read back from the restyled label and not from the dialog's font, so that the underline and
    // strikeout the label kept are stored too. The colour in the same FontSpec is not touched;
    // chooseColour sets that.
    const QFont now = current->font();
    spec.name = now.family();
    spec.size = now.pointSizeF();
    spec.bold = now.bold();
    spec.italic = now.italic();
    spec.strikethrough = now.strikeOut();
    spec.underline = now.underline();
    // Restyling has changed the labels' heights while their tops stayed, so neighbours may now run
    // into each other. Only the new tops are applied; left edge and size stay as they are.
    if (scaleMenu) {
        QList<ScreenRect> rects;
        for (const QLabel *label : s.voting.lbl_Criteria)
            rects.append(s.rectOf(label));
        const QList<ScreenRect> apart = keepScaleApart(rects);
        for (qsizetype i = 0; i < apart.size(); ++i)
            if (apart[i].top != rects[i].top)
                s.voting.lbl_Criteria[i]->move(s.voting.lbl_Criteria[i]->x(), s.px(apart[i].top, true));
    }
    s.initBorderPositions(true);
}

// Unlike chooseFont, this recolours every label of the style: changing the title's colour also
// changes the balance prompt's, and the other way round.
void DesignerTools::chooseColour(bool scaleMenu)
{
    DesignerScreen &s = screen();
    QLabel *current = scaleMenu ? pressedScaleLabel() : s.currentLabel.data();
    // The scale menu always means the scale style, even when no scale label was pressed; the null
    // test below catches that case.
    const Style style = scaleMenu ? Style::Scale : styleOf(current);
    if (style == Style::None || !current)
        return;
    const QColor initial = current->palette().color(QPalette::WindowText);
    // A cancelled dialog goes on with the current label's colour, which is then given to the other
    // labels of the style as well.
    const QColor chosen = chooserPrompt().colour(initial, QStringLiteral("Colour")).value_or(initial);
    QList<QLabel *> targets;
    AssessmentScreen &d = design();
    // Points at the colour in the design that belongs to the style. Every case that does not
    // return sets it, so it is not null when it is written at the end.
    qint32 *stored = nullptr;
    switch (style) {
    case Style::Scale:
        targets = {s.lbl_PCAItem[0], s.lbl_PCAItem[1], s.lbl_PCAItemID[0], s.lbl_PCAItemID[1]};
        targets += s.voting.lbl_Criteria;
        stored = &d.scaleFont.colour;
        break;
    case Style::Title:
        targets = {s.voting.lbl_Assessment, s.lbl_PCAPrompt};
        stored = &d.titleFont.colour;
        break;
    case Style::Item:
        targets = {s.voting.lbl_Risk};
        stored = &d.itemFont.colour;
        break;
    case Style::None:
        return;
    }
    for (QLabel *label : targets) {
        // Each label's own palette is copied and only its text colour replaced, so that its other
        // colours stay.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, chosen);
        label->setPalette(palette);
    }
    *stored = storedColour(chosen);
}

// Behind every other text and outline, but in front of the indicator and the picture.
void DesignerTools::sendToBack(bool scaleMenu)
{
    DesignerScreen &s = screen();
    QList<QWidget *> order;
    if (scaleMenu) {
        const int i = s.state.currentScalePoint;
        if (i < 0 || i >= s.scaleCount())
            return;
        // value(i) gives null where the list has no outline for the label; the loop at the end
        // skips nulls. With the scale locked all labels and outlines are added, so that the scale
        // moves back as a whole.
        order = {s.voting.lbl_Criteria[i], s.shp_CriteriaBorder.value(i)};
        if (s.state.lockScale)
            for (int j = 0; j < s.scaleCount(); ++j)
                order += {s.voting.lbl_Criteria[j], s.shp_CriteriaBorder.value(j)};
    } else {
        QLabel *current = s.currentLabel.data();
        if (styleOf(current) == Style::None)
            return;
        // The text goes back with its own outline, or the outline would stay in front without it.
        // Either balance item takes both item outlines along.
        order = {current};
        if (current == s.voting.lbl_Risk)
            order.append(s.shp_RiskBorder);
        else if (current == s.voting.lbl_Assessment)
            order.append(s.shp_AssessmentBorder);
        else if (current == s.lbl_PCAPrompt)
            order.append(s.shp_PCAPromptBorder);
        else if (current == s.lbl_PCAItem[0] || current == s.lbl_PCAItem[1])
            order += {s.shp_PCAItemBorder[0], s.shp_PCAItemBorder[1]};
    }
    // Each lower() puts a widget beneath all its siblings, so the one lowered last ends up at the
    // very bottom. For text, outline, indicator and picture the stack from the bottom is then
    // picture, indicator, outline, text.
    order.append(s.labelAverageScore);
    if (s.voting.bgndImage->isVisible())
        order.append(s.voting.bgndImage);
    for (QWidget *each : order)
        if (each)
            each->lower();
}

// Aligns the current label's text and stores the code in the design. For the scale style all scale
// labels and both balance items are aligned together, since they share one stored value; for a
// title or an item text only the picked label is aligned.
void DesignerTools::AlignText(int alignment)
{
    DesignerScreen &s = screen();
    QLabel *current = s.currentLabel.data();
    AssessmentScreen &d = design();
    const Qt::Alignment align = alignmentOf(qint16(alignment));
    switch (styleOf(current)) {
    case Style::Scale:
        for (QLabel *label : s.voting.lbl_Criteria)
            label->setAlignment(align);
        for (QLabel *label : s.lbl_PCAItem)
            label->setAlignment(align);
        d.scaleAlignment = qint16(alignment);
        break;
    case Style::Title:
        current->setAlignment(align);
        d.titleAlignment = qint16(alignment);
        break;
    case Style::Item:
        current->setAlignment(align);
        d.itemAlignment = qint16(alignment);
        break;
    case Style::None:
        break;
    }
}

// Steps back (0) or forward (1) through the items if the item text is in use, and otherwise
// through the balance pairs.
void DesignerTools::cmd_ScrollRisks_Click(int index)
{
    DesignerScreen &s = screen();
    const RirareProcess &process = s.workshop.process;
    const AssessmentScreen &d = design();
    QPushButton *up = w.cmd_ScrollRisks[0];
    QPushButton *down = w.cmd_ScrollRisks[1];
    // isHidden is true only if the label itself was hidden, so this choice also holds while the
    // window is not yet on screen.
    if (!s.voting.lbl_Risk->isHidden()) {
        const qsizetype last = process.items.size() - 1;
        // With no items last is -1; the inner max keeps the clamp's bounds at 0 and 0. Neither
        // step is then possible and the function returns before items[row] is read.
        qsizetype row = std::clamp<qsizetype>(s.state.shownItem, 0, std::max<qsizetype>(last, 0));
        if (index == 1 && row < last)
            row += 1;
        else if (index == 0 && row > 0)
            row -= 1;
        else
            return;
        s.state.shownItem = row;
        s.voting.lbl_Risk->setText(expandLookUps(process, process.items[row].text));
        up->setEnabled(row > 0);
        down->setEnabled(row < last);
        // The label goes back to the design's left edge and width for the new text; top and height
        // are handed on as they are now.
        ScreenRect place = s.rectOf(s.voting.lbl_Risk);
        place.width = d.itemRect.width;
        place.left = d.itemRect.left;
        s.placeLabel(s.voting.lbl_Risk, place);
        s.initBorderPositions(false, QStringLiteral("lbl_Risk"));
        return;
    }
    const QList<BalancePair> &pairs = s.workshop.vote.balancePairs;
    // An empty list gives 0 here and three pairs give 2, so the clamp below always has valid
    // bounds.
    const int last = int(std::max<qsizetype>(pairs.size(), 1) - 1);
    // The list may have been rebuilt shorter since the position was reached.
    g_pairPosition = std::clamp(g_pairPosition, 0, last);
    // With three pairs and position 1, a step forward goes to 2 and greys the forward button, as
    // there is no pair after it. The opposite button is enabled after every step.
    if (index == 1) {
        g_pairPosition = std::min(g_pairPosition + 1, last);
        down->setEnabled(g_pairPosition < last);
        up->setEnabled(true);
    } else {
        g_pairPosition = std::max(g_pairPosition - 1, 0);
        up->setEnabled(g_pairPosition > 0);
        down->setEnabled(true);
    }
    // The position and the buttons are already set at this point; without pairs the item texts
    // stay as they are.
    if (pairs.isEmpty())
        return;
    const BalancePair &pair = pairs[g_pairPosition];
    // A pair holds its identifiers as floats, so they are rounded before being compared with the
    // items' whole numbers. An identifier that matches no item gives an empty text.
    const auto textOf = [&](float identifier) {
        for (const RiskItem &item : process.items)
            if (item.identifierIndex == qRound(identifier))
                return expandLookUps(process, item.text);
        return QString();
    };
    const std::array<QString, 2> texts{textOf(pair.itemA), textOf(pair.itemB)};
    for (size_t i = 0; i < 2; ++i) {
        s.lbl_PCAItem[i]->setText(texts[i]);
        ScreenRect place = s.rectOf(s.lbl_PCAItem[i]);
        place.width = d.balanceItemRects[i].width;
        place.left = d.balanceItemRects[i].left;
        s.placeLabel(s.lbl_PCAItem[i], place);
    }
    // The outlines are set once both items have their new text and place.
    s.initBorderPositions(false, QStringLiteral("lbl_PCAItem"));
}

// The entries as the menu opens: names with their look-ups, active assessments checked, the
// one designed greyed.
void DesignerTools::refreshAssessmentMenu()
{
    const RirareProcess &process = screen().workshop.process;
    const QList<QAction *> entries = w.Criteria_MasterPopupMenu->actions();
    // k is the assessment's number from 1, while the entries, names and assessments are indexed
    // from 0. A menu with fewer than nine entries is filled only as far as it goes.
    for (int k = 1; k <= 9 && k <= entries.size(); ++k) {
        QAction *entry = entries[k - 1];
        entry->setText(Criteria_Master::assessmentMenuText(k, expandLookUps(process, process.assessmentNames[size_t(k - 1)])));
        entry->setCheckable(true);
        entry->setChecked(process.assessments[size_t(k - 1)].active);
        entry->setEnabled(k != screen().state.currentAssessment);
    }
}

// The process's texts checked in Full Screen, then the screen built again from them.
void DesignerTools::menuSpellChecked_Click()
{
    DesignerScreen &s = screen();
    s.setCriteriaStr();
    w.ShowHideMenuBars(true);
    {
        // The inner block destroys the dialog before the menu bars are handled again and the
        // screen is rebuilt.
        SpellDialog dialog(&w);
        SpellCheckHost designer;  // the screen is built again below
        spellCheckControl(
            s.workshop, SpellWindow::Other, dialog, designer, spellDictionaryFolders(s.installFolder));
    }
    w.ShowHideMenuBars(true);
    w.AssessmentActivate(s.state.currentAssessment);
}

}  // namespace

// A second call for the same window finds the existing tools by name and does nothing, so menus
// and connections are not doubled. The new object is owned by the window, its parent.
void installDesignerTools(Criteria_Master &window)
{
    if (!window.findChild<QObject *>(kToolsName, Qt::FindDirectChildrenOnly))
        new DesignerTools(window);
}

// Does nothing if the tools have not been installed in this window. The point is in global screen
// coordinates.
void showDesignerTextMenu(Criteria_Master &window, QPoint at)
{
    if (auto *tools = static_cast<DesignerTools *>(window.findChild<QObject *>(kToolsName, Qt::FindDirectChildrenOnly)))
        tools->showTextMenu(at);
}

FontDialogOptions designerFontDialog(const QFont &initial, QWidget *owner)
{
    FontDialogOptions options;
    options.initial = initial;
    options.title = QStringLiteral("Font");
    // Effects are turned off because restyle does not take over underline or strikeout; offering
    // them would have no result.
    options.scalableOnly = true;
    options.effects = false;
    options.owner = owner;
    return options;
}

// Zero-based, and 0 until the first step. It is brought within the list only when a step is made,
// so compare it with the current list's length before using it as an index.
int balancePairPosition()
{
    return g_pairPosition;
}

}  // namespace tallix::rirare
