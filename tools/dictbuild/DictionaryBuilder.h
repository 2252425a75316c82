#pragma once

#include "BuildOptions.h"
#include "BuildSummary.h"
#include "Lexicon.h"

#include <functional>

namespace dictbuild {

// One run of the builder: reads the sources (or makes the synthetic lexicon), derives
// the rows and writes the file.
class DictionaryBuilder {
public:
    // Receives one line of progress at a time, without a line feed.
    using Progress = std::function<void(const QString&)>;

    struct Result {
        // Empty on success; otherwise why nothing was written (a missing source names
        // the Debian package that provides it).
        QString error;
        BuildSummary summary;
    };

    // Writes options.output. progress may be empty.
    static Result run(const BuildOptions& options, const Progress& progress);

    // The lexicon of the installed sources; on failure error is set and the lexicon
    // is incomplete. Malformed lines are counted into summary.skippedLines.
    static Lexicon readSources(const BuildOptions& options, const Progress& progress,
        BuildSummary& summary, QString& error);
};

} // namespace dictbuild
