/*
 * Reads the export service's reply through a chain of checks, each giving nothing on failure, so
 * that a caller gets either a complete link and timestamp or no answer at all.
 */
#include "control/ExportAnswer.h"

#include "core/WebLink.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

std::optional<ExportAnswer> ExportAnswer::fromBody(const QByteArray& body)
{
    // The size is counted after decoding, so it is characters and not bytes.
    if (QString::fromUtf8(body).size() <= 1)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject answer = document.object();
    const QJsonValue link = answer.value(QLatin1String("link"));
    const QJsonValue timestamp = answer.value(QLatin1String("timestamp"));
    if (!link.isString() || !WebLink::isWebLink(link.toString()) || !timestamp.isDouble())
        return std::nullopt;
    // Up to the year 275 760, the last a date of milliseconds reaches.
    constexpr double LATEST = 8.64e12;
    const double seconds = timestamp.toDouble();
    // Must come before the cast: converting a double too large for qint64 is undefined behaviour.
    // The limit of 8.64e12 seconds fits easily.
    if (std::abs(seconds) > LATEST)
        return std::nullopt;
    // The store keeps whole seconds; a fraction is dropped.
    return ExportAnswer { link.toString(), static_cast<qint64>(std::floor(seconds)) };
}
