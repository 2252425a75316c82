#include "devtools/Snapshot.h"

#include "platform/Timer.h"
#include "platform/desktop/PhoneWindow.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdio>

Snapshot::Snapshot(
    PhoneWindow* window, const QString& file, qint64 afterMs, Clock& clock, QObject* parent)
    : QObject(parent)
    , _window(window)
    , _file(file)
    , _timer(new Timer(clock, afterMs, false, this))
{
    connect(_timer, &Timer::timeout, this, &Snapshot::take);
    _timer->start();
}

bool Snapshot::save(PhoneWindow* window, const QString& file, QString* error)
{
    if (!window) {
        *error = QStringLiteral("there is no window to render");
        return false;
    }
    const QImage image = window->renderToImage();
    if (image.isNull()) {
        *error = QStringLiteral("the window rendered no image");
        return false;
    }
    // Written aside and renamed, so a failed write leaves no half-written picture.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    QImageWriter writer(&out, "png");
    if (!writer.write(image)) {
        *error = writer.errorString();
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

void Snapshot::take()
{
    QString error;
    const bool ok = save(_window, _file, &error);
    if (!ok)
        std::fprintf(stderr, "snapshot %s: %s\n", qPrintable(_file), qPrintable(error));
    QCoreApplication::exit(ok ? 0 : 1);
}
