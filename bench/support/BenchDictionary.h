#pragma once

#include "data/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

// The synthetic dictionary of full scale (150 000 search rows, 83 000 entries) that the
// benchmarks run on, as an installation directory for Database. The file is the one
// given (--synthetic-db=FILE), else WENDRA_SYNTHETIC_DB when that is set (either made by
// `wendra-dictbuild --synthetic FILE`), else one the builder of this build writes into
// a temporary directory that goes with this object.
class BenchDictionary {
public:
    // Takes --synthetic-db=FILE out of the command line and returns FILE; empty when it
    // is not there. Call it before the application and Google Benchmark see the options.
    static QString takeFileOption(int& argc, char** argv)
    {
        const std::string option = "--synthetic-db=";
        QString path;
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            if (argument.rfind(option, 0) == 0)
                path = QString::fromStdString(argument.substr(option.size()));
            else
                argv[kept++] = argv[i];
        }
        argc = kept;
        return path;
    }

    // Puts the file in place: `file` if given, else $WENDRA_SYNTHETIC_DB, both linked,
    // else a new one. False, with the reason in error(), when there is no file to run on.
    bool prepare(const QString& file = QString())
    {
        if (!_dir.isValid())
            return fail(QStringLiteral("no temporary directory"));
        const QString given = file.isEmpty() ? qEnvironmentVariable("WENDRA_SYNTHETIC_DB") : file;
        if (given.isEmpty())
            return build();
        if (!QFileInfo::exists(given))
            return fail(QStringLiteral("the synthetic dictionary %1 does not exist").arg(given));
        if (!QFile::link(QFileInfo(given).absoluteFilePath(), filePath()))
            return fail(QStringLiteral("cannot link %1").arg(given));
        return true;
    }

    QString installDir() const { return _dir.path(); }
    QString filePath() const
    {
        return QDir(_dir.path()).filePath(QString::fromLatin1(Database::DATABASE));
    }
    const QString& error() const { return _error; }

private:
    bool build()
    {
        const QString builder = QStringLiteral(WENDRA_DICTBUILD_PATH);
        std::fprintf(stderr, "writing the synthetic dictionary with %s\n", qPrintable(builder));
        QProcess process;
        process.start(
            builder, { QStringLiteral("--synthetic"), QStringLiteral("--quiet"), filePath() });
        if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0 || !QFileInfo::exists(filePath()))
            return fail(QStringLiteral("wendra-dictbuild --synthetic failed (pass "
                                       "--synthetic-db=FILE instead): %1")
                            .arg(QString::fromLocal8Bit(process.readAllStandardError())));
        return true;
    }

    bool fail(const QString& why)
    {
        _error = why;
        return false;
    }

    QTemporaryDir _dir;
    QString _error;
};
