#pragma once

#include "Entry.h"

#include <QByteArray>
#include <QJsonObject>

namespace dictbuild {

// The WordEntry JSON of an entry: compact UTF-8, absent fields left out, never null.
class EntryJson {
public:
    static QJsonObject toObject(const Entry& entry);
    static QByteArray toJson(const Entry& entry);

    // The stored form: a zlib stream (header, deflate data, Adler-32) of toJson().
    static QByteArray toStoredData(const Entry& entry);
};

} // namespace dictbuild
