#pragma once

// The "Display Config" tab of the OrbitKey advanced settings: the user-defined character set
// edited on a picture of the keypad (a key chosen, then its seven segments or its single LED
// clicked), the keypad type, the default sets, and the set loaded from or saved to a
// character file.

#include "controller/drivers/forms/OrbitCharacterSet.h"
#include "controller/drivers/forms/WidgetFormControls.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tallix::controller::drivers {

class OrbitCharacterSetTab : public QWidget
{
    Q_OBJECT
public:
    // Edits `set`, with the chosen key in `selectedKey` (-1 when none); the controls are
    // registered in `controls`. The captions are those of the apply and test buttons at rest.
    OrbitCharacterSetTab(WidgetFormControls &controls,
        OrbitCharacterSet &set,
        qint16 &selectedKey,
        const QString &applyCaption,
        const QString &testCaption);

    void chooseKey(int index);
    void toggleSegment(int index);
    // The chosen key's LED turns red, green, off.
    void cycleLed();
    void showKeypadType(int index);
    bool singleLedMode() const;
    void clear();
    void loadNumeric();
    void loadAlpha();
    // The character file dialogs, started in the install folder.
    void loadFromFile();
    void saveToFile();

    QGroupBox *fra_CharacterSet = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *lbl_Button[OrbitCharacterSet::kKeys] = {};
    QRadioButton *opt_KpadType[2] = {};
    QGroupBox *fra_7Seg[2] = {};
    QLabel *lbl_7Seg[OrbitCharacterSet::kSegments] = {};
    QLabel *Shape1 = nullptr;
    QLabel *lbl_SLED = nullptr;
    QPushButton *cmd_ApplyCharSet = nullptr;
    QPushButton *cmd_TestCharSet = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintSegments();
    void paintLed(qint32 colour);

    OrbitCharacterSet &m_set;
    qint16 &m_selected;
};

}  // namespace tallix::controller::drivers
