#pragma once

#include "slidehost/Host.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace tallix::slidehost {

class AddIn;
namespace automation {
class ObjectModel;
}

// Kinds of object the automation interface hands out.
enum class NodeKind {
    Application,
    Presentations,
    Presentation,
    Slides,
    SlideRange,
    Slide,
    Shapes,
    Placeholders,
    ShapeRange,
    Shape,
    PlaceholderFormat,
    TextFrame,
    TextRange,
    Font,
    ColorFormat,
    ParagraphFormat,
    Bullet,
    Tags,
    ActionSettings,
    ActionSetting,
    SoundEffect,
    Fill,
    Line,
    Shadow,
    PageSetup,
    SlideMaster,
    ColorScheme,
    SlideShowWindows,
    SlideShowWindow,
    SlideShowView,
    SlideShowSettings,
    SlideShowTransition,
    HeadersFooters,
    HeaderFooter,
    AddIns,
    AddIn,
    DocumentWindows,
    DocumentWindow,
    WindowView,
    Selection,
};

// Which colour a ColorFormat node stands for.
enum class ColorTarget { Font, Fill, Line, Scheme };

// One object reference, resolved against the host's state on every use.
struct Node
{
    NodeKind kind = NodeKind::Application;
    int pres = 0;  // presentation uid
    int slide = 0;  // slide id; 0 with master = the slide master
    bool master = false;
    int shape = 0;  // shape id
    QList<int> ids;  // slide or shape ids of a range
    int start = 0;  // text range: 0-based start and length (-1: to the end)
    int length = -1;
    int sub = 0;  // action index, scheme index, header/footer kind
    ColorTarget color = ColorTarget::Font;
};

struct Reply
{
    qint32 error = 0;
    QString description;
    QJsonValue value;
    std::optional<Node> node;

    static Reply fail(qint32 code, const QString &why);
    static Reply of(QJsonValue v);
    static Reply of(const Node &n);
};

// The object model of the presentation program over the host's state: resolves a path of member
// accesses from the application object and gets, puts or calls its last member (each object
// family answers in its own unit, see AutomationModel.h). The wire form is
// documented in docs/automation.md.
class Automation : public QObject
{
    Q_OBJECT
public:
    Automation(Host &host, AddIn &addIn, QObject *parent = nullptr);
    ~Automation() override;

    // path: a list of segments, each [member, args...]; op "get" (also calls) or "put" (the value
    // is the last of args).
    Reply request(const QJsonArray &path, const QString &member, bool put, const QJsonArray &args);
    // The reference that names node for later requests.
    QJsonArray canonical(const Node &n) const;

    // Set by the program: raise the main window, quit.
    std::function<void()> onActivate;
    std::function<void()> onQuit;
    // Geometry of the main window and of the slide-show window, in screen pixels.
    std::function<QRect()> mainWindowRect;
    std::function<QRect()> showWindowRect;

private:
    std::unique_ptr<automation::ObjectModel> m_model;
};

}  // namespace tallix::slidehost
