#pragma once

#include "AppUpload.h"
#include "RunningService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <httplib.h>

// The calls the service tests make, as the app makes them.

inline httplib::Result postExport(const RunningService& running, const QByteArray& body,
    const QByteArray& contentType = appupload::contentType())
{
    const httplib::Headers headers { { "Cache-Control", "no-cache" } };
    return running.client().Post(
        "/createExport", headers, body.toStdString(), contentType.toStdString());
}

// The answer's link and timestamp; fails the test when the answer is not a success.
inline QJsonObject answerOf(const httplib::Result& result)
{
    EXPECT_TRUE(result) << httplib::to_string(result.error());
    if (!result)
        return {};
    EXPECT_EQ(result->status, 200) << result->body;
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    return QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
}

// The path of a link of this service, for a client of it.
inline std::string pathOf(const QJsonObject& answer)
{
    return QUrl(answer.value("link").toString()).path().toStdString();
}
