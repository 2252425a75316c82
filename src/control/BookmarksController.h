#pragma once

#include "control/ListPageController.h"

// Drives the bookmarks page: the bookmarks newest first, a tap opening a word
// with the entry ids the dictionary has now, and the removal of one word or all.
class BookmarksController : public ListPageController {
    Q_OBJECT
public:
    static constexpr const char* CLEAR_ITEM_TITLE = "Remove word";
    static constexpr const char* CLEAR_ITEM_MESSAGE
        = "Are you sure you want to remove \"[{0}] {1}\" from the bookmarks?";

    // `database` must outlive it.
    BookmarksController(
        Wendra* parent, qreal width, UserData* userData, Database* database, Clock& clock);

    void createPage() override;
    // The same as showData(); the app calls it when it opens the page.
    void refresh() { showData(); }
    // The record's value is looked up without its leading white space; the record
    // keeps its value.
    void onListClick(const RecordPtr& record) override;
    QString clearItemTitle() const override { return QString::fromLatin1(CLEAR_ITEM_TITLE); }
    QString clearItemMessage() const override { return QString::fromLatin1(CLEAR_ITEM_MESSAGE); }

private:
    static constexpr const char* CLEAR_TITLE = "Remove all bookmarks";
    static constexpr const char* CLEAR_MESSAGE
        = "Are you sure you want to remove all bookmarks? This action cannot be reversed.";
};
