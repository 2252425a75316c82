#include "data/FileLocations.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

FileLocations FileLocations::defaults()
{
    FileLocations locations;
    locations.installDir = QDir::cleanPath(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/brimsel-wendra"));
    locations.documentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return locations;
}
