/*
 * Ties the shared list page to the bookmarks by handing the base class the store functions that
 * read, count, empty and remove them. A tap trims the record's value for the lookup only; the base
 * class then puts the ids found into the record and opens the entry.
 */
#include "control/BookmarksController.h"

#include "control/services/ToastMessanger.h"
#include "data/UserData.h"
#include "view/pages/BookmarksPage.h"

namespace {

QString withoutLeadingSpace(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    // For a text of nothing but white space i ends at size(), and mid() then gives an empty
    // string.
    return text.mid(i);
}

} // namespace

BookmarksController::BookmarksController(
    Wendra* parent, qreal width, UserData* userData, Database* database, Clock& clock)
    : ListPageController(parent, width, userData, database, clock,
        ClearMessage(QString::fromLatin1(CLEAR_MESSAGE), QString::fromLatin1(CLEAR_TITLE)),
        { &UserData::getBookmarks, &UserData::bookmarksLength, &UserData::removeAllBookmarks,
            &UserData::removeFromBookmarks, &ToastMessanger::allBookmarksRemoved })
{ }

void BookmarksController::createPage()
{
    if (!_page)
        adoptPage(new BookmarksPage(_width, this, _clock));
}

void BookmarksController::onListClick(const RecordPtr& record)
{
    if (!record)
        return;
    openWithFreshIds(
        record, withoutLeadingSpace(record->value(QStringLiteral("value")).toString()));
}
