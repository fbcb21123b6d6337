/*
 * Offers the presentation program's object model as small C++ values that hold a path instead of
 * the object itself. Navigation comes in two kinds: plain parts such as a font or a fill are named
 * by sub() without a request, whereas items that are looked up, created or pasted go through
 * resolve(), which contacts the instance at once. Reading or writing a property then sends that
 * path over the shared connection. A failed lookup yields an invalid proxy, so a chain of calls
 * can run to its end and be checked afterwards with isValid() or lastError().
 */
#pragma once

#include "platform/ppt/PptErrors.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QVariant>

#include <memory>

namespace tallix::ppt {

// A forward declaration is enough for the shared_ptr in Ref. The functions that call into the
// connection are therefore defined in the source file, and users of this header do not depend on
// the socket classes.
class Connection;

// What a proxy holds: the connection and the path that names its object.
struct Ref
{
    // Each copy of a proxy shares ownership, so the connection lives at least as long as the last
    // proxy that refers to it. Null in a default-constructed proxy.
    std::shared_ptr<Connection> conn;
    // A list of segments, each an array of a member name and its arguments, for example
    // [["Slides"], ["Item", 2]]. An empty path is where Application::attach() starts. A reference
    // sent by the instance can replace the path as a whole.
    QJsonArray path;
    PptError invalid;  // set when the object could not be had; every use then fails with it
};

// Base of every proxy. A proxy is a light value naming one object of the running instance; each
// property or method is one request. Failures set lastError() (and return an empty value);
// lastError() is cleared by the next successful request.
class Object
{
public:
    // Gives an unattached proxy: reads return empty values, writes and calls return false, and
    // lastError() reports kErrNotRunning.
    Object() = default;
    // Taken by value and moved, so a temporary from sub() or resolve() is passed on without
    // copying its path.
    explicit Object(Ref r)
        : m_ref(std::move(r))
    { }

    // False for a proxy that names nothing (the failed result of a lookup).
    bool isValid() const { return m_ref.conn && m_ref.invalid.ok(); }
    // The error belongs to the connection and not to this proxy. A request through another proxy
    // on the same connection overwrites it, so read it straight after the call in question.
    PptError lastError() const;
    // The path as it will be sent; after resolve() it may be the instance's own reference and
    // differ from the chain of members that was called.
    const QJsonArray &path() const { return m_ref.path; }

protected:
    // Returns a null value when the request fails, which the typed readers below turn into 0 or an
    // empty string. Where 0 is also a possible answer, only lastError() shows the difference.
    QJsonValue get(const QString &member, const QJsonArray &args = {}) const;
    // True means that the instance answered with success; nothing is cached here, so a later read
    // asks the instance again.
    bool put(const QString &member, const QJsonValue &value, const QJsonArray &args = {}) const;
    // For methods whose result does not matter. A method that returns an object goes through
    // resolve() instead.
    bool call(const QString &member, const QJsonArray &args = {}) const;
    // Gives 0.0 when the value is missing or not a number.
    double num(const QString &m) const { return get(m).toDouble(); }
    // Qt's toInt() gives 0 for a number with a fraction, so 2.5 would read as 0 and not as 2.
    // Properties that can hold fractions have to be read with num().
    int integer(const QString &m) const { return get(m).toInt(); }
    // Gives an empty string for a value that is not a string; numbers are not converted to text.
    QString str(const QString &m) const { return get(m).toString(); }
    // The presentation program's true is -1.
    int tri(const QString &m) const { return get(m).toInt(); }

    // A sub-object named by appending a member to this path (no request).
    Ref sub(const QString &member, const QJsonArray &args = {}) const;
    // An object the instance resolves now to a lasting reference (one request).
    Ref resolve(const QString &member, const QJsonArray &args = {}) const;

    // Const members of a proxy can still change the presentation, because they change the remote
    // object and not this reference. Application::release() does replace it.
    Ref m_ref;
};

// Declared ahead because some classes return each other by value. A member may be declared with an
// incomplete return type, but its body has to wait until that class is defined.
class Slide;
class SlideRange;
class Shape;
class ShapeRange;
class Presentation;
class SlideShowWindow;

class ColorFormat : public Object
{
public:
    using Object::Object;
    // 0x00BBGGRR
    qint32 RGB() const { return qint32(qint64(get(QStringLiteral("RGB")).toDouble())); }
    // The step through quint32 keeps the number positive and a double holds any 32-bit integer
    // exactly. Pure red, 0x000000FF, is sent as 255; -1 is sent as 4294967295, which RGB() turns
    // back into -1.
    bool setRGB(qint32 v) const { return put(QStringLiteral("RGB"), double(quint32(v))); }
};

class Font : public Object
{
public:
    using Object::Object;
    QString Name() const { return str(QStringLiteral("Name")); }
    bool setName(const QString &v) const { return put(QStringLiteral("Name"), v); }
    double Size() const { return num(QStringLiteral("Size")); }
    bool setSize(double v) const { return put(QStringLiteral("Size"), v); }
    // Hands on the raw number, so compare it with 0 and not with 1: true reads as -1.
    int Bold() const { return tri(QStringLiteral("Bold")); }
    // Sends the program's own form of truth, -1 or 0, as do the other setters here that take a
    // bool for a property.
    bool setBold(bool v) const { return put(QStringLiteral("Bold"), v ? -1 : 0); }
    int Italic() const { return tri(QStringLiteral("Italic")); }
    bool setItalic(bool v) const { return put(QStringLiteral("Italic"), v ? -1 : 0); }
    int Underline() const { return tri(QStringLiteral("Underline")); }
    bool setUnderline(bool v) const { return put(QStringLiteral("Underline"), v ? -1 : 0); }
    // Costs no request. A setRGB() on the result sends one, with the font's path extended by
    // ["Color"].
    ColorFormat Color() const { return ColorFormat(sub(QStringLiteral("Color"))); }
};

class BulletFormat : public Object
{
public:
    using Object::Object;
    int Visible() const { return tri(QStringLiteral("Visible")); }
    bool setVisible(bool v) const { return put(QStringLiteral("Visible"), v ? -1 : 0); }
    // 0 none, 1 unnumbered, 2 numbered.
    int Type() const { return integer(QStringLiteral("Type")); }
    // The number is sent unchecked; what happens to a value outside the listed kinds is up to the
    // instance, and a refusal comes back as false.
    bool setType(int v) const { return put(QStringLiteral("Type"), v); }
};

class ParagraphFormat : public Object
{
public:
    using Object::Object;
    // 1 left, 2 centre, 3 right
    int Alignment() const { return integer(QStringLiteral("Alignment")); }
    bool setAlignment(int v) const { return put(QStringLiteral("Alignment"), v); }
    // Visibility and kind of the bullet are properties of this sub-object and not of the paragraph
    // format.
    BulletFormat Bullet() const { return BulletFormat(sub(QStringLiteral("Bullet"))); }
};

// Names a stretch of text by position. Characters() and Paragraphs() return the same type, so they
// can be nested, and each step adds one more segment to the path.
class TextRange : public Object
{
public:
    using Object::Object;
    QString Text() const { return str(QStringLiteral("Text")); }
    bool setText(const QString &v) const { return put(QStringLiteral("Text"), v); }
    int Length() const { return integer(QStringLiteral("Length")); }
    int Start() const { return integer(QStringLiteral("Start")); }
    // 1-based start within this range.
    TextRange Characters(int start, int length) const
    {
        // Characters(2, 3) on "Hello" means "ell". The proxy keeps the two numbers and no text, so
        // after an edit take a new range rather than reuse one with outdated positions.
        return TextRange(sub(QStringLiteral("Characters"), {start, length}));
    }
    // Paragraphs(): the whole range; Paragraphs(i, n): n paragraphs from the i-th.
    TextRange Paragraphs(int start = -1, int length = 1) const
    {
        // A negative start sends no arguments at all and the length is then ignored. Paragraphs(2)
        // sends [2, 1], a single paragraph.
        return TextRange(start < 0 ? sub(QStringLiteral("Paragraphs"))
                                   : sub(QStringLiteral("Paragraphs"), {start, length}));
    }
    // Inside this class the plain name Font means this function, so the type has to be written as
    // ppt::Font. The same holds for the other members named after their type.
    ppt::Font Font() const { return ppt::Font(sub(QStringLiteral("Font"))); }
    ppt::ParagraphFormat ParagraphFormat() const
    {
        return ppt::ParagraphFormat(sub(QStringLiteral("ParagraphFormat")));
    }
    double BoundHeight() const { return num(QStringLiteral("BoundHeight")); }
    double BoundWidth() const { return num(QStringLiteral("BoundWidth")); }
    TextRange InsertAfter(const QString &text) const
    {
        // Has to go through resolve(): the request is what inserts the text. With sub() nothing
        // would be inserted at this point.
        return TextRange(resolve(QStringLiteral("InsertAfter"), {text}));
    }
    bool Delete() const { return call(QStringLiteral("Delete")); }
};

class TextFrame : public Object
{
public:
    using Object::Object;
    // Named without a request, so a shape without text is not noticed here; the first read or
    // write on the range shows it. HasTextFrame() on the shape can be asked beforehand.
    ppt::TextRange TextRange() const { return ppt::TextRange(sub(QStringLiteral("TextRange"))); }
    int HasText() const { return tri(QStringLiteral("HasText")); }
    int WordWrap() const { return tri(QStringLiteral("WordWrap")); }
    bool setWordWrap(bool v) const { return put(QStringLiteral("WordWrap"), v ? -1 : 0); }
    // 1 top, 3 middle, 4 bottom
    int VerticalAnchor() const { return integer(QStringLiteral("VerticalAnchor")); }
    bool setVerticalAnchor(int v) const { return put(QStringLiteral("VerticalAnchor"), v); }
    // 0 none, 1 the shape follows its text.
    int AutoSize() const { return integer(QStringLiteral("AutoSize")); }
    // With 1 the shape's height may change along with its text, so read the geometry after the
    // text has been set.
    bool setAutoSize(int v) const { return put(QStringLiteral("AutoSize"), v); }
    // Inner margins in points.
    double MarginLeft() const { return num(QStringLiteral("MarginLeft")); }
    bool setMarginLeft(double v) const { return put(QStringLiteral("MarginLeft"), v); }
    double MarginTop() const { return num(QStringLiteral("MarginTop")); }
    bool setMarginTop(double v) const { return put(QStringLiteral("MarginTop"), v); }
    double MarginRight() const { return num(QStringLiteral("MarginRight")); }
    bool setMarginRight(double v) const { return put(QStringLiteral("MarginRight"), v); }
    double MarginBottom() const { return num(QStringLiteral("MarginBottom")); }
    bool setMarginBottom(double v) const { return put(QStringLiteral("MarginBottom"), v); }
};

// Named strings attached to an object; slides, shapes and presentations each hand out their own
// set through a path ending in ["Tags"].
class Tags : public Object
{
public:
    using Object::Object;
    int Count() const { return integer(QStringLiteral("Count")); }
    // "" when there is no such tag.
    QString Item(const QString &name) const { return get(QStringLiteral("Item"), {name}).toString(); }
    // Goes by position, whereas Item() goes by name. Together with Value() and Count() it lists
    // tags whose names are not known beforehand.
    QString Name(int index) const { return get(QStringLiteral("Name"), {index}).toString(); }
    QString Value(int index) const { return get(QStringLiteral("Value"), {index}).toString(); }
    bool Add(const QString &name, const QString &value) const
    {
        // Both strings go as arguments of one method call, so name and value arrive together.
        return call(QStringLiteral("Add"), {name, value});
    }
    bool Delete(const QString &name) const { return call(QStringLiteral("Delete"), {name}); }
};

class SoundEffect : public Object
{
public:
    using Object::Object;
    int Type() const { return integer(QStringLiteral("Type")); }
    bool setType(int v) const { return put(QStringLiteral("Type"), v); }
};

// Action kinds: 0 none, 1 next slide, 2 previous slide, 9 run program.
class ActionSetting : public Object
{
public:
    using Object::Object;
    int Action() const { return integer(QStringLiteral("Action")); }
    // The kind and its details are separate requests. A button that starts a program needs both
    // setAction(9) and setRun(), and one may succeed while the other fails, so check both results.
    bool setAction(int v) const { return put(QStringLiteral("Action"), v); }
    QString Run() const { return str(QStringLiteral("Run")); }
    bool setRun(const QString &v) const { return put(QStringLiteral("Run"), v); }
    QString Hyperlink() const { return str(QStringLiteral("Hyperlink")); }
    bool setHyperlink(const QString &v) const { return put(QStringLiteral("Hyperlink"), v); }
    int AnimateAction() const { return tri(QStringLiteral("AnimateAction")); }
    bool setAnimateAction(bool v) const { return put(QStringLiteral("AnimateAction"), v ? -1 : 0); }
    // Extends the path of this one action setting, so the click and the mouse-over setting of a
    // shape lead to separate sound effects.
    ppt::SoundEffect SoundEffect() const { return ppt::SoundEffect(sub(QStringLiteral("SoundEffect"))); }
};

class FillFormat : public Object
{
public:
    using Object::Object;
    int Visible() const { return tri(QStringLiteral("Visible")); }
    bool setVisible(bool v) const { return put(QStringLiteral("Visible"), v ? -1 : 0); }
    // Returns the same type as the colour of a font or line; the path alone decides which colour
    // is changed.
    ColorFormat ForeColor() const { return ColorFormat(sub(QStringLiteral("ForeColor"))); }
    bool Solid() const { return call(QStringLiteral("Solid")); }
};

class LineFormat : public Object
{
public:
    using Object::Object;
    int Visible() const { return tri(QStringLiteral("Visible")); }
    // Shows or hides the outline without touching the colour or weight from here; those are
    // requests of their own.
    bool setVisible(bool v) const { return put(QStringLiteral("Visible"), v ? -1 : 0); }
    ColorFormat ForeColor() const { return ColorFormat(sub(QStringLiteral("ForeColor"))); }
    double Weight() const { return num(QStringLiteral("Weight")); }
    bool setWeight(double v) const { return put(QStringLiteral("Weight"), v); }
};

class ShadowFormat : public Object
{
public:
    using Object::Object;
    int Visible() const { return tri(QStringLiteral("Visible")); }
    bool setVisible(bool v) const { return put(QStringLiteral("Visible"), v ? -1 : 0); }
};

class PlaceholderFormat : public Object
{
public:
    using Object::Object;
    // 1 title, 2 body, 3 centre title, 4 subtitle
    int Type() const { return integer(QStringLiteral("Type")); }
};

// Shape types: 1 auto shape, 13 picture, 14 placeholder, 17 text box.
class Shape : public Object
{
public:
    using Object::Object;
    QString Name() const { return str(QStringLiteral("Name")); }
    // Fails with kErrPermissionDenied when the slide has another shape of that name.
    bool setName(const QString &v) const { return put(QStringLiteral("Name"), v); }
    // A number from the instance, read on demand; unlike Name() it has no setter here.
    int Id() const { return integer(QStringLiteral("Id")); }
    int Type() const { return integer(QStringLiteral("Type")); }
    int AutoShapeType() const { return integer(QStringLiteral("AutoShapeType")); }
    bool setAutoShapeType(int v) const { return put(QStringLiteral("AutoShapeType"), v); }
    // Left, top, width and height take one request each, so reading a frame means four round
    // trips. The shape can change between them.
    double Left() const { return num(QStringLiteral("Left")); }
    double Top() const { return num(QStringLiteral("Top")); }
    double Width() const { return num(QStringLiteral("Width")); }
    double Height() const { return num(QStringLiteral("Height")); }
    bool setLeft(double v) const { return put(QStringLiteral("Left"), v); }
    bool setTop(double v) const { return put(QStringLiteral("Top"), v); }
    bool setWidth(double v) const { return put(QStringLiteral("Width"), v); }
    bool setHeight(double v) const { return put(QStringLiteral("Height"), v); }
    int Visible() const { return tri(QStringLiteral("Visible")); }
    bool setVisible(bool v) const { return put(QStringLiteral("Visible"), v ? -1 : 0); }
    int LockAspectRatio() const { return tri(QStringLiteral("LockAspectRatio")); }
    bool setLockAspectRatio(bool v) const { return put(QStringLiteral("LockAspectRatio"), v ? -1 : 0); }
    int HasTextFrame() const { return tri(QStringLiteral("HasTextFrame")); }
    ppt::TextFrame TextFrame() const { return ppt::TextFrame(sub(QStringLiteral("TextFrame"))); }
    ppt::Tags Tags() const { return ppt::Tags(sub(QStringLiteral("Tags"))); }
    // 1 mouse click, 2 mouse over.
    ActionSetting ActionSettings(int index) const
    {
        // The index becomes part of the segment, as in ["ActionSettings", 1] for the click. No
        // request is sent, so a wrong index shows up at the first use of the result.
        return ActionSetting(sub(QStringLiteral("ActionSettings"), {index}));
    }
    FillFormat Fill() const { return FillFormat(sub(QStringLiteral("Fill"))); }
    LineFormat Line() const { return LineFormat(sub(QStringLiteral("Line"))); }
    ShadowFormat Shadow() const { return ShadowFormat(sub(QStringLiteral("Shadow"))); }
    ppt::PlaceholderFormat PlaceholderFormat() const
    {
        return ppt::PlaceholderFormat(sub(QStringLiteral("PlaceholderFormat")));
    }
    // Does not mark this proxy invalid: isValid() stays true and later uses still send the old
    // path. Drop the proxy after a successful call.
    bool Delete() const { return call(QStringLiteral("Delete")); }
    bool Select(bool replace = true) const { return call(QStringLiteral("Select"), {replace}); }
    bool Copy() const { return call(QStringLiteral("Copy")); }
    // 0 bring to front, 1 send to back, 2 forward, 3 backward
    bool ZOrder(int command) const { return call(QStringLiteral("ZOrder"), {command}); }
};

// A set of shapes; reads act on the first, changes and Delete on all.
class ShapeRange : public Shape
{
public:
    using Shape::Shape;
    int Count() const { return integer(QStringLiteral("Count")); }
    // A range adds no fields to Shape, so copying one into a Shape variable keeps the reference to
    // the whole set. Use Item() to get a single member.
    Shape Item(int index) const { return Shape(resolve(QStringLiteral("Item"), {index})); }
};

class Placeholders : public Object
{
public:
    using Object::Object;
    // Gives 0 when the request fails, so a loop from 1 to Count() then simply does not run.
    int Count() const { return integer(QStringLiteral("Count")); }
    Shape Item(int index) const { return Shape(resolve(QStringLiteral("Item"), {index})); }
};

class Shapes : public Object
{
public:
    using Object::Object;
    int Count() const { return integer(QStringLiteral("Count")); }
    // Positions count from 1, as the loop in all() relies on. The lookup happens at once, and a
    // refused index gives an invalid proxy.
    Shape Item(int index) const { return Shape(resolve(QStringLiteral("Item"), {index})); }
    // Exact, case-sensitive name.
    Shape Item(const QString &name) const { return Shape(resolve(QStringLiteral("Item"), {name})); }
    // A snapshot: shapes added later are not in the list, and an item whose lookup failed is in it
    // as an invalid proxy.
    QList<Shape> all() const;
    // Needs an existing title; ask HasTitle() first or test the result with isValid(). AddTitle()
    // is the call that makes one.
    Shape Title() const { return Shape(resolve(QStringLiteral("Title"))); }
    int HasTitle() const { return tri(QStringLiteral("HasTitle")); }
    ppt::Placeholders Placeholders() const { return ppt::Placeholders(sub(QStringLiteral("Placeholders"))); }
    Shape AddTitle() const { return Shape(resolve(QStringLiteral("AddTitle"))); }
    // Auto shape type (1 rectangle, 5 rounded rectangle, 9 oval) and geometry in points.
    Shape AddShape(int type, double left, double top, double width, double height) const
    {
        // Creates the shape at once, so two calls ask for two shapes. Keep the returned proxy to
        // name, fill or move the new shape.
        return Shape(resolve(QStringLiteral("AddShape"), {type, left, top, width, height}));
    }
    // Orientation 1 horizontal.
    Shape AddTextbox(int orientation, double left, double top, double width, double height) const
    {
        return Shape(resolve(QStringLiteral("AddTextbox"), {orientation, left, top, width, height}));
    }
    // A width or height of -1 keeps the picture's own size (or its proportions).
    Shape AddPicture(const QString &fileName, bool linkToFile, bool saveWithDocument, double left, double top,
        double width = -1, double height = -1) const
    {
        // Sends the file name and not the contents, so the name has to make sense to the instance;
        // a full path avoids doubt. The two flags go as -1 or 0.
        return Shape(resolve(QStringLiteral("AddPicture"),
            {fileName, linkToFile ? -1 : 0, saveWithDocument ? -1 : 0, left, top, width, height}));
    }
    // Pastes a PNG picture handed over directly, else (empty) the instance's own clipboard; this
    // process's clipboard is left alone (common/forms/Clipboard.h pastes from it and pastes
    // pictures). The pixel ratio says how many of the picture's pixels make one on the slide (2:
    // drawn at twice its size, so that its texts stay sharp); it lands centred at its size.
    ShapeRange PastePng(const QByteArray &png, qreal pixelRatio = 1) const;
    ShapeRange Range() const { return ShapeRange(resolve(QStringLiteral("Range"))); }
    ShapeRange Range(const QVariantList &items) const
    {
        // The items become separate arguments: a list of 1 and 3 sends [1, 3]. An empty list sends
        // the same request as Range() without items, so test for it before acting on the result.
        return ShapeRange(resolve(QStringLiteral("Range"), QJsonArray::fromVariantList(items)));
    }
};

class HeaderFooter : public Object
{
public:
    using Object::Object;
    int Visible() const { return tri(QStringLiteral("Visible")); }
    bool setVisible(bool v) const { return put(QStringLiteral("Visible"), v ? -1 : 0); }
    QString Text() const { return str(QStringLiteral("Text")); }
    bool setText(const QString &v) const { return put(QStringLiteral("Text"), v); }
    int Format() const { return integer(QStringLiteral("Format")); }
    bool setFormat(int v) const { return put(QStringLiteral("Format"), v); }
    // A switch of its own next to Format; setting the format number does not send it.
    bool setUseFormat(bool v) const { return put(QStringLiteral("UseFormat"), v ? -1 : 0); }
};

class HeadersFooters : public Object
{
public:
    using Object::Object;
    // The footer, slide number and date share one class, so a member can be called on any of them
    // even where it has little meaning; a refusal then shows in lastError().
    HeaderFooter Footer() const { return HeaderFooter(sub(QStringLiteral("Footer"))); }
    HeaderFooter SlideNumber() const { return HeaderFooter(sub(QStringLiteral("SlideNumber"))); }
    HeaderFooter DateAndTime() const { return HeaderFooter(sub(QStringLiteral("DateAndTime"))); }
};

class SlideShowTransition : public Object
{
public:
    using Object::Object;
    int Hidden() const { return tri(QStringLiteral("Hidden")); }
    // Concerns the slide, although it sits on the transition object: the path is that of the slide
    // plus ["SlideShowTransition"].
    bool setHidden(bool v) const { return put(QStringLiteral("Hidden"), v ? -1 : 0); }
};

// Layouts: 1 title, 2 title and text, 3 two-column text, 11 title only, 12 blank.
class Slide : public Object
{
public:
    using Object::Object;
    int SlideNumber() const { return integer(QStringLiteral("SlideNumber")); }
    int SlideIndex() const { return integer(QStringLiteral("SlideIndex")); }
    // The number that Slides::FindBySlideID() takes. SlideIndex() is a position and changes when
    // slides are moved.
    int SlideID() const { return integer(QStringLiteral("SlideID")); }
    QString Name() const { return str(QStringLiteral("Name")); }
    bool setName(const QString &v) const { return put(QStringLiteral("Name"), v); }
    int Layout() const { return integer(QStringLiteral("Layout")); }
    bool setLayout(int v) const { return put(QStringLiteral("Layout"), v); }
    int FollowMasterBackground() const { return tri(QStringLiteral("FollowMasterBackground")); }
    // Returns the same collection type as Master::Shapes(), so code that fills a slide can work on
    // a master too.
    ppt::Shapes Shapes() const { return ppt::Shapes(sub(QStringLiteral("Shapes"))); }
    ppt::Tags Tags() const { return ppt::Tags(sub(QStringLiteral("Tags"))); }
    ppt::HeadersFooters HeadersFooters() const
    {
        return ppt::HeadersFooters(sub(QStringLiteral("HeadersFooters")));
    }
    ppt::SlideShowTransition SlideShowTransition() const
    {
        return ppt::SlideShowTransition(sub(QStringLiteral("SlideShowTransition")));
    }
    // The copy lands right after this slide.
    SlideRange Duplicate() const;
    bool Delete() const { return call(QStringLiteral("Delete")); }
    bool Copy() const { return call(QStringLiteral("Copy")); }
    bool Select() const { return call(QStringLiteral("Select")); }
    // The proxy's path is not adjusted after the move. Where it was made from a position, look the
    // slide up again.
    bool MoveTo(int index) const { return call(QStringLiteral("MoveTo"), {index}); }
};

// A set of slides; members of Slide act on the first.
class SlideRange : public Slide
{
public:
    using Slide::Slide;
    int Count() const { return integer(QStringLiteral("Count")); }
    // Item() yields a plain Slide for one member, needed because the inherited members do not
    // reach beyond the first slide.
    Slide Item(int index) const { return Slide(resolve(QStringLiteral("Item"), {index})); }
};

// Placed after SlideRange because returning it by value needs the complete class. The result is a
// range even for one copy; Item(1) gives the slide itself.
inline SlideRange Slide::Duplicate() const
{
    return SlideRange(resolve(QStringLiteral("Duplicate")));
}

class Slides : public Object
{
public:
    using Object::Object;
    int Count() const { return integer(QStringLiteral("Count")); }
    Slide Item(int index) const { return Slide(resolve(QStringLiteral("Item"), {index})); }
    // The overload is picked by the argument's type: the text "2" looks for a slide of that name,
    // the number 2 for the second slide.
    Slide Item(const QString &name) const { return Slide(resolve(QStringLiteral("Item"), {name})); }
    // Safer than a remembered position when slides may have been added, moved or deleted in
    // between. An invalid proxy means that the instance gave no such slide.
    Slide FindBySlideID(int id) const { return Slide(resolve(QStringLiteral("FindBySlideID"), {id})); }
    // Costs one request for the count and one for each slide, so keep the list rather than call
    // this inside a loop.
    QList<Slide> all() const;
    // The position comes first and the layout second; both are plain ints, so swapping them still
    // compiles. Add(1, 12) asks for a blank slide at the front.
    Slide Add(int index, int layout) const { return Slide(resolve(QStringLiteral("Add"), {index, layout})); }
    // At index, or after the last slide when index is -1.
    SlideRange Paste(int index = -1) const
    {
        // Any negative index sends no argument. Paste(3) sends [3]; 0 is passed on as it is.
        return SlideRange(resolve(QStringLiteral("Paste"), index < 0 ? QJsonArray() : QJsonArray{index}));
    }
    SlideRange Range() const { return SlideRange(resolve(QStringLiteral("Range"))); }
    SlideRange Range(const QVariantList &items) const
    {
        // Passes an empty list on as no arguments, just like Range(), so handle an empty choice
        // before calling.
        return SlideRange(resolve(QStringLiteral("Range"), QJsonArray::fromVariantList(items)));
    }
};

class PageSetup : public Object
{
public:
    using Object::Object;
    // Reads as 0 when the request fails, so test it before dividing by it to scale a layout.
    double SlideWidth() const { return num(QStringLiteral("SlideWidth")); }
    double SlideHeight() const { return num(QStringLiteral("SlideHeight")); }
    bool setSlideWidth(double v) const { return put(QStringLiteral("SlideWidth"), v); }
    bool setSlideHeight(double v) const { return put(QStringLiteral("SlideHeight"), v); }
};

// Scheme colours: 1 background, 2 text and lines, 3 shadow, 4 title, 5 fill, 6-8 accents.
class ColorScheme : public Object
{
public:
    using Object::Object;
    int Count() const { return integer(QStringLiteral("Count")); }
    // Made without a request, unlike most indexed lookups here, so an index outside the scheme is
    // noticed at the first read or write of the colour.
    ColorFormat Colors(int index) const { return ColorFormat(sub(QStringLiteral("Colors"), {index})); }
};

class Master : public Object
{
public:
    using Object::Object;
    // These are the master's own shapes; a change here is sent for the master and not for a single
    // slide.
    ppt::Shapes Shapes() const { return ppt::Shapes(sub(QStringLiteral("Shapes"))); }
    ppt::ColorScheme ColorScheme() const { return ppt::ColorScheme(sub(QStringLiteral("ColorScheme"))); }
    double Width() const { return num(QStringLiteral("Width")); }
    double Height() const { return num(QStringLiteral("Height")); }
};

// View states: 1 running, 2 paused, 3 black, 4 white, 5 done.
class SlideShowView : public Object
{
public:
    using Object::Object;
    // 0 is none of the listed states; it is what a failed request gives, for instance when the
    // show has gone.
    int State() const { return integer(QStringLiteral("State")); }
    bool setState(int v) const { return put(QStringLiteral("State"), v); }
    // Looked up at the moment of the call; ask again after the show has moved on.
    ppt::Slide Slide() const { return ppt::Slide(resolve(QStringLiteral("Slide"))); }
    int CurrentShowPosition() const { return integer(QStringLiteral("CurrentShowPosition")); }
    int PointerType() const { return integer(QStringLiteral("PointerType")); }
    bool setPointerType(int v) const { return put(QStringLiteral("PointerType"), v); }
    bool GotoSlide(int index, bool resetSlide = true) const
    {
        // GotoSlide(3) sends [3, -1]: the slide's number, then the reset flag in the program's
        // form of true.
        return call(QStringLiteral("GotoSlide"), {index, resetSlide ? -1 : 0});
    }
    bool Next() const { return call(QStringLiteral("Next")); }
    bool Previous() const { return call(QStringLiteral("Previous")); }
    bool First() const { return call(QStringLiteral("First")); }
    bool Last() const { return call(QStringLiteral("Last")); }
    bool Exit() const { return call(QStringLiteral("Exit")); }
};

// Besides the lookups, Connection::onMessage() makes these from the window path in an event. No
// request has checked that path, so the first use may still fail.
class SlideShowWindow : public Object
{
public:
    using Object::Object;
    // Named without a request, so an ended show is noticed when a member of the view is used.
    SlideShowView View() const { return SlideShowView(sub(QStringLiteral("View"))); }
    ppt::Presentation Presentation() const;
    bool Activate() const { return call(QStringLiteral("Activate")); }
    double Left() const { return num(QStringLiteral("Left")); }
    double Top() const { return num(QStringLiteral("Top")); }
    double Width() const { return num(QStringLiteral("Width")); }
    double Height() const { return num(QStringLiteral("Height")); }
};

class SlideShowWindows : public Object
{
public:
    using Object::Object;
    int Count() const { return integer(QStringLiteral("Count")); }
    SlideShowWindow Item(int index) const
    {
        // One request for each call, so store the window when several of its members are needed.
        return SlideShowWindow(resolve(QStringLiteral("Item"), {index}));
    }
};

class SlideShowSettings : public Object
{
public:
    using Object::Object;
    // Resolving is what starts the show, so each call asks for a start. An invalid result means
    // that the show was refused or the window could not be had.
    SlideShowWindow Run() const { return SlideShowWindow(resolve(QStringLiteral("Run"))); }
};

class Presentation : public Object
{
public:
    using Object::Object;
    QString Name() const { return str(QStringLiteral("Name")); }
    QString FullName() const { return str(QStringLiteral("FullName")); }
    // The folder, without a trailing separator.
    QString Path() const { return str(QStringLiteral("Path")); }
    int Saved() const { return tri(QStringLiteral("Saved")); }
    // Sends the flag alone; Save() and SaveAs() are the calls that ask for writing. Setting it to
    // true marks changes as saved without storing them.
    bool setSaved(bool v) const { return put(QStringLiteral("Saved"), v ? -1 : 0); }
    bool Save() const { return call(QStringLiteral("Save")); }
    bool SaveAs(const QString &fileName) const { return call(QStringLiteral("SaveAs"), {fileName}); }
    // Leaves this proxy and those taken from it with their old paths, so drop them once it
    // succeeds.
    bool Close() const { return call(QStringLiteral("Close")); }
    ppt::Slides Slides() const { return ppt::Slides(sub(QStringLiteral("Slides"))); }
    // Fails with kErrRefused when this presentation has no slide show running.
    ppt::SlideShowWindow SlideShowWindow() const
    {
        // The lookup doubles as a test for a running show: check isValid() on the result instead
        // of keeping a flag.
        return ppt::SlideShowWindow(resolve(QStringLiteral("SlideShowWindow")));
    }
    ppt::SlideShowSettings SlideShowSettings() const
    {
        return ppt::SlideShowSettings(sub(QStringLiteral("SlideShowSettings")));
    }
    ppt::PageSetup PageSetup() const { return ppt::PageSetup(sub(QStringLiteral("PageSetup"))); }
    // Masters are reached per presentation, so their shapes and colour scheme belong to this
    // presentation.
    Master SlideMaster() const { return Master(sub(QStringLiteral("SlideMaster"))); }
    ppt::Tags Tags() const { return ppt::Tags(sub(QStringLiteral("Tags"))); }
    // The keyword class declares DocumentWindow in this namespace on the spot, as its definition
    // comes further down and it is not among the forward declarations.
    class DocumentWindow Windows(int index) const;
};

inline Presentation SlideShowWindow::Presentation() const
{
    // The qualified name is needed because Presentation alone means this member function within
    // the body.
    return ppt::Presentation(resolve(QStringLiteral("Presentation")));
}

class Presentations : public Object
{
public:
    using Object::Object;
    int Count() const { return integer(QStringLiteral("Count")); }
    Presentation Item(int index) const { return Presentation(resolve(QStringLiteral("Item"), {index})); }
    // By name ("demo.ppt" or "demo") or full name.
    Presentation Item(const QString &name) const
    {
        // An invalid result is the way to learn that no such presentation is open, so test it
        // before calling Open().
        return Presentation(resolve(QStringLiteral("Item"), {name}));
    }
    Presentation Open(const QString &fileName) const
    {
        // Sends the name alone, so a relative one is left to the instance to interpret. Nothing
        // here checks whether the file is already open.
        return Presentation(resolve(QStringLiteral("Open"), {fileName}));
    }
    // Each call asks for another new presentation, so hold on to the returned proxy.
    Presentation Add() const { return Presentation(resolve(QStringLiteral("Add"))); }
};

class DocumentView : public Object
{
public:
    using Object::Object;
    ppt::Slide Slide() const { return ppt::Slide(resolve(QStringLiteral("Slide"))); }
    // Takes the index alone; the reset flag exists for the slide show view and not here.
    bool GotoSlide(int index) const { return call(QStringLiteral("GotoSlide"), {index}); }
};

// Selection types: 0 none, 1 slides, 2 shapes.
class Selection : public Object
{
public:
    using Object::Object;
    int Type() const { return integer(QStringLiteral("Type")); }
    // Resolved at the moment of the call, so it stands for what is selected then. When the
    // selection is of another kind the result may be invalid; ask Type() first.
    ppt::SlideRange SlideRange() const { return ppt::SlideRange(resolve(QStringLiteral("SlideRange"))); }
    ppt::ShapeRange ShapeRange() const { return ppt::ShapeRange(resolve(QStringLiteral("ShapeRange"))); }
    ppt::TextRange TextRange() const { return ppt::TextRange(resolve(QStringLiteral("TextRange"))); }
    bool Unselect() const { return call(QStringLiteral("Unselect")); }
};

// View types: 1 slide view, 9 normal view.
class DocumentWindow : public Object
{
public:
    using Object::Object;
    int ViewType() const { return integer(QStringLiteral("ViewType")); }
    bool setViewType(int v) const { return put(QStringLiteral("ViewType"), v); }
    DocumentView View() const { return DocumentView(sub(QStringLiteral("View"))); }
    // Holds the path to the selection and not its contents, so one such proxy can be kept and
    // asked again after the user selects something else.
    ppt::Selection Selection() const { return ppt::Selection(sub(QStringLiteral("Selection"))); }
    ppt::Presentation Presentation() const
    {
        return ppt::Presentation(resolve(QStringLiteral("Presentation")));
    }
    bool Activate() const { return call(QStringLiteral("Activate")); }
    // Reads the window's place; there are no setters, so it cannot be moved from here.
    double Left() const { return num(QStringLiteral("Left")); }
    double Top() const { return num(QStringLiteral("Top")); }
    double Width() const { return num(QStringLiteral("Width")); }
    double Height() const { return num(QStringLiteral("Height")); }
};

// Waits for DocumentWindow to be complete. The path starts at this presentation, whereas
// Application::Windows() sends the same member from the application, so one index can mean
// different windows.
inline DocumentWindow Presentation::Windows(int index) const
{
    return DocumentWindow(resolve(QStringLiteral("Windows"), {index}));
}

class AddIn : public Object
{
public:
    using Object::Object;
    // The strings of an add-in are read-only here; an empty one may be a failed request, which
    // lastError() shows.
    QString Name() const { return str(QStringLiteral("Name")); }
    // The suite's install folder, without a trailing separator.
    QString Path() const { return str(QStringLiteral("Path")); }
    QString FullName() const { return str(QStringLiteral("FullName")); }
};

}  // namespace tallix::ppt
