#pragma once

#include "rirare/store/forms/StoredColour.h"
#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace tallix::rirare {

// The controls every voting window carries: the item text, the assessment title, one label per
// scale point, the background picture and the two hidden number boxes. The labels are
// transparent, show "&" as it is, keep their width and grow in height to fit their wrapped text.
struct VotingScreen
{
    // Creates the controls on the window (hidden).
    explicit VotingScreen(QWidget *window);

    QPointer<QWidget> window;
    QLabel *lbl_Risk;
    QLabel *lbl_Assessment;
    QList<QLabel *> lbl_Criteria;  // element 0 always there
    QLabel *bgndImage;
    QString bgndTag;  // the path of the picture bgndImage shows
    QLineEdit *txt_AssNum;
    QLineEdit *txt_RiskNum;
    int pictureLoads = 0;  // pictures read from disk

    int assessmentIndex() const;
    int itemIndex() const;
};

// A stored text alignment (0 left, 1 right, 2 centred) as a label's, from the top.
Qt::Alignment alignmentOf(qint16 value);

// Gives a label a stored text style: font, size, bold, colour; italic when asked and stored;
// strikethrough and underline when lines is set.
void styleVotingLabel(QLabel *label, const FontSpec &spec, bool italic, bool lines = false);

// Twips and pixels of the window's screen.
int twipsToPixels(double twips, const QWidget *window, bool vertical = false);
double pixelsToTwips(int pixels, const QWidget *window, bool vertical = false);

// The item list's font as an item text style: the grid's face, bold and italic, its size times the
// item text zoom, the grid's fixed-row text colour.
FontSpec itemListFont(const RirareProcess &process);

// Places and fills the controls of a voting window for item index (0-based) on assessment
// index (0 to 8), and writes first-use defaults (item font, scale boxes, scale font) into the
// assessment's design. area: the voting area in twips (the show's window, else the screen).
void LayoutVotingScreen(RirareProcess &process, qsizetype itemIndex, int assessmentIndex, VotingScreen &screen,
    QSize areaTwips);

}  // namespace tallix::rirare
