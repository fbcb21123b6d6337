/*
 * Edits the settings of one circle on a copy, m_settings, loaded from the process and written back
 * only by store(). The sliders and pair options change the copy at once, while the texts and check
 * boxes are collected when OK is pressed. Each slider also drives a preview that draws the circle
 * at its size in pixels. In the constructor the slider handlers are connected before the load and
 * the pair handler after it.
 */
#include "rirare/prefs/forms/circleOfInfluence.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tallix::rirare {

// 15 twips a pixel at the usual 96 dots an inch.
constexpr int kTwipsPerPixel = 15;

// Draws one circle centred in a square of fixed size, so the layout stays still while a slider
// changes the diameter.
class CirclePreview : public QWidget
{
public:
    CirclePreview()
    {
        // Side of the largest circle in pixels. The division drops a fraction of less than one
        // pixel and the outline adds half a pixel on each side; the 2 extra pixels cover both.
        const int most = kCircleSizeMax * kCircleSizeTwips / kTwipsPerPixel + 2;
        setFixedSize(most, most);
    }
    void setSize(int size)
    {
        m_size = size;
        // Only asks for a repaint; paintEvent() runs later from the event loop, so quick slider
        // moves may be drawn as one.
        update();
    }
    int diameterTwips() const { return m_size * kCircleSizeTwips; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0xFF, 0xE0, 0xC0));  // 0xC0E0FF as red, green, blue
        painter.setPen(Qt::black);
        // Divided as a double so that neighbouring sizes differ smoothly. At 25 twips a step, size
        // 4 is 100 twips or 6.67 pixels, where whole numbers would give 6.
        const double d = double(diameterTwips()) / kTwipsPerPixel;
        painter.drawEllipse(QRectF((width() - d) / 2, (height() - d) / 2, d, d));
    }

private:
    int m_size = kCircleSizeMin;
};

circleOfInfluence::circleOfInfluence(RirareProcess &process, int circle, QWidget *parent)
    : QDialog(parent)
    , m_process(process)
    , m_settings(loadCircleSettings(process, circle))
{
    setWindowTitle(QStringLiteral("Circle of influence settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *outer = new QVBoxLayout(this);
    // Frames captioned in bold; their controls keep the window's font.
    setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));

    auto *titleFrame = new QGroupBox(QStringLiteral("Title"));
    auto *titleRow = new QHBoxLayout(titleFrame);
    auto *titleLabel = new QLabel(QStringLiteral("Legend Title:"));
    m_title = new QLineEdit;
    titleLabel->setBuddy(m_title);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(m_title);
    outer->addWidget(titleFrame);

    auto *middle = new QHBoxLayout;
    outer->addLayout(middle);
    auto *sizeFrame = new QGroupBox(QStringLiteral("Size ranges"));
    auto *sizes = new QGridLayout(sizeFrame);
    m_fixed = new QCheckBox(QStringLiteral("Fixed:  ALL the same size (Traffic Light)"));
    sizes->addWidget(m_fixed, 0, 0, 1, 2);
    const QStringList captions{QStringLiteral("Low scores show as:"), QStringLiteral("High scores show as:")};
    for (int j = 0; j < 2; ++j) {
        auto *label = new QLabel(captions[j]);
        auto *slider = new QSlider(Qt::Horizontal);
        slider->setRange(kCircleSizeMin, kCircleSizeMax);
        slider->setMinimumWidth(160);
        label->setBuddy(slider);
        auto *preview = new CirclePreview;
        // Each slider takes two grid rows below the "Fixed" box: j = 0 has its label in row 1 and
        // slider in row 2, j = 1 uses rows 3 and 4. The preview spans both rows in the second
        // column.
        sizes->addWidget(label, 1 + 2 * j, 0);
        sizes->addWidget(slider, 2 + 2 * j, 0);
        sizes->addWidget(preview, 1 + 2 * j, 1, 2, 1);
        m_size[size_t(j)] = slider;
        m_preview[size_t(j)] = preview;
        // Writes the size into m_settings straight away, which is why store() does not read the
        // sliders.
        connect(slider, &QSlider::valueChanged, this, [this, j](int value) {
            m_settings.sizes[size_t(j)] = value;
            m_preview[size_t(j)]->setSize(value);
        });
    }
    middle->addWidget(sizeFrame, 1);

    auto *pairFrame = new QGroupBox(QStringLiteral("Plot with..."));
    auto *pairs = new QVBoxLayout(pairFrame);
    m_pair = new QButtonGroup(this);
    const QStringList options{QStringLiteral("None"), QStringLiteral("1st pair"), QStringLiteral("2nd pair"),
        QStringLiteral("3rd pair"), QStringLiteral("4th pair")};
    for (int k = 0; k < 5; ++k) {
        auto *option = new QRadioButton(options[k]);
        // The id k is also the index into optionEnabled and the value of pairOption: 0 for none, 1
        // to 4 for the pairs.
        m_pair->addButton(option, k);
        pairs->addWidget(option);
    }
    auto *descriptionLabel = new QLabel(QStringLiteral("Description:"));
    m_description = new QLineEdit;
    descriptionLabel->setBuddy(m_description);
    pairs->addWidget(descriptionLabel);
    pairs->addWidget(m_description);
    pairs->addStretch();
    middle->addWidget(pairFrame);

    m_autoShow = new QCheckBox(QStringLiteral("Auto display circle of influence"));
    m_autoLegend = new QCheckBox(QStringLiteral("Auto display circle of influence legend"));
    for (QCheckBox *box : {m_autoShow, m_autoLegend}) {
        box->setToolTip(QStringLiteral("Show circle of influence on matrix graph"));
        outer->addWidget(box);
    }
    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("&OK"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"));
    // Enter in one of the text boxes therefore cancels.
    m_cancel->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);

    // The load.
    m_title->setText(m_settings.legendTitle);
    for (int j = 0; j < 2; ++j) {
        const int size = m_settings.sizes[size_t(j)];
        m_size[size_t(j)]->setValue(size);
        // The preview is set directly too, because setValue() emits nothing when the slider
        // already stands at that size, as it does for the smallest one.
        m_preview[size_t(j)]->setSize(size);
    }
    for (int k = 0; k < 5; ++k)
        m_pair->button(k)->setEnabled(m_settings.optionEnabled[size_t(k)]);
    // pairOption must be 0 to 4, as button() returns null for an id the group does not have.
    m_pair->button(m_settings.pairOption)->setChecked(true);
    m_description->setText(m_settings.description);
    m_autoShow->setChecked(m_settings.autoShow);
    m_autoLegend->setChecked(m_settings.autoShowLegend);
    m_fixed->setChecked(m_settings.fixedSize);

    // idClicked answers only to the user, not to setChecked(), so restoring the stored option does
    // not run pickPairOption(). That function works on m_settings, and the description there then
    // replaces what the box held.
    connect(m_pair, &QButtonGroup::idClicked, this, [this](int option) {
        pickPairOption(m_settings, option);
        m_description->setText(m_settings.description);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        store();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because turning a CirclePreview pointer into a QWidget pointer needs the complete
// class, which the header only declares. Row 0 is the circle for low scores, row 1 the one for
// high scores; other rows are out of range.
QWidget *circleOfInfluence::runByAssessBlob(int row) const
{
    return m_preview[size_t(row)];
}

// Gathers what the handlers have not already put into m_settings. The sizes and the pair option
// are up to date there, so a new control needs either a handler of its own or a line here.
void circleOfInfluence::store()
{
    m_settings.description = m_description->text();
    m_settings.legendTitle = m_title->text();
    m_settings.autoShow = m_autoShow->isChecked();
    m_settings.autoShowLegend = m_autoLegend->isChecked();
    m_settings.fixedSize = m_fixed->isChecked();
    storeCircleSettings(m_settings, m_process);
}

}  // namespace tallix::rirare
