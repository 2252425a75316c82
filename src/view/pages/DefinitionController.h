#pragma once

#include "core/Record.h"
#include "view/pages/BackController.h"

#include <QString>

// The calls the entry page makes on the application controller. The page stores and
// copies nothing itself; each call does the work and tells the user (toasts).
class DefinitionController : public BackController {
public:
    // Bookmark or unbookmark the headword the page shows (`row`, the tapped search
    // row); the controller answers with refresh() on the page.
    virtual void onAddBookmark(const RecordPtr& row) = 0;
    virtual void onRemoveBookmark(const RecordPtr& row) = 0;
    // Hands the whole headword and the plain text of all its entries to the share sheet.
    virtual void share(const QString& word, const QString& text) = 0;
    // Each puts `text` on the clipboard as plain text.
    virtual void copyWordToClipboard(const QString& text) = 0;
    virtual void copyTranslationToClipboard(const QString& text) = 0;
    virtual void copyEntryToClipboard(const QString& text) = 0;
    virtual void copyAllEntriesToClipboard(const QString& text) = 0;
};
