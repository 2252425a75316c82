#include "general/UploadPostHelper.h"
#include "control/ExportAnswer.h"
#include "control/ExportData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

TEST(UploadPostHelper, TheBodyHasOnePartPerFieldAndEndsWithTheClosingLineAlone)
{
    const ExportData data({}, {}, 1700000000001);
    const QByteArray b = UploadPostHelper::getBoundary().toLatin1();
    const QByteArray expected = "--" + b
        + "\r\nContent-Disposition: form-data; name=\"bookmarks\"\r\n\r\n[]\r\n" + "--" + b
        + "\r\nContent-Disposition: form-data; name=\"history\"\r\n\r\n[]\r\n" + "--" + b
        + "\r\nContent-Disposition: form-data; name=\"time\"\r\n\r\n1700000001\r\n" + "--" + b
        + "--";
    EXPECT_EQ(UploadPostHelper::getPostData(&data), expected);
    EXPECT_EQ(UploadPostHelper::getPostData(nullptr), "--" + b + "--");
    EXPECT_EQ(UploadPostHelper::getBoundary(), QString::fromLatin1(b));
}

TEST(ExportData, TimeIsTheCeilingInSecondsAndListsAreCompactJsonWithLettersAsThemselves)
{
    const struct {
        qint64 ms;
        double seconds;
    } times[] = { { 0, 0 }, { 1, 1 }, { 999, 1 }, { 1000, 1 }, { 1700000000000, 1700000000 },
        { 1700000000001, 1700000001 } };
    for (const auto& t : times)
        EXPECT_EQ(ExportData({}, {}, t.ms).time(), t.seconds) << t.ms;

    const RecordList words = { makeRecord({ { "id", 7 }, { "value", "kött å \"x\"" } }),
        RecordPtr(), makeRecord({ { "id", 8 } }) };
    const ExportData data(words, {}, 0);
    EXPECT_EQ(data.bookmarks(), QString::fromUtf8(R"([{"id":7,"value":"kött å \"x\""},{"id":8}])"));
    EXPECT_EQ(data.history(), "[]");

    // Whatever a record holds comes out as Qt's own compact writer has it.
    const Record odd = { { "text", QString::fromUtf8("a\"b\\c/\n\t\x01\x1f é 😀") }, { "half", 1.5 },
        { "negative", -3 }, { "big", 12345678901.0 }, { "flag", true }, { "none", QVariant() },
        { "list", QVariantList { 1, "x", QVariantMap { { "k", 2 } } } } };
    const QByteArray expected = QJsonDocument(QJsonArray { QJsonObject::fromVariantMap(odd) })
                                    .toJson(QJsonDocument::Compact);
    EXPECT_EQ(ExportData::toJson({ makeRecord(odd) }).toUtf8(), expected);
}

TEST(ExportAnswer, OnlyAnObjectWithAWebLinkAndANumberTimestampIsAnAnswer)
{
    const char* refused[] = { "", "x", "{", "not json", "[]", "\"http://a.b/x\"",
        R"({"link":"http://a.b/x"})", R"({"timestamp":1})",
        R"({"link":"http://a.b/x","timestamp":"1"})", R"({"link":["http://a.b/x"],"timestamp":1})",
        R"j({"link":"javascript:alert(1)","timestamp":1})j",
        R"({"link":"ftp://a.b/x","timestamp":1})", R"({"link":"http:///x","timestamp":1})",
        R"({"link":"http://a.b/x","timestamp":1e300})" };
    for (const char* body : refused)
        EXPECT_FALSE(ExportAnswer::fromBody(body).has_value()) << body;

    const auto answer = ExportAnswer::fromBody(
        R"({"link":"https://a.b/export/x","timestamp":1709640000.7,"more":1})");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->link, "https://a.b/export/x");
    EXPECT_EQ(answer->timestamp, 1709640000);
}

} // namespace
