#include "platform/ForwardedHttpLoader.h"

#include <QTimer>

ForwardedHttpLoader::ForwardedHttpLoader(QObject* parent)
    : HttpLoader(parent)
{ }

void ForwardedHttpLoader::failLater(const QString& reason)
{
    // Whoever posted connects to the loader after post() returns.
    QTimer::singleShot(0, this, [this, reason] {
        reportIoError(reason);
        reportCompletion({});
    });
}
