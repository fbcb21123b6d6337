/*
 * Splits argument text at commas, folding surplus fields back into the last one before trimming,
 * so commas in the tail survive with their inner blanks.
 */
#include "common/ArgumentFields.h"

namespace tallix {

QStringList SplitArgumentFields(const QString &line, qsizetype maxFields)
{
    QStringList fields = line.split(QLatin1Char(','));
    if (maxFields > 0 && fields.size() > maxFields) {
        const QString rest = fields.mid(maxFields - 1).join(QLatin1Char(','));
        fields.resize(maxFields - 1);
        fields.append(rest);
    }
    for (QString &field : fields)
        field = field.trimmed();
    return fields;
}

}  // namespace tallix
