#include "view/pages/StoredWordsPage.h"

#include "control/services/Config.h"
#include "control/services/Vibrate.h"
#include "core/TemplateText.h"
#include "general/Bar.h"
#include "platform/Stage.h"
#include "view/element/component/ListPagination.h"
#include "view/element/component/OptionsMenu.h"
#include "view/element/list/WordList.h"
#include "view/pages/ListController.h"
#include "view/pages/WordListPage.h"

#include <QKeyEvent>

StoredWordsPage::StoredWordsPage(qreal width, ListController* controller, Clock& clock,
    const QString& title, Placeholder placeholder, QGraphicsItem* parent, const QString& emptyText)
    : SimplePage(width, controller, clock, parent)
    , _listController(controller)
    , _placeholder(placeholder)
    , _emptyText(emptyText)
{
    changeTitle(title, width);
}

StoredWordsPage::~StoredWordsPage() = default;

void StoredWordsPage::showData(const DataSource& data)
{
    if (!_list)
        return;
    _list->addData(data);
    _menu->hide();
}

void StoredWordsPage::refreshData(const DataSource& data)
{
    if (!_list)
        return;
    // A refreshed list is a new one at the top; the user comes back to where it stood.
    const ListPosition position = _list->position();
    _list->refreshData(data);
    _list->moveTo(position);
    _menu->hide();
}

ListPosition StoredWordsPage::listPosition() const
{
    return _list ? _list->position() : ListPosition();
}

void StoredWordsPage::moveListTo(const ListPosition& position)
{
    if (_list)
        _list->moveTo(position);
}

void StoredWordsPage::onAddedToStage()
{
    if (_list)
        return;
    build();
}

void StoredWordsPage::build()
{
    const Config* config = Config::getInstance();
    const Stage* onStage = stage();
    const qreal stageHeight
        = onStage ? onStage->stageHeight() : config->device().screen().stageHeight();
    _list = std::make_unique<WordList>(
        this, _width, stageHeight, [this](const RecordPtr& record) { onRowTapped(record); }, _clock,
        [this](const RecordPtr& record) { onRowHeld(record); });
    _list->setValuesArePlainText(true);
    // Cut where the search page cuts; the records keep their whole value.
    _list->setMaxValueChars(WordListPage::MAX_CHAR);
    _list->setEmptyText(_emptyText);
    ListPagination& pagination = _list->pagination();
    pagination.redraw(_width, _bar->height(), stageHeight);

    RecordList placeholders;
    for (int i = 0; i < config->searchWordsLimit(); ++i)
        placeholders.append(makeRecord(_placeholder(i)));
    _list->addData(DataSource(placeholders));

    OptionsMenuVars vars;
    vars.buttonHeight = _bar->height();
    vars.menuRowHeight = _list->rowHeight();
    vars.menuData = { { QString::fromLatin1(REMOVE_ALL_LABEL), [this] { onRemoveAll(); } } };
    vars.onMenuShow = [this] { _list->setActive(false); };
    vars.onMenuHide = [this] { _list->setActive(true); };
    _menu = new OptionsMenu(vars, _clock, this);
    _menu->setPos(_width, 0);
}

void StoredWordsPage::onRowTapped(const RecordPtr& record)
{
    if (!record || !_listController)
        return;
    _listController->onListClick(record);
}

void StoredWordsPage::onRowHeld(const RecordPtr& record)
{
    if (!record || !_listController)
        return;
    const QString message = TemplateText::substitute(_listController->clearItemMessage(),
        { record->value(QStringLiteral("lang")).toString(),
            record->value(QStringLiteral("value")).toString() });
    _listController->clearItem(record, _listController->clearItemTitle(), message);
    Vibrate::start();
}

void StoredWordsPage::onRemoveAll()
{
    _menu->toggleVisibility();
    if (_listController)
        _listController->clear();
}

bool StoredWordsPage::handleKey(QKeyEvent* event, bool)
{
    return _list && _list->handleKey(*event);
}
