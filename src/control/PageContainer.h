#pragma once

#include "platform/DisplayContainer.h"

#include <QPointer>

class Clock;
class Tween;

// The node that holds the pages and slides between them. Outside a transition it
// stands at x = 0 and holds only the current page; a page that is not current is
// off the stage. It is the one owner of every page it is given (adopt(), show() or a
// slide): the page on screen is its child item, the others wait as its QObject
// children, and all of them go with it.
class PageContainer : public DisplayContainer {
    Q_OBJECT
public:
    static constexpr qint64 FORWARD_DELAY_MS = 200;
    static constexpr qint64 SLIDE_MS = 200;

    // `width` is the distance a page slides.
    PageContainer(qreal width, Clock& clock, QGraphicsItem* parent = nullptr);

    // Takes `page` for its own, before it is first shown; returns it.
    template <typename Page> Page* adopt(Page* page)
    {
        take(page);
        return page;
    }
    // Deletes every page it owns, the one on screen too (the pages are made again at a
    // new size). Not during a transition.
    void dropPages();

    // Makes `page` current at once, without a transition; the page that was current
    // leaves the stage and waits. Refused while a transition runs.
    bool show(DisplayContainer* page);

    // Forward: `page` comes in from the right; after `delayMs` of standing still both
    // pages move left over SLIDE_MS. The page left behind becomes prevPage().
    // Back: `page` comes in from the left at once over SLIDE_MS; prevPage() is cleared.
    // Both are refused (false, nothing changes) without a current page, while a
    // transition runs, or when `page` is null or already current. On success `page` is
    // in the container (and on the stage) when the call returns.
    bool tweenForward(DisplayContainer* page, qint64 delayMs = FORWARD_DELAY_MS);
    bool tweenBack(DisplayContainer* page);

    // Where Back goes from the current page, as a forward move to it would have left it
    // (for pages made again at a new size); null: none.
    void setPrevPage(DisplayContainer* page) { _prevPage = page; }

    // The distance of the slides from now on (the stage's new width).
    void setSlideWidth(qreal width) { _width = width; }

    DisplayContainer* currentPage() const { return _currentPage; }
    DisplayContainer* prevPage() const { return _prevPage; }
    bool isTweening() const { return _isTweening; }

signals:
    // A transition leaves `page`; sent before anything moves.
    void transitionStarted(DisplayContainer* page);
    // A transition has ended on `page`, now current.
    void transitionEnded(DisplayContainer* page);

private:
    // The one transition: refused as tweenForward says; `keepPrevPage` makes the page
    // left behind prevPage(), else prevPage() is cleared.
    bool tween(DisplayContainer* page, qreal currentPagePos, qreal containerPos, qint64 delayMs,
        bool keepPrevPage);
    void onTweenComplete();
    void take(DisplayContainer* page);
    void place(DisplayContainer* page);

    qreal _width;
    Tween* _tween;
    QPointer<DisplayContainer> _currentPage;
    QPointer<DisplayContainer> _prevPage;
    QPointer<DisplayContainer> _targetPage;
    bool _isTweening = false;
};
