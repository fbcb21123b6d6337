#pragma once

#include "rirare/itemlist/forms/Frm_TextEdit.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tallix::spell {
class Corrector;
}

namespace tallix::rirare {

struct ListSession;
struct Workshop;

enum class EditorMode { Insert, Edit };

// The "List Item editor": one design in two modes, each opened as its own window
// (Form::InsertEditor inserts a new item at the end of the list, Form::EditEditor edits the item at the
// session's editItemIndex). It reads the item when it is made; the process changes only on OK.
class ListItemEditor : public QDialog, public TextBoxOwner
{
    Q_OBJECT
public:
    ListItemEditor(EditorMode mode, Workshop &workshop, ListSession &session, const QFont &gridFont,
        QWidget *parent = nullptr);
    ~ListItemEditor() override;

    // Opens the editor modally as its mode does: insert starts in the zoom editor on box 1.
    int run();

    EditorMode mode() const { return m_mode; }
    QString boxText(int box) const override;
    void setBoxText(int box, const QString &text) override;

    // Zoom editor on box index + 1 (99 at the start of insert).
    void Image1_Click(int index);
    // The six boxes through the spell checker, first to last, until one is cancelled; without a
    // corrector the editor's own (or the spelling dialog) decides.
    void spellCheck(spell::Corrector *corrector = nullptr);
    void Command6_Click();  // OK
    void Command1_Click();  // Cancel
    void reject() override;

    QPlainTextEdit *Text(int box) const { return m_boxes[size_t(box - 1)]; }
    QFrame *Frame(int box) const { return m_frames[size_t(box - 1)]; }
    QComboBox *Combo1() const { return m_combos[0]; }
    QComboBox *Combo2() const { return m_combos[1]; }
    QListWidget *List1() const { return m_lists[0]; }
    QListWidget *List2() const { return m_lists[1]; }
    QFrame *Frame2() const { return m_ownerFrame; }

    // Decides on unknown words in place of the spelling dialog (tests).
    void setCorrector(spell::Corrector *corrector) { m_corrector = corrector; }
    // The install folder whose dictionaries/ the spell check reads (ending in "/").
    void setInstallFolder(const QString &folder) { m_installFolder = folder; }

    // Centres a window over the slide show keeping its size; unset, over the editor's parent.
    std::function<void(QWidget *window)> centreOverShow;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Half;
    void load();
    void layOut();
    void addOrAssign(int half);
    void pickDefinition(int half);
    void deleteEntry(int half);
    void comboChanged(int half);
    void hideDropLists();
    QStringList entries(int half) const;
    QString installFolder() const;
    void centre(QWidget *window) const;

    EditorMode m_mode;
    Workshop &m_workshop;
    ListSession &m_session;
    QFont m_gridFont;
    bool m_newEntries = false;
    bool m_settingCombo = false;
    spell::Corrector *m_corrector = nullptr;
    QString m_installFolder;

    std::array<QFrame *, 6> m_frames{};
    std::array<QLabel *, 6> m_labels{};
    std::array<QPlainTextEdit *, 6> m_boxes{};
    std::array<QToolButton *, 6> m_zooms{};
    QFrame *m_ownerFrame;
    std::array<QLabel *, 2> m_typeLabels{};
    std::array<QComboBox *, 2> m_combos{};
    std::array<QPushButton *, 2> m_addButtons{};
    std::array<QPushButton *, 2> m_deleteButtons{};
    std::array<QListWidget *, 2> m_lists{};
    QLabel *m_zoomHint;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

// The item editor's own check at the end of a whole-process spell check: the boxes of the open
// item editor; with none open, those of the item the editor would open on (the session's
// editItemIndex), whose corrections that editor shows when it next opens on the unchanged item,
// for OK to store or Cancel to drop.
void spellCheckItemEditor(Workshop &workshop, ListSession &session, spell::Corrector &corrector);

}  // namespace tallix::rirare
