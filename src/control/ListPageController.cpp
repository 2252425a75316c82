/*
 * Runs a list page over whichever stored list the member pointers in _list name. A question goes
 * out through a dialog and its answer returns through answer() to one of the hooks; for a single
 * word, _currentItem carries the record across that gap. What the page shows comes from source(),
 * built anew for each fill.
 */
#include "control/ListPageController.h"

#include "control/Wendra.h"
#include "control/services/Config.h"
#include "control/services/ConfirmationDialog.h"
#include "control/services/ToastMessanger.h"
#include "data/DataSource.h"
#include "data/Database.h"
#include "data/UserData.h"
#include "view/pages/SimplePage.h"

ListPageController::ListPageController(Wendra* parent, qreal width, UserData* userData,
    Database* database, Clock& clock, const ClearMessage& message, const StoredList& list)
    : QObject(parent)
    , _userData(userData)
    , _width(width)
    , _parentController(parent)
    , _msg(message)
    , _database(database)
    , _clock(clock)
    , _list(list)
{
    // Leaves both dialogs null, which clear() and clearItem() check for before asking.
    if (Config::getInstance()->isWin())
        return;
    _dialog = std::make_unique<ConfirmationDialog>(_msg.msg(), _msg.title(),
        answer(&ListPageController::onClear), answer(&ListPageController::onCancelClear));
    // Made without texts, because they depend on the record; clearItem() sets them before each
    // showing.
    _clearItemDialog = std::make_unique<ConfirmationDialog>(QString(), QString(),
        answer(&ListPageController::onClearItem), answer(&ListPageController::onCancelClearItem));
}

// The hooks are virtual, and a call through a member pointer still reaches a derived class's
// override.
std::function<void()> ListPageController::answer(void (ListPageController::*hook)())
{
    // The dialogs answer later; a controller gone by then must not be called.
    QPointer<ListPageController> self(this);
    return [self, hook] {
        if (self)
            (self->*hook)();
    };
}

ListPageController::~ListPageController() = default;

void ListPageController::onListClick(const RecordPtr& record)
{
    _parentController->onListClick(record);
}

void ListPageController::clear()
{
    if (_dialog)
        _dialog->show();
}

void ListPageController::clearItem(
    const RecordPtr& record, const QString& title, const QString& message)
{
    if (!_clearItemDialog)
        return;
    // Stored before the dialog shows, since onClearItem() takes the record from here.
    _currentItem = record;
    _clearItemDialog->setTitle(title);
    _clearItemDialog->setMsg(message);
    _clearItemDialog->show();
}

void ListPageController::onBackButtonClick()
{
    _parentController->onBackButtonClick();
}

void ListPageController::onCancelClearItem()
{
    _currentItem.reset();
}

void ListPageController::showEmptyData()
{
    if (_page)
        _page->showData(DataSource());
}

void ListPageController::adoptPage(SimplePage* page)
{
    _page = _parentController->pageContainer()->adopt(page);
}

void ListPageController::showData()
{
    if (_page)
        _page->showData(source());
}

void ListPageController::refreshData()
{
    if (_page)
        _page->refreshData(source());
}

void ListPageController::onClear()
{
    // When the store refuses, the page keeps its list.
    if (!(_userData->*_list.removeAll)()) {
        ToastMessanger::userDataError();
        return;
    }
    showEmptyData();
    _list.clearedToast();
}

void ListPageController::onClearItem()
{
    if (!_currentItem || !(_userData->*_list.removeOne)(*_currentItem))
        return;
    if (_page)
        _page->refreshData(source());
    ToastMessanger::wordRemoved();
    // Dropped only after the removal has used it; a repeated answer then finds no record and does
    // nothing.
    _currentItem.reset();
}

DataSource ListPageController::source() const
{
    UserData* userData = _userData;
    const auto fetch = _list.fetch;
    // The length is counted now, while rows are read whenever the function is called. It captures
    // the store and not the controller, so it depends only on the store staying alive.
    return DataSource(
        [userData, fetch](int limit, int offset) { return (userData->*fetch)(limit, offset); },
        (userData->*_list.length)());
}

void ListPageController::openWithFreshIds(const RecordPtr& record, const QString& value)
{
    if (!record)
        return;
    const QString lang = record->value(QStringLiteral("lang")).toString();
    // Changes the record itself, so whoever shares it sees the new ids. Without a database the ids
    // become an empty string.
    record->insert(
        QStringLiteral("word_ids"), _database ? _database->findIds(value, lang) : QString());
    // The class name is needed: derived classes override onListClick() and call this method from
    // it, so a virtual call would recurse without end.
    ListPageController::onListClick(record);
}
