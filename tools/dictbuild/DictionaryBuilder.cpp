#include "DictionaryBuilder.h"

#include "DictdReader.h"
#include "DictionaryRows.h"
#include "DictionaryWriter.h"
#include "FolketsReader.h"
#include "Inflections.h"
#include "SourceFiles.h"
#include "SourceMerge.h"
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
    summary.searchKeys = rows.searchKeys.size();
    for (const SearchRow& row : rows.searchRows)
        (row.lang == QLatin1String("sv") ? summary.swedishRows : summary.englishRows) += 1;
    for (const Headword& headword : lexicon.headwords()) {
        const bool swedish = headword.lang == QLatin1String("sv");
        (swedish ? summary.swedishHeadwords : summary.englishHeadwords) += 1;
        (swedish ? summary.swedishEntries : summary.englishEntries) += headword.entries.size();
    }
}

bool readFolkets(const SourceFiles& files, const QString& name, const QString& lang,
    Lexicon& lexicon, const DictionaryBuilder::Progress& progress, BuildSummary& summary,
    QString& error)
{
    const QString path = files.folkets(name);
    QByteArray packed;
    if (!SourceFiles::read(path, packed, error))
        return false;
    const std::optional<QByteArray> xml = Zlib::gunzip(packed);
    if (!xml) {
        error = QStringLiteral("%1 is not a complete gzip file").arg(path);
        return false;
    }
    const FolketsReader::Result read = FolketsReader::read(*xml, lang, lexicon);
    if (!read.error.isEmpty()) {
        error = QStringLiteral("%1 is not a readable Folkets lexikon export: %2")
                    .arg(path, read.error);
        return false;
    }
    const FolketsReader::Counts& counts = read.counts;
    const QString source = name.left(name.lastIndexOf(QLatin1Char('_')));
    summary.add(source, QStringLiteral("words"), counts.words);
    summary.add(source, QStringLiteral("entries"), counts.entries);
    summary.add(source, QStringLiteral("words left out"), counts.droppedWords);
    summary.add(source, QStringLiteral("values repaired"), counts.repaired);
    summary.add(source, QStringLiteral("values left out"), counts.dropped);
    for (auto it = counts.unmapped.constBegin(); it != counts.unmapped.constEnd(); ++it)
        summary.add(source, QStringLiteral("not mapped: ") + it.key(), it.value());
    report(progress,
        QStringLiteral(
            "%1: %2 words, %3 entries, %4 values repaired, %5 left out, %6 words left out")
            .arg(name)
            .arg(counts.words)
            .arg(counts.entries)
            .arg(counts.repaired)
            .arg(counts.dropped)
            .arg(counts.droppedWords));
    return true;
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
    Lexicon own;
    const DictdReader::Counts counts = DictdReader::read(index, *dict, lang, own);
    summary.skippedLines.append({ QFileInfo(files.dictdIndex(name)).fileName(), counts.skipped });
    const SourceMerge::Counts merged = SourceMerge::into(lexicon, own);
    summary.add(name, QStringLiteral("entries"), own.entryCount());
    summary.add(name, QStringLiteral("entries added"), merged.entriesAdded);
    summary.add(name, QStringLiteral("translations already listed"), merged.duplicateTranslations);
    summary.add(name, QStringLiteral("entries with nothing new"), merged.entriesLeftOut);
    summary.add(name, QStringLiteral("pronunciations added"), merged.phoneticsAdded);
    report(progress,
        QStringLiteral("%1: %2 articles, %3 entries, %4 added, %5 translations already listed, "
                       "%6 lines skipped")
            .arg(name)
            .arg(counts.articles)
            .arg(own.entryCount())
            .arg(merged.entriesAdded)
            .arg(merged.duplicateTranslations)
            .arg(counts.skipped));
    return true;
}

// hunspell's en_US spells possessives ("dog's") as forms; they are no inflections.
bool isPossessive(const QString& form)
{
    return form.endsWith(QLatin1String("'s")) || form.endsWith(QLatin1Char('\''));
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
    qsizetype possessives = 0;
    for (Headword* headword : lexicon.headwordsOf(lang)) {
        headword->forms.clear();
        for (const QString& form : inflections.forms.value(headword->value)) {
            if (lang == QLatin1String("en") && isPossessive(form)) {
                ++possessives;
                continue;
            }
            headword->forms.append(form);
        }
        forms += headword->forms.size();
    }
    summary.add(locale, QStringLiteral("headwords with forms"), inflections.forms.size());
    summary.add(locale, QStringLiteral("forms"), forms);
    summary.add(locale, QStringLiteral("possessives left out"), possessives);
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
    qsizetype ownEntries = 0;
    for (Headword* headword : headwords) {
        const auto it = wordnet.info.constFind(WordNet::lemmaOf(headword->value));
        if (it == wordnet.info.constEnd())
            continue;
        ++found;
        for (Entry& entry : headword->entries) {
            if (entry.wordClass.isEmpty())
                entry.wordClass = it->wordClass;
        }
        // The sense goes with the first entry of its class that does not describe its
        // own sense already; where every entry does, it is an entry of its own rather
        // than a definition beside another sense's explanation.
        Entry* target = nullptr;
        for (Entry& entry : headword->entries) {
            if (entry.wordClass == it->wordClass && entry.definition.isEmpty()
                && entry.explanation.isEmpty()) {
                target = &entry;
                break;
            }
        }
        if (!target && it->definition.isEmpty())
            continue;
        if (!target) {
            Entry own;
            own.lang = headword->lang;
            own.value = headword->value;
            own.wordClass = it->wordClass;
            own.phonetic = headword->entries.first().phonetic;
            headword->entries.append(own);
            target = &headword->entries.last();
            ++ownEntries;
        }
        target->definition = it->definition;
        for (const QString& synonym : it->synonyms)
            target->synonym.append(EntryValue { synonym, {}, {}, {} });
        for (const QString& example : it->examples)
            target->example.append(EntryValue { example, {}, {}, {} });
    }
    summary.add(QStringLiteral("WordNet"), QStringLiteral("headwords found"), found);
    summary.add(QStringLiteral("WordNet"), QStringLiteral("entries of their own"), ownEntries);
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
    count(lexicon, rows, result.summary);
    report(progress, QStringLiteral("writing %1").arg(options.output));
    result.error = DictionaryWriter::write(options.output, rows, result.summary.figures());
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
    for (const SourceFiles::Source& source : SourceFiles::LEXICONS) {
        if (!readFolkets(files, QLatin1String(source.name), QLatin1String(source.lang), lexicon,
                progress, summary, error))
            return lexicon;
    }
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
