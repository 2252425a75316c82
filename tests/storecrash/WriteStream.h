#pragma once

#include "core/Record.h"

#include <QtGlobal>

// The stream of writes the crash test makes to the user store: write k is the same for
// the child process that makes it and for the test that checks what survived. The first
// PREFILL writes record distinct words, so that the history is nearly full when the
// kills begin; then history and bookmark writes mix over more words than the history
// holds, so that it keeps overwriting its oldest.
namespace writestream {

enum class Kind { AddHistory, RemoveHistory, AddBookmark, RemoveBookmark };

struct Write {
    Kind kind;
    qint64 id;
};

constexpr qint64 PREFILL = 1990;
constexpr qint64 HISTORY_WORDS = 2400;
constexpr qint64 BOOKMARK_WORDS = 300;

inline quint64 mixed(quint64 k)
{
    quint64 z = k + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

inline Write writeAt(qint64 k)
{
    if (k < PREFILL)
        return { Kind::AddHistory, k };
    const quint64 bits = mixed(quint64(k));
    const quint64 roll = bits % 100;
    const qint64 historyId = qint64((bits >> 8) % HISTORY_WORDS);
    const qint64 bookmarkId = qint64((bits >> 8) % BOOKMARK_WORDS);
    if (roll < 70)
        return { Kind::AddHistory, historyId };
    if (roll < 75)
        return { Kind::RemoveHistory, historyId };
    if (roll < 90)
        return { Kind::AddBookmark, bookmarkId };
    return { Kind::RemoveBookmark, bookmarkId };
}

// The word write k stores: it names the write, so that a row tells which write made it.
inline Record recordOf(qint64 id, qint64 k)
{
    return { { "id", id }, { "value", QStringLiteral("word%1").arg(id) },
        { "word_ids", QString::number(id) }, { "lang", "sv" }, { "write", k } };
}

} // namespace writestream
