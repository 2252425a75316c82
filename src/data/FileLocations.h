#pragma once

#include <QString>

// The two base directories a database file can live in. Passed to every database so
// that tests and the app's --documents option can point them elsewhere.
struct FileLocations {
    // Read-only files that ship with the app (the dictionary).
    QString installDir;
    // The user's own storage; an empty path means there is none.
    QString documentsDir;

    // The installed data folder beside the executable ("../share/brimsel-wendra") and
    // the platform's documents folder. Needs a QCoreApplication.
    static FileLocations defaults();
};
