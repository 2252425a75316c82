#pragma once

#include <QList>
#include <QString>

namespace dictbuild {

// One element of an entry's lists; empty texts are left out of the JSON.
struct EntryValue {
    QString value;
    QString inflection;
    QString comment;
    QString translation;
};

// One dictionary entry (a sense group of a headword) as the builder collects it.
struct Entry {
    QString lang;
    QString value;
    QString wordClass;
    QString phonetic;
    QString definition;
    QList<EntryValue> translation;
    QList<EntryValue> inflection;
    QList<EntryValue> synonym;
    QList<EntryValue> example;
};

} // namespace dictbuild
