#pragma once

#include "data/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

// The synthetic dictionary of full scale (150 000 search rows, 83 000 entries) that
// the UI benchmarks run on, as an installation directory for Database. The file is
// WENDRA_SYNTHETIC_DB when that is set (made by `wendra-dictbuild --synthetic FILE`),
// else one the builder of this build writes into a temporary directory.
class BenchDictionary {
public:
    // False, with the reason in error(), when there is no file to run on.
    bool prepare()
    {
        if (!_dir.isValid())
            return fail(QStringLiteral("no temporary directory"));
        const QString target = QDir(_dir.path()).filePath(QString::fromLatin1(Database::DATABASE));
        const QString given = qEnvironmentVariable("WENDRA_SYNTHETIC_DB");
        if (!given.isEmpty()) {
            if (!QFileInfo::exists(given))
                return fail(QStringLiteral("WENDRA_SYNTHETIC_DB %1 does not exist").arg(given));
            if (!QFile::link(QFileInfo(given).absoluteFilePath(), target))
                return fail(QStringLiteral("cannot link %1").arg(given));
            return true;
        }
        QProcess builder;
        builder.start(QStringLiteral(WENDRA_DICTBUILD_PATH),
            { QStringLiteral("--synthetic"), QStringLiteral("--quiet"), target });
        if (!builder.waitForFinished(600000) || builder.exitCode() != 0
            || !QFileInfo::exists(target))
            return fail(QStringLiteral("wendra-dictbuild --synthetic failed: %1")
                            .arg(QString::fromLocal8Bit(builder.readAllStandardError())));
        return true;
    }

    QString installDir() const { return _dir.path(); }
    QString filePath() const
    {
        return QDir(_dir.path()).filePath(QString::fromLatin1(Database::DATABASE));
    }
    const QString& error() const { return _error; }

private:
    bool fail(const QString& why)
    {
        _error = why;
        return false;
    }

    QTemporaryDir _dir;
    QString _error;
};
