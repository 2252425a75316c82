#pragma once

#include <QString>

// The message and title of a clear-all confirmation, fixed at construction.
class ClearMessage {
public:
    ClearMessage(const QString& msg, const QString& title)
        : _msg(msg)
        , _title(title)
    { }

    QString msg() const { return _msg; }
    QString title() const { return _title; }

private:
    QString _msg;
    QString _title;
};
