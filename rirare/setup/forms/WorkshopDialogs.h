#pragma once

#include "rirare/store/RirareProcess.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tallix::rirare {

// "Start from assessment:": the assessment the next run of the process starts from.
class setWorkshop : public QDialog
{
    Q_OBJECT
public:
    // assessmentTexts: the entries of the Preferences form's assessment list.
    setWorkshop(RirareProcess &process, const QStringList &assessmentTexts, QWidget *parent = nullptr);

    void Command1_Click();  // OK

    QComboBox *Combo1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

private:
    RirareProcess &m_process;
};

// The matrix graph's background picture and whether the graph shows it when it opens.
class frmRirareBgnd : public QDialog
{
    Q_OBJECT
public:
    frmRirareBgnd(RirareProcess &process, const QString &installFolder, QWidget *parent = nullptr);

    void Command2_Click();  // browse
    void Command4_Click();  // clear
    void Command3_Click();  // OK

    QLabel *Image1 = nullptr;
    QLabel *bgndPictureLabel = nullptr;
    QCheckBox *checkBgndPicture = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *lbl_info = nullptr;

private:
    bool showPicture(const QString &path);

    RirareProcess &m_process;
    QString m_installFolder;
};

}  // namespace tallix::rirare
