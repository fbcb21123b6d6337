/*
 * Brings a window through its pages, tabs and menus, and saves for each view a picture and the
 * faults of layout, contrast and shortcuts found in it. inspect hands the window to a Walker,
 * which shows one view after another, lets events settle and gives each new picture of the window
 * to a fresh Checker. The Checker goes down the visible widgets and collects findings and
 * rectangles, which the Walker draws on the picture before saving it. Menus take a shorter path
 * through checkMenu. Findings that a rules file allows are marked so in the JSON but still
 * returned, and the gallery's index is written last.
 */
#include "testing/PresenterEyes.h"

#include "testing/PresenterEyesGallery.h"
#include "testing/PresenterEyesPaint.h"
#include "testing/TestEnv.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace tallix::testing::eyes {

// These words are stored in findings.json and compared with the flag column of the allow rules, so
// changing one also means changing the rules that use it.
QString flagName(Flag flag)
{
    switch (flag) {
    case Flag::TextCut:
        return QStringLiteral("text-cut");
    case Flag::TooSmall:
        return QStringLiteral("too-small");
    case Flag::Overlap:
        return QStringLiteral("overlap");
    case Flag::Outside:
        return QStringLiteral("outside");
    case Flag::Contrast:
        return QStringLiteral("contrast");
    case Flag::Mnemonic:
        return QStringLiteral("mnemonic");
    case Flag::PaintedContrast:
        return QStringLiteral("painted-contrast");
    case Flag::TextOverText:
        return QStringLiteral("text-over-text");
    case Flag::Covered:
        return QStringLiteral("covered");
    case Flag::OffCategory:
        return QStringLiteral("off-category");
    case Flag::SmallText:
        return QStringLiteral("small-text");
    case Flag::TooLarge:
        return QStringLiteral("too-large");
    case Flag::Empty:
        return QStringLiteral("empty");
    case Flag::FixedCut:
        return QStringLiteral("fixed-cut");
    }
    return {};
}

Scene::Scene() = default;

// The end actions run first, in the order they were added, while the kept objects still exist. The
// kept objects then go last to first, so that a later one may refer to an earlier one until its
// own end.
Scene::~Scene()
{
    for (auto &action : m_atEnd)
        action();
    while (!m_kept.empty())
        m_kept.pop_back();
}

QString Scene::folder() const
{
    return m_dir.path();
}

void Scene::atEnd(std::function<void()> action)
{
    m_atEnd.push_back(std::move(action));
}

// The steps run in the order they were added, after the window was looked at as opened. Nothing is
// put back between them, so each step starts from the state the one before it left.
void Scene::addPage(const QString &name, std::function<void()> show)
{
    m_pages.emplace_back(name, std::move(show));
}

// The menu must live until the inspection is over; a null one is passed over when its turn comes.
void Scene::addMenu(const QString &name, QMenu *menu)
{
    m_menus.emplace_back(name, menu);
}

namespace {

std::vector<Entry> &entries()
{
    // Windows can register during static initialisation, so the list is made on first use, not in
    // an order that depends on the source files.
    static std::vector<Entry> list;
    return list;
}

// Pumps events a few rounds so that layouts, polish and show events settle.
void settle()
{
    // Handling one event can post another, as when a resize asks for a new layout, so a single
    // round may leave work behind. The fixed number of rounds also ends when a window keeps
    // posting events. Timers that are not yet due are not waited for.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The text as shown: mnemonic ampersands dropped, "&&" shown as "&".
QString shownText(const QString &text)
{
    // "&Save && Close" becomes "Save & Close": an ampersand is skipped and the character after it
    // is taken as it is. An ampersand at the very end has no successor and stays.
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text.at(i);
    }
    return out;
}

// The mnemonic letter of a caption, lower case; null when it has none.
QChar mnemonicOf(const QString &text)
{
    // The first single ampersand decides. In "Cut && &Paste" the pair is stepped over as a whole,
    // so its second half is not taken for a mark, and the result is p.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (text.at(i + 1) == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return text.at(i + 1).toLower();
        }
    }
    return {};
}

double contrast(const QColor &a, const QColor &b)
{
    return detail::contrastRatio(a, b);
}

QString controlPath(const QWidget *window, const QWidget *w)
{
    // Built from the widget upwards and without the window itself, for example
    // "tabs/general/QLabel", where the label has no object name. Two unnamed siblings of one class
    // get the same path and therefore count as one control when findings are compared. For the
    // window the result is empty, which is why callers write "(window)" instead.
    QStringList parts;
    for (const QWidget *p = w; p && p != window; p = p->parentWidget()) {
        QString n = p->objectName();
        if (n.isEmpty())
            n = QString::fromLatin1(p->metaObject()->className());
        parts.prepend(n);
    }
    return parts.join(QLatin1Char('/'));
}

// Controls whose insides are Qt's own: looked at as one control, not descended into.
bool isCompound(const QWidget *w)
{
    // This governs the descent alone: the controls listed are still checked themselves. QTabWidget
    // is not among them, so the walk goes on into its bar and its current page.
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTabBar *>(w)
        || qobject_cast<const QScrollBar *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QMenuBar *>(w) || qobject_cast<const QSlider *>(w)
        || qobject_cast<const QProgressBar *>(w) || qobject_cast<const QAbstractButton *>(w);
}

bool isInternal(const QWidget *w)
{
    // A dialog can be a child object of the window, yet it has its own frame and screen
    // coordinates, so measuring it within its parent would mean nothing.
    if (w->isWindow())
        return true;
    // Qt's own parts are skipped, but for a tab widget's bar and pages.
    const QString name = w->objectName();
    return name.startsWith(QLatin1String("qt_")) && name != QLatin1String("qt_tabwidget_tabbar")
        && name != QLatin1String("qt_tabwidget_stackedwidget");
}

// A plain container with nothing of its own to show.
bool isPlainContainer(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text().isEmpty() && label->pixmap().isNull() && label->frameShape() == QFrame::NoFrame;
    // The class name is compared exactly, because a cast would accept subclasses too, and those
    // may paint something of their own.
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    if (cls == QLatin1String("QWidget") || cls == QLatin1String("QStackedWidget"))
        return true;
    if (cls == QLatin1String("QFrame")) {
        const auto *f = static_cast<const QFrame *>(w);
        return f->frameShape() == QFrame::NoFrame;
    }
    return false;
}

bool isLine(const QWidget *w)
{
    const auto *f = qobject_cast<const QFrame *>(w);
    return f && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine);
}

// The visible children a user sees as controls under parent (not the insides of compound ones).
QList<QWidget *> visibleChildren(const QWidget *parent)
{
    // Qt keeps child widgets in stacking order, lowest first, and the list keeps that order.
    // checkOverlaps depends on it to tell which of two siblings lies on top. Pages of a stack or
    // tab widget that are not current are not visible and drop out here.
    QList<QWidget *> out;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !w->isVisible() || isInternal(w))
            continue;
        out << w;
    }
    return out;
}

// The title bar and border of a common window manager, in pixels.
constexpr int kTitleBar = 30;
constexpr int kBorder = 4;

// Checks a window once in the state it is in now. Findings, marks and mnemonics pile up in the
// members, so every page needs a new object, and the window must not change between construction
// and the end of run.
class Checker
{
public:
    Checker(QWidget *window, const QString &page, const QStringList &wholeTexts = {})
        : m_window(window)
        , m_page(page)
        , m_wholeTexts(wholeTexts)
    {
    }

    QList<Finding> run()
    {
        checkWindowPlace();
        walk(m_window);
        // The walk before this fills the table of mnemonics, so clashes can be judged only now,
        // when every visible control has been noted.
        checkMnemonics();
        const detail::PathOf pathOf = [this](const QWidget *w) {
            return w == m_window ? QStringLiteral("(window)") : controlPath(m_window, w);
        };
        for (const auto &f : detail::checkCharts(m_window, pathOf))
            add(f);
        for (const auto &f : detail::checkEmpty(m_window))
            add(f);
        // m_wholeTexts goes to this check alone; the text checks of the walk do not look at it.
        for (const auto &f : detail::checkFixedCuts(m_window, pathOf, m_wholeTexts))
            add(f);
        return m_findings;
    }

    // The rectangles of flagged controls, in window coordinates, to mark on the picture.
    QList<QRect> marks() const { return m_marks; }

private:
    // One finding is kept for each control and flag, and the first one stands: a second cut text
    // in the same control is dropped together with its detail. The mark must already be in window
    // coordinates, and a finding without a mark adds no rectangle.
    void add(const detail::Flagged &f)
    {
        for (const Finding &e : std::as_const(m_findings))
            if (e.control == f.control && e.flag == f.flag)
                return;
        m_findings << Finding{m_page, f.control, f.flag, f.detail};
        if (!f.mark.isEmpty())
            m_marks << f.mark;
    }

    void add(const QWidget *w, Flag flag, const QString &detail)
    {
        Finding f{m_page, w == m_window ? QStringLiteral("(window)") : controlPath(m_window, w), flag, detail};
        for (const Finding &e : std::as_const(m_findings))
            if (e.control == f.control && e.flag == f.flag)
                return;
        m_findings << f;
        // A mark for the window itself would only frame the whole picture. Other positions are
        // mapped from the control's own coordinates to the window's, since the picture is one of
        // the window.
        if (w != m_window)
            m_marks << QRect(w->mapTo(m_window, QPoint(0, 0)), w->size());
    }

    void checkWindowPlace()
    {
        QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        // The available geometry leaves out panels and task bars, so a window that reaches under
        // one counts as outside.
        const QRect avail = screen->availableGeometry();
        const QRect frame = m_window->frameGeometry();
        if (!avail.contains(frame))
            add(m_window, Flag::Outside,
                QStringLiteral("window %1,%2 %3x%4 is not within the screen's %5x%6")
                    .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                    .arg(avail.width()).arg(avail.height()));
        // A framed window gets a title bar and borders; where the platform adds less (offscreen),
        // those of a common window manager.
        const Qt::WindowFlags flags = m_window->windowFlags();
        // Popups, tool tips and splash screens carry the Qt::Window bit as well, so that bit alone
        // does not prove a frame and the three are excluded by their type. Full-screen and
        // maximised windows are left out too.
        const bool framed = !(flags & Qt::FramelessWindowHint) && (flags & Qt::Window) == Qt::Window
            && !(m_window->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))
            && (flags & Qt::WindowType_Mask) != Qt::Popup && (flags & Qt::WindowType_Mask) != Qt::ToolTip
            && (flags & Qt::WindowType_Mask) != Qt::SplashScreen;
        if (framed) {
            const QSize client = m_window->geometry().size();
            const QSize margins = frame.size() - client;
            // The larger of the real and the assumed frame counts for each direction. A client
            // area of 1024x740 without any platform frame becomes 1032x774: two borders of 4 px
            // across, and a title bar of 30 px and one border down.
            const QSize outer = client
                + QSize(std::max(margins.width(), 2 * kBorder), std::max(margins.height(), kTitleBar + kBorder));
            if (outer.width() > avail.width() || outer.height() > avail.height())
                add(m_window, Flag::TooLarge,
                    QStringLiteral("with its title bar and borders the window is %1x%2, larger than the screen's %3x%4")
                        .arg(outer.width()).arg(outer.height()).arg(avail.width()).arg(avail.height()));
        }
    }

    void walk(QWidget *parent)
    {
        // Works in three passes: each child by itself and against its parent, then the children
        // against one another, then down into them. Child geometry is in the parent's coordinates,
        // so it can be compared with the parent's rect directly.
        const QList<QWidget *> kids = visibleChildren(parent);
        // Within its parent (a scroll area's content may be larger than what shows, but its
        // controls lie within the content).
        const QRect room = parent->rect();
        const QString where = parent == m_window ? QStringLiteral("the window") : controlPath(m_window, parent);
        for (QWidget *w : kids) {
            checkControl(w);
            const QRect g = w->geometry();
            const QRect in = g.intersected(room);
            if (g.isEmpty())
                continue;  // a sliver, flagged as such
            if (in.isEmpty())
                add(w, Flag::Outside, QStringLiteral("lies wholly outside %1").arg(where));
            else if (g.width() - in.width() > 1 || g.height() - in.height() > 1)
                add(w, Flag::Outside, QStringLiteral("%1 px wide and %2 px high of it lie outside %3")
                                          .arg(g.width() - in.width()).arg(g.height() - in.height()).arg(where));
        }
        checkOverlaps(parent, kids);
        for (QWidget *w : kids) {
            // The walk goes straight to the content and past the viewport. The content's own size
            // is thus not held against the viewport, and what is merely scrolled out of view is
            // not reported as outside.
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                if (area->widget() && area->widget()->isVisible())
                    walk(area->widget());
                continue;
            }
            if (!isCompound(w))
                walk(w);
        }
    }

    void checkOverlaps(QWidget *parent, const QList<QWidget *> &kids)
    {
        // The pages of a stacked widget share one place by design, and a splitter's handle may
        // reach over the panes beside it.
        if (qobject_cast<QStackedWidget *>(parent) || qobject_cast<QSplitter *>(parent))
            return;
        for (int i = 0; i < kids.size(); ++i) {
            for (int j = i + 1; j < kids.size(); ++j) {
                const QRect a = kids[i]->geometry();
                const QRect b = kids[j]->geometry();
                const QRect both = a.intersected(b);
                // Touching edges and overlaps of one or two pixels pass. Rectangles that do not
                // meet give an empty intersection, which this test drops as well.
                if (both.width() < 3 || both.height() < 3)
                    continue;
                // Empty plain containers and lines are no controls.
                if ((isPlainContainer(kids[i]) && visibleChildren(kids[i]).isEmpty())
                    || (isPlainContainer(kids[j]) && visibleChildren(kids[j]).isEmpty()))
                    continue;
                // The later child lies on top and gets the finding. If it overlaps two earlier
                // siblings, the first is the one named, because add keeps one overlap for each
                // control.
                add(kids[j], Flag::Overlap,
                    QStringLiteral("overlaps %1 by %2x%3 px")
                        .arg(controlPath(m_window, kids[i])).arg(both.width()).arg(both.height()));
                // Whatever the reason for the overlap, no text under it is hidden.
                const detail::PathOf pathOf = [this](const QWidget *w) { return controlPath(m_window, w); };
                for (const auto &f : detail::checkCovered(m_window, kids[i], kids[j], pathOf))
                    add(f);
            }
        }
    }

    void checkControl(QWidget *w)
    {
        // Empty containers and separator lines may be thin without any harm to the user, so the
        // minimum of 4 px applies to everything else.
        const bool plainEmpty = isPlainContainer(w) && visibleChildren(w).isEmpty();
        if (!plainEmpty && !isLine(w) && (w->width() < 4 || w->height() < 4))
            add(w, Flag::TooSmall, QStringLiteral("%1x%2 px").arg(w->width()).arg(w->height()));
        if (isLine(w) && w->width() < 1 && w->height() < 1)
            add(w, Flag::TooSmall, QStringLiteral("a line of no length"));
        checkText(w);
        checkContrast(w);
        collectMnemonics(w);
    }

    void cut(const QWidget *w, const QString &text, int need, int have, const char *way)
    {
        // Long texts are shortened to 60 characters in the detail; the sizes given are still those
        // of the full text.
        add(w, Flag::TextCut,
            QStringLiteral("\"%1\" needs %2 px %3, has %4").arg(text.left(60)).arg(need).arg(QLatin1String(way)).arg(have));
    }

    // Flags text whose drawn size needs more than its room: a pixel across is tolerated, and
    // slack pixels down (the style's line spacing).
    void fits(const QWidget *w, const QString &text, QSize need, QSize room, int slack)
    {
        // Width is judged first, and height only when the width is enough, so a text yields one
        // finding. With slack 2, a text 18 px high passes in a room of 16 px and is cut in one of
        // 15.
        if (need.width() > room.width() + 1)
            cut(w, text, need.width(), room.width(), "wide");
        else if (need.height() > room.height() + slack)
            cut(w, text, need.height(), room.height(), "high");
    }

    void checkText(QWidget *w)
    {
        if (auto *label = qobject_cast<QLabel *>(w)) {
            const QString text = label->text();
            // A label showing a picture has no text to measure.
            if (text.isEmpty() || (label->pixmap().isNull() == false))
                return;
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                -label->margin());
            // Wrapped and rich text cannot be measured as plain lines, so the label itself is
            // asked what height it needs at its present width. That height includes its margins
            // and frame, hence the comparison with the full height and not with room.
            if (label->wordWrap() || Qt::mightBeRichText(text)) {
                const int h = label->heightForWidth(label->width());
                if (h > label->height() + 1)
                    cut(label, text, h, label->height(), "high");
                // Without wrapping, rich text can also run out at the side; the size hint tells
                // the width it would like to have.
                if (!label->wordWrap()) {
                    const int need = label->sizeHint().width();
                    if (need > label->width() + 1)
                        cut(label, text, need, label->width(), "wide");
                }
                return;
            }
            // Without a buddy a label shows its ampersands as they are.
            const QString shown = (label->buddy() ? shownText(text) : text).trimmed();
            // The huge rectangle keeps the measure from being limited by any room, while line
            // breaks in the text still count: two lines give the height of both and the width of
            // the longer.
            const QRect need = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, shown);
            fits(label, shown, need.size(), room.size(), 2);
            return;
        }
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            const QString text = shownText(button->text()).trimmed();
            if (text.isEmpty())
                return;
            // A tool button that shows just its icon does not draw its text. Without an icon Qt
            // falls back to the text, so that case is measured.
            if (auto *tool = qobject_cast<QToolButton *>(button);
                tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                return;
            const QFontMetrics fm = button->fontMetrics();
            const QRect need = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
            // The icon shares the row with the text: a text of 80 px beside a 16 px icon needs
            // 100, with 4 px between them.
            int iconW = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            QRect room;
            if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
                QStyleOptionButton opt;
                opt.initFrom(button);
                // The style knows how much the indicator and its spacing take, so the room is what
                // it leaves for the contents.
                room = button->style()->subElementRect(qobject_cast<QCheckBox *>(button)
                        ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, button);
            } else if (qobject_cast<QToolButton *>(button)) {
                room = button->rect().adjusted(2, 2, -2, -2);
            } else {
                room = button->rect().adjusted(3, 2, -3, -2);
            }
            fits(button, text, need.size() + QSize(iconW, 0), room.size(), 4);
            return;
        }
        if (auto *box = qobject_cast<QGroupBox *>(w)) {
            // Blanks at either end are drawn as nothing.
            const QString title = shownText(box->title()).trimmed();
            if (title.isEmpty())
                return;
            QStyleOptionGroupBox opt;
            opt.initFrom(box);
            opt.text = box->title();
            // The style places the label by these parts: a check box takes space in front of the
            // title, so leaving it out would give the title too much room.
            opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            if (box->isCheckable())
                opt.subControls |= QStyle::SC_GroupBoxCheckBox;
            opt.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
            const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
            const int need = box->fontMetrics().horizontalAdvance(title);
            // The style may place the label partly beyond the box, where it is clipped, so only
            // the part inside counts as room.
            const QRect shown = label.intersected(box->rect());
            if (need > shown.width() + 1)
                cut(box, title, need, shown.width(), "wide");
            else if (label.height() > box->height())
                cut(box, title, label.height(), box->height(), "high");
            // Nothing inside sits on its title.
            for (QWidget *child : visibleChildren(box)) {
                // Both rectangles are in the box's coordinates, so no mapping is needed. Contact
                // of up to 2 px in either direction is let pass.
                const QRect over = child->geometry().intersected(shown);
                if (over.width() > 2 && over.height() > 2) {
                    add(child, Flag::Overlap, QStringLiteral("lies over the title of %1").arg(controlPath(m_window, box)));
                }
            }
            return;
        }
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            const QRect visible = tabs->rect();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                const QString text = shownText(tabs->tabText(i));
                const QRect r = tabs->tabRect(i);
                // A bar with too little room scrolls, which puts some tab rectangles beyond its
                // own. add keeps one such finding for each bar, so the first tab outside is the
                // one named.
                if (!visible.contains(r))
                    add(tabs, Flag::Outside, QStringLiteral("tab \"%1\" is not shown without scrolling").arg(text));
                const int need = tabs->fontMetrics().horizontalAdvance(text)
                    + tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs) / 2;
                // Tabs that do not elide are not judged by width, and titles of 40 characters or
                // more are accepted as shortened.
                if (tabs->elideMode() != Qt::ElideNone && need > r.width() && text.size() < 40)
                    cut(tabs, text, need, r.width(), "wide (elided)");
            }
            return;
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            // Only the column headings of a view are measured, not its cells. Headings of 40
            // characters or more and hidden sections are passed over.
            for (QHeaderView *header : view->findChildren<QHeaderView *>()) {
                if (!header->isVisible() || header->orientation() != Qt::Horizontal || !header->model())
                    continue;
                for (int i = 0; i < header->count(); ++i) {
                    if (header->isSectionHidden(i))
                        continue;
                    const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
                    if (text.isEmpty() || text.size() >= 40)
                        continue;
                    const int size = header->sectionSize(i);
                    if (size <= 0)
                        continue;
                    int need = 0;
                    // A heading may have several lines, and the widest decides: lines of 50 and 70
                    // px with a header margin of 4 need 78.
                    for (const QString &line : text.split(QLatin1Char('\n')))
                        need = std::max(need, header->fontMetrics().horizontalAdvance(line));
                    need += 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                    if (need > size + 1)
                        add(w, Flag::TextCut,
                            QStringLiteral("heading \"%1\" needs %2 px, has %3 (elided)").arg(text).arg(need).arg(size));
                }
            }
            return;
        }
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            const QString text = combo->currentText();
            // An editable box lets the user scroll through its text, so a long entry there is not
            // cut for good. Long texts are accepted as shortened, as with tabs and headings.
            if (text.isEmpty() || text.size() >= 40 || combo->isEditable())
                return;
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            opt.editable = false;
            opt.currentText = text;
            // The edit field is what remains beside the arrow; the full width of the box would
            // promise too much room.
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
            const int need = combo->fontMetrics().horizontalAdvance(text)
                + (combo->itemIcon(combo->currentIndex()).isNull() ? 0 : combo->iconSize().width() + 4);
            if (need > field.width() + 1)
                cut(combo, text, need, field.width(), "wide (elided)");
        }
    }

    // The colour behind w: where its parent draws a picture or paints itself, the mean colour the
    // parent draws under w; else that of the nearest widget (itself included) that paints its
    // background.
    static QColor backgroundOf(const QWidget *w, QPalette::ColorGroup group)
    {
        QWidget *parent = w->parentWidget();
        const auto *picture = qobject_cast<const QLabel *>(parent);
        // A widget that fills its own background hides whatever the parent draws, so the parent's
        // picture matters only when this is false. A fully transparent background colour hides
        // nothing and does not count.
        const bool ownPaper = (w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground))
            && w->palette().color(group, w->backgroundRole()).alpha() > 0;
        // Qt's own classes start with Q, so any other class name is taken for a widget that may
        // paint itself. For those the palette need not tell what is really on screen, and the
        // parent is rendered instead.
        if (parent && !ownPaper
            && ((picture && !picture->pixmap().isNull())
                || !QByteArray(parent->metaObject()->className()).startsWith('Q'))) {
            const QRect under = w->geometry().intersected(parent->rect());
            if (!under.isEmpty()) {
                QImage image(under.size(), QImage::Format_RGB32);
                // The parent may leave parts unpainted, so the image starts out in its background
                // colour instead of undefined memory.
                image.fill(parent->palette().color(group, parent->backgroundRole()));
                // Without the flag for drawing children, neither w nor its siblings appear in the
                // image. Otherwise the text's own ink would be mixed into the colour it is
                // compared with.
                parent->render(&image, QPoint(), QRegion(under), QWidget::DrawWindowBackground);
                // The sums are 64-bit because a large area would overflow 32 bits. A ground half
                // black and half white gives 127 in each channel, so strong patterns are judged by
                // their average and not by their worst spot.
                qint64 r = 0, g = 0, b = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x) {
                        const QRgb px = image.pixel(x, y);
                        r += qRed(px);
                        g += qGreen(px);
                        b += qBlue(px);
                    }
                const qint64 n = qint64(image.width()) * image.height();
                return QColor(int(r / n), int(g / n), int(b / n));
            }
        }
        for (const QWidget *p = w; p; p = p->parentWidget()) {
            if (p->autoFillBackground() || p->isWindow() || p->testAttribute(Qt::WA_StyledBackground)) {
                const QColor c = p->palette().color(group, p->backgroundRole());
                // A transparent background shows what lies behind it.
                if (c.alpha() > 0 || p->isWindow())
                    return c;
            }
        }
        return w->palette().color(group, QPalette::Window);
    }

    void checkContrast(QWidget *w)
    {
        QString text;
        QColor ink;
        QColor paper;
        // The active group is used even when the window has no focus, so the result does not
        // depend on which window is in front.
        const QPalette::ColorGroup group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->pixmap().isNull() == false || Qt::mightBeRichText(label->text()))
                return;
            text = label->text();
            ink = w->palette().color(group, w->foregroundRole());
            paper = backgroundOf(w, group);
        } else if (qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w)) {
            text = static_cast<QAbstractButton *>(w)->text();
            ink = w->palette().color(group, QPalette::ButtonText);
            // A button normally draws its text on the palette's button colour; one that fills its
            // own background has the text on that background instead.
            paper = w->testAttribute(Qt::WA_StyledBackground) || w->autoFillBackground()
                ? w->palette().color(group, w->backgroundRole())
                : w->palette().color(group, QPalette::Button);
        } else if (qobject_cast<QAbstractButton *>(w)) {
            text = static_cast<QAbstractButton *>(w)->text();
            ink = w->palette().color(group, w->foregroundRole());
            paper = backgroundOf(w, group);
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            text = box->title();
            ink = w->palette().color(group, QPalette::WindowText);
            paper = backgroundOf(w, group);
        } else {
            return;
        }
        // Ink this transparent leaves hardly a trace, while the ratio would treat it as solid.
        if (shownText(text).trimmed().isEmpty() || ink.alpha() < 16)
            return;
        const double ratio = contrast(ink, paper);
        if (ratio < 3.0)
            add(w, Flag::Contrast,
                QStringLiteral("%1 on %2: %3:1%4").arg(ink.name(), paper.name()).arg(ratio, 0, 'f', 2)
                    .arg(w->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
    }

    void collectMnemonics(QWidget *w)
    {
        if (!w->isVisible())
            return;
        // Keeps the owner along with the caption: the owner is where a clash is marked, and the
        // caption is what its detail quotes. Captions without a mnemonic are left out.
        auto note = [&](const QString &caption, const QWidget *owner) {
            const QChar m = mnemonicOf(caption);
            if (!m.isNull())
                m_mnemonics[m] << std::make_pair(owner, shownText(caption));
        };
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            note(button->text(), w);
        else if (auto *label = qobject_cast<QLabel *>(w)) {
            // Without a buddy a label has no control to pass the focus to, so its ampersand makes
            // no shortcut. A group box likewise takes part only when it can be checked.
            if (label->buddy())
                note(label->text(), w);
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            if (box->isCheckable())
                note(box->title(), w);
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i) && tabs->isTabEnabled(i))
                    note(tabs->tabText(i), w);
        } else if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            for (QAction *a : bar->actions())
                if (a->isVisible())
                    note(a->text(), w);
        }
    }

    void checkMnemonics()
    {
        // Only what is visible on the present page was collected, so the same letter on two
        // different tabs is no clash. With "&Save" and "&Stop" on one page the detail names both,
        // and the finding is attached to the second one noted, Stop. The table is a hash, so the
        // order of several clashes is not fixed.
        for (auto it = m_mnemonics.cbegin(); it != m_mnemonics.cend(); ++it) {
            if (it->size() < 2)
                continue;
            QStringList names;
            for (const auto &[owner, caption] : *it)
                names << QStringLiteral("\"%1\"").arg(caption);
            // The same control holding both (two tabs of one bar) is still two uses.
            add(it->at(1).first, Flag::Mnemonic,
                QStringLiteral("Alt+%1 is used by %2").arg(it.key().toUpper()).arg(names.join(QStringLiteral(", "))));
        }
    }

    QWidget *m_window;
    QString m_page;
    QStringList m_wholeTexts;
    QList<Finding> m_findings;
    QList<QRect> m_marks;
    QHash<QChar, QList<std::pair<const QWidget *, QString>>> m_mnemonics;
};

// The menu must be open already, because its place on the screen and the rectangles of its entries
// are read here. It looks at this one menu; lookAtMenu calls it again for each submenu it opens.
QList<Finding> checkMenu(QMenu *menu, const QString &page)
{
    QList<Finding> out;
    QHash<QChar, QStringList> used;
    for (QAction *a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        const QChar m = mnemonicOf(a->text());
        if (!m.isNull())
            used[m] << shownText(a->text());
    }
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        if (it->size() > 1)
            out << Finding{page, menu->objectName().isEmpty() ? page : menu->objectName(), Flag::Mnemonic,
                QStringLiteral("Alt+%1 is used by \"%2\"").arg(it.key().toUpper()).arg(it->join(QStringLiteral("\", \"")))};
    QScreen *screen = menu->screen() ? menu->screen() : QGuiApplication::primaryScreen();
    if (screen && !screen->availableGeometry().contains(menu->geometry()))
        out << Finding{page, menu->objectName(), Flag::Outside, QStringLiteral("the menu is not within the screen")};
    // A menu sizes itself to its captions; a caption it had to cut shows as a menu wider than the screen.
    for (QAction *a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        const QRect r = menu->actionGeometry(a);
        // The part after a tab character is the shortcut, drawn in its own column, so "Copy" is
        // measured in "Copy\tCtrl+C".
        const int need = menu->fontMetrics().horizontalAdvance(shownText(a->text()).section(QLatin1Char('\t'), 0, 0));
        if (need > r.width())
            out << Finding{page, menu->objectName(), Flag::TextCut,
                QStringLiteral("\"%1\" needs %2 px, has %3").arg(shownText(a->text())).arg(need).arg(r.width())};
    }
    return out;
}

// The three patterns must each match a whole name, while the flag is a plain word or "*".
struct AllowRule
{
    QRegularExpression program, window, control;
    QString flag;
};

const QList<AllowRule> &allowRules()
{
    // The file is read at the first question and kept for the life of the process. When it cannot
    // be opened the list is empty, so nothing is allowed.
    static const QList<AllowRule> rules = [] {
        QList<AllowRule> out;
        QFile f(sourceFolder() + QStringLiteral("/testing/presenter-eyes-allow.txt"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return out;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // Blanks separate the columns, so a window name that contains one needs a wildcard
            // such as "?" in its place.
            const QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")));
            // Four columns and at least one word of reason are required; a rule without a reason
            // has no effect.
            if (parts.size() < 5 || parts[0] == QLatin1String("not-a-window"))
                continue;  // program window control flag reason...
            auto glob = [](const QString &g) {
                return QRegularExpression(QRegularExpression::wildcardToRegularExpression(
                    g, QRegularExpression::UnanchoredWildcardConversion), QRegularExpression::NoPatternOption);
            };
            auto anchored = [&](const QString &g) {
                QRegularExpression re = glob(g);
                // Without the anchors a rule for "save" would also allow "saveAs". The group keeps
                // the whole pattern between them.
                re.setPattern(QStringLiteral("^(?:") + re.pattern() + QStringLiteral(")$"));
                return re;
            };
            out << AllowRule{anchored(parts[0]), anchored(parts[1]), anchored(parts[2]), parts[3]};
        }
        return out;
    }();
    return rules;
}

}  // namespace

bool registerWindow(Entry entry)
{
    entries().push_back(std::move(entry));
    // The value lets a registration stand as the initialiser of a static variable.
    return true;
}

const std::vector<Entry> &catalogue()
{
    return entries();
}

bool allowed(const QString &program, const QString &name, const Finding &finding)
{
    // A single rule has to match in all four columns; two rules that each match a part do not add
    // up.
    for (const AllowRule &r : allowRules()) {
        if (r.flag != flagName(finding.flag) && r.flag != QLatin1String("*"))
            continue;
        if (r.program.match(program).hasMatch() && r.window.match(name).hasMatch()
            && r.control.match(finding.control).hasMatch())
            return true;
    }
    return false;
}

// Leads one window through everything it can show and records each view. It is made for a single
// run: pages, findings and pictures gather in the members, and the window and the scene must
// outlive it.
class Walker
{
public:
    Walker(const QString &program, const QString &name, QWidget *window, Scene *scene)
        : m_program(program)
        , m_name(name)
        , m_window(window)
        , m_scene(scene)
        , m_folder(detail::galleryFolder() + QLatin1Char('/') + detail::fileSafe(program) + QLatin1Char('/')
              + detail::fileSafe(name) + QLatin1Char('/') + detail::fileSafe(detail::variantName()))
    {
        // The folder belongs to this program, window and variant and is emptied on construction,
        // so pictures of pages that no longer exist do not stay beside the new ones.
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }

    QList<Finding> run()
    {
        if (!m_window->isVisible())
            m_window->show();
        settle();
        look(QStringLiteral("as opened"));
        if (m_scene) {
            for (auto &[page, show] : m_scene->m_pages) {
                show();
                settle();
                look(page);
            }
        }
        // This starts from the state the last scene page left, since the scene's pages are not
        // undone. Views already seen are recognised by their picture in look.
        visitSwitchers();
        visitMenus();
        if (m_scene)
            for (auto &[page, menu] : m_scene->m_menus)
                lookAtMenu(menu, page, m_window->mapToGlobal(m_window->rect().center()));
        write();
        return m_all;
    }

private:
    void look(const QString &page)
    {
        QImage picture = m_window->grab().toImage();
        // A page that shows just what an earlier one showed is named, not pictured again.
        const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
        // The hash is a quick filter. Equality is decided by comparing the images themselves, so
        // two pages with the same hash are still kept apart. A page found to be a repeat is not
        // checked again either.
        const size_t hash = qHash(key) ^ size_t(picture.width()) << 16 ^ size_t(picture.height());
        for (const auto &[earlier, pic] : m_shown)
            if (pic.first == hash && pic.second == picture) {
                skip(page, QStringLiteral("shows the same as \"%1\"").arg(earlier));
                return;
            }
        // The picture is stored before the red frames are drawn. QImage shares its pixels until
        // one copy is changed, so painting leaves the stored one unmarked and comparable with
        // later pages.
        m_shown.emplace_back(page, std::make_pair(hash, picture));
        Checker checker(m_window, page, m_scene ? m_scene->m_wholeTexts : QStringList());
        const QList<Finding> found = checker.run();
        if (!found.isEmpty()) {
            QPainter p(&picture);
            p.setPen(QPen(Qt::red, 2));
            // drawRect reaches one pixel further right and down than the rectangle's size, hence
            // the adjustment.
            for (const QRect &r : checker.marks())
                p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        save(page, picture, found);
    }

    // A page the walker could not bring up: named in the gallery, without a picture.
    void skip(const QString &page, const QString &why)
    {
        // The empty list of findings gives the entry the same shape as one with a picture, and the
        // entry still takes a number in the page order.
        m_pages.append(QJsonObject{{QStringLiteral("page"), page}, {QStringLiteral("note"), why},
            {QStringLiteral("findings"), QJsonArray()}});
    }

    void save(const QString &page, const QImage &picture, const QList<Finding> &found)
    {
        // The number is the entry's position among the pages, starting at 00. Skipped pages count
        // too, so after one picture and one skipped page the next file starts with 02.
        const QString file =
            QStringLiteral("%1-%2.png").arg(m_pages.size(), 2, 10, QLatin1Char('0')).arg(detail::fileSafe(page));
        picture.save(m_folder + QLatin1Char('/') + file);
        QJsonArray list;
        for (const Finding &f : found) {
            list.append(QJsonObject{{QStringLiteral("control"), f.control}, {QStringLiteral("flag"), flagName(f.flag)},
                {QStringLiteral("detail"), f.detail}, {QStringLiteral("allowed"), allowed(m_program, m_name, f)}});
            // Allowed findings are returned as well, so a caller that wants only the others has to
            // ask allowed itself.
            m_all << f;
        }
        m_pages.append(QJsonObject{{QStringLiteral("page"), page}, {QStringLiteral("picture"), file},
            {QStringLiteral("findings"), list}});
    }

    // Every tab of every tab widget and every page of every stacked widget (a wizard's steps),
    // each widget's pages in turn with the others as they are.
    void visitSwitchers()
    {
        // Guarded pointers become null when a widget is deleted, so a new widget at the same
        // address is not taken for one already visited.
        QList<QPointer<QWidget>> done;
        // The search starts afresh each round because switching pages may create, delete or reveal
        // widgets. A switcher is visited only if it is visible at that moment, so one inside a tab
        // that is not current is not entered. At most eight are visited.
        for (int round = 0; round < 8; ++round) {
            QWidget *next = nullptr;
            QList<QWidget *> candidates{m_window};
            candidates << m_window->findChildren<QWidget *>();
            for (QWidget *w : std::as_const(candidates)) {
                if (!w->isVisible() || done.contains(w))
                    continue;
                // A tab widget keeps its pages in a stacked widget of its own, which must not be
                // visited again as a separate one. Stacks with a single page offer nothing to
                // switch.
                if (qobject_cast<QTabWidget *>(w)
                    || (qobject_cast<QStackedWidget *>(w) && !qobject_cast<QTabWidget *>(w->parentWidget())
                        && static_cast<QStackedWidget *>(w)->count() > 1)) {
                    next = w;
                    break;
                }
            }
            if (!next)
                return;
            done << next;
            if (auto *tabs = qobject_cast<QTabWidget *>(next)) {
                const int was = tabs->currentIndex();
                for (int i = 0; i < tabs->count(); ++i) {
                    // The current tab was already pictured in an earlier view, and a disabled or
                    // hidden one is out of the user's reach.
                    if (i == was || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                        continue;
                    tabs->setCurrentIndex(i);
                    settle();
                    const QString page = QStringLiteral("tab %1").arg(shownText(tabs->tabText(i)));
                    // A window may keep its tab (a check on leaving it failed): no copy of the
                    // tab it kept goes in under this one's name.
                    if (tabs->currentIndex() != i)
                        skip(page, QStringLiteral("not shown: the window stays on tab %1").arg(shownText(tabs->tabText(tabs->currentIndex()))));
                    else
                        look(page);
                }
                // Going back to the tab found at first lets the next switcher be seen with the
                // window in its former state.
                tabs->setCurrentIndex(was);
            } else if (auto *stack = qobject_cast<QStackedWidget *>(next)) {
                const int was = stack->currentIndex();
                for (int i = 0; i < stack->count(); ++i) {
                    if (i == was)
                        continue;
                    stack->setCurrentIndex(i);
                    settle();
                    const QString n = stack->widget(i)->objectName();
                    // Pages are counted from 1 for the reader: index 2 with the object name
                    // summary is called "page 3 summary".
                    const QString page = QStringLiteral("page %1%2").arg(i + 1).arg(n.isEmpty() ? QString() : QLatin1Char(' ') + n);
                    if (stack->currentIndex() != i)
                        skip(page, QStringLiteral("not shown: the window stays on page %1").arg(stack->currentIndex() + 1));
                    else
                        look(page);
                }
                stack->setCurrentIndex(was);
            }
            settle();
        }
    }

    void visitMenus()
    {
        QMenuBar *bar = nullptr;
        // menuWidget is asked because menuBar would create an empty bar in a window that has none.
        // A menu widget of another kind gives null and leads to the search below.
        if (auto *main = qobject_cast<QMainWindow *>(m_window))
            bar = main->menuWidget() ? qobject_cast<QMenuBar *>(main->menuWidget()) : nullptr;
        if (!bar)
            bar = m_window->findChild<QMenuBar *>();
        if (!bar || !bar->isVisible())
            return;
        for (QAction *a : bar->actions()) {
            if (!a->isVisible() || !a->menu())
                continue;
            const QRect r = bar->actionGeometry(a);
            lookAtMenu(a->menu(), QStringLiteral("menu %1").arg(shownText(a->text())), bar->mapToGlobal(r.bottomLeft()));
        }
    }

    void lookAtMenu(QMenu *menu, const QString &page, const QPoint &at, int depth = 0)
    {
        if (!menu)
            return;
        emit menu->aboutToShow();
        // popup returns at once, whereas exec would wait for the user and stop the walk here.
        menu->popup(at);
        settle();
        const QList<Finding> found = checkMenu(menu, page);
        save(page, menu->grab().toImage(), found);
        // Goes at most two levels below the first menu, which also ends the descent if a menu
        // leads back to itself. The parent stays open meanwhile, since the submenu's position is
        // taken from its entry.
        if (depth < 2) {
            for (QAction *a : menu->actions()) {
                if (a->isVisible() && a->menu()) {
                    const QRect r = menu->actionGeometry(a);
                    lookAtMenu(a->menu(), page + QStringLiteral(" > ") + shownText(a->text()),
                        menu->mapToGlobal(r.topRight()), depth + 1);
                }
            }
        }
        menu->hide();
        settle();
    }

    void write()
    {
        QJsonObject o{{QStringLiteral("program"), m_program}, {QStringLiteral("window"), m_name},
            {QStringLiteral("variant"), detail::variantName()}, {QStringLiteral("pages"), m_pages}};
        QFile f(m_folder + QStringLiteral("/findings.json"));
        if (f.open(QIODevice::WriteOnly))
            f.write(QJsonDocument(o).toJson());
        // Closing puts the findings on disk before the index of the whole gallery is written.
        f.close();
        detail::writeIndex(detail::galleryFolder());
    }

    QString m_program;
    QString m_name;
    QWidget *m_window;
    // May be null; then the window is seen as opened, with its own tabs, stacks and menu bar, and
    // nothing more.
    Scene *m_scene;
    QString m_folder;
    QJsonArray m_pages;
    QList<Finding> m_all;
    // Holds every distinct picture for the length of the run, since a later page can repeat any
    // earlier one and not just the last.
    std::vector<std::pair<QString, std::pair<size_t, QImage>>> m_shown;
};

// Shows the window if it is hidden and leaves it shown. The result lists the findings in the order
// in which the views were visited, those of menus included.
QList<Finding> inspect(const QString &program, const QString &name, QWidget *window, Scene *scene)
{
    Walker walker(program, name, window, scene);
    return walker.run();
}

}  // namespace tallix::testing::eyes
