#include "platform/HttpLoader.h"

HttpLoader::HttpLoader(QObject* parent)
    : QObject(parent)
{ }

void HttpLoader::reportStatus(int status)
{
    if (_completed || status == _status)
        return;
    _status = status;
    emit statusReceived(status);
}

void HttpLoader::reportSecurityError(const QString& reason)
{
    if (_completed)
        return;
    _failed = true;
    emit securityError(reason);
}

void HttpLoader::reportIoError(const QString& reason)
{
    if (_completed)
        return;
    _failed = true;
    emit ioError(reason);
}

void HttpLoader::reportCompletion(const QByteArray& body)
{
    if (_completed)
        return;
    _completed = true;
    emit completed(body);
    deleteLater();
}
