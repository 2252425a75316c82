#pragma once

#include "platform/ExportService.h"
#include "platform/ScreenMetrics.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The app's command line: the simulated screen (--size WxH, --dpi N), the documents
// folder (--documents DIR), the export service (--export-url URL, else the environment's
// WENDRA_EXPORT_URL, else the local service), a snapshot to take and quit
// (--snapshot FILE.png, --snapshot-after MS) and a page to open once started (--open
// history|bookmarks|export|about|word:HEADWORD), for pictures of every page.
class LaunchOptions {
public:
    static constexpr const char* EXPORT_URL_VARIABLE = "WENDRA_EXPORT_URL";
    static constexpr qint64 DEFAULT_SNAPSHOT_AFTER_MS = 2000;

    // `arguments` as QCoreApplication::arguments() gives them (program name first).
    // Never exits or prints: a bad value is reported through ok() and error(), with the
    // other fields at their defaults.
    static LaunchOptions parse(const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    bool ok() const { return _error.isEmpty(); }
    QString error() const { return _error; } // one line, naming the option
    bool helpRequested() const { return _help; }
    QString helpText() const { return _helpText; }

    ScreenMetrics screen() const { return _screen; }
    QString documentsDir() const { return _documentsDir; } // absolute; empty: the system's
    QString exportUrl() const { return _exportUrl; }
    QString snapshotFile() const { return _snapshotFile; } // empty: no snapshot
    qint64 snapshotAfterMs() const { return _snapshotAfterMs; }
    // One of OPEN_PAGES, or "word:" and a headword; empty: the search page only.
    QString openPage() const { return _openPage; }

    static constexpr const char* OPEN_WORD_PREFIX = "word:";
    static QStringList openPages();

private:
    ScreenMetrics _screen;
    QString _documentsDir;
    QString _exportUrl = QString::fromLatin1(ExportService::DEFAULT_URL);
    QString _snapshotFile;
    qint64 _snapshotAfterMs = DEFAULT_SNAPSHOT_AFTER_MS;
    QString _openPage;
    bool _help = false;
    QString _helpText;
    QString _error;
};
