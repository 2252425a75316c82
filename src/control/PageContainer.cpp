#include "control/PageContainer.h"

#include "platform/Stage.h"
#include "platform/Tween.h"

PageContainer::PageContainer(qreal width, Clock& clock, QGraphicsItem* parent)
    : DisplayContainer(parent)
    , _width(width)
    , _tween(new Tween(clock, this))
{
    _tween->setEasing(QEasingCurve::InOutQuad);
}

void PageContainer::take(DisplayContainer* page)
{
    if (page && page->parent() != this)
        page->setParent(this);
}

void PageContainer::dropPages()
{
    qDeleteAll(findChildren<DisplayContainer*>(QString(), Qt::FindDirectChildrenOnly));
}

bool PageContainer::show(DisplayContainer* page)
{
    if (!page || _isTweening)
        return false;
    if (_currentPage && _currentPage != page)
        Stage::takeOff(_currentPage);
    place(page);
    _currentPage = page;
    return true;
}

bool PageContainer::tweenForward(DisplayContainer* page, qint64 delayMs)
{
    return tween(page, -_width, _width, delayMs, true);
}

bool PageContainer::tweenBack(DisplayContainer* page)
{
    return tween(page, _width, -_width, 0, false);
}

bool PageContainer::tween(DisplayContainer* page, qreal currentPagePos, qreal containerPos,
    qint64 delayMs, bool keepPrevPage)
{
    if (!_currentPage || _isTweening || !page || page == _currentPage)
        return false;
    emit transitionStarted(_currentPage);
    _prevPage = keepPrevPage ? _currentPage.data() : nullptr;
    _isTweening = true;
    _targetPage = page;
    place(page);
    // The two offsets cancel: the current page stays where it is on screen and the
    // target waits just beyond the edge it will come in from.
    _currentPage->setX(currentPagePos);
    setX(containerPos);
    _tween->start(
        containerPos, 0, SLIDE_MS, delayMs, [this](qreal x) { setX(x); },
        [this] { onTweenComplete(); });
    return true;
}

void PageContainer::onTweenComplete()
{
    if (_currentPage) {
        _currentPage->setX(0);
        Stage::takeOff(_currentPage);
    }
    _currentPage = _targetPage;
    _targetPage = nullptr;
    _isTweening = false;
    emit transitionEnded(_currentPage);
}

void PageContainer::place(DisplayContainer* page)
{
    take(page);
    // A new child is appended to the children, so it lands above them.
    if (page->parentItem() != this)
        page->setParentItem(this);
    page->setPos(0, 0);
}
