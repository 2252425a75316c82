#pragma once

#include "view/element/list/AbstractList.h"

#include <functional>

// The entry page's list: one row per entry, its rich text wrapped across the width and
// the row as tall as the text. A tapped row keeps its highlight until clearPressed();
// a hold opens nothing and leaves no highlight. Pages 15 entries at a time.
class DefinitionList : public AbstractList {
public:
    static constexpr const char* LIST_ID = "definition_list";
    // The record field a row shows.
    static constexpr const char* WORD_FIELD = "word";
    static constexpr qreal GAP_V = 15;
    static constexpr int MAX_PER_SCREEN = 15;

    // The tapped row's rich text, and its top and height on the stage.
    using RowTapCallback = std::function<void(const QString& text, qreal top, qreal height)>;

    // `onRowTap` may be empty.
    DefinitionList(QGraphicsItem* parent, qreal width, qreal stageHeight, RowTapCallback onRowTap,
        Clock& clock);

    // Takes the tapped row's highlight away; nothing when no row is highlighted.
    void clearPressed();
    // The tapped row's position among the rows shown (this page's), -1 before any tap
    // and after each load.
    int index() const;
    // The very record of the tapped row; null when there is none.
    RecordPtr pressedRecord() const;

    int maxPerScreen() const override { return MAX_PER_SCREEN; }

protected:
    void onListTapped(const RecordPtr& record) override;
    void onListLongClick(const RecordPtr& record) override;
    RowTemplate getXML() const override;

private:
    RowTapCallback _onRowTap;
};
