#pragma once

#include "control/ListPageController.h"

// Drives the history page: the stored history newest first, a tap opening a word
// with the entry ids the dictionary has now, and the removal of one word or all.
class HistoryController : public ListPageController {
    Q_OBJECT
public:
    static constexpr const char* CLEAR_ITEM_TITLE = "Remove word";
    static constexpr const char* CLEAR_ITEM_MESSAGE
        = "Are you sure you want to remove \"[{0}] {1}\" from the history?";

    // `database` must outlive it.
    HistoryController(
        Wendra* parent, qreal width, UserData* userData, Database* database, Clock& clock);

    void createPage() override;
    // The record's value as stored is looked up.
    void onListClick(const RecordPtr& record) override;
    QString clearItemTitle() const override { return QString::fromLatin1(CLEAR_ITEM_TITLE); }
    QString clearItemMessage() const override { return QString::fromLatin1(CLEAR_ITEM_MESSAGE); }

private:
    static constexpr const char* CLEAR_TITLE = "Clear history";
    static constexpr const char* CLEAR_MESSAGE
        = "Are you sure you want to clear the history? This action cannot be reversed.";
};
