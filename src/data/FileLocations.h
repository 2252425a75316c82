#pragma once

#include <QString>

// The two base directories a database file can live in. Passed to every database so
// that tests and the app's --documents option can point them elsewhere.
struct FileLocations {
    // Read-only files that ship with the app (the dictionary).
    QString installDir;
    // The user's own storage; an empty path means there is none.
    QString documentsDir;

    // The data folder of the executable (see installDirFor, with this build's own
    // share/brimsel-wendra as the fallback) and the platform's documents folder.
    // Needs a QCoreApplication.
    static FileLocations defaults();

    // The data folder of an executable in `appDir`: "../share/brimsel-wendra" beside
    // it (an installed prefix, or the build tree's bin/) when that folder exists, else
    // `fallback` when that exists, else the first, so that what is missing is named
    // where it was looked for.
    static QString installDirFor(const QString& appDir, const QString& fallback);
};
