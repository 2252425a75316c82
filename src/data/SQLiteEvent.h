#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <optional>

// The notification of a query run on the notifying connection.
struct SQLiteEvent {
    static constexpr const char* READY = "ready";
    // Not sent as a notification: the answer of a failed synchronous query.
    static constexpr const char* QUERY_ERROR = "query_error";

    QString type = QString::fromLatin1(READY);
    // The rows, or absent when the query yielded none or failed.
    std::optional<QList<QVariantMap>> result;

    // The rows, empty when absent.
    QList<QVariantMap> rows() const { return result.value_or(QList<QVariantMap>()); }
};

Q_DECLARE_METATYPE(SQLiteEvent)
