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

// Hunspell's forms belong to the headword as a whole, so only its first entry lists
// them, after the forms the dictionary itself gives and without repeating those.
QByteArray storedData(const Headword& headword, qsizetype index)
{
    if (index > 0 || headword.forms.isEmpty())
        return EntryJson::toStoredData(headword.entries[index]);
    QSet<QString> listed;
    for (const Entry& entry : headword.entries) {
        for (const EntryValue& inflection : entry.inflection)
            listed.insert(inflection.value);
    }
    Entry first = headword.entries.first();
    for (const QString& form : headword.forms) {
        if (!listed.contains(form))
            first.inflection.append(EntryValue { form, {}, {}, {} });
    }
    return EntryJson::toStoredData(first);
}

struct SearchForms {
    // Every text that finds the headword besides its own: the inflections and
    // variants of its entries, then hunspell's forms.
    QStringList all;
    // Of those, the ones the dictionary itself gives.
    QSet<QString> fromDictionary;
};

SearchForms searchFormsOf(const Headword& headword)
{
    SearchForms forms;
    QSet<QString> seen { headword.value };
    const auto add = [&forms, &seen](const QString& form, bool fromDictionary) {
        if (form.isEmpty() || seen.contains(form))
            return;
        seen.insert(form);
        forms.all.append(form);
        if (fromDictionary)
            forms.fromDictionary.insert(form);
    };
    for (const Entry& entry : headword.entries) {
        for (const EntryValue& inflection : entry.inflection)
            add(inflection.value, true);
        for (const QString& alias : entry.aliases)
            add(alias, true);
    }
    for (const QString& form : headword.forms)
        add(form, false);
    return forms;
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

QString DictionaryRows::folded(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            bare += c;
    }
    return bare.normalized(QString::NormalizationForm_C);
}

QStringList DictionaryRows::extraKeysOf(const QString& value)
{
    const QString own = valueSearchOf(value);
    QStringList keys;
    // No two keys of a row begin with the same letter, case aside: one typed text
    // reaches at most one of them, so the search meets a row once through its keys.
    const auto add = [&keys, &own](const QString& key) {
        if (key == own || key.isEmpty())
            return;
        for (const QString& present : keys) {
            if (present.left(1).toLower() == key.left(1).toLower())
                return;
        }
        keys.append(key);
    };
    add(folded(own));
    // The search changes only the first letter's case, so a headword with capitals
    // further on is found as typed only through a key that keeps them.
    if (value.mid(1).toLower() != value.mid(1)) {
        add(value);
        add(folded(value));
    }
    return keys;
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
    QList<QList<qint64>> ownIds; // headword i's own entries; its row may gain others'
    ownIds.reserve(pending.size());
    for (const PendingRow& row : pending)
        ownIds.append(row.entryIds);

    // Lexicon::keyOf(lang, text) -> index in pending; pending[i] is headword i's row.
    QHash<QString, qsizetype> rowOf;
    for (qsizetype i = 0; i < headwords.size(); ++i)
        rowOf.insert(Lexicon::keyOf(headwords[i]->lang, headwords[i]->value), i);
    for (qsizetype i = 0; i < headwords.size(); ++i) {
        const Headword* headword = headwords[i];
        const SearchForms forms = searchFormsOf(*headword);
        for (const QString& form : forms.all) {
            const QString key = Lexicon::keyOf(headword->lang, form);
            auto it = rowOf.constFind(key);
            // A form that is a headword of its own ("fötter") lists its own entries
            // first, then those of the headwords the dictionary gives it as a form of;
            // hunspell's guesses ("bed" of "be") do not reach another headword.
            if (it != rowOf.constEnd() && *it < rows.headwordRows
                && !forms.fromDictionary.contains(form))
                continue;
            if (it == rowOf.constEnd()) {
                it = rowOf.insert(key, pending.size());
                pending.append(PendingRow { headword->lang, form, {} });
            }
            // A form shared by several headwords lists all their entries, in the
            // headwords' order.
            QList<qint64>& ids = pending[*it].entryIds;
            for (qint64 id : ownIds[i]) {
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
        for (const QString& key : extraKeysOf(row.value))
            rows.searchKeys.append(SearchKey { key, id });
    }
    std::sort(
        rows.searchKeys.begin(), rows.searchKeys.end(), [](const SearchKey& a, const SearchKey& b) {
            return a.valueSearch != b.valueSearch ? a.valueSearch < b.valueSearch : a.id < b.id;
        });
    std::sort(rows.searchRows.begin(), rows.searchRows.end(),
        [](const SearchRow& a, const SearchRow& b) { return a.id < b.id; });
    return rows;
}

} // namespace dictbuild
