#include "DictionaryRows.h"

#include "EntryJson.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace dictbuild {

namespace {

constexpr qint64 MAX_SEARCH_ID = 0x7fffffff; // fits every int a reader may convert it to

struct PendingRow {
    QString lang;
    QString value;
    QList<qint64> entryIds;
};

// Headwords and rows alike, by language, then text.
template <typename Row> bool byLangAndValue(const Row& a, const Row& b)
{
    if (a.lang != b.lang)
        return a.lang < b.lang;
    return a.value < b.value;
}

// The forms belong to the headword as a whole, so only its first entry lists them.
QByteArray storedData(const Headword& headword, qsizetype index)
{
    if (index > 0 || headword.forms.isEmpty())
        return EntryJson::toStoredData(headword.entries[index]);
    Entry first = headword.entries.first();
    for (const QString& form : headword.forms)
        first.inflection.append(EntryValue { form, {}, {}, {} });
    return EntryJson::toStoredData(first);
}

QString joinIds(const QList<qint64>& ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (qint64 id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

} // namespace

QString DictionaryRows::valueSearchOf(const QString& value)
{
    return value.toLower();
}

qint64 DictionaryRows::preferredIdOf(const QString& lang, const QString& value)
{
    const QByteArray digest = QCryptographicHash::hash(
        (lang + QLatin1Char('\n') + value).toUtf8(), QCryptographicHash::Sha1);
    quint32 bits = 0;
    for (int i = 0; i < 4; ++i)
        bits = (bits << 8) | quint8(digest[i]);
    const qint64 id = qint64(bits & 0x7fffffffu);
    return id == 0 ? 1 : id; // 0 stands for "no word" in the user store
}

DictionaryRows DictionaryRows::fromLexicon(const Lexicon& lexicon)
{
    QList<const Headword*> headwords;
    headwords.reserve(lexicon.headwords().size());
    for (const Headword& headword : lexicon.headwords())
        headwords.append(&headword);
    std::sort(headwords.begin(), headwords.end(),
        [](const Headword* a, const Headword* b) { return byLangAndValue(*a, *b); });

    DictionaryRows rows;
    QList<PendingRow> pending;
    pending.reserve(headwords.size());
    qint64 nextEntryId = 1;
    for (const Headword* headword : headwords) {
        PendingRow row { headword->lang, headword->value, {} };
        for (qsizetype i = 0; i < headword->entries.size(); ++i) {
            rows.fullRows.append(FullRow { nextEntryId, storedData(*headword, i) });
            row.entryIds.append(nextEntryId++);
        }
        pending.append(row);
    }
    rows.headwordRows = pending.size();

    QHash<QString, qsizetype> formRowOf; // Lexicon::keyOf(lang, form) -> index in pending
    for (qsizetype i = 0; i < headwords.size(); ++i) {
        const Headword* headword = headwords[i];
        for (const QString& form : headword->forms) {
            if (form.isEmpty() || lexicon.find(headword->lang, form))
                continue; // a headword of its own lists its own entries
            const QString key = Lexicon::keyOf(headword->lang, form);
            auto it = formRowOf.constFind(key);
            if (it == formRowOf.constEnd()) {
                it = formRowOf.insert(key, pending.size());
                pending.append(PendingRow { headword->lang, form, {} });
            }
            // A form shared by several headwords lists all their entries, in the
            // headwords' order; pending[i] is headword i's own row.
            QList<qint64>& ids = pending[*it].entryIds;
            for (qint64 id : pending[i].entryIds) {
                if (!ids.contains(id))
                    ids.append(id);
            }
        }
    }
    rows.formRows = pending.size() - rows.headwordRows;

    // Ids are handed out in a fixed order, so that the rare collision of two preferred
    // ids resolves the same way on every run.
    std::sort(pending.begin(), pending.end(), byLangAndValue<PendingRow>);
    QSet<qint64> taken;
    taken.reserve(pending.size());
    rows.searchRows.reserve(pending.size());
    for (const PendingRow& row : pending) {
        qint64 id = preferredIdOf(row.lang, row.value);
        while (taken.contains(id))
            id = id % MAX_SEARCH_ID + 1;
        taken.insert(id);
        rows.searchRows.append(
            SearchRow { id, joinIds(row.entryIds), row.value, row.lang, valueSearchOf(row.value) });
    }
    std::sort(rows.searchRows.begin(), rows.searchRows.end(),
        [](const SearchRow& a, const SearchRow& b) { return a.id < b.id; });
    return rows;
}

} // namespace dictbuild
