/*
 * Edits the colour bands of one assessment. The user's changes go into m_rows, and showRows()
 * draws the widgets from it, so m_rows and not the widgets is what counts. The process is written
 * only when OK or "Apply to all" calls a store method of m_rows. The row handlers are connected
 * before the first showRows(), which therefore has to keep its own slider updates from being taken
 * for the user's.
 */
#include "rirare/prefs/forms/assessmentRagging.h"

#include "common/forms/ChooserPrompt.h"
#include "rirare/prefs/forms/PreferenceTabs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tallix::rirare {

namespace {

// A button with a background from a style sheet is no longer drawn in the platform's own way, so
// the border and the focus mark are given here too. Without the second rule the keyboard focus
// would be hard to see.
void paintButton(QPushButton *button, qint32 colour)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; }"
                                         "QPushButton:focus { border: 2px solid #000000; }")
                              .arg(colourOf(colour).name()));
}

}  // namespace

assessmentRagging::assessmentRagging(RirareProcess &process, int assessment, QWidget *parent)
    : QDialog(parent)
    , m_process(process)
    , m_rows(process, assessment)
    , m_lastPicked(Qt::black)
{
    setWindowTitle(QStringLiteral("Assessment %1").arg(m_rows.assessment()));
    // The title bar has no close box, but Esc still ends the dialog through reject(), just as
    // Cancel does.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *outer = new QHBoxLayout(this);

    m_flip = new QPushButton(QStringLiteral("Flip"));
    // Push buttons in a dialog are auto-default unless told otherwise. Switched off here and for
    // the colour buttons, so that Enter on them does not press them.
    m_flip->setAutoDefault(false);
    auto *flipColumn = new QVBoxLayout;
    flipColumn->addStretch();
    flipColumn->addWidget(m_flip);
    flipColumn->addStretch();
    outer->addLayout(flipColumn);

    auto *right = new QVBoxLayout;
    outer->addLayout(right, 1);
    auto *frame = new QGroupBox(QStringLiteral("Colour ranges"));
    frame->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));  // the caption only
    auto *grid = new QGridLayout(frame);
    auto *legendHeading = new QLabel(QStringLiteral("C of I legend text"));
    grid->addWidget(legendHeading, 0, 3);
    for (int row = 0; row < 4; ++row) {
        auto *colour = new QPushButton;
        colour->setFixedSize(40, 24);
        colour->setAccessibleName(QStringLiteral("Colour of band %1").arg(row + 1));
        colour->setAutoDefault(false);
        auto *slider = new QSlider(Qt::Horizontal);
        slider->setMinimumWidth(200);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setAccessibleName(QStringLiteral("Upper limit of band %1").arg(row + 1));
        auto *range = new QLabel;
        // Room for the widest usual label plus 8 pixels, so the columns do not shift while a
        // slider is dragged.
        range->setMinimumWidth(range->fontMetrics().horizontalAdvance(QStringLiteral("00.0 - 00.0")) + 8);
        auto *legend = new QLineEdit;
        legend->setAccessibleName(QStringLiteral("Legend text of band %1").arg(row + 1));
        grid->addWidget(colour, row + 1, 0);
        grid->addWidget(slider, row + 1, 1);
        grid->addWidget(range, row + 1, 2);
        grid->addWidget(legend, row + 1, 3);
        m_colour[size_t(row)] = colour;
        m_slider[size_t(row)] = slider;
        m_range[size_t(row)] = range;
        m_legend[size_t(row)] = legend;
        connect(colour, &QPushButton::clicked, this, [this, row] { pickColour(row); });
        // The whole set of rows is redrawn, not just this one, and only when setPosition() returns
        // true.
        connect(slider, &QSlider::valueChanged, this, [this, row](int value) {
            if (m_rows.setPosition(row, value))
                showRows();
        });
        connect(legend, &QLineEdit::textChanged, this, [this, row](const QString &text) { m_rows.setLegend(row, text); });
    }
    right->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    m_applyAll = new QPushButton(QStringLiteral("Apply to all"));
    m_ok = new QPushButton(QStringLiteral("&OK"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    // Enter in a legend box presses the default button, so it closes the dialog without storing.
    m_cancel->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_applyAll);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    right->addLayout(buttons);

    const bool fourRows = m_rows.rowsInUse() == 4;
    // The fourth row is hidden rather than left out, so the loops over four rows need no special
    // case. The widgets already have the frame as parent here; setVisible(true) on one without a
    // parent would open it as a window of its own. The casts give the list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(m_colour[3]), static_cast<QWidget *>(m_slider[3]),
             static_cast<QWidget *>(m_range[3]), static_cast<QWidget *>(m_legend[3])})
        w->setVisible(fourRows);

    showRows();
    connect(m_flip, &QPushButton::clicked, this, [this] {
        m_rows.flip();
        showRows();
    });
    // Stores without closing the dialog, and a later Cancel does not take it back.
    connect(m_applyAll, &QPushButton::clicked, this, [this] { m_rows.storeIntoAll(m_process); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_rows.storeInto(m_process);
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void assessmentRagging::showRows()
{
    for (int row = 0; row < 4; ++row) {
        QSlider *slider = m_slider[size_t(row)];
        // setRange() and setValue() can both emit valueChanged, which would come back through
        // setPosition() as if the user had moved the slider and start showRows() again inside this
        // loop.
        const QSignalBlocker block(slider);
        // The range comes before the value because a slider clamps its value to its range. With an
        // old range of 0 to 40 and a new position of 60, the other order would leave it at 40.
        slider->setRange(m_rows.bottom(row), m_rows.top(row));
        slider->setTickInterval(m_rows.tickSpacing());
        // A spacing of 0 would make the page keys do nothing, so the step is at least 1: spacing 0
        // gives 1, spacing 5 gives 5.
        slider->setPageStep(qMax(1, m_rows.tickSpacing()));
        slider->setValue(m_rows.position(row));
        paintButton(m_colour[size_t(row)], m_rows.colour(row));
        m_range[size_t(row)]->setText(m_rows.rangeLabel(row));
        // Setting equal text would still move the cursor to the end, so the box is left alone
        // unless its text differs.
        if (m_legend[size_t(row)]->text() != m_rows.legend(row))
            m_legend[size_t(row)]->setText(m_rows.legend(row));
    }
}

// The dialog opens at the colour picked last for whichever row, black at first, and not at the
// row's present colour. That makes it easy to give several bands the same one. Cancel or an
// invalid colour changes nothing.
void assessmentRagging::pickColour(int row)
{
    ColourDialogOptions options;
    options.initial = m_lastPicked;
    options.owner = this;
    const std::optional<QColor> picked = chooserPrompt().colourDialog(options);
    if (!picked || !picked->isValid())
        return;
    m_lastPicked = *picked;
    m_rows.setColour(row, storedColour(*picked));
    showRows();
}

}  // namespace tallix::rirare
