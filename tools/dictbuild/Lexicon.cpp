#include "Lexicon.h"

namespace dictbuild {

void Lexicon::addEntry(const Entry& entry)
{
    const QString key = keyOf(entry.lang, entry.value);
    auto it = _index.constFind(key);
    if (it == _index.constEnd()) {
        it = _index.insert(key, _headwords.size());
        _headwords.append(Headword { entry.lang, entry.value, {}, {} });
    }
    _headwords[*it].entries.append(entry);
}

Headword* Lexicon::find(const QString& lang, const QString& value)
{
    const auto it = _index.constFind(keyOf(lang, value));
    return it == _index.constEnd() ? nullptr : &_headwords[*it];
}

const Headword* Lexicon::find(const QString& lang, const QString& value) const
{
    const auto it = _index.constFind(keyOf(lang, value));
    return it == _index.constEnd() ? nullptr : &_headwords[*it];
}

QList<Headword*> Lexicon::headwordsOf(const QString& lang)
{
    QList<Headword*> found;
    for (Headword& headword : _headwords) {
        if (headword.lang == lang)
            found.append(&headword);
    }
    return found;
}

qsizetype Lexicon::entryCount() const
{
    qsizetype count = 0;
    for (const Headword& headword : _headwords)
        count += headword.entries.size();
    return count;
}

QString Lexicon::keyOf(const QString& lang, const QString& value)
{
    // A tab never occurs in a language code, so the key is unambiguous.
    return lang + QLatin1Char('\t') + value;
}

} // namespace dictbuild
