#pragma once

#include "rirare/store/RirareProcess.h"

#include <QDialog>
#include <QPixmap>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tallix::rirare {

class ColourSwatch;

// What the background window asks of the window that opens it when it stores a choice.
class ColourChooserHost
{
public:
    virtual ~ColourChooserHost() = default;

    virtual QString installFolder() const = 0;  // ends in "/"
    // Opened from the process wizard: the slide-background window is left alone.
    virtual bool wizardMode() const = 0;
    virtual QSize screenSize() const = 0;  // pixels, for the resolution advice
    virtual void refreshPreview() = 0;  // the opening window's preview
    virtual void repaintBackground() = 0;  // the slide-background window, prepared again
    virtual void clearBackgroundPicture() = 0;  // its picture and the file it came from
    virtual void repaintItemList() = 0;  // the item list's background, soon
};

// The stored background's colours as a preview: the first colour, or the gradient to the second
// in the stored direction.
QPixmap backgroundColourPreview(const RirareProcess &process, const QSize &size);

// "Background setting": one colour, two colours shaded, a picture or the current slide as the
// background of the workshop's full-screen windows. Nothing is stored before OK.
class colourChooser : public QDialog
{
    Q_OBJECT
public:
    colourChooser(RirareProcess &process, ColourChooserHost &host, QWidget *parent = nullptr);
    ~colourChooser() override;

    QButtonGroup *colourCount() const { return m_count; }
    ColourSwatch *Picture1(int k) const { return m_swatch[k]; }
    QLabel *colourLabel(int k) const { return m_swatchLabel[k]; }
    QLabel *preview() const { return m_preview; }
    QButtonGroup *Option2() const { return m_shading; }
    QCheckBox *chk_usePPTSlide() const { return m_slide; }
    QLineEdit *bgndPictureLabel() const { return m_picture; }
    QPushButton *Command2() const { return m_browse; }
    QPushButton *Cmd_clearpic() const { return m_clear; }
    QPushButton *Command3() const { return m_ok; }
    QPushButton *Command1() const { return m_cancel; }

    void Command2_Click();  // Browse
    void Command3_Click();  // OK

    // The resolution advice is shown on the first Browse of a program run; tests start anew.
    static void resetResolutionAdvice();

protected:
    void done(int result) override;

private:
    void redrawPreview();
    void pickSwatchColour(int k);
    void slideTicked(bool on);
    QString slidePath() const;

    RirareProcess &m_process;
    ColourChooserHost &m_host;
    QButtonGroup *m_count;
    QButtonGroup *m_shading;
    ColourSwatch *m_swatch[2];
    QLabel *m_swatchLabel[2];
    QLabel *m_preview;
    QGroupBox *m_colours;
    QGroupBox *m_shadingFrame;
    QCheckBox *m_slide;
    QLineEdit *m_picture;
    QPushButton *m_browse;
    QPushButton *m_clear;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    bool m_closed = false;
};

}  // namespace tallix::rirare
