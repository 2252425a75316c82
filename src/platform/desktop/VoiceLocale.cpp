#include "platform/desktop/VoiceLocale.h"

namespace {

struct Wanted {
    QLocale::Language language;
    QList<QLocale::Territory> preferred; // first is best; any other territory comes after
};

std::optional<Wanted> wantedFor(const QString& language)
{
    if (language == QLatin1String("sv"))
        return Wanted { QLocale::Swedish, { QLocale::Sweden } };
    if (language == QLatin1String("en"))
        return Wanted { QLocale::English, { QLocale::UnitedStates, QLocale::UnitedKingdom } };
    return std::nullopt;
}

} // namespace

std::optional<QLocale> voiceLocaleFor(const QList<QLocale>& available, const QString& language)
{
    const std::optional<Wanted> wanted = wantedFor(language);
    if (!wanted)
        return std::nullopt;
    std::optional<QLocale> best;
    qsizetype bestRank = 0;
    for (const QLocale& locale : available) {
        if (locale.language() != wanted->language)
            continue;
        const qsizetype position = wanted->preferred.indexOf(locale.territory());
        const qsizetype rank = position < 0 ? wanted->preferred.size() : position;
        if (!best || rank < bestRank) {
            best = locale;
            bestRank = rank;
        }
    }
    return best;
}
