#include "DictionaryBuilder.h"

#include "DictionaryRows.h"
#include "DictionaryWriter.h"
#include "SyntheticDictionary.h"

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

} // namespace

DictionaryBuilder::Result DictionaryBuilder::run(const BuildOptions& options,
                                                 const Progress& progress)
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
    report(progress, QStringLiteral("deriving rows from %1 headwords").arg(lexicon.headwords().size()));
    const DictionaryRows rows = DictionaryRows::fromLexicon(lexicon);
    report(progress, QStringLiteral("writing %1").arg(options.output));
    result.error = DictionaryWriter::write(options.output, rows);
    if (result.error.isEmpty())
        count(lexicon, rows, result.summary);
    return result;
}

Lexicon DictionaryBuilder::readSources(const BuildOptions& options, const Progress& progress,
                                       BuildSummary& summary, QString& error)
{
    Q_UNUSED(options);
    Q_UNUSED(progress);
    Q_UNUSED(summary);
    error = QStringLiteral("reading the installed sources is not built yet; use --synthetic");
    return {};
}

} // namespace dictbuild
