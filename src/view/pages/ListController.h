#pragma once

#include "core/Record.h"
#include "view/pages/BackController.h"

#include <QString>

// What a history or bookmarks page asks of its controller.
class ListController : public BackController {
public:
    // A stored word was tapped; the record is the very one the list showed.
    virtual void onListClick(const RecordPtr& record) = 0;
    // A stored word was held: ask whether to remove it, with these texts.
    virtual void clearItem(const RecordPtr& record, const QString& title, const QString& message)
        = 0;
    // "Remove all": ask whether to empty the whole list.
    virtual void clear() = 0;
    // The texts of the single-word question: a title, and a message whose {0} takes the
    // word's language code and {1} its value.
    virtual QString clearItemTitle() const = 0;
    virtual QString clearItemMessage() const = 0;
};
