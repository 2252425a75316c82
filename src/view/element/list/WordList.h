#pragma once

#include "view/element/list/AbstractList.h"

// The list of headword rows: the language code in small grey type beside the headword
// (rich text when it carries markup). Taps and long clicks hand back the row's very
// record.
class WordList : public AbstractList {
public:
    static constexpr const char* LIST_ID = "search_list";

    // Either callback may be empty; neither is called without a pressed record.
    WordList(QGraphicsItem* parent, qreal width, qreal stageHeight, TapCallback onTap, Clock& clock,
        TapCallback onLongClick = {});

protected:
    void onListTapped(const RecordPtr& record) override;
    void onListLongClick(const RecordPtr& record) override;
    RowTemplate getXML() const override;

private:
    TapCallback _onListLongClick;
};
