#include "view/element/component/ListPagination.h"

#include "control/services/Config.h"
#include "platform/ScrollList.h"
#include "view/element/buttons/TouchButton.h"
#include "view/element/component/ListPaginationButtons.h"

#include <QtMath>

ListPagination::ListPagination(QGraphicsItem* page, Clock& clock, int maxPerScreen)
    : _buttons(new ListPaginationButtons(clock, page))
    , _maxPerScreen(maxPerScreen)
{
    Q_ASSERT(page);
    _buttons->addCallbacks([this] { prevPage(); }, [this] { nextPage(); });
    _buttons->setVisible(false);
}

ListPagination::~ListPagination()
{
    // The bar stays with its page and must not call back into this object.
    if (_buttons)
        _buttons->addCallbacks({}, {});
}

ListPaginationButtons* ListPagination::buttons() const
{
    return _buttons;
}

void ListPagination::enable(
    ScrollList* list, const DataSource& data, PageCallback onPageChange, bool resetPage)
{
    _list = list;
    _onPageChange = std::move(onPageChange);
    _data = data;
    if (resetPage)
        _currentPage = 0;
    _lastPage = qMax(0, qCeil(qreal(_data.length()) / _maxPerScreen) - 1);
    _currentPage = qBound(0, _currentPage, _lastPage);
    _buttons->setVisible(true);
    deliverPage();
    setButtonStates();
    _disabled = false;
}

void ListPagination::disable()
{
    _buttons->setVisible(false);
    _disabled = true;
}

void ListPagination::showPage(int page)
{
    if (_disabled)
        return;
    if (_list)
        _list->setScrollPosition(0);
    _currentPage = qBound(0, page, _lastPage);
    deliverPage();
    setButtonStates();
}

void ListPagination::redraw(qreal width, qreal height, qreal stageHeight)
{
    const Config* config = Config::getInstance();
    _buttons->redraw(width, height);
    const qreal screenHeight = config->device().screen().height;
    _buttons->setY(screenHeight - (config->getSystemMenuHeight(stageHeight) + config->barHeight()));
    // New buttons start enabled; give them the states of the page now shown.
    if (!_disabled)
        setButtonStates();
}

void ListPagination::nextPage()
{
    if (_currentPage < _lastPage) {
        if (_list)
            _list->setScrollPosition(0);
        ++_currentPage;
        deliverPage();
    }
    setButtonStates();
}

void ListPagination::prevPage()
{
    if (_currentPage > 0) {
        --_currentPage;
        if (_list)
            _list->setScrollPosition(0);
        deliverPage();
    }
    setButtonStates();
}

void ListPagination::deliverPage()
{
    if (!_onPageChange)
        return;
    _onPageChange(_data.getData(_maxPerScreen, _currentPage * _maxPerScreen));
}

void ListPagination::setButtonStates()
{
    _buttons->setPosition(_currentPage, _lastPage);
    TouchButton* prev = _buttons->prev();
    TouchButton* next = _buttons->next();
    if (!prev || !next)
        return;
    prev->enable();
    next->enable();
    if (_currentPage == 0)
        prev->disable();
    else if (_currentPage == _lastPage)
        next->disable();
}
