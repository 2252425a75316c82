#include "platform/desktop/MailShareSheet.h"
#include "platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

namespace {

struct RecordingOpener : UrlOpener {
    QList<QUrl> opened;
    bool open(const QUrl& url) override
    {
        opened << url;
        return false; // a failing handler is swallowed
    }
};

} // namespace

TEST(MailShareSheet, OpensAMailWithSubjectAndBodyThatSurviveTheirOwnSeparators)
{
    RecordingOpener opener;
    MailShareSheet sheet(opener);
    const QString subject = "Brimsel Wendra word: R&B = rhythm+blues?";
    const QString body = "[sv] hund nn, [en] dog\r\n• en stor hund & co #1\r\n";

    sheet.share(subject, body, "Share word");

    ASSERT_EQ(opener.opened.size(), 1);
    const QUrl url = opener.opened.first();
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "mailto");
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), subject);
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), body);
    EXPECT_EQ(query.queryItems().size(), 2);
}
