#pragma once

#include "DictionaryRows.h"

#include <QString>

namespace dictbuild {

// Writes the dictionary file: both tables, the search index, then VACUUM.
class DictionaryWriter {
public:
    // Writes rows to path, replacing any file there. The file is written beside path
    // under a temporary name and renamed over it at the end, so a failed run leaves
    // the previous file as it was. Returns the empty text on success, else the cause.
    static QString write(const QString& path, const DictionaryRows& rows);
};

} // namespace dictbuild
