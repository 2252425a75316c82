#pragma once

#include "data/DataSource.h"

#include <QPointer>
#include <functional>

class Clock;
class ListPaginationButtons;
class QGraphicsItem;
class ScrollList;

// Shows data longer than one screen a page at a time, with a "previous page" /
// "next page" bar at the bottom of the stage. Off (bar hidden) until enabled. The bar
// belongs to the page it is made on; the pagination only steers it.
class ListPagination {
public:
    using PageCallback = std::function<void(const RecordList& records)>;

    // Makes the bar, hidden, as a child of `page` (not null), which owns it from then
    // on. Its buttons tick on `clock`, which must outlive the bar.
    ListPagination(QGraphicsItem* page, Clock& clock, int maxPerScreen = 15);
    ~ListPagination();
    ListPagination(const ListPagination&) = delete;
    ListPagination& operator=(const ListPagination&) = delete;

    // Turns paging on over `data`: shows the bar and hands the current page (page 0
    // when `resetPage`, else the kept page clamped to the new last page) to
    // `onPageChange`. `list` is only scrolled to the top on page changes.
    void enable(
        ScrollList* list, const DataSource& data, PageCallback onPageChange, bool resetPage = true);
    // Hides the bar; the data is no longer paged.
    void disable();
    // While enabled: page `page` of the data (as far as the data reaches) from its top.
    void showPage(int page);

    // Draws the bar at width x height with its top one bar height above the bottom
    // of a stage of `stageHeight`.
    void redraw(qreal width, qreal height, qreal stageHeight);

    // The paging bar, a child of the page; null once the page has deleted it.
    ListPaginationButtons* buttons() const;
    int maxPerScreen() const { return _maxPerScreen; }
    bool disabled() const { return _disabled; }
    int currentPage() const { return _currentPage; }
    int lastPage() const { return _lastPage; }

private:
    void nextPage();
    void prevPage();
    void deliverPage();
    void setButtonStates();

    QPointer<ScrollList> _list;
    QPointer<ListPaginationButtons> _buttons;
    DataSource _data;
    PageCallback _onPageChange;
    int _currentPage = 0;
    int _lastPage = 0;
    int _maxPerScreen;
    bool _disabled = true;
};
