#pragma once

#include "data/DataSource.h"
#include "platform/ScrollList.h"
#include "view/element/list/ListPosition.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class ListPagination;
class QGraphicsItem;
class QGraphicsTextItem;
class QKeyEvent;

// The record list every page uses: owns one toolkit ScrollList inside its page, sizes
// and places it under the title bar, rebuilds it at every load (so new data shows from
// the top and takes touches), and pages data longer than maxPerScreen() through its
// ListPagination. Not a display node itself; lives as long as its page, which must
// outlive it.
//
// The first toolkit list and the pagination are built on first use, not in the
// constructor, so that subclasses' getXML() and maxPerScreen() take effect.
class AbstractList {
public:
    using TapCallback = std::function<void(const RecordPtr& record)>;

    // `parent` is the page the toolkit list goes into (beneath all its children);
    // `onTap` may be empty. The lists and the paging bar run on `clock`, which must
    // outlive them.
    AbstractList(
        QGraphicsItem* parent, qreal width, qreal stageHeight, TapCallback onTap, Clock& clock);
    virtual ~AbstractList();
    AbstractList(const AbstractList&) = delete;
    AbstractList& operator=(const AbstractList&) = delete;

    // Stores the width and builds a new, empty toolkit list, leaving room for the
    // paging bar while paging is on.
    void redraw(qreal width);

    // Shows `data` (an array of records or a DataSource; std::nullopt: nothing
    // happens). More than maxPerScreen() records are paged; `resetPage` false keeps
    // the current page as far as it still exists.
    virtual void addData(const std::optional<DataSource>& data, bool resetPage = true);
    void refreshData(const std::optional<DataSource>& data) { addData(data, false); }

    // Whether the toolkit list takes touches; a load builds a list that does.
    bool isActive() const;
    void setActive(bool active);

    // Pixels of content above the list's top (0 = top), clamped to the scroll range.
    // Nothing before the first list is built.
    void setScrollPositionY(qreal y);

    // Where the list stands: the page shown and the place on it.
    ListPosition position() const;
    // Back to `position` over the data shown now: to its page (as far as the data
    // reaches), then to its place there, as far as the rows and the list's size allow.
    void moveTo(const ListPosition& position);

    // The keyboard on the list shown: Up and Down move its row highlight, Page Up and
    // Page Down (Space too, unless `spaceIsText`) by a screen, Enter and Return open the
    // highlighted row as a tap does. True when the key was one of these and a list
    // with rows took it.
    bool handleKey(const QKeyEvent& event, bool spaceIsText = false);

    // How the rows take their texts from the records, from the next load on; empty
    // (the default): each slot shows the record's field of its name.
    void setSlotText(RowSlotText text) { _slotText = std::move(text); }

    // Shown in place of the rows whenever a load has none; "" (the default) shows
    // nothing. Takes effect at the next load.
    void setEmptyText(const QString& text) { _emptyText = text; }
    // The text shown now for an empty load; "" while rows show.
    QString shownEmptyText() const;

    // Scroll room kept below the last row (ListBox::endMargin) by every list a load
    // builds from now on; 0 at first.
    void setEndMargin(qreal px) { _endMargin = px; }

    // One row pitch: content height / records of the last load, floored; 0 before a
    // load of at least one record.
    int rowHeight() const;

    virtual int maxPerScreen() const { return 30; }
    ListPagination& pagination();

    // On: a hold on a row is reported as a long click; off: as a tap. Applies to the
    // list now shown and to every list later loads build. Initially on.
    void setLongClickEnabled(bool enabled);
    bool longClickEnabled() const { return _longClickEnabled; }

    // The toolkit list now shown (rebuilt at every load, unless reused); null before
    // first use.
    ScrollList* list() const { return _list; }
    // On: a load refills the list shown when its look is unchanged, rather than
    // building a new one; the list still starts at the top and takes touches. Off
    // (the default): every load builds a new list.
    void setReusesList(bool on) { _reusesList = on; }

protected:
    // Puts one page of records into the toolkit list.
    virtual void addPartData(const RecordList& records);
    virtual void onListTapped(const RecordPtr& record);
    virtual void onListLongClick(const RecordPtr& record);
    // Destroys the list shown and builds a new one from `description` and `box`
    // beneath everything in `parent`, at y = bar height + 2.
    virtual void createList(
        QGraphicsItem* parent, const RowTemplate& description, const ListBox& box);
    virtual void createPagination();
    virtual RowTemplate getXML() const { return {}; }
    // The list's box: the stage height less the title bar (and the paging bar when
    // `withPagingBar` and the pagination exists) less 2 px, in the list look's colours.
    virtual ListBox getAttributes(qreal stageHeight, qreal width, bool withPagingBar) const;

    void ensureBuilt();

    QGraphicsItem* _parent;
    Clock& _clock;
    QPointer<ScrollList> _list;
    TapCallback _onListTappedCallback;
    std::unique_ptr<ListPagination> _pagination;

private:
    void drawList(bool withPagingBar);
    void loadList(bool withPagingBar);
    void releaseList();
    void showEmptyNote(bool empty);

    qreal _stageHeight;
    qreal _width;
    int _length = 0;
    bool _longClickEnabled = true;
    bool _built = false;
    bool _reusesList = false;
    qreal _endMargin = 0;
    QString _emptyText;
    RowSlotText _slotText;
    QGraphicsTextItem* _emptyNote = nullptr;
    QMetaObject::Connection _tapConnection;
    QMetaObject::Connection _longClickConnection;
};
