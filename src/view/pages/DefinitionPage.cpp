#include "view/pages/DefinitionPage.h"

#include "control/services/Config.h"
#include "core/TemplateText.h"
#include "platform/Stage.h"
#include "view/element/buttons/SpeakerButton.h"
#include "view/element/component/ListPagination.h"
#include "view/element/component/OptionsMenu.h"
#include "view/element/list/DefinitionList.h"
#include "view/element/menu/MenuItemData.h"
#include "view/element/menu/horizontalMenu/HorizontalMenu.h"
#include "view/pages/DefinitionController.h"
#include "view/pages/WordFormatter.h"

#include <QKeyEvent>

namespace {

constexpr qreal MENU_ROW_FACTOR = 0.8;

qreal copyStripHeight()
{
    return Config::getInstance()->barHeight() / 2;
}

QString headwordOf(const QJsonObject& entry)
{
    return entry.value(QStringLiteral("word")).toObject().value(QStringLiteral("value")).toString();
}

// The language of the headword: the tapped row's, else its first entry's.
QString languageOf(const RecordPtr& row, const QList<QJsonObject>& entries)
{
    const QString lang = row ? row->value(QStringLiteral("lang")).toString() : QString();
    if (!lang.trimmed().isEmpty() || entries.isEmpty())
        return lang;
    return entries.first()
        .value(QStringLiteral("word"))
        .toObject()
        .value(QStringLiteral("lang"))
        .toString();
}

QString plainTranslationOf(const QJsonObject& entry)
{
    return WordFormatter::getTranslation(entry, false);
}

QString plainTextOf(const QJsonObject& entry)
{
    return WordFormatter::formatSimple(entry);
}

} // namespace

DefinitionPage::DefinitionPage(qreal width, DefinitionController* controller, Clock& clock,
    Speaker* speaker, QGraphicsItem* parent)
    : SimplePage(width, controller, clock, parent)
    , _definitionController(controller)
    , _speaker(speaker)
{ }

DefinitionPage::~DefinitionPage() = default;

void DefinitionPage::displayTitle(const QString& headword)
{
    // The speaker and the options button take the bar's last two squares.
    setTitleRightReserve(2 * Config::getInstance()->barHeight());
    _wordTitle = headword;
    changeTitle(headword, _width);
}

void DefinitionPage::showDefinitionData(
    const Entries& entries, const RecordPtr& row, bool isBookmarked)
{
    _currentRow = row;
    _isBookmarked = isBookmarked;
    _hasData = true;
    _shownEntries.clear();
    _rows.clear();
    for (const std::optional<QJsonObject>& entry : entries) {
        if (!entry)
            continue;
        _shownEntries.append(*entry);
        _rows.append(makeRecord({ { QString::fromLatin1(DefinitionList::WORD_FIELD),
            WordFormatter::format(*entry) } }));
    }
    if (!_built)
        return;
    // A strip left open over the last headword's rows would copy from them.
    closeCopyMenu();
    fillList();
    showMenuFor(isBookmarked);
    updateSpokenWord();
}

void DefinitionPage::refresh(bool isBookmarked)
{
    _isBookmarked = isBookmarked;
    if (_built)
        showMenuFor(isBookmarked);
}

QString DefinitionPage::allEntriesText() const
{
    return WordFormatter::formatAllSimple(_shownEntries);
}

void DefinitionPage::onAddedToStage()
{
    if (_built)
        return;
    _built = true;
    build();
}

void DefinitionPage::build()
{
    const Stage* onStage = stage();
    addList(
        onStage ? onStage->stageHeight() : Config::getInstance()->device().screen().stageHeight());
    // Beneath the menus, which may open over the bar.
    addSpeakerButton();
    addCopyMenu();
    _menuAdd = addOptionsMenu(ADD_BOOKMARK_LABEL, &DefinitionPage::addBookmark);
    _menuRemove = addOptionsMenu(REMOVE_BOOKMARK_LABEL, &DefinitionPage::removeBookmark);
    if (!_hasData) {
        _menuRemove->setVisible(false);
        _displayedMenu = _menuAdd;
        return;
    }
    fillList();
    showMenuFor(_isBookmarked);
    updateSpokenWord();
}

void DefinitionPage::addList(qreal stageHeight)
{
    _list = std::make_unique<DefinitionList>(
        this, _width, stageHeight,
        [this](const QString&, qreal top, qreal height) { onRowTapped(top, height); }, _clock);
    // Room for the last entry to rise above the copy strip.
    _list->setEndMargin(copyStripHeight());
    ListPagination& pagination = _list->pagination();
    pagination.redraw(_width, Config::getInstance()->barHeight(), stageHeight);
}

void DefinitionPage::addCopyMenu()
{
    const QList<MenuItemData> items {
        { QString::fromLatin1(COPY_CAPTION) },
        { QString::fromLatin1(COPY_WORD_LABEL),
            [this] {
                copyFromTappedEntry(&DefinitionController::copyWordToClipboard, headwordOf);
            } },
        { QString::fromLatin1(COPY_TRANSLATION_LABEL),
            [this] {
                copyFromTappedEntry(
                    &DefinitionController::copyTranslationToClipboard, plainTranslationOf);
            } },
        { QString::fromLatin1(COPY_ENTRY_LABEL),
            [this] {
                copyFromTappedEntry(&DefinitionController::copyEntryToClipboard, plainTextOf);
            } },
    };
    _copyMenu = new HorizontalMenu(
        items, copyStripHeight(), _clock, [this] { onCopyMenuShown(); },
        [this] { onCopyMenuHidden(); }, std::nullopt, this);
    _copyMenu->setX(_width - _copyMenu->menuWidth());
    _copyMenu->setVisible(false);
}

OptionsMenu* DefinitionPage::addOptionsMenu(
    const char* bookmarkLabel, void (DefinitionPage::*onBookmark)())
{
    const qreal barHeight = Config::getInstance()->barHeight();
    OptionsMenuVars vars;
    vars.buttonHeight = barHeight;
    vars.menuRowHeight = MENU_ROW_FACTOR * barHeight;
    vars.menuData = {
        { QString::fromLatin1(bookmarkLabel),
            [this, onBookmark] { closeDropDownThen(onBookmark); } },
        { QString::fromLatin1(SHARE_LABEL),
            [this] { closeDropDownThen(&DefinitionPage::shareEntries); } },
        { QString::fromLatin1(COPY_ALL_LABEL),
            [this] { closeDropDownThen(&DefinitionPage::copyAllEntries); } },
    };
    vars.onMenuShow = [this] { _list->setActive(false); };
    vars.onMenuHide = [this] { _list->setActive(true); };
    auto* menu = new OptionsMenu(vars, _clock, this);
    menu->setX(_width);
    return menu;
}

void DefinitionPage::addSpeakerButton()
{
    // Left of the options button, which takes the bar's last square.
    const qreal side = Config::getInstance()->barHeight();
    _speakerButton = new SpeakerButton(side, _speaker, _clock, this);
    _speakerButton->setX(_width - 2 * side);
}

void DefinitionPage::updateSpokenWord()
{
    _speakerButton->setWord(_wordTitle, languageOf(_currentRow, _shownEntries));
}

void DefinitionPage::fillList()
{
    _list->setEmptyText(TemplateText::substitute(QString::fromUtf8(NOT_IN_DICTIONARY), { _wordTitle }));
    _list->setScrollPositionY(0);
    _list->addData(DataSource(_rows));
}

void DefinitionPage::showMenuFor(bool isBookmarked)
{
    _menuAdd->hide();
    _menuRemove->hide();
    _menuAdd->setVisible(false);
    _menuRemove->setVisible(false);
    _displayedMenu = isBookmarked ? _menuRemove : _menuAdd;
    _displayedMenu->setVisible(true);
}

void DefinitionPage::onRowTapped(qreal top, qreal height)
{
    // The strip opens under the row; where that passes the list's bottom the list
    // scrolls the row up by as much, so that none of its text lies beneath the strip.
    ScrollList* list = _list->list();
    const qreal stripHeight = _copyMenu->menuHeight();
    const qreal listBottom = list->mapToScene(list->boundingRect().bottomLeft()).y();
    const qreal rowBottom = top + height;
    const qreal scrolledFrom = list->scrollPosition();
    if (rowBottom + stripHeight > listBottom)
        list->setScrollPosition(scrolledFrom + rowBottom + stripHeight - listBottom);
    const qreal risen = list->scrollPosition() - scrolledFrom;
    _copyMenu->setY(mapFromScene(QPointF(0, rowBottom - risen)).y());
    _copyMenu->show();
}

void DefinitionPage::onCopyMenuShown()
{
    _list->setActive(false);
    if (!_copyPressHandler)
        _copyPressHandler = addPressHandler([this] { onPagePress(); });
}

void DefinitionPage::onCopyMenuHidden()
{
    if (_copyPressHandler)
        removePressHandler(_copyPressHandler);
    _copyPressHandler = 0;
    _list->setActive(true);
}

void DefinitionPage::onPagePress()
{
    // A press on an item is the item's: it copies and closes the strip itself.
    if (!_copyMenu->isShown() || _copyMenu->hitTest())
        return;
    closeCopyMenu();
}

void DefinitionPage::closeCopyMenu()
{
    _copyMenu->hide();
    _list->clearPressed();
}

void DefinitionPage::copyFromTappedEntry(
    void (DefinitionController::*copy)(const QString&), QString (*text)(const QJsonObject& entry))
{
    // The row records are ours, so the tapped one names its entry on whichever page.
    const int position = _rows.indexOf(_list->pressedRecord());
    if (position >= 0 && _definitionController)
        (_definitionController->*copy)(text(_shownEntries.at(position)));
    closeCopyMenu();
}

void DefinitionPage::closeDropDownThen(void (DefinitionPage::*action)())
{
    if (_displayedMenu)
        _displayedMenu->hide();
    (this->*action)();
}

void DefinitionPage::addBookmark()
{
    if (_definitionController)
        _definitionController->onAddBookmark(_currentRow);
}

void DefinitionPage::removeBookmark()
{
    if (_definitionController)
        _definitionController->onRemoveBookmark(_currentRow);
}

void DefinitionPage::shareEntries()
{
    if (_definitionController)
        _definitionController->share(_wordTitle, allEntriesText());
}

void DefinitionPage::copyAllEntries()
{
    if (_definitionController)
        _definitionController->copyAllEntriesToClipboard(allEntriesText());
}

bool DefinitionPage::handleKey(QKeyEvent* event, bool)
{
    if (!_list)
        return false;
    if (event->matches(QKeySequence::Copy)) {
        copyAllEntries();
        return true;
    }
    if (event->key() == Qt::Key_D && event->modifiers() == Qt::ControlModifier) {
        closeDropDownThen(_isBookmarked ? &DefinitionPage::removeBookmark : &DefinitionPage::addBookmark);
        return true;
    }
    return _list->handleKey(*event);
}
