#pragma once

#include "core/Record.h"
#include "view/pages/SimplePage.h"

#include <QJsonObject>
#include <QList>
#include <memory>
#include <optional>

class DefinitionController;
class DefinitionList;
class HorizontalMenu;
class OptionsMenu;
class Speaker;
class SpeakerButton;

// The entry page: the headword as its title, one row per entry as rich text, a
// "copy:" strip over a tapped row, and an options menu that bookmarks or unbookmarks
// the headword, shares all entries or copies them; beside that menu, a speaker button
// speaks the headword. It stores and copies nothing itself: every action is a call on
// its controller. The list, the menus and the speaker button are built the first time
// the page is on a stage.
class DefinitionPage : public SimplePage {
    Q_OBJECT
public:
    using Entries = QList<std::optional<QJsonObject>>;

    static constexpr const char* ADD_BOOKMARK_LABEL = "Add Bookmark";
    static constexpr const char* REMOVE_BOOKMARK_LABEL = "Remove Bookmark";
    static constexpr const char* SHARE_LABEL = "Share";
    static constexpr const char* COPY_ALL_LABEL = "Copy all";
    static constexpr const char* COPY_CAPTION = "copy:";
    // A stored word whose entries the dictionary no longer has.
    static constexpr const char* NOT_IN_DICTIONARY = "\u201C{0}\u201D is not in this dictionary.";
    static constexpr const char* COPY_WORD_LABEL = "word";
    static constexpr const char* COPY_TRANSLATION_LABEL = "translation";
    static constexpr const char* COPY_ENTRY_LABEL = "entry";

    // `controller` is not owned and must outlive the page; null makes every action a
    // no-op.
    // Runs on `clock`, which must outlive it. The speaker button speaks through
    // `speaker`: not owned, must outlive the page; null where the phone has none.
    DefinitionPage(qreal width, DefinitionController* controller, Clock& clock, Speaker* speaker,
        QGraphicsItem* parent = nullptr);
    ~DefinitionPage() override;

    // Keeps the whole headword (it titles a share) and shows it cut to MAX_CHAR.
    void displayTitle(const QString& headword);
    // Shows one row per present entry, in order, from the first page and the top;
    // absent entries are skipped. `row` is what a bookmark change is asked for, and
    // `isBookmarked` picks the options menu. Given before the page was first on a
    // stage, it is shown when the page is built.
    void showDefinitionData(
        const Entries& entries, const RecordPtr& row = {}, bool isBookmarked = false);
    // Shows the options menu for the state: "Remove Bookmark" when bookmarked, else
    // "Add Bookmark"; any open drop-down closes.
    void refresh(bool isBookmarked = false);

    // The plain text of every present entry, each followed by "\r\n"; "" without any.
    QString allEntriesText() const;

    // The desktop's keys: Ctrl+C copies all entries as "Copy all" does, Ctrl+D adds or
    // removes the bookmark, Up, Down and the Page keys move through the entries and
    // Enter opens the highlighted entry's copy strip.
    bool handleKey(QKeyEvent* event, bool fieldFocused) override;

    const QString& wordTitle() const { return _wordTitle; }

    // The parts, for tests only; null until the page is built.
    DefinitionList* TEST_list() const { return _list.get(); }
    HorizontalMenu* TEST_copyMenu() const { return _copyMenu; }
    OptionsMenu* TEST_menuAdd() const { return _menuAdd; }
    OptionsMenu* TEST_menuRemove() const { return _menuRemove; }
    OptionsMenu* TEST_displayedMenu() const { return _displayedMenu; }
    SpeakerButton* TEST_speakerButton() const { return _speakerButton; }

protected:
    void onAddedToStage() override;

private:
    void build();
    void addList(qreal stageHeight);
    void addCopyMenu();
    OptionsMenu* addOptionsMenu(const char* bookmarkLabel, void (DefinitionPage::*onBookmark)());
    void addSpeakerButton();
    void updateSpokenWord();
    void fillList();
    void showMenuFor(bool isBookmarked);
    void onRowTapped(qreal top, qreal height);
    void onCopyMenuShown();
    void onCopyMenuHidden();
    void onPagePress();
    void closeCopyMenu();
    void copyFromTappedEntry(void (DefinitionController::*copy)(const QString&),
        QString (*text)(const QJsonObject& entry));
    void closeDropDownThen(void (DefinitionPage::*action)());
    void addBookmark();
    void removeBookmark();
    void shareEntries();
    void copyAllEntries();

    DefinitionController* _definitionController;
    Speaker* _speaker;
    QList<QJsonObject> _shownEntries; // the present entries, one per row record
    RecordList _rows;
    RecordPtr _currentRow;
    QString _wordTitle;
    bool _isBookmarked = false;
    bool _hasData = false;
    std::unique_ptr<DefinitionList> _list;
    HorizontalMenu* _copyMenu = nullptr;
    OptionsMenu* _menuAdd = nullptr;
    OptionsMenu* _menuRemove = nullptr;
    OptionsMenu* _displayedMenu = nullptr;
    SpeakerButton* _speakerButton = nullptr;
    int _copyPressHandler = 0;
    bool _built = false;
};
