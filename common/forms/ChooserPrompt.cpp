#include "common/forms/ChooserPrompt.h"

#include <QApplication>
#include <QAbstractPrintDialog>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix {

namespace {

QPointer<QWidget> g_owner;

bool displayUsable()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    // Real dialogs also without a display, answered through the desk.
    if (qEnvironmentVariable("TALLIX_PROMPTS").compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0)
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Room in a title bar beside its text: the window menu and the minimise, maximise and close
// buttons window managers draw.
constexpr int kTitleBarRoom = 140;

// A box at least as wide as its title in a title bar's bold font and the buttons beside it, so
// that no window manager cuts a short box's title.
void keepTitleWhole(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
        grid->columnCount());
}

QMessageBox::StandardButton standardButton(MsgResult result)
{
    switch (result) {
    case MsgResult::Ok:
        return QMessageBox::Ok;
    case MsgResult::Cancel:
        return QMessageBox::Cancel;
    case MsgResult::Abort:
        return QMessageBox::Abort;
    case MsgResult::Retry:
        return QMessageBox::Retry;
    case MsgResult::Ignore:
        return QMessageBox::Ignore;
    case MsgResult::Yes:
        return QMessageBox::Yes;
    case MsgResult::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QString initialPath(const FileDialogOptions &options)
{
    if (options.fileName.isEmpty())
        return options.folder;
    // A proposed name with its own folder stands as it is, as with the original dialog.
    if (options.folder.isEmpty() || QDir::isAbsolutePath(options.fileName))
        return options.fileName;
    return options.folder + QLatin1Char('/') + options.fileName;
}

QFileDialog *fileDialog(const FileDialogOptions &options, QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(dialogOwner(), options.title, initialPath(options));
    // Qt's own dialog: a window of this program that the desk reaches.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The callers ask before they replace a file, as the original dialog left to them.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = qtFileFilter(options.filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        dialog->selectNameFilter(filters.value(options.filterIndex - 1, filters.first()));
    }
    if (!options.defaultExt.isEmpty())
        dialog->setDefaultSuffix(options.defaultExt);
    return dialog;
}

std::optional<QString> runFileDialog(QFileDialog *dialog)
{
    std::unique_ptr<QFileDialog> owner(dialog);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().first();
}

// Cancels the colour and font questions as the unattended prompt cancels its dialogs: where no
// display is usable, and where the process prompt asks no such questions; that prompt answers
// the others.
class UnattendedChoosers : public ChooserPrompt
{
public:
    MsgResult msgBox(const QString &text, Msg style, const QString &title) override
    {
        return prompt().msgBox(text, style, title);
    }
    std::optional<QString> inputBox(const QString &promptText, const QString &title, const QString &defaultText) override
    {
        return prompt().inputBox(promptText, title, defaultText);
    }
    std::optional<QString> openFileName(const FileDialogOptions &options) override
    {
        return prompt().openFileName(options);
    }
    std::optional<QString> saveFileName(const FileDialogOptions &options) override
    {
        return prompt().saveFileName(options);
    }
    std::optional<QString> folder(const QString &title, const QString &startFolder) override
    {
        return prompt().folder(title, startFolder);
    }
    std::optional<QColor> colour(const QColor &, const QString &title) override
    {
        qCInfo(lcPrompt).noquote() << (endingOnSignal() ? "colour dialog while ending" : "colour dialog") << title
                                   << "-> Cancel";
        return std::nullopt;
    }
    std::optional<QFont> font(const QFont &, const QString &title) override
    {
        qCInfo(lcPrompt).noquote() << (endingOnSignal() ? "font dialog while ending" : "font dialog") << title
                                   << "-> Cancel";
        return std::nullopt;
    }
};

}  // namespace

Prompt *widgetPromptOnScreen()
{
    static WidgetPrompt widgets;
    return displayUsable() ? &widgets : nullptr;
}

ChooserPrompt &chooserPrompt()
{
    static UnattendedChoosers unattended;
    if (endingOnSignal())
        return unattended;
    if (auto *choosers = dynamic_cast<ChooserPrompt *>(&prompt()))
        return *choosers;
    return unattended;
}

void setPromptOwner(QWidget *owner)
{
    g_owner = owner;
}

QWidget *promptOwner()
{
    return g_owner.data();
}

// A box asked from an open dialog stands over that dialog; else over the window that keeps the
// program's questions while it is shown; else over the active window. Right after another box
// closed there may be no active window at all: an unowned box would then open under a window
// that stays on top.
QWidget *dialogOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    if (g_owner && g_owner->isVisible() && !g_owner->isMinimized())
        return g_owner->window();
    return QApplication::activeWindow();
}

void answerScreenQuestionsForEnd()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // The innermost first: each box's own loop then returns as it unwinds.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        QWidget *w = windows.at(i);
        if (!w->isVisible())
            continue;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            QAbstractButton *answer = box->escapeButton();
            for (const QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort,
                     QMessageBox::Ok}) {
                if (!answer)
                    answer = box->button(b);
            }
            if (!answer && !box->buttons().isEmpty())
                answer = box->buttons().first();
            if (answer)
                answer->click();
            else
                box->reject();
        } else if (qobject_cast<QInputDialog *>(w) || qobject_cast<QFileDialog *>(w) || qobject_cast<QColorDialog *>(w)
            || qobject_cast<QFontDialog *>(w) || qobject_cast<QAbstractPrintDialog *>(w)
            || w->objectName() == QLatin1String("promptFontDialog")) {
            static_cast<QDialog *>(w)->reject();
        }
    }
}

MsgResult WidgetPrompt::msgBox(const QString &text, Msg style, const QString &title)
{
    // On the heap: the window it stands over may be deleted while it waits (the program ending
    // under it on a timer), and that window deletes its children.
    const QPointer<QMessageBox> owned = new QMessageBox(dialogOwner());
    const auto release = qScopeGuard([&owned] { delete owned.data(); });
    QMessageBox &box = *owned;
    box.setWindowTitle(promptTitle(title));
    box.setText(text);
    switch (msgIcon(style)) {
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::None:
        break;
    }
    const QList<MsgResult> buttons = msgButtons(style);
    for (MsgResult b : buttons)
        box.addButton(standardButton(b));
    box.setDefaultButton(standardButton(msgDefault(style)));
    keepTitleWhole(box);
    // Escape answers Cancel where the box has it, and OK on a box of OK alone.
    if (buttons.contains(MsgResult::Cancel))
        box.setEscapeButton(standardButton(MsgResult::Cancel));
    else if (buttons.size() == 1)
        box.setEscapeButton(standardButton(MsgResult::Ok));
    box.exec();
    // Gone with its window, the box was answered by no one: as an end signal answers it.
    if (!owned) {
        const MsgResult result = msgCancelAnswer(style);
        qCInfo(lcPrompt).noquote() << "message box" << promptTitle(title) << ":" << text << "gone with its window ->"
                                   << msgResultName(result);
        return result;
    }
    const QAbstractButton *clicked = owned->clickedButton();
    MsgResult result = buttons.contains(MsgResult::Cancel) ? MsgResult::Cancel : msgDefault(style);
    for (MsgResult b : buttons) {
        if (clicked && clicked == box.button(standardButton(b)))
            result = b;
    }
    // What was asked and answered, for a program's log (off unless asked for).
    qCInfo(lcPrompt).noquote() << "message box" << promptTitle(title) << ":" << text << "->" << msgResultName(result);
    return result;
}

std::optional<QString> WidgetPrompt::inputBox(
    const QString &promptText, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(
        dialogOwner(), promptTitle(title), promptText, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> WidgetPrompt::openFileName(const FileDialogOptions &options)
{
    return runFileDialog(fileDialog(options, QFileDialog::AcceptOpen));
}

std::optional<QString> WidgetPrompt::saveFileName(const FileDialogOptions &options)
{
    return runFileDialog(fileDialog(options, QFileDialog::AcceptSave));
}

std::optional<QColor> WidgetPrompt::colour(const QColor &initial, const QString &title)
{
    const QColor c = QColorDialog::getColor(initial, dialogOwner(), title);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> WidgetPrompt::font(const QFont &initial, const QString &title)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, dialogOwner(), title);
    if (!ok)
        return std::nullopt;
    return f;
}

std::optional<QString> WidgetPrompt::folder(const QString &title, const QString &startFolder)
{
    const QString dir = QFileDialog::getExistingDirectory(dialogOwner(),
        title,
        startFolder,
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (dir.isEmpty())
        return std::nullopt;
    return dir;
}

std::optional<QColor> WidgetPrompt::colourDialog(const ColourDialogOptions &options)
{
    QWidget *owner = options.owner ? options.owner : dialogOwner();
    QColorDialog dialog(options.initial, owner);
    dialog.setWindowTitle(options.title.isEmpty() ? QStringLiteral("Color") : options.title);
    for (int i = 0; i < options.customColours.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, options.customColours[i]);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

namespace {

// The font dialog with a colour choice beside it.
class FontEffectsDialog : public QDialog
{
public:
    FontEffectsDialog(const FontChoice &initial, const QString &title, QWidget *owner)
        : QDialog(owner)
        , m_colour(initial.colour)
    {
        setWindowTitle(title.isEmpty() ? QStringLiteral("Font") : title);
        setObjectName(QStringLiteral("promptFontDialog"));
        auto *layout = new QVBoxLayout(this);
        m_fonts = new QFontDialog(initial.font, this);
        m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        m_fonts->setWindowFlags(Qt::Widget);
        layout->addWidget(m_fonts);
        m_colourButton = new QPushButton(QStringLiteral("&Colour..."), this);
        m_colourButton->setObjectName(QStringLiteral("fontColour"));
        showColour();
        connect(m_colourButton, &QPushButton::clicked, this, [this] {
            const QColor c = QColorDialog::getColor(m_colour, this);
            if (c.isValid()) {
                m_colour = c;
                showColour();
            }
        });
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        auto *row = new QHBoxLayout;
        row->addWidget(m_colourButton);
        row->addStretch(1);
        row->addWidget(buttons);
        layout->addLayout(row);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    FontChoice choice() const { return {m_fonts->currentFont(), m_colour}; }

private:
    void showColour()
    {
        QPixmap patch(16, 16);
        patch.fill(m_colour);
        m_colourButton->setIcon(QIcon(patch));
    }

    QFontDialog *m_fonts = nullptr;
    QPushButton *m_colourButton = nullptr;
    QColor m_colour;
};

}  // namespace

std::optional<FontChoice> WidgetPrompt::fontDialog(
    const FontChoice &initial, const QString &title, QWidget *owner)
{
    FontEffectsDialog dialog(initial, title, owner ? owner : dialogOwner());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<QFont> WidgetPrompt::fontDialogFor(const FontDialogOptions &options)
{
    QFontDialog dialog(options.initial, options.owner ? options.owner : dialogOwner());
    dialog.setWindowTitle(options.title.isEmpty() ? QStringLiteral("Font") : options.title);
    QFontDialog::FontDialogOptions shown = QFontDialog::DontUseNativeDialog;
    if (options.scalableOnly)
        shown |= QFontDialog::ScalableFonts;
    dialog.setOptions(shown);
    // The family list follows the options only once a font is set again.
    dialog.setCurrentFont(options.initial);
    if (!options.effects) {
        // Qt's dialog has no option for it: the box that holds the effect check boxes goes, and
        // the sample beside it keeps the height of the two.
        QGroupBox *effects = nullptr;
        QGroupBox *sample = nullptr;
        for (QGroupBox *box : dialog.findChildren<QGroupBox *>()) {
            if (!box->findChildren<QCheckBox *>().isEmpty())
                effects = box;
            else if (!box->findChildren<QLineEdit *>().isEmpty())
                sample = box;
        }
        if (effects) {
            if (sample)
                sample->setMinimumHeight(std::max(sample->minimumHeight(), effects->sizeHint().height()));
            effects->hide();
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

std::optional<FontChoice> ChooserPrompt::fontDialog(const FontChoice &initial, const QString &title, QWidget *)
{
    const std::optional<QFont> font = this->font(initial.font, title);
    if (!font)
        return std::nullopt;
    const std::optional<QColor> colour = this->colour(initial.colour, title);
    return FontChoice{*font, colour ? *colour : initial.colour};
}

std::optional<PrintTarget> WidgetPrompt::printDialog(const PrintDialogOptions &options)
{
    QPrinter printer;
    // Without a system printer the dialog prints into a file: the proposed one.
    if (!options.pdfFile.isEmpty() && QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(options.pdfFile);
    }
    QPrintDialog dialog(&printer, dialogOwner());
    if (!options.title.isEmpty())
        dialog.setWindowTitle(options.title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintTarget target;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        target.pdfFile = printer.outputFileName();
    else
        target.printerName = printer.printerName();
    target.copies = printer.copyCount();
    return target;
}

namespace {

ModalRunner &modalRunner()
{
    static ModalRunner runner;
    return runner;
}

}  // namespace

int runModal(QDialog &dialog)
{
    if (modalRunner())
        return modalRunner()(dialog);
    return dialog.exec();
}

void setModalRunner(ModalRunner runner)
{
    modalRunner() = std::move(runner);
}

}  // namespace tallix
