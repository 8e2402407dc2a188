// The translation context of numora-stats: NumoraStats::tr("…") gives the
// text in the user's language (English source, Japanese from the .ts file).
#pragma once

#include <QCoreApplication>
#include <QString>

namespace numora::stats {

class NumoraStats {
    Q_DECLARE_TR_FUNCTIONS(NumoraStats)
};

// How many terminal columns text takes: East Asian wide characters two, the
// rest one.
int displayWidth(const QString& text);

// text padded with blanks on the left (right-aligned) or right to width columns.
QString padded(const QString& text, int width, bool alignRight);

}  // namespace numora::stats
