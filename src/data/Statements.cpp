#include "data/Statements.h"

namespace {

// The highest letter of either language; a continuation of two of them closes the range.
const QString RANGE_END = QStringLiteral(u"\u00F6\u00F6");

// The length of the first character, so that a letter outside the BMP is cased whole.
qsizetype firstCharLength(const QString& text)
{
    if (text.size() >= 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        return 2;
    return qMin<qsizetype>(text.size(), 1);
}

} // namespace

Statements::Statements()
    : _search(QString::fromLatin1(SEARCH))
    , _singleSearchWord(QString::fromLatin1(SINGLE_SEARCH_WORD))
    , _word(QString::fromLatin1(WORD))
{ }

QString Statements::withFirstLower(const QString& text)
{
    const qsizetype n = firstCharLength(text);
    return text.left(n).toLower() + text.mid(n);
}

QString Statements::withFirstUpper(const QString& text)
{
    const qsizetype n = firstCharLength(text);
    return text.left(n).toUpper() + text.mid(n);
}

SQLiteStatement& Statements::getSearchWords(const QString& text, int limit)
{
    const QString lower = withFirstLower(text);
    const QString upper = withFirstUpper(text);
    const QVariantList ranges { lower, lower + RANGE_END, upper, upper + RANGE_END };
    _search.setParameters(ranges + ranges + ranges + QVariantList { limit });
    return _search;
}

SQLiteStatement& Statements::getSingleSearchWord(const QString& value, const QString& lang)
{
    _singleSearchWord.setParameters({ value, lang });
    return _singleSearchWord;
}

SQLiteStatement& Statements::getWord(const QVariant& id)
{
    _word.setParameters({ id });
    return _word;
}
