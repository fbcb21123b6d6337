#pragma once

// The object families behind Automation: each family answers the members of a group of related
// objects; ObjectModel holds them, looks objects up in the host's state and routes a member access
// to the family of its object.

#include "slidehost/Automation.h"

#include <QImage>

namespace tallix::slidehost::automation {

class ObjectModel;

// Base of every family: lookups and routing shared by all.
class ObjectFamily
{
public:
    explicit ObjectFamily(ObjectModel &model);

protected:
    Presentation *pres(const Node &n) const;
    Slide *slideOf(const Node &n) const;
    QList<Shape> *shapeListOf(const Node &n) const;
    Shape *shapeOf(const Node &n) const;
    Tags *tagsOf(const Node &n) const;
    void changed(const Node &n) const;
    // A member of any object, through the family that answers it.
    Reply member(const Node &n, const QString &m, bool put, const QJsonArray &args) const;

    ObjectModel &m_model;
    Automation &m_owner;
    Host &m_host;
    AddIn &m_addIn;
};

// Application, Presentations, AddIns and the editing windows (DocumentWindow, its View, Selection).
class ApplicationObjects : public ObjectFamily
{
public:
    using ObjectFamily::ObjectFamily;
    Reply application(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply presentations(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply addIns(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply documentWindow(const Node &n, const QString &m, bool put, const QJsonArray &args);
};

// Presentation, PageSetup, SlideMaster, ColorScheme and Tags.
class PresentationObjects : public ObjectFamily
{
public:
    using ObjectFamily::ObjectFamily;
    Reply presentation(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply parts(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply tags(const Node &n, const QString &m, bool put, const QJsonArray &args);
};

// Slides, SlideRange, Slide, SlideShowTransition and HeadersFooters.
class SlideObjects : public ObjectFamily
{
public:
    using ObjectFamily::ObjectFamily;
    Reply slides(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply slideRange(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply slide(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply parts(const Node &n, const QString &m, bool put, const QJsonArray &args);
};

// Shapes, Placeholders, ShapeRange, Shape, its formats (Fill, Line, Shadow, PlaceholderFormat)
// and ActionSettings.
class ShapeObjects : public ObjectFamily
{
public:
    using ObjectFamily::ObjectFamily;
    Reply shapes(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply shapeRange(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply shape(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply format(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply actionSetting(const Node &n, const QString &m, bool put, const QJsonArray &args);

private:
    Reply addShape(const Node &shapes, Shape s);
    // pixelsPerPixel: how many of the picture's pixels make one on the slide.
    Reply pastePicture(const Node &shapes, const QImage &img, double pixelsPerPixel = 1);
};

// TextFrame, TextRange, Font, ParagraphFormat and ColorFormat.
class TextObjects : public ObjectFamily
{
public:
    using ObjectFamily::ObjectFamily;
    Reply textFrame(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply textRange(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply font(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply color(const Node &n, const QString &m, bool put, const QJsonArray &args);
};

// SlideShowWindows, SlideShowWindow, its View and SlideShowSettings.
class ShowObjects : public ObjectFamily
{
public:
    using ObjectFamily::ObjectFamily;
    Reply showWindow(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply showView(const Node &n, const QString &m, bool put, const QJsonArray &args);
    Reply settings(const Node &n, const QString &m, bool put, const QJsonArray &args);
};

class ObjectModel
{
public:
    ObjectModel(Automation &owner, Host &host, AddIn &addIn);

    Reply member(const Node &n, const QString &m, bool put, const QJsonArray &args);

    Presentation *pres(const Node &n) const;
    Slide *slideOf(const Node &n) const;
    QList<Shape> *shapeListOf(const Node &n) const;
    Shape *shapeOf(const Node &n) const;
    Tags *tagsOf(const Node &n) const;
    void changed(const Node &n) const;

    Automation &owner;
    Host &host;
    AddIn &addIn;

private:
    ApplicationObjects m_application;
    PresentationObjects m_presentation;
    SlideObjects m_slides;
    ShapeObjects m_shapes;
    TextObjects m_text;
    ShowObjects m_show;
};

}  // namespace tallix::slidehost::automation
