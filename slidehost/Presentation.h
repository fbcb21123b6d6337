#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

namespace tallix::slidehost {

// Colours are kept as the presentation program's RGB longs: 0x00BBGGRR.
using BgrColor = quint32;
QColor toQColor(BgrColor c);
BgrColor fromQColor(const QColor &c);

// Values of the presentation program's enumerations that the suite uses.
namespace ShapeType {
constexpr int AutoShape = 1;
constexpr int Picture = 13;
constexpr int Placeholder = 14;
constexpr int TextBox = 17;
}  // namespace ShapeType
namespace AutoShape {
constexpr int Rectangle = 1;
constexpr int RoundedRectangle = 5;
constexpr int Oval = 9;
}  // namespace AutoShape
namespace PlaceholderType {
constexpr int None = 0;
constexpr int Title = 1;
constexpr int Body = 2;
constexpr int CenterTitle = 3;
constexpr int Subtitle = 4;
}  // namespace PlaceholderType
namespace Layout {
constexpr int Title = 1;
constexpr int Text = 2;
constexpr int TwoColumnText = 3;
constexpr int TitleOnly = 11;
constexpr int Blank = 12;
}  // namespace Layout
namespace ActionKind {
constexpr int None = 0;
constexpr int NextSlide = 1;
constexpr int PreviousSlide = 2;
constexpr int RunProgram = 9;
}  // namespace ActionKind
namespace Alignment {
constexpr int Left = 1;
constexpr int Center = 2;
constexpr int Right = 3;
}  // namespace Alignment

// Tag names are kept upper-case and looked up without regard to case.
class Tags
{
public:
    int count() const { return int(m_items.size()); }
    QString name(int i) const { return m_items.at(i).first; }
    QString value(int i) const { return m_items.at(i).second; }
    // "" when absent.
    QString item(const QString &name) const;
    int indexOf(const QString &name) const;
    void add(const QString &name, const QString &value);
    bool remove(const QString &name);
    bool operator==(const Tags &) const = default;

private:
    QList<QPair<QString, QString>> m_items;
};

struct CharFormat
{
    QString fontName = QStringLiteral("Arial");
    double size = 18;
    BgrColor color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const CharFormat &) const = default;
};

// Inner margins of a new text frame, in points.
constexpr double kTextMarginX = 7.2;
constexpr double kTextMarginY = 3.6;

// Bounds of every stored number (sizes, places, indexes, colours): a value beyond them is a damaged
// file or a wrong request, and would not fit the whole numbers some of them become.
constexpr double kLargestNumber = 1e9;

// The presentation program's line break inside a paragraph (vertical tab).
constexpr char16_t kLineBreak = 11;

// Text of a shape with one format per character. Paragraphs end at "\r" (or "\n"); a
// kLineBreak starts a new line within its paragraph.
struct TextBody
{
    QString text;
    QVector<CharFormat> formats;  // one per character of text
    CharFormat defaultFormat;  // for an empty text and for text added at its end
    int alignment = Alignment::Left;
    bool bullet = false;
    // The bullets are the paragraphs' numbers ("1.", "2.", ...): bullet type 2.
    bool numbered = false;
    bool wordWrap = true;
    int verticalAnchor = 1;  // 1 top, 3 middle, 4 bottom
    // The shape follows its text: its height always, its width too while word wrap is off (text
    // boxes made by AddTextbox).
    bool autoSize = false;
    double marginLeft = kTextMarginX;
    double marginTop = kTextMarginY;
    double marginRight = kTextMarginX;
    double marginBottom = kTextMarginY;

    bool hasDefaultMargins() const
    {
        return marginLeft == kTextMarginX && marginTop == kTextMarginY && marginRight == kTextMarginX
            && marginBottom == kTextMarginY;
    }

    // Replaces length characters from start (0-based) with text; new characters take the format
    // of the first replaced character, else of the one before, else the default.
    void replace(int start, int length, const QString &newText);
    void setText(const QString &newText) { replace(0, int(text.size()), newText); }
    // The format of the first character in the range, or the default.
    CharFormat formatAt(int start) const;
    template<typename F> void applyFormat(int start, int length, F change)
    {
        if (text.isEmpty()) {
            change(defaultFormat);
            return;
        }
        for (int i = std::max(0, start); i < std::min(int(text.size()), start + length); ++i)
            change(formats[i]);
    }
    bool operator==(const TextBody &) const = default;
};

struct ActionSetting
{
    int action = ActionKind::None;
    QString run;  // the program text of a run-program action
    QString hyperlink;
    int soundEffectType = 0;
    bool animateAction = false;
    bool operator==(const ActionSetting &) const = default;
};

struct Shape
{
    int id = 0;
    QString name;
    int type = ShapeType::AutoShape;
    int autoShapeType = AutoShape::Rectangle;
    int placeholderType = PlaceholderType::None;
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool hasTextFrame = true;
    TextBody text;
    bool fillVisible = false;
    BgrColor fillColor = 0xFFFFFF;
    bool lineVisible = false;
    BgrColor lineColor = 0;
    double lineWeight = 0.75;
    bool shadowVisible = false;
    bool lockAspectRatio = false;
    // The picture's file in the presentation's picture folder ("" while only in memory).
    QString pictureFile;
    QImage picture;
    ActionSetting actions[2];  // click, mouse over
    Tags tags;

    bool isPicture() const { return type == ShapeType::Picture; }
};

struct Slide
{
    int id = 0;  // stable for the slide's life, from 256
    QString name;
    int layout = Layout::Blank;
    BgrColor background = 0xFFFFFF;
    bool followMasterBackground = true;
    bool hidden = false;
    QList<Shape> shapes;  // in z-order, bottom first
    Tags tags;
    bool footerVisible = false;
    QString footerText;
    bool slideNumberVisible = false;
    bool dateVisible = false;
    int dateFormat = 1;

    Shape *shapeById(int id);
    const Shape *shapeById(int id) const;
    int indexOfShape(int id) const;
    // The shape named exactly name (last one when several), else nullptr.
    Shape *shapeNamed(const QString &name);
    const Shape *titleShape() const;
    Shape *placeholder(int n);
};

// The master: colour scheme (entries 1 to 8), default background, master shapes.
struct SlideMaster
{
    // 1 background, 2 text and lines, 3 shadow, 4 title, 5 fill, 6 accent 1, 7 accent 2,
    // 8 accent 3. Index 0 is unused.
    BgrColor scheme[9] = {0, 0xFFFFFF, 0x000000, 0x808080, 0x000000, 0xCC9933, 0x3399FF, 0x66CC33, 0x3333CC};
    QList<Shape> shapes;
    CharFormat titleFormat{QStringLiteral("Arial"), 44, 0, false, false, false};
    CharFormat bodyFormat{QStringLiteral("Arial"), 28, 0, false, false, false};
};

class Presentation
{
public:
    QString filePath;  // the description file; "" for a new, unsaved presentation
    QString fallbackName = QStringLiteral("Presentation1");
    double slideWidth = 720;
    double slideHeight = 540;
    SlideMaster master;
    QList<Slide> slides;
    Tags tags;
    bool saved = true;
    int nextSlideId = 256;
    int nextShapeId = 2;
    int uid = 0;  // this run's handle, used in object references

    // The folder (no trailing "/"), "" when unsaved.
    QString path() const;
    // File name with extension, e.g. "demo.ppt".
    QString name() const;
    QString fullName() const;
    // Folder of embedded pictures, beside the description file.
    QString pictureFolder() const;

    Slide *slideById(int id);
    const Slide *slideById(int id) const;
    int indexOfSlide(int id) const;  // 0-based, -1 when absent
    // Adds a slide with a layout's placeholders at a 0-based position (clamped).
    Slide &addSlide(int position, int layout);
    // Gives a slide's placeholders for layout, keeping shapes and texts that fit.
    void applyLayout(Slide &slide, int layout);
    Shape makeShape(int type, const QString &baseName);
    // The default name of a new shape: baseName and the shape's id.
    QString uniqueShapeName(const Slide &slide, const QString &baseName, int id) const;
    // Copies a slide with new ids, inserted after it; returns the copy's position.
    int duplicateSlide(int index);
    // A copy of a slide with fresh ids for insertion into this presentation.
    Slide adopt(Slide slide);
};

// Text handed out and taken in with the presentation program's paragraph mark "\r".
QString normaliseParagraphs(const QString &text);

}  // namespace tallix::slidehost
