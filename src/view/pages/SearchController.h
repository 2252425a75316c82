#pragma once

#include "core/Record.h"

#include <QString>

// The calls the search page makes on the application controller.
class SearchController {
public:
    virtual ~SearchController() = default;

    // Searches for headwords beginning with `text` (empty: "a"); the answer comes
    // later as showData() on the search page.
    virtual void requestSearchWords(const QString& text, int limit) = 0;
    // A result row was tapped (or held); the record is the very one the list showed.
    virtual void onWordListWordClick(const RecordPtr& record) = 0;
    virtual void onHistoryClick() = 0;
    virtual void onBookmarksClick() = 0;
    virtual void onExportClick() = 0;
    virtual void onAboutClick() = 0;
};
