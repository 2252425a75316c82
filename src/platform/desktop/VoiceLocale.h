#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

// Which of an engine's locales speaks a headword's language: for "sv" a Swedish one,
// Sweden's first; for "en" an English one, the United States' first, then Britain's.
// None for any other language or where the engine has no locale of it.
std::optional<QLocale> voiceLocaleFor(const QList<QLocale>& available, const QString& language);
