#include "data/FileLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef WENDRA_BUILD_DATA_DIR
#error "WENDRA_BUILD_DATA_DIR comes from the build (its share/brimsel-wendra)"
#endif

FileLocations FileLocations::defaults()
{
    FileLocations locations;
    locations.installDir = installDirFor(
        QCoreApplication::applicationDirPath(), QString::fromUtf8(WENDRA_BUILD_DATA_DIR));
    locations.documentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return locations;
}

QString FileLocations::installDirFor(const QString& appDir, const QString& fallback)
{
    const QString beside = QDir::cleanPath(appDir + QStringLiteral("/../share/brimsel-wendra"));
    if (QFileInfo(beside).isDir() || fallback.isEmpty() || !QFileInfo(fallback).isDir())
        return beside;
    return QDir::cleanPath(fallback);
}
