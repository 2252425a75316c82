#pragma once

#include "control/services/ClearMessage.h"
#include "view/pages/ListController.h"
#include "view/pages/SimplePage.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class Clock;
class ConfirmationDialog;
class DataSource;
class Database;
class UserData;
class Wendra;

// What the history and bookmarks controllers share: the page they make on first use
// (the page container's, not theirs), the two confirmation dialogs (none on Windows),
// and the way a tap, a long press and "Remove all" are carried out. Lives as long as
// the app, owned by Wendra.
class ListPageController : public QObject, public ListController {
    Q_OBJECT
public:
    // The list of the store a controller shows, and its toast once emptied.
    struct StoredList {
        RecordList (UserData::*fetch)(int limit, int offset);
        int (UserData::*length)();
        bool (UserData::*removeAll)();
        bool (UserData::*removeOne)(const Record& record);
        void (*clearedToast)();
    };

    // `parent` (the application controller), `userData`, `database` and `clock` (the
    // page's) must outlive it. The dialogs exist only where the system is not Windows.
    ListPageController(Wendra* parent, qreal width, UserData* userData, Database* database,
        Clock& clock, const ClearMessage& message, const StoredList& list);
    ~ListPageController() override;

    // Makes the page on the first call; later calls do nothing.
    virtual void createPage() { }
    // Fills the page from the store, read now, from the list's first page. Nothing
    // before createPage().
    virtual void showData();
    // Fills the page from the store as it is now, on the page of the list shown as far
    // as it still exists. Nothing before createPage().
    void refreshData();

    // Opens the entry page for `record` without adding it to the history.
    void onListClick(const RecordPtr& record) override;
    // Asks whether to empty the list; nothing without the dialog.
    void clear() override;
    // Asks whether to remove `record`, keeping it until the answer; nothing (and
    // nothing kept) without the dialog.
    void clearItem(const RecordPtr& record, const QString& title, const QString& message) override;
    void onBackButtonClick() override;

    // The page, or null before createPage() and once its container has dropped it.
    SimplePage* page() const { return _page; }
    // The width of the page the next createPage() makes (at a new window size, once
    // the container has dropped the page).
    void setPageWidth(qreal width) { _width = width; }
    // The record waiting for the single-word answer, or null.
    RecordPtr currentItem() const { return _currentItem; }

protected:
    // The dialogs' answers. "Remove all" empties the list and confirms it, or shows
    // the store's error toast when the store refuses; one word removed shows the list
    // again on its page, or changes nothing when the store refuses.
    virtual void onClear();
    virtual void onCancelClear() { }
    virtual void onClearItem();
    virtual void onCancelClearItem();

    // Empties the page's list.
    void showEmptyData();
    // Gives `record` the entry ids the dictionary has now for `value` and its `lang`
    // (in memory only; the store is not written), then opens it.
    void openWithFreshIds(const RecordPtr& record, const QString& value);
    // Hands the page that a derived controller made to the page container, which owns
    // it; the controller keeps a reference that clears when the page goes.
    void adoptPage(SimplePage* page);

    // The stored list as it is now.
    DataSource source() const;

    QPointer<SimplePage> _page;
    UserData* _userData;
    qreal _width;
    Wendra* _parentController;
    std::unique_ptr<ConfirmationDialog> _dialog;
    std::unique_ptr<ConfirmationDialog> _clearItemDialog;
    ClearMessage _msg;
    RecordPtr _currentItem;
    Database* _database;
    Clock& _clock;

private:
    // A dialog's callback that runs `hook` while this controller lives.
    std::function<void()> answer(void (ListPageController::*hook)());

    StoredList _list;
};
