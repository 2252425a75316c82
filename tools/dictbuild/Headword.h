#pragma once

#include "Entry.h"

#include <QStringList>

namespace dictbuild {

// A headword of one language: its entries in display order and its inflected forms,
// each of which gets a search row of its own that points at these entries. The forms
// are kept here only; the stored first entry lists them.
struct Headword {
    QString lang;
    QString value;
    QList<Entry> entries;
    QStringList forms;
};

} // namespace dictbuild
