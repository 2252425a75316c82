#include "view/element/list/AbstractList.h"

#include "control/services/Config.h"
#include "general/mobile/AndroidData.h"
#include "view/element/component/ListPagination.h"

#include <QFont>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTextOption>
#include <QtMath>

namespace {
constexpr qreal ROW_GAP = 20;
} // namespace

AbstractList::AbstractList(
    QGraphicsItem* parent, qreal width, qreal stageHeight, TapCallback onTap, Clock& clock)
    : _parent(parent)
    , _clock(clock)
    , _onListTappedCallback(std::move(onTap))
    , _stageHeight(stageHeight)
    , _width(width)
{ }

AbstractList::~AbstractList()
{
    // The toolkit list belongs to the page and may outlive us; it must not call back.
    QObject::disconnect(_tapConnection);
    QObject::disconnect(_longClickConnection);
}

void AbstractList::ensureBuilt()
{
    if (_built)
        return;
    _built = true;
    drawList(false);
    createPagination();
}

void AbstractList::redraw(qreal width)
{
    _width = width;
    if (!_built) {
        ensureBuilt();
        return;
    }
    drawList(_pagination && !_pagination->disabled());
}

void AbstractList::addData(const std::optional<DataSource>& data, bool resetPage)
{
    if (!data)
        return;
    if (!_built) {
        // The load draws the first list itself; only the pagination must exist first.
        _built = true;
        createPagination();
    }
    const int length = data->length();
    if (length > _pagination->maxPerScreen()) {
        loadList(true);
        _pagination->enable(
            _list, *data, [this](const RecordList& records) { addPartData(records); }, resetPage);
    } else {
        loadList(false);
        _pagination->disable();
        addPartData(data->getData(length, 0));
    }
    _length = length;
    showEmptyNote(length == 0);
}

QString AbstractList::shownEmptyText() const
{
    return _emptyNote && _emptyNote->isVisible() ? _emptyNote->toPlainText() : QString();
}

void AbstractList::showEmptyNote(bool empty)
{
    if (!empty || _emptyText.isEmpty()) {
        if (_emptyNote)
            _emptyNote->setVisible(false);
        return;
    }
    const Config* config = Config::getInstance();
    if (!_emptyNote) {
        _emptyNote = new QGraphicsTextItem(_parent);
        QFont font(QString::fromLatin1(AndroidData::FONT_SANS));
        font.setPixelSize(qCeil(config->mediumFontSize()));
        _emptyNote->setFont(font);
        _emptyNote->setDefaultTextColor(config->palette().secondaryText);
        QTextOption centred(Qt::AlignHCenter);
        centred.setWrapMode(QTextOption::WordWrap);
        _emptyNote->document()->setDefaultTextOption(centred);
    }
    const qreal margin = config->barHeight() / 2;
    _emptyNote->setTextWidth(qMax<qreal>(0, _width - 2 * margin));
    _emptyNote->setPlainText(_emptyText);
    _emptyNote->setPos(margin, config->barHeight() + 2 + margin);
    _emptyNote->setVisible(true);
}

bool AbstractList::isActive() const
{
    // Before first use the list that will be built takes touches.
    return _list ? _list->isActive() : true;
}

void AbstractList::setActive(bool active)
{
    ensureBuilt();
    _list->setActive(active);
}

void AbstractList::setScrollPositionY(qreal y)
{
    // A list yet to be built starts at the top; building one only to scroll it would
    // make a list the first load throws away.
    if (!_list)
        return;
    _list->setScrollPosition(y);
}

ListPosition AbstractList::position() const
{
    ListPosition position;
    if (_pagination && !_pagination->disabled())
        position.page = _pagination->currentPage();
    if (_list)
        position.place = _list->place();
    return position;
}

void AbstractList::moveTo(const ListPosition& position)
{
    if (_pagination && !_pagination->disabled() && position.page != _pagination->currentPage())
        _pagination->showPage(position.page);
    if (_list)
        _list->moveTo(position.place);
}

int AbstractList::rowHeight() const
{
    if (!_list || _length <= 0)
        return 0;
    return qFloor(_list->contentHeight() / _length);
}

ListPagination& AbstractList::pagination()
{
    ensureBuilt();
    return *_pagination;
}

void AbstractList::setLongClickEnabled(bool enabled)
{
    _longClickEnabled = enabled;
    if (_list)
        _list->setLongClickEnabled(enabled);
}

void AbstractList::addPartData(const RecordList& records)
{
    if (_list)
        _list->setData(records, _slotText);
}

void AbstractList::onListTapped(const RecordPtr&)
{ }

void AbstractList::onListLongClick(const RecordPtr&)
{ }

void AbstractList::createList(
    QGraphicsItem* parent, const RowTemplate& description, const ListBox& box)
{
    releaseList();
    auto* list = new ScrollList(description, box, _clock, parent);
    list->setPos(0, Config::getInstance()->barHeight() + 2);
    list->setLongClickEnabled(_longClickEnabled);
    _tapConnection = QObject::connect(
        list, &ScrollList::tapped, list, [this](RecordPtr record) { onListTapped(record); });
    _longClickConnection = QObject::connect(list, &ScrollList::longClicked, list,
        [this](RecordPtr record) { onListLongClick(record); });
    list->setHighlightPressed(true);
    _list = list;
}

void AbstractList::createPagination()
{
    _pagination = std::make_unique<ListPagination>(_parent, _clock, maxPerScreen());
}

ListBox AbstractList::getAttributes(qreal stageHeight, qreal width, bool withPagingBar) const
{
    const Config* config = Config::getInstance();
    qreal reserved = config->getSystemMenuHeight(stageHeight) + config->barHeight();
    if (_pagination && withPagingBar)
        reserved += config->barHeight();
    ListBox box;
    box.width = width;
    box.height = config->device().screen().height - reserved - 2;
    box.verticalGap = ROW_GAP;
    box.endMargin = _endMargin;
    box.separatorColor = config->palette().separator;
    box.highlightColor = config->palette().highlight;
    return box;
}

void AbstractList::drawList(bool withPagingBar)
{
    createList(_parent, getXML(), getAttributes(_stageHeight, _width, withPagingBar));
}

void AbstractList::loadList(bool withPagingBar)
{
    const RowTemplate description = getXML();
    const ListBox box = getAttributes(_stageHeight, _width, withPagingBar);
    // Rows cost more to make than to refill; a list that keeps its look is refilled.
    if (_reusesList && _list && _list->drawsAs(description, box)) {
        _list->startOver();
        return;
    }
    createList(_parent, description, box);
}

void AbstractList::releaseList()
{
    QObject::disconnect(_tapConnection);
    QObject::disconnect(_longClickConnection);
    if (_list)
        _list->destroy();
    _list.clear();
}

bool AbstractList::handleKey(const QKeyEvent& event, bool spaceIsText)
{
    if (!_list || !_list->isActive() || (event.modifiers() & ~Qt::KeypadModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Up:
        return _list->moveKeyRow(-1);
    case Qt::Key_Down:
        return _list->moveKeyRow(1);
    case Qt::Key_PageUp:
        return _list->pageKeyRow(-1);
    case Qt::Key_Space:
        return !spaceIsText && _list->pageKeyRow(1);
    case Qt::Key_PageDown:
        return _list->pageKeyRow(1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return _list->tapKeyRow();
    default:
        return false;
    }
}
