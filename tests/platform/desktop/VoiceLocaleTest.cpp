#include "platform/desktop/VoiceLocale.h"

#include <gtest/gtest.h>

namespace {

QLocale locale(const char* name)
{
    return QLocale(QString::fromLatin1(name));
}

TEST(VoiceLocale, PicksTheLanguagesLocaleHomeTerritoryFirst)
{
    struct Case {
        QList<QLocale> available;
        const char* language;
        const char* expected; // nullptr: none
    };
    const QList<QLocale> engine { locale("fi_FI"), locale("en_GB"), locale("sv_FI"),
        locale("en_US"), locale("sv_SE"), locale("de_DE") };
    const Case cases[] = {
        { engine, "sv", "sv_SE" },
        { engine, "en", "en_US" },
        { { locale("en_AU"), locale("en_GB") }, "en", "en_GB" },
        { { locale("en_AU"), locale("de_DE") }, "en", "en_AU" },
        { { locale("sv_FI") }, "sv", "sv_FI" },
        { { locale("en_US"), locale("fi_FI") }, "sv", nullptr }, // English only, as flite
        { {}, "en", nullptr },
        { engine, "de", nullptr }, // not a headword language
        { engine, " ", nullptr },
    };
    for (const Case& c : cases) {
        const std::optional<QLocale> chosen
            = voiceLocaleFor(c.available, QString::fromLatin1(c.language));
        if (!c.expected) {
            EXPECT_FALSE(chosen.has_value()) << c.language << " got " << qPrintable(chosen->name());
            continue;
        }
        ASSERT_TRUE(chosen.has_value()) << c.language << " expected " << c.expected;
        EXPECT_EQ(chosen->name(), QString::fromLatin1(c.expected)) << c.language;
    }
}

} // namespace
