#pragma once

// Looks at every window of a program as a presenter does: each window, opened as a user meets it,
// is shown at its normal size on the screen the test runs on (1280x800 or 1920x1080, named by the
// offscreen platform's configfile), every tab, wizard page and menu is visited, and each visible
// control is measured: cut or elided text, slivers, overlapping siblings, controls outside their
// window or a window outside the screen, text without contrast, a mnemonic used twice. Each
// picture goes into the gallery (pictures/presenter-eyes/ of the test folder, with index.html),
// and a flag not in the reviewed allow-list (presenter-eyes-allow.txt beside this file) fails.
//
// A program's eyes test registers its windows in its catalogue:
//
//     TALLIX_EYES_WINDOW("Columns", "vote-preferences-new", VoteSetup,
//                        [](tallix::testing::eyes::Scene &scene) -> QWidget * { ... });
//
// and is built with tallix_eyes_test() (cmake/Tallix.cmake), which runs each entry at both screen
// sizes, with every installed font and with DejaVu alone.

#include <QList>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace tallix::testing::eyes {

enum class Flag {
    TextCut,   // text wider or taller than its control, clipped or (short) elided
    TooSmall,  // a control a few pixels wide or high, or a frame with no room for its contents
    Overlap,   // two sibling controls overlap
    Outside,   // a control outside its window, or the window outside the screen's available area
    Contrast,  // text against its background below 3:1
    Mnemonic,  // one Alt+letter used twice in one window (or menu)
    PaintedContrast,  // a text a chart paints against the pixels under it below 4.5:1 (3:1 from 24 px)
    TextOverText,  // two painted texts (a chart's, a chart picture's, a label's beside a chart) over one another
    Covered,  // a control over a text, a point or an axis label of what lies under it
    OffCategory,  // a bar or point not over its category's label, or far from it
    SmallText,  // a painted text under 2% of the screen's height on a chart over the show
    TooLarge,  // the window with a title bar and borders larger than the screen
    Empty,  // a window that shows nothing beyond its background and buttons
    FixedCut,  // texts of one list cut at one length, a word broken off
};

QString flagName(Flag flag);

struct Finding
{
    QString page;     // "" for the window as opened, else a tab, wizard page or menu
    QString control;  // path of object names from the window down ("frmX/Frame1/Label3")
    Flag flag;
    QString detail;
};

// What an opener gets: a fresh temporary folder, and a place to keep what the window needs alive
// until the check has ended (states, fixtures, other windows). Kept objects are destroyed in the
// reverse order, after the window.
class Scene
{
public:
    Scene();
    ~Scene();
    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;

    // A temporary folder for this window alone (a presentation folder, an install folder copy).
    QString folder() const;

    template<class T>
    T *keep(std::unique_ptr<T> object)
    {
        T *raw = object.get();
        m_kept.push_back(std::shared_ptr<void>(object.release(), [](void *p) { delete static_cast<T *>(p); }));
        return raw;
    }
    template<class T, class... Args>
    T *make(Args &&...args)
    {
        return keep(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Runs at the end, before kept objects are destroyed.
    void atEnd(std::function<void()> action);

    // Pages the walker cannot find by itself (a wizard whose steps are shown by its own buttons):
    // each is a name and an action that brings the window to it. Visited in order, after the
    // window as opened and before its tabs and menus.
    void addPage(const QString &name, std::function<void()> show);
    // Texts the window is given whole (names, captions of the test's data): a text it shows that
    // is only the start of one of them, with no ellipsis, is flagged as cut at a fixed length.
    void wholeTexts(const QStringList &texts) { m_wholeTexts << texts; }
    // A pop-up menu of the window (a chart's right-click menu): shown over the window and looked
    // at like the menu bar's menus.
    void addMenu(const QString &name, QMenu *menu);

private:
    friend class Walker;
    QTemporaryDir m_dir;
    std::vector<std::shared_ptr<void>> m_kept;
    std::vector<std::function<void()>> m_atEnd;
    std::vector<std::pair<QString, std::function<void()>>> m_pages;
    std::vector<std::pair<QString, QMenu *>> m_menus;
    QStringList m_wholeTexts;
};

// Opens the window, shown as the program shows it; returns its top-level widget (owned by the
// scene or by the window's own program logic), or nullptr with a failure recorded.
using Opener = std::function<QWidget *(Scene &)>;

struct Entry
{
    QString program;  // "Columns", "padhost", ...
    QString name;     // what window, opened how: "vote-preferences-loaded"
    QString className;
    Opener open;
    std::function<bool(QWidget *)> isClass;
};

// Registers an entry; returns true so that it can initialise a static.
bool registerWindow(Entry entry);
const std::vector<Entry> &catalogue();

// The findings of one window (all its pages, menus included), before the allow-list; the pictures
// go to the gallery. Used by the eyes test main; callable from any test that holds a window.
QList<Finding> inspect(const QString &program, const QString &name, QWidget *window, Scene *scene = nullptr);

// Whether the allow-list takes a finding of this program and window.
bool allowed(const QString &program, const QString &name, const Finding &finding);

}  // namespace tallix::testing::eyes

#define TALLIX_EYES_CAT2(a, b) a##b
#define TALLIX_EYES_CAT(a, b) TALLIX_EYES_CAT2(a, b)
// TALLIX_EYES_WINDOW(program, name, Class, opener): one catalogue entry; the opened window must be
// a Class.
#define TALLIX_EYES_WINDOW(program, name, Class, ...)                                                  \
    static const bool TALLIX_EYES_CAT(tallixEyesEntry, __LINE__) = ::tallix::testing::eyes::registerWindow( \
        {QStringLiteral(program), QStringLiteral(name), QStringLiteral(#Class), __VA_ARGS__,           \
            [](QWidget *w) { return dynamic_cast<Class *>(w) != nullptr; }})
