#pragma once

#include "rirare/store/RirareProcess.h"

#include <QDialog>
#include <QPixmap>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tallix::rirare {

class ColourSwatch;

// What the background window asks of the program when it stores a choice.
struct ColourChooserHooks
{
    QString installFolder;  // ends in "/"
    bool wizardMode = false;
    std::function<void()> refreshPreferencesPreview;  // the Preferences window's preview
    std::function<void()> repaintBackground;  // the slide-background window, prepared again
    std::function<void()> clearBackgroundPicture;  // its picture and the file it came from
    std::function<void()> refreshWizardPreview;
    std::function<void()> repaintItemList;  // the item list's background, soon
    std::function<QSize()> screenSize;  // pixels, for the resolution advice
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
    colourChooser(RirareProcess &process, ColourChooserHooks hooks, QWidget *parent = nullptr);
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
    ColourChooserHooks m_hooks;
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
