#pragma once

#include "rirare/specialvotes/forms/SlideShowAccess.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QTimer;

namespace tallix::rirare {

struct RirareProcess;

// What the slide background needs of the program around it.
class BackgroundCoverHost
{
public:
    virtual ~BackgroundCoverHost() = default;
    // A picture for the grab timer when the window has none (null: the window's own).
    virtual QImage grabBackground() = 0;
    // Ends the program (a show run without a show, or no slide to take the background from).
    virtual void closeProgram() = 0;
    // Lays the window over the show at its place and size; false without a show.
    virtual bool placeOverShow(QWidget *window) = 0;
};

// The cover laid over the slide show behind the workshop's windows, so that the audience never
// sees the desktop. It prepares the background every result window shares: the current slide
// without its shapes, a chosen picture stretched to the show, or painted colours.
class blankForm : public QWidget
{
    Q_OBJECT
public:
    explicit blankForm(BackgroundCoverHost &host, QWidget *parent = nullptr);
    ~blankForm() override;

    QTimer *timer_graphBGgrab() const { return m_grab; }
    QTimer *Timer1() const { return m_hideTimer; }
    const QImage &Picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    // The file the picture was last made from ("" at first).
    const QString &Tag() const { return m_tag; }
    // Empties the picture and forgets its file, so that the next preparation loads it again.
    void clearPicture();

    // Lays the window over the show and prepares the background once.
    void Form_Load();
    // Prepares the background. startUp marks the call from the load (the picture file is then
    // written by the start-up's timer); overRide grabs the slide afresh. False when the show
    // failed in a way that is not one of the known cases (lastError() tells); the shapes of the
    // slide are shown again in every case.
    bool DoBackground(bool startUp, bool overRide);
    // Lays the window over the show; top-most and shown with the busy cursor, or back behind
    // and hidden with the normal cursor.
    void SetWindowPosition(bool topMost);
    // Writes the prepared background as blankformimg.bmp (taking a picture first when there is
    // none) and stops the grab timer.
    void timer_graphBGgrab_Timer();
    const QString &lastError() const { return m_lastError; }

    // The process whose background settings apply; without it DoBackground does nothing.
    RirareProcess *process = nullptr;
    QString installFolder;  // ends in "/"
    bool wizardMode = false;
    bool displayMode = false;
    int currentSlide = 0;  // the exercise's slide
    // Where the prepared background is kept; "" for blankformimg.bmp in the install folder.
    QString pictureFile;

    // How the show is reached (tests put their own).
    std::unique_ptr<SlideShowAccess> slideShow;
    // The waits of a grab: the show to settle, the shapes to go, a started show to appear.
    int settleMs = 1000;
    int shapesGoneMs = 250;
    int showStartMs = 5000;
    // How often a slide that is not in view is brought back before the painted background is used.
    int slideRetries = 3;

signals:
    // The prepared background changed. Open windows named xyVoteGraph, xyVoteDistributionGraph,
    // xyVoteRuntime or xyVoteAverageGraph with a slot setBackgroundPicture(QImage) take it when
    // it is made from a picture file.
    void backgroundChanged(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum class Grab { Taken, Painted, Closed, Failed };
    Grab grabSlide(const QString &tmpPath);
    bool writtenThisMinute(const QString &path) const;
    QImage paintedBackground() const;
    void takePicture(const QImage &picture);
    // Over the show, without the resize that follows laying it there again.
    void placeOverShow();

    BackgroundCoverHost &m_host;
    QTimer *m_grab;
    QTimer *m_hideTimer;
    QImage m_picture;
    QString m_tag;
    QString m_lastError;
    bool m_slideShowWarned = false;
    bool m_placing = false;
};

}  // namespace tallix::rirare
