#pragma once

#include "data/FileLocations.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A small dictionary file written for one test, in a temporary installation directory.
class DictionaryFixture {
public:
    struct SearchRow {
        qint64 id;
        QString wordIds;
        QString value;
        QString lang;
        QString valueSearch;
    };

    DictionaryFixture();

    // A further text that finds the search row with this id (written after the rows,
    // with a copy of that row).
    struct SearchKey {
        QString valueSearch;
        qint64 id;
    };

    // Writes brimsel_json_02.db with these rows and keys; each entry's bytes are stored
    // as given (a null array stores NULL).
    void write(const QList<SearchRow>& rows, const QMap<qint64, QByteArray>& entries = {},
        const QList<SearchKey>& keys = {});

    // A zlib stream of `bytes`.
    static QByteArray zlib(const QByteArray& bytes);

    FileLocations locations() const;
    QString path() const;

private:
    QTemporaryDir _dir;
};
