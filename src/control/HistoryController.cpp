/*
 * Ties the shared list page to the history by handing the base class the store functions that
 * read, count, empty and trim it.
 */
#include "control/HistoryController.h"

#include "control/services/ToastMessanger.h"
#include "data/UserData.h"
#include "view/pages/HistoryPage.h"

HistoryController::HistoryController(
    Wendra* parent, qreal width, UserData* userData, Database* database, Clock& clock)
    : ListPageController(parent, width, userData, database, clock,
        ClearMessage(QString::fromLatin1(CLEAR_MESSAGE), QString::fromLatin1(CLEAR_TITLE)),
        { &UserData::getHistory, &UserData::historyLength, &UserData::clearHistory,
            &UserData::removeFromHistory, &ToastMessanger::historyCleared })
{ }

void HistoryController::createPage()
{
    // Once the container has dropped the page, _page is null again and the next call makes a new
    // one.
    if (!_page)
        adoptPage(new HistoryPage(_width, this, _clock));
}

void HistoryController::onListClick(const RecordPtr& record)
{
    if (!record)
        return;
    openWithFreshIds(record, record->value(QStringLiteral("value")).toString());
}
