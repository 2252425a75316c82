#pragma once

#include "view/pages/StoredWordsPage.h"

// The words opened from the search page, most recent first.
class HistoryPage : public StoredWordsPage {
    Q_OBJECT
public:
    static constexpr const char* TITLE = "History";

    HistoryPage(qreal width, ListController* controller, Clock& clock,
        QGraphicsItem* parent = nullptr);

private:
    static Record placeholder(int index);
};
