#include "ExportRequest.h"

#include "MultipartForm.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace exportservice {

namespace {

std::optional<QJsonArray> recordsOf(const QString& name, const QByteArray& text, QString* reason)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        *reason = QStringLiteral("%1 is not a JSON array").arg(name);
        return std::nullopt;
    }
    const QJsonArray records = document.array();
    if (records.size() > ExportRequest::MAX_RECORDS) {
        *reason = QStringLiteral("%1 has more than %2 records")
                      .arg(name)
                      .arg(ExportRequest::MAX_RECORDS);
        return std::nullopt;
    }
    for (const QJsonValue& record : records) {
        if (!record.isObject()) {
            *reason = QStringLiteral("%1 holds a record that is not a JSON object").arg(name);
            return std::nullopt;
        }
    }
    return records;
}

// Decimal digits only: no sign, fraction or exponent, and few enough to fit.
std::optional<qint64> secondsOf(const QByteArray& text)
{
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return text.toLongLong();
}

} // namespace

std::optional<ExportRequest> ExportRequest::fromForm(const MultipartForm& form, QString* reason)
{
    for (const char* name : { "bookmarks", "history", "time" }) {
        if (!form.contains(QLatin1String(name))) {
            *reason = QStringLiteral("missing field %1").arg(QLatin1String(name));
            return std::nullopt;
        }
    }
    ExportRequest request;
    const auto bookmarks = recordsOf(QStringLiteral("bookmarks"), form.value("bookmarks"), reason);
    if (!bookmarks)
        return std::nullopt;
    const auto history = recordsOf(QStringLiteral("history"), form.value("history"), reason);
    if (!history)
        return std::nullopt;
    const auto time = secondsOf(form.value("time").trimmed());
    if (!time) {
        *reason = QStringLiteral("time is not a whole number of seconds");
        return std::nullopt;
    }
    request.bookmarks = *bookmarks;
    request.history = *history;
    request.time = *time;
    return request;
}

} // namespace exportservice
