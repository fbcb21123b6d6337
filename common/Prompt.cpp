#include "common/Prompt.h"

#include "platform/system/EndSignals.h"
#include "platform/system/Like.h"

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
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace tallix {

namespace {

Q_LOGGING_CATEGORY(lcPrompt, "tallix.prompt")

Prompt *g_prompt = nullptr;
bool g_ending = false;
QPointer<QWidget> g_owner;

const char *kindName(PromptKind kind)
{
    switch (kind) {
    case PromptKind::MsgBox:
        return "message box";
    case PromptKind::InputBox:
        return "input box";
    case PromptKind::OpenFile:
        return "open dialog";
    case PromptKind::SaveFile:
        return "save dialog";
    case PromptKind::Colour:
        return "colour dialog";
    case PromptKind::Font:
        return "font dialog";
    case PromptKind::Folder:
        return "folder dialog";
    case PromptKind::Print:
        return "print dialog";
    }
    return "question";
}

QString titleOrName(const QString &title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

QString optionalText(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("Cancel");
}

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

}  // namespace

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

QList<MsgResult> msgButtons(Msg style)
{
    switch (int(style) & 7) {
    case 1:
        return {MsgResult::Ok, MsgResult::Cancel};
    case 2:
        return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case 3:
        return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case 4:
        return {MsgResult::Yes, MsgResult::No};
    case 5:
        return {MsgResult::Retry, MsgResult::Cancel};
    default:
        return {MsgResult::Ok};
    }
}

Msg msgStyleOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical:
        return Msg::Critical;
    case MsgIcon::Question:
        return Msg::Question;
    case MsgIcon::Exclamation:
        return Msg::Exclamation;
    case MsgIcon::Information:
        return Msg::Information;
    case MsgIcon::None:
        break;
    }
    return Msg::OkOnly;
}

MsgIcon msgIcon(Msg style)
{
    switch (int(style) & 0x70) {
    case 16:
        return MsgIcon::Critical;
    case 32:
        return MsgIcon::Question;
    case 48:
        return MsgIcon::Exclamation;
    case 64:
        return MsgIcon::Information;
    default:
        return MsgIcon::None;
    }
}

MsgResult msgDefault(Msg style)
{
    const QList<MsgResult> buttons = msgButtons(style);
    const int index = (int(style) >> 8) & 3;
    return buttons.value(index, buttons.first());
}

MsgResult msgCancelAnswer(Msg style)
{
    const QList<MsgResult> buttons = msgButtons(style);
    for (const MsgResult b : {MsgResult::Cancel, MsgResult::No, MsgResult::Abort})
        if (buttons.contains(b))
            return b;
    return buttons.first();
}

QString msgResultName(MsgResult result)
{
    static const char *const names[] = {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    return QString::fromLatin1(names[int(result)]);
}

QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The dialog reads the patterns from the trailing brackets: ours replace any there.
        static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
        QString description = parts[i].trimmed();
        description.remove(trailingPatterns);
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");  // any file, also one without a dot
        }
        out << description + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QLatin1String(";;"));
}

namespace {

// Answers every question as its Cancel does, at once, once an end signal has come.
class EndingPrompt : public Prompt
{
public:
    MsgResult msgBox(const QString &text, Msg style, const QString &title) override
    {
        const MsgResult result = msgCancelAnswer(style);
        qCInfo(lcPrompt).noquote() << "message box while ending" << titleOrName(title) << ":" << text << "->"
                                   << msgResultName(result);
        return result;
    }
    std::optional<QString> inputBox(const QString &promptText, const QString &title, const QString &) override
    {
        return cancelled(PromptKind::InputBox, titleOrName(title) + QStringLiteral(" : ") + promptText);
    }
    std::optional<QString> openFileName(const FileDialogOptions &options) override
    {
        return cancelled(PromptKind::OpenFile, options.title);
    }
    std::optional<QString> saveFileName(const FileDialogOptions &options) override
    {
        return cancelled(PromptKind::SaveFile, options.title);
    }
    std::optional<QColor> colour(const QColor &, const QString &title) override
    {
        cancelled(PromptKind::Colour, title);
        return std::nullopt;
    }
    std::optional<QFont> font(const QFont &, const QString &title) override
    {
        cancelled(PromptKind::Font, title);
        return std::nullopt;
    }
    std::optional<QString> folder(const QString &title, const QString &) override
    {
        return cancelled(PromptKind::Folder, title);
    }
    std::optional<FontChoice> fontDialog(const FontChoice &, const QString &title, QWidget *) override
    {
        cancelled(PromptKind::Font, title);
        return std::nullopt;
    }

private:
    static std::optional<QString> cancelled(PromptKind kind, const QString &what)
    {
        qCInfo(lcPrompt).noquote() << kindName(kind) << "while ending" << what << "-> Cancel";
        return std::nullopt;
    }
};

// Every program's end signals answer its open questions first.
[[maybe_unused]] const bool g_endStepAdded = [] {
    addEndSignalStep(answerQuestionsForEnd);
    return true;
}();

}  // namespace

void answerQuestionsForEnd()
{
    g_ending = true;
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

bool endingOnSignal()
{
    return g_ending;
}

Prompt &prompt()
{
    static EndingPrompt ending;
    if (g_ending)
        return ending;
    if (g_prompt)
        return *g_prompt;
    static WidgetPrompt widgets;
    static UnattendedPrompt unattended;
    if (displayUsable())
        return widgets;
    return unattended;
}

void setPrompt(Prompt *p)
{
    g_prompt = p;
}

// ---- widgets

MsgResult WidgetPrompt::msgBox(const QString &text, Msg style, const QString &title)
{
    // On the heap: the window it stands over may be deleted while it waits (the program ending
    // under it on a timer), and that window deletes its children.
    const QPointer<QMessageBox> owned = new QMessageBox(dialogOwner());
    const auto release = qScopeGuard([&owned] { delete owned.data(); });
    QMessageBox &box = *owned;
    box.setWindowTitle(titleOrName(title));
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
        qCInfo(lcPrompt).noquote() << "message box" << titleOrName(title) << ":" << text << "gone with its window ->"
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
    qCInfo(lcPrompt).noquote() << "message box" << titleOrName(title) << ":" << text << "->" << msgResultName(result);
    return result;
}

std::optional<QString> WidgetPrompt::inputBox(
    const QString &promptText, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(
        dialogOwner(), titleOrName(title), promptText, QLineEdit::Normal, defaultText, &ok);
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

std::optional<FontChoice> Prompt::fontDialog(const FontChoice &initial, const QString &title, QWidget *)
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

std::optional<PrintTarget> Prompt::printDialog(const PrintDialogOptions &options)
{
    qCInfo(lcPrompt).noquote() << "print dialog" << options.title << "-> Cancel";
    return std::nullopt;
}

// ---- unattended

MsgResult UnattendedPrompt::msgBox(const QString &text, Msg style, const QString &title)
{
    const MsgResult result = msgDefault(style);
    qCInfo(lcPrompt).noquote() << "message box" << titleOrName(title) << ":" << text << "->"
                               << msgResultName(result);
    return result;
}

std::optional<QString> UnattendedPrompt::inputBox(
    const QString &promptText, const QString &title, const QString &defaultText)
{
    qCInfo(lcPrompt).noquote() << "input box" << titleOrName(title) << ":" << promptText << "->"
                               << defaultText;
    return defaultText;
}

std::optional<QString> UnattendedPrompt::openFileName(const FileDialogOptions &options)
{
    qCInfo(lcPrompt).noquote() << "open dialog" << options.title << "-> Cancel";
    return std::nullopt;
}

std::optional<QString> UnattendedPrompt::saveFileName(const FileDialogOptions &options)
{
    qCInfo(lcPrompt).noquote() << "save dialog" << options.title << "-> Cancel";
    return std::nullopt;
}

std::optional<QColor> UnattendedPrompt::colour(const QColor &, const QString &title)
{
    qCInfo(lcPrompt).noquote() << "colour dialog" << title << "-> Cancel";
    return std::nullopt;
}

std::optional<QFont> UnattendedPrompt::font(const QFont &, const QString &title)
{
    qCInfo(lcPrompt).noquote() << "font dialog" << title << "-> Cancel";
    return std::nullopt;
}

std::optional<QString> UnattendedPrompt::folder(const QString &title, const QString &)
{
    qCInfo(lcPrompt).noquote() << "folder dialog" << title << "-> Cancel";
    return std::nullopt;
}

// ---- scripted

ScriptedPrompt &ScriptedPrompt::answerMsgBox(MsgResult result, const QString &textPattern)
{
    m_script.append({PromptKind::MsgBox, result, textPattern});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerInput(std::optional<QString> text, const QString &promptPattern)
{
    m_script.append({PromptKind::InputBox, std::move(text), promptPattern});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerOpenFile(std::optional<QString> path, const QString &titlePattern)
{
    m_script.append({PromptKind::OpenFile, std::move(path), titlePattern});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerSaveFile(std::optional<QString> path, const QString &titlePattern)
{
    m_script.append({PromptKind::SaveFile, std::move(path), titlePattern});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerColour(std::optional<QColor> colour)
{
    m_script.append({PromptKind::Colour, colour, QStringLiteral("*")});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerFont(std::optional<QFont> font)
{
    m_script.append({PromptKind::Font, std::move(font), QStringLiteral("*")});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerFolder(std::optional<QString> path)
{
    m_script.append({PromptKind::Folder, std::move(path), QStringLiteral("*")});
    return *this;
}

ScriptedPrompt &ScriptedPrompt::answerPrint(std::optional<QString> pdfFile, const QString &titlePattern)
{
    std::optional<PrintTarget> target;
    if (pdfFile)
        target = PrintTarget{QString(), *pdfFile, 1};
    m_script.append({PromptKind::Print, target, titlePattern});
    return *this;
}

namespace {

QString describe(MsgResult result)
{
    return msgResultName(result);
}

QString describe(const std::optional<QString> &text)
{
    return optionalText(text);
}

QString describe(const std::optional<QColor> &colour)
{
    return colour ? colour->name() : QStringLiteral("Cancel");
}

QString describe(const std::optional<QFont> &font)
{
    return font ? font->toString() : QStringLiteral("Cancel");
}

QString describe(const std::optional<PrintTarget> &target)
{
    if (!target)
        return QStringLiteral("Cancel");
    return target->pdfFile.isEmpty() ? target->printerName : target->pdfFile;
}

}  // namespace

template<typename T>
T ScriptedPrompt::ask(PromptKind kind, const QString &text, const QString &title, Msg style, T fallback)
{
    PromptQuestion question;
    question.kind = kind;
    question.text = text;
    question.title = title;
    question.style = style;
    T result = fallback;
    if (!m_script.isEmpty() && m_script.first().kind == kind && like(text, m_script.first().pattern)) {
        result = std::get<T>(m_script.takeFirst().answer);
        question.scripted = true;
    } else {
        QString why = QStringLiteral("unexpected %1 \"%2\" (%3)")
                          .arg(QString::fromLatin1(kindName(kind)), text, title);
        if (!m_script.isEmpty()) {
            why += QStringLiteral("; the script expected a %1 matching \"%2\"")
                       .arg(QString::fromLatin1(kindName(m_script.first().kind)), m_script.first().pattern);
        }
        m_unexpected << why;
        qCWarning(lcPrompt).noquote() << why;
        if (m_onUnexpected)
            m_onUnexpected(why);
    }
    question.answer = describe(result);
    m_asked << question;
    return result;
}

MsgResult ScriptedPrompt::msgBox(const QString &text, Msg style, const QString &title)
{
    return ask(PromptKind::MsgBox, text, title, style, msgDefault(style));
}

std::optional<QString> ScriptedPrompt::inputBox(
    const QString &promptText, const QString &title, const QString &defaultText)
{
    return ask(PromptKind::InputBox, promptText, title, Msg::OkOnly, std::optional<QString>(defaultText));
}

std::optional<QString> ScriptedPrompt::openFileName(const FileDialogOptions &options)
{
    return ask(PromptKind::OpenFile, options.title, options.fileName, Msg::OkOnly, std::optional<QString>());
}

std::optional<QString> ScriptedPrompt::saveFileName(const FileDialogOptions &options)
{
    return ask(PromptKind::SaveFile, options.title, options.fileName, Msg::OkOnly, std::optional<QString>());
}

std::optional<QColor> ScriptedPrompt::colour(const QColor &, const QString &title)
{
    return ask(PromptKind::Colour, title, QString(), Msg::OkOnly, std::optional<QColor>());
}

std::optional<QFont> ScriptedPrompt::font(const QFont &, const QString &title)
{
    return ask(PromptKind::Font, title, QString(), Msg::OkOnly, std::optional<QFont>());
}

std::optional<QString> ScriptedPrompt::folder(const QString &title, const QString &startFolder)
{
    return ask(PromptKind::Folder, title, startFolder, Msg::OkOnly, std::optional<QString>());
}

std::optional<PrintTarget> ScriptedPrompt::printDialog(const PrintDialogOptions &options)
{
    return ask(PromptKind::Print, options.title, options.pdfFile, Msg::OkOnly, std::optional<PrintTarget>());
}

bool refuseUncPath(const QString &path, const QString &title)
{
    if (!path.startsWith(QLatin1Char('\\')) && !path.startsWith(QLatin1String("//")))
        return false;
    prompt().msgBox(
        QStringLiteral("I am sorry, but we do not support UNC paths e.g. "
                       "\\\\myserver\\myshare\\myfolder\\mypres.ppt\r\n"
                       "Please either map a drive, or save the presentation locally\r\n\r\n"
                       "You must use a drive letter, e.g. C:, H: etc. for your tallix presentation"),
        Msg::Critical,
        title);
    return true;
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
