#include "view/pages/BookmarksPage.h"

BookmarksPage::BookmarksPage(qreal width, ListController* controller, QGraphicsItem* parent)
    : StoredWordsPage(
        width, controller, QString::fromLatin1(TITLE), &BookmarksPage::placeholder, parent)
{ }

Record BookmarksPage::placeholder(int)
{
    return { { QStringLiteral("value"), QStringLiteral("a ") },
        { QStringLiteral("lang"), QStringLiteral(" ") } };
}
