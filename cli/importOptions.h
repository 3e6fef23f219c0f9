#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include "formats/pictureImport.h"

namespace lumivane::cli {

// The options of import that say how pictures and videos become lamps:
// --fit, --offset, --dither, --threshold, --gamma, --brightness,
// --contrast, --invert, --start, --end and --every.
struct ImportOptionSet {
    ImportOptionSet();
    QList<QCommandLineOption> All() const;
    // The options as given; false with a message naming the option otherwise.
    bool Read(const QCommandLineParser& parser, TImportOptions& options, QString& error) const;

    QCommandLineOption fit, offset, dither, threshold, gamma, brightness, contrast, invert, start, end, every;
};

// A time as seconds ("12.5") or minutes and seconds ("1:02.5", "0:01:02");
// below 0 for a text that is none.
double ParseTime(const QString& text);

}  // namespace lumivane::cli
