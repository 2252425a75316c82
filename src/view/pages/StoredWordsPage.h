#pragma once

#include "view/pages/SimplePage.h"

#include <memory>

class ListController;
class OptionsMenu;
class WordList;

// What the history and bookmarks pages share: the frame with a fixed title, a paged
// list of stored words (language code beside the word), and an options menu with
// "Remove all". A tap, a long press and "Remove all" go to the controller; the page
// stores nothing itself. The list and the menu are built the first time the page is
// on a stage, since the list needs the stage's height.
class StoredWordsPage : public SimplePage {
    Q_OBJECT
public:
    static constexpr const char* REMOVE_ALL_LABEL = "Remove all";

    // The records a new list shows before its first data: they give it a row height.
    // Called with each row's index from 0.
    using Placeholder = Record (*)(int index);

    // `controller` and `clock` must outlive the page.
    StoredWordsPage(qreal width, ListController* controller, Clock& clock, const QString& title,
        Placeholder placeholder, QGraphicsItem* parent = nullptr, const QString& emptyText = {});
    ~StoredWordsPage() override;

    // Shows `data` from the list's first page and closes the menu. Nothing before the
    // page has been on a stage.
    void showData(const DataSource& data) override;
    // Shows `data` where the list stood (its page and place, as far as they still
    // exist); closes the menu.
    void refreshData(const DataSource& data) override;
    ListPosition listPosition() const override;
    void moveListTo(const ListPosition& position) override;
    // Up, Down, the Page keys and Enter on the list, as on the search page.
    bool handleKey(QKeyEvent* event, bool fieldFocused) override;

    // The parts, for tests only; null until the page has been on a stage.
    WordList* TEST_list() const { return _list.get(); }
    OptionsMenu* TEST_menu() const { return _menu; }

protected:
    void onAddedToStage() override;

private:
    void build();
    void onRowTapped(const RecordPtr& record);
    void onRowHeld(const RecordPtr& record);
    void onRemoveAll();

    ListController* _listController;
    Placeholder _placeholder;
    QString _emptyText; // what an empty list says
    std::unique_ptr<WordList> _list;
    OptionsMenu* _menu = nullptr;
};
