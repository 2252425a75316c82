#include "BuildOptions.h"

#include <gtest/gtest.h>

using dictbuild::BuildOptions;

TEST(BuildOptions, sourcesDefaultToTheDebianLocationsAndCanBeMoved)
{
    QString error;
    const auto defaults = BuildOptions::parse({ "wendra-dictbuild", "out.db" }, &error);
    ASSERT_TRUE(defaults.has_value()) << error.toStdString();
    EXPECT_EQ(defaults->output, QStringLiteral("out.db"));
    EXPECT_FALSE(defaults->synthetic);
    EXPECT_EQ(defaults->freedictDir, QStringLiteral("/usr/share/dictd"));
    EXPECT_EQ(defaults->hunspellDir, QStringLiteral("/usr/share/hunspell"));
    EXPECT_EQ(defaults->wordnetDir, QStringLiteral("/usr/share/wordnet"));
    EXPECT_EQ(defaults->unmunch, QString());

    const auto moved = BuildOptions::parse(
        { "wendra-dictbuild", "--freedict-dir", "f", "--hunspell-dir", "h", "--wordnet-dir", "w",
            "--unmunch", "u", "--synthetic", "--quiet", "x.db" },
        &error);
    ASSERT_TRUE(moved.has_value()) << error.toStdString();
    EXPECT_EQ(moved->output, QStringLiteral("x.db"));
    EXPECT_TRUE(moved->synthetic);
    EXPECT_TRUE(moved->quiet);
    EXPECT_EQ(
        QStringList({ moved->freedictDir, moved->hunspellDir, moved->wordnetDir, moved->unmunch }),
        QStringList({ "f", "h", "w", "u" }));
}

TEST(BuildOptions, helpNeedsNoOutput)
{
    QString message;
    const auto help = BuildOptions::parse({ "wendra-dictbuild", "--help" }, &message);
    ASSERT_TRUE(help.has_value());
    EXPECT_TRUE(help->help);
    EXPECT_TRUE(message.contains(QLatin1String("--synthetic")));
}

TEST(BuildOptions, refusesAMissingOutputAndUnknownOptions)
{
    for (const QStringList& arguments :
        { QStringList { "wendra-dictbuild" }, QStringList { "wendra-dictbuild", "a.db", "b.db" },
            QStringList { "wendra-dictbuild", "--bogus", "a.db" } }) {
        QString error;
        EXPECT_FALSE(BuildOptions::parse(arguments, &error).has_value())
            << arguments.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}
