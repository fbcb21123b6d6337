#include "platform/chart/ChartParts.h"

namespace tallix::chart {

QFont ChartFont::qfont(double scale) const
{
    QString family = m_Name;
    // Symbol fonts of the original system: their characters are mapped to Unicode when drawn,
    // so any font with the symbols serves.
    if (family.compare(QStringLiteral("Wingdings"), Qt::CaseInsensitive) == 0)
        family = QStringLiteral("DejaVu Sans");
    QFont f(family);
    f.setPixelSize(qMax(1, qRound(qMax(1, m_Size) * 96.0 / 72.0 * scale)));
    f.setBold(m_Bold);
    f.setItalic(m_Italic);
    f.setUnderline(m_Underline);
    f.setStrikeOut(m_StrikeThrough);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

}  // namespace tallix::chart
