#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <functional>

class QDialog;
class QWidget;

// Windows of the workshop opened by their form name: the program registers the windows it has,
// tests register stand-ins that record the call. A command whose window is not registered is
// not offered.
namespace tallix::rirare {

class FormRegistry
{
public:
    // Opens the window over the caller; options carry what the opener sets first (tabs, modal).
    using Opener = std::function<void(QWidget *over, const QVariantMap &options)>;

    void add(const QString &name, Opener opener) { m_openers.insert(name, std::move(opener)); }
    void remove(const QString &name) { m_openers.remove(name); }
    bool has(const QString &name) const { return m_openers.contains(name); }
    // False when no window of that name is registered.
    bool open(const QString &name, QWidget *over, const QVariantMap &options = {}) const;

private:
    QHash<QString, Opener> m_openers;
};

// Names of the windows the item list opens.
inline const QString kPreferencesForm = QStringLiteral("runningOrderFrm");
inline const QString kCategoriesForm = QStringLiteral("xyVoteCategories");
inline const QString kNotesForm = QStringLiteral("notesForm");
// The list item editor: "inputBoxForm" inserts; "editBox_Form" edits the item of the option
// "editItemIndex" (the session's when left out), or with the option "zoomBox" (0 = box 1) shows
// only the zoom editor on that box of it.
inline const QString kInsertEditorForm = QStringLiteral("inputBoxForm");
inline const QString kEditEditorForm = QStringLiteral("editBox_Form");
// The sifter: option "currentSelected"; the list waits until its top-level window named "sifter"
// hides or goes.
inline const QString kSifterForm = QStringLiteral("sifter");
// Select assessments of the matrix graph (modal; it draws the graph).
inline const QString kSelectAssessmentsForm = QStringLiteral("xyVoteAverageGraphSelectRirare");
// The voting-screen designer on the option "assessment" (1..9).
inline const QString kScreenDesignerForm = QStringLiteral("Criteria_Master");
// The average graph of the option "assessment" (1..9, 10 the multiplot), modeless.
inline const QString kAverageGraphForm = QStringLiteral("xyVoteAverageGraph");
// The balance window of the option "assessmentIndex" (0..8), graph only, modeless.
inline const QString kBalanceForm = QStringLiteral("xyVoteBalance");
// Data windows, each modal over the list: the item list export, the results export (option
// "index": 0 the workbook, 1 the comma-separated file; it says itself when there are no data), clearing, editing votes, the about box and the print
// manager.
inline const QString kListExportWindow = QStringLiteral("listExport");
inline const QString kDataExportWindow = QStringLiteral("dataExport");
inline const QString kClearDataForm = QStringLiteral("clearData");
inline const QString kDataEditForm = QStringLiteral("dataEdit");
inline const QString kAboutForm = QStringLiteral("aboutForm");
inline const QString kPrintManagerForm = QStringLiteral("pagewright");
// The process password (modal): on a correct password its opener sets passwordAccepted in the
// session of the list window it is opened over (an xyVote).
inline const QString kPasswordForm = QStringLiteral("password");

// The program's one registry.
FormRegistry &formRegistry();

// Shows a dialog modally and returns its result; tests put a script in its place.
using ModalRunner = std::function<int(QDialog &)>;
int runModal(QDialog &dialog);
void setModalRunner(ModalRunner runner);

}  // namespace tallix::rirare
