#include "DictionaryBuilder.h"

#include "DictdReader.h"
#include "DictionaryRows.h"
#include "DictionaryWriter.h"
#include "Inflections.h"
#include "SourceFiles.h"
#include "SyntheticDictionary.h"
#include "WordNet.h"
#include "Zlib.h"

#include <QFileInfo>

namespace dictbuild {

namespace {

void report(const DictionaryBuilder::Progress& progress, const QString& line)
{
    if (progress)
        progress(line);
}

void count(const Lexicon& lexicon, const DictionaryRows& rows, BuildSummary& summary)
{
    summary.entries = rows.fullRows.size();
    summary.searchRows = rows.searchRows.size();
    summary.formRows = rows.formRows;
    for (const Headword& headword : lexicon.headwords()) {
        const bool swedish = headword.lang == QLatin1String("sv");
        (swedish ? summary.swedishHeadwords : summary.englishHeadwords) += 1;
        (swedish ? summary.swedishEntries : summary.englishEntries) += headword.entries.size();
    }
}

bool readDictd(const SourceFiles& files, const QString& name, const QString& lang, Lexicon& lexicon,
    const DictionaryBuilder::Progress& progress, BuildSummary& summary, QString& error)
{
    QByteArray index;
    QByteArray packed;
    if (!SourceFiles::read(files.dictdIndex(name), index, error)
        || !SourceFiles::read(files.dictdData(name), packed, error))
        return false;
    const std::optional<QByteArray> dict = Zlib::gunzip(packed);
    if (!dict) {
        error = QStringLiteral("%1 is not a readable dictzip file").arg(files.dictdData(name));
        return false;
    }
    const qsizetype entriesBefore = lexicon.entryCount();
    const DictdReader::Counts counts = DictdReader::read(index, *dict, lang, lexicon);
    summary.skippedLines.append({ QFileInfo(files.dictdIndex(name)).fileName(), counts.skipped });
    report(progress,
        QStringLiteral("%1: %2 articles, %3 entries, %4 lines skipped")
            .arg(name)
            .arg(counts.articles)
            .arg(lexicon.entryCount() - entriesBefore)
            .arg(counts.skipped));
    return true;
}

bool addInflections(const SourceFiles& files, const QString& locale, const QString& lang,
    Lexicon& lexicon, const DictionaryBuilder::Progress& progress, BuildSummary& summary,
    QString& error)
{
    QSet<QString> words;
    for (const Headword* headword : lexicon.headwordsOf(lang))
        words.insert(headword->value);
    const Inflections::Result inflections = Inflections::of(
        words, files.hunspellDic(locale), files.hunspellAff(locale), files.unmunch());
    if (!inflections.error.isEmpty()) {
        error = inflections.error;
        return false;
    }
    summary.skippedLines.append(
        { QFileInfo(files.hunspellDic(locale)).fileName(), inflections.skipped });
    qsizetype forms = 0;
    for (Headword* headword : lexicon.headwordsOf(lang)) {
        headword->forms = inflections.forms.value(headword->value);
        forms += headword->forms.size();
    }
    report(progress,
        QStringLiteral("%1: forms of %2 of %3 headwords, %4 forms, %5 lines skipped")
            .arg(locale)
            .arg(inflections.forms.size())
            .arg(words.size())
            .arg(forms)
            .arg(inflections.skipped));
    return true;
}

void addWordNet(const SourceFiles& files, Lexicon& lexicon,
    const DictionaryBuilder::Progress& progress, BuildSummary& summary, QString& error)
{
    const QList<Headword*> headwords = lexicon.headwordsOf(QStringLiteral("en"));
    QSet<QString> lemmas;
    for (const Headword* headword : headwords)
        lemmas.insert(WordNet::lemmaOf(headword->value));
    const WordNet::Result wordnet = WordNet::lookUp(files.wordnetDir(), lemmas);
    if (!wordnet.error.isEmpty()) {
        error = wordnet.error;
        return;
    }
    summary.skippedLines.append({ QStringLiteral("WordNet"), wordnet.skipped });
    qsizetype found = 0;
    for (Headword* headword : headwords) {
        const auto it = wordnet.info.constFind(WordNet::lemmaOf(headword->value));
        if (it == wordnet.info.constEnd())
            continue;
        ++found;
        for (Entry& entry : headword->entries)
            entry.wordClass = it->wordClass;
        // Like the forms (DictionaryRows lists them there), the definition and its
        // senses' words describe the headword as a whole, so they go with its first
        // entry only.
        Entry& first = headword->entries.first();
        first.definition = it->definition;
        for (const QString& synonym : it->synonyms)
            first.synonym.append(EntryValue { synonym, {}, {}, {} });
        for (const QString& example : it->examples)
            first.example.append(EntryValue { example, {}, {}, {} });
    }
    report(progress,
        QStringLiteral("WordNet: %1 of %2 English headwords found, %3 lines skipped")
            .arg(found)
            .arg(headwords.size())
            .arg(wordnet.skipped));
}

} // namespace

DictionaryBuilder::Result DictionaryBuilder::run(
    const BuildOptions& options, const Progress& progress)
{
    Result result;
    Lexicon lexicon;
    if (options.synthetic) {
        report(progress, QStringLiteral("generating the synthetic dictionary"));
        lexicon = SyntheticDictionary::generate();
    } else {
        lexicon = readSources(options, progress, result.summary, result.error);
        if (!result.error.isEmpty())
            return result;
    }
    report(progress,
        QStringLiteral("deriving rows from %1 headwords").arg(lexicon.headwords().size()));
    const DictionaryRows rows = DictionaryRows::fromLexicon(lexicon);
    report(progress, QStringLiteral("writing %1").arg(options.output));
    result.error = DictionaryWriter::write(options.output, rows);
    if (result.error.isEmpty())
        count(lexicon, rows, result.summary);
    return result;
}

Lexicon DictionaryBuilder::readSources(
    const BuildOptions& options, const Progress& progress, BuildSummary& summary, QString& error)
{
    const SourceFiles files(options);
    if (const QStringList missing = files.missing(); !missing.isEmpty()) {
        error = missing.join(QLatin1Char('\n'));
        return {};
    }
    Lexicon lexicon;
    for (const SourceFiles::Source& dictionary : SourceFiles::DICTIONARIES) {
        if (!readDictd(files, QLatin1String(dictionary.name), QLatin1String(dictionary.lang),
                lexicon, progress, summary, error))
            return lexicon;
    }
    for (const SourceFiles::Source& speller : SourceFiles::SPELLERS) {
        if (!addInflections(files, QLatin1String(speller.name), QLatin1String(speller.lang),
                lexicon, progress, summary, error))
            return lexicon;
    }
    addWordNet(files, lexicon, progress, summary, error);
    return lexicon;
}

} // namespace dictbuild
