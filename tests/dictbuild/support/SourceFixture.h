#pragma once

#include "BuildOptions.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QVariantList>

// A copy of the hand-written sources in tests/fixtures/dictbuild in a scratch folder,
// laid out as the Debian packages install them (the .dict texts gzipped to .dict.dz,
// the Folkets .xml exports to .xml.gz),
// so a test may damage or remove any of them.
class SourceFixture {
public:
    SourceFixture();

    bool isValid() const { return _valid; }
    QString path(const QString& relative) const { return _dir.filePath(relative); }

    // Options that read this copy and write out.db in the scratch folder.
    dictbuild::BuildOptions options() const;

    // Appends bytes to a file of the copy; a .dict.dz or .xml.gz is rewritten as a whole.
    bool append(const QString& relative, const QByteArray& bytes) const;

    // A file or folder of tests/fixtures/dictbuild: under WENDRA_TEST_DATA when that
    // is set, else found from this source file's place in the tree.
    static QString fixturePath(const QString& relative);

    static QByteArray gzip(const QByteArray& bytes);

    // The rows of a statement on a dictionary file, each as its column values.
    static QList<QVariantList> query(
        const QString& file, const QString& sql, const QVariantList& parameters = {});

    // The decoded entry of a full_words row; empty when it is missing or broken.
    static QJsonObject entry(const QString& file, qint64 id);

private:
    QTemporaryDir _dir;
    bool _valid = false;
};
