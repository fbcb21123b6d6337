#pragma once

#include "formats/FlashpollTemplate.h"
#include "platform/ppt/PptObjects.h"

#include <QString>
#include <QStringList>

namespace tallix::ppt {
class Application;
}

namespace tallix::columns::wizard {

// What the wizard's voting slide is made of.
struct SlideRequest
{
    QString question;  // the question box's text as it stands
    QStringList answerTexts;  // the committed answers, up to 27 (rate items)
    int enteredAnswerCount = 0;  // answers counted by the readiness check (items to rate)
    int lastAnswerIndex = -1;  // the highest answer box holding text
    int rateSplitIndex = -1;  // last rate item of the first column (12 or more items)
    qint16 chartKind = 5;  // 6 text vote, 7 rate vote
    qint16 keypadDisplay = 0;  // 1 alpha
    qint16 startFrom = 1;
    qint16 slideLayout = 1;  // 1 "Use layout 1": the answers take the left half
    formats::FlashpollFormat titleFormat;  // of the template loaded last
    formats::FlashpollFormat bodyFormat;
    bool importMode = false;  // every call adds a slide
    bool convertMode = false;  // no slide is added; the slide on show is the one
    int screenHeightPixels = 768;
};

// The body text: one string, or two for a rate vote split in two columns.
struct SlideBody
{
    QString first;
    QString second;
    bool twoColumns = false;
};
SlideBody BodyText(const SlideRequest &request);

// The slide the wizard built: its index (0 while none is) and the slide object. Later calls
// fill the same slide again.
struct BuiltSlide
{
    int index = 0;
    ppt::Slide slide;
    // The answers shape's size as its layout gave it, so that a refill starts from it again
    // rather than halving an already halved shape (0 until the slide has been laid out).
    int bodyLayout = 0;
    double bodyWidth = 0;
    double bodyHeight = 0;
};

// Adds the voting slide after the slide on show in the editing window (first call only), puts
// the question in its title and the numbered or lettered answers in its body, sizes and places
// them, and shrinks the text until it fits. The first automation failure is the result.
ppt::PptError BuildSlide(const ppt::Application &app, const SlideRequest &request, BuiltSlide &built);

// The view the editing window ends in after a build, from the application's version text: normal
// view (9) from version 9 on, slide view (1) before.
int ViewTypeAfterBuild(const QString &versionText);

}  // namespace tallix::columns::wizard
