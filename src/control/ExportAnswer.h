#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The export service's answer to an upload, as far as the app trusts it: a JSON object
// with a text `link` that is an http or https address and a number `timestamp`
// (seconds since the Unix epoch). Other fields are ignored.
struct ExportAnswer {
    QString link;
    qint64 timestamp = 0;

    // Nothing for a body of at most one character, one that is not JSON, not an
    // object, or whose link or timestamp is missing, of the wrong kind, not a web link
    // or (the timestamp) beyond what a date can hold. A fraction of a second is dropped.
    static std::optional<ExportAnswer> fromBody(const QByteArray& body);
};
