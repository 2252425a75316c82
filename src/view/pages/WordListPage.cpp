#include "view/pages/WordListPage.h"

#include "control/services/Config.h"
#include "data/DataFormatter.h"
#include "data/DataSource.h"
#include "general/Bar.h"
#include "general/DoubleLine.h"
#include "general/mobile/InputAttributes.h"
#include "general/mobile/NativeInput.h"
#include "generalUtils/Wait.h"
#include "platform/NativeTextField.h"
#include "platform/Stage.h"
#include "view/element/buttons/Logo.h"
#include "view/element/buttons/RemoveButton.h"
#include "view/element/list/WordList.h"
#include "view/element/menu/MenuItemData.h"
#include "view/element/menu/verticalMenu/VerticalMenu.h"
#include "view/pages/SearchController.h"
#include "view/pages/SearchRowText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr qreal MENU_RIGHT_GAP = 10;
constexpr qreal UNDERLINE_TICK = 4;

RecordList placeholderRows(int count)
{
    RecordList rows;
    for (int i = 0; i < count; ++i)
        rows.append(makeRecord({ { "value", "<b>a</b> " }, { "lang", " " } }));
    return rows;
}

} // namespace

WordListPage::WordListPage(qreal width, Database* database, SearchController* controller,
    Clock& clock, QGraphicsItem* parent)
    : DisplayContainer(parent)
    , _width(width)
    , _db(database)
    , _controller(controller)
    , _clock(clock)
{
    const Config* config = Config::getInstance();
    setBackground(config->palette().background, QSizeF(width, config->device().screen().height));
}

WordListPage::~WordListPage() = default;

void WordListPage::showData(const RecordList& records)
{
    if (_list)
        present(records, DataFormatter::ValueKind::PlainText);
}

void WordListPage::activate()
{
    _frozenByOwner = false;
    if (_input)
        _input->setCache(false);
}

void WordListPage::deactivate()
{
    _frozenByOwner = true;
    if (_input)
        _input->setCache(true);
}

void WordListPage::onAddedToStage()
{
    if (_built)
        return;
    _built = true;
    build();
}

void WordListPage::build()
{
    addList();
    addBar();
    addLogo();
    addInput();
    _menuRowHeight = _list->rowHeight();
    _input->setCache(true);
    // As long as the splash takes to slide away; meanwhile the image stands in. A page
    // that has begun to slide away by then keeps its image until it is back.
    Wait::wait(ACTIVATE_DELAY_MS, _clock, this, [this] {
        if (!_frozenByOwner)
            _input->setCache(false);
    });
}

void WordListPage::addList()
{
    const Stage* onStage = stage();
    const qreal stageHeight
        = onStage ? onStage->stageHeight() : Config::getInstance()->device().screen().stageHeight();
    _list = std::make_unique<WordList>(
        this, _width, stageHeight, [this](const RecordPtr& record) { onRowTapped(record); },
        _clock);
    _list->setLongClickEnabled(false);
    // Every keystroke loads new rows; refilling the one list costs less than a new one.
    _list->setReusesList(true);
    _list->setEmptyText(QString::fromLatin1(NO_MATCHES));
    // The placeholders give the list its row height before the first results.
    present(placeholderRows(Config::getInstance()->searchWordsLimit()),
        DataFormatter::ValueKind::Markup);
}

void WordListPage::addBar()
{
    _bar = new Bar(_width, Config::getInstance()->barHeight(), this, Config::getInstance()->palette());
    _bar->setPos(0, 0);
}

void WordListPage::addLogo()
{
    const qreal side = _bar->height();
    _logo = new Logo(
        side,
        [this] {
            if (VerticalMenu* shown = menu())
                shown->toggleVisibility();
        },
        _clock, this);
    _logo->setPos(_width - _logo->side(), 0);
    auto* line = new DoubleLine(side - 1, QString::fromLatin1(DoubleLine::VERTICAL),
        Config::getInstance()->palette().separator.rgb(), Config::getInstance()->palette().bar.rgb(),
        this);
    line->setPos(_logo->pos());
}

void WordListPage::addInput()
{
    const Config* config = Config::getInstance();
    const qreal h = config->barHeight();
    const qreal m = h / 8;
    const qreal fieldWidth = _width - h - 2 * m;
    const qreal fieldHeight = 0.8 * h;
    const qreal fieldY = (h - fieldHeight) / 3;
    const qreal clearWidth = 0.7 * h;
    const qreal clearHeight = 0.6 * h;

    InputAttributes attributes(fieldWidth, fieldHeight, fieldWidth - clearWidth, m, fieldY);
    attributes.setFontSize(config->mediumFontSize());
    attributes.setMarginX(m);
    attributes.setUnderlineHeight(UNDERLINE_TICK);
    // The raw screen density, not the adjusted inch: the lift is a hairline of the panel.
    attributes.setUnderlineMarginY(0.05 * 0.5 * config->device().screen().dpi);
    attributes.setFontColor(config->palette().typedText.rgb());
    attributes.setInactiveFontColor(config->palette().prompt.rgb());
    _input = new NativeInput(this, attributes, _clock);
    connect(_input, &NativeInput::changed, this, &WordListPage::onInputChanged);

    _remove = new RemoveButton(
        0.2 * h, clearWidth, clearHeight, [this] { onClear(); }, _clock, this);
    _remove->setPos(m + fieldWidth - clearWidth, fieldY + fieldHeight - clearHeight - 0.15 * m);
    _remove->setVisible(false);
}

VerticalMenu* WordListPage::menu()
{
    if (!_menu && _built)
        addMenu();
    return _menu;
}

void WordListPage::addMenu()
{
    const QList<MenuItemData> items {
        { QString::fromLatin1(HISTORY_LABEL),
            [this] { closeMenuThen(&SearchController::onHistoryClick); } },
        { QString::fromLatin1(BOOKMARKS_LABEL),
            [this] { closeMenuThen(&SearchController::onBookmarksClick); } },
        { QString::fromLatin1(EXPORT_LABEL),
            [this] { closeMenuThen(&SearchController::onExportClick); } },
        { QString::fromLatin1(ABOUT_LABEL),
            [this] { closeMenuThen(&SearchController::onAboutClick); } },
    };
    _menu = new VerticalMenu(
        items, _menuRowHeight, _clock, [this] { onMenuShow(); }, [this] { onMenuHide(); },
        this);
    _menu->setPos(
        _width - _menu->menuWidth() - MENU_RIGHT_GAP, Config::getInstance()->barHeight() + 1);
    _menu->setVisible(false);
}

void WordListPage::present(const RecordList& records, DataFormatter::ValueKind kind)
{
    // The one field the rows leave on the records, stored with them in the history.
    DataFormatter::cacheValue(records);
    const QString typed = _input ? _input->text() : QString();
    _list->setSlotText([typed, kind](const Record& record, const RowSlot& slot) {
        return slot.name == QLatin1String(DataFormatter::VALUE)
            ? SearchRowText::of(record, typed, kind)
            : record.value(slot.name).toString();
    });
    _list->setScrollPositionY(0);
    _list->addData(DataSource(records));
}

void WordListPage::onInputChanged()
{
    _remove->setVisible(_input->hasText());
    if (!_controller)
        return;
    _controller->requestSearchWords(
        DataFormatter::removeWhitespace(_input->text()), Config::getInstance()->searchWordsLimit());
}

void WordListPage::onClear()
{
    _input->clear();
    _input->assignFocus();
}

void WordListPage::onRowTapped(const RecordPtr& record)
{
    // Placeholder rows stand in before the first results; they name no entry.
    if (!_controller || !record || !record->contains(QStringLiteral("id")))
        return;
    _controller->onWordListWordClick(record);
}

void WordListPage::onMenuShow()
{
    if (!_menuPressHandler)
        _menuPressHandler = addPressHandler([this] { onPagePress(); });
    _list->setActive(false);
}

void WordListPage::onMenuHide()
{
    if (_menuPressHandler)
        removePressHandler(_menuPressHandler);
    _menuPressHandler = 0;
    _list->setActive(true);
}

void WordListPage::onPagePress()
{
    // The logo's own tap toggles the menu; closing here too would reopen it.
    if (!_menu->isShown() || _menu->hitTest() || _logo->hitTest())
        return;
    _menu->hide();
}

void WordListPage::closeMenuThen(void (SearchController::*handler)())
{
    _menu->hide();
    if (_controller)
        (_controller->*handler)();
}

bool WordListPage::handleKey(QKeyEvent* event, bool fieldFocused)
{
    if (!_built || !_input || _input->isCached() || (_menu && _menu->isShown()))
        return false;
    if (event->matches(QKeySequence::Find)
        || (!fieldFocused && event->text() == QLatin1String("/"))) {
        focusFieldSelectingAll();
        return true;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The field gives its focus up on Enter, so after Back from the row it opened the
    // next Enter arrives here without it and must open that row again.
    if (enter && _list->list() && _list->list()->keyRow() < 0) {
        openFirstRow();
        return true;
    }
    if (_list->handleKey(*event, fieldFocused))
        return true;
    const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (fieldFocused || !typed)
        return false;
    _input->assignFocus();
    if (QLineEdit* edit = _input->field()->widget())
        QCoreApplication::sendEvent(edit, event);
    return true;
}

void WordListPage::typeText(const QString& text)
{
    if (!_input)
        return;
    // A frozen field takes the focus once it is live again.
    if (!_input->isCached())
        _input->assignFocus();
    _input->setText(text);
    onInputChanged();
}

ListPosition WordListPage::listPosition() const
{
    return _list ? _list->position() : ListPosition();
}

void WordListPage::moveListTo(const ListPosition& position)
{
    if (_list)
        _list->moveTo(position);
}

void WordListPage::openFirstRow()
{
    // The paced change may not have searched for the last letters yet.
    onInputChanged();
    if (_list->list() && !_list->list()->data().isEmpty())
        onRowTapped(_list->list()->data().first());
}

void WordListPage::focusFieldSelectingAll()
{
    _input->assignFocus();
    if (QLineEdit* edit = _input->field()->widget())
        edit->selectAll();
}
