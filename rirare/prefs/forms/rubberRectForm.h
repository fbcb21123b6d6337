#pragma once

#include "rirare/prefs/VoteLayout.h"
#include "rirare/prefs/forms/TwipsCanvas.h"
#include "rirare/store/RirareProcess.h"

#include <QDialog>
#include <QWidget>

class QAction;

namespace tallix::rirare {

class rubberRectForm;

// The model screen of the vote layout window: both areas with their corner handles, in twips of
// the model, scaled to the widget.
class LayoutCanvas : public TwipsCanvas
{
    Q_OBJECT
public:
    explicit LayoutCanvas(rubberRectForm &window);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    rubberRectForm &m_window;
};

// "Vote layout": where the voting screen puts its text and its graph. A press inside an area
// selects it (or lets it go) and it follows the pointer; a press on a corner takes that corner.
// Both areas stay inside the screen with a least size, so the stored fractions stay in 0 to 1.
class rubberRectForm : public QDialog
{
    Q_OBJECT
public:
    explicit rubberRectForm(RirareProcess &process, QWidget *parent = nullptr);
    ~rubberRectForm() override;

    static QSizeF frame() { return QSizeF(kLayoutWidth, kLayoutHeight); }

    const VoteLayout &layout() const { return m_layout; }
    int selectedRect() const { return m_selectedRect; }
    int selectedCorner() const { return m_selectedCorner; }
    LayoutCanvas *canvas() const { return m_canvas; }
    QAction *templateSave() const { return m_save; }
    QAction *templateCancel() const { return m_cancel; }
    QAction *templatesLeftToRight() const { return m_leftToRight; }
    QAction *templatesTopToBottom() const { return m_topToBottom; }

    // Pointer events in model twips.
    void pressAt(QPointF twips);
    void moveTo(QPointF twips);
    // A press on corner c (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left) of area 1 or 2.
    void cornerPressed(int area, int corner);
    // The corner of area (1 text, 2 graph) under a point, or -1.
    int cornerAt(int area, QPointF twips) const;
    void applyTemplate(LayoutTemplate which);
    void store();

protected:
    void done(int result) override;

private:
    QRectF &area(int which) { return which == 1 ? m_layout.text : m_layout.graph; }
    int hitTest(QPointF twips);

    RirareProcess &m_process;
    VoteLayout m_layout;
    int m_selectedRect = -1;
    int m_selectedCorner = -1;
    int m_lastHitRect = 0;
    QPointF m_lastMouse;
    bool m_asking = false;
    LayoutCanvas *m_canvas;
    QAction *m_save;
    QAction *m_cancel;
    QAction *m_leftToRight;
    QAction *m_topToBottom;

    friend class LayoutCanvas;
};

}  // namespace tallix::rirare
