#include "ServiceOptions.h"

#include <gtest/gtest.h>

using exportservice::ServiceOptions;

TEST(ServiceOptions, listensOnLoopbackPort8765ByDefault)
{
    QString error;
    const auto options = ServiceOptions::parse({ "wendra-export-service" }, &error);
    ASSERT_TRUE(options.has_value()) << error.toStdString();
    EXPECT_EQ(options->host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(options->port, 8765);
    EXPECT_EQ(options->linkBase(), QStringLiteral("http://127.0.0.1:8765"));
    EXPECT_TRUE(
        options->databasePath().endsWith(QLatin1String("/wendra-export-service/exports.db")));
}

TEST(ServiceOptions, everyDefaultCanBeSet)
{
    QString error;
    const auto options = ServiceOptions::parse(
        { "wendra-export-service", "--port", "9000", "--host", "0.0.0.0", "--db", "/tmp/x.db",
            "--public-base-url", "https://words.example.org" },
        &error);
    ASSERT_TRUE(options.has_value()) << error.toStdString();
    EXPECT_EQ(options->port, 9000);
    EXPECT_EQ(options->host, QStringLiteral("0.0.0.0"));
    EXPECT_EQ(options->databasePath(), QStringLiteral("/tmp/x.db"));
    EXPECT_EQ(options->linkBase(), QStringLiteral("https://words.example.org"));

    const auto portOnly
        = ServiceOptions::parse({ "wendra-export-service", "--port", "9001" }, &error);
    ASSERT_TRUE(portOnly.has_value());
    EXPECT_EQ(portOnly->linkBase(), QStringLiteral("http://127.0.0.1:9001"));
}

TEST(ServiceOptions, refusesBadValues)
{
    for (const QStringList& arguments : {
             QStringList { "s", "--port", "0" },
             QStringList { "s", "--port", "65536" },
             QStringList { "s", "--port", "http" },
             QStringList { "s", "--public-base-url", "ftp://example.org" },
             QStringList { "s", "--public-base-url", "not a url" },
             QStringList { "s", "--bogus" },
             QStringList { "s", "extra" },
         }) {
        QString error;
        EXPECT_FALSE(ServiceOptions::parse(arguments, &error).has_value())
            << arguments.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}
