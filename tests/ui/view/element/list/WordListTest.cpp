#include "view/element/list/WordList.h"

#include "ui/view/element/ElementFixture.h"
#include "view/element/buttons/TouchButton.h"
#include "view/element/component/ListPagination.h"
#include "view/element/component/ListPaginationButtons.h"

namespace {

RecordList words(int count)
{
    RecordList records;
    for (int i = 0; i < count; ++i)
        records.append(
            makeRecord({ { "id", i }, { "lang", "sv" }, { "value", QString("ord %1").arg(i) } }));
    return records;
}

// A page as the history page builds it: a paged word list, whose bar is on the page
// without the page adding it.
class WordListTest : public ElementFixture {
protected:
    WordListTest()
    {
        list = std::make_unique<WordList>(
            page, SCREEN_W, STAGE_H, [this](const RecordPtr& r) { taps.append(r); }, ui.clock(),
            [this](const RecordPtr& r) { longClicks.append(r); });
        list->pagination().redraw(SCREEN_W, config->barHeight(), STAGE_H);
    }

    ListPaginationButtons* bar() { return list->pagination().buttons(); }
    static QPointF centreOf(const TouchButton* button)
    {
        return button->mapToScene(QPointF(button->nominalWidth() / 2, button->nominalHeight() / 2));
    }
    void clickNext() { click(centreOf(bar()->next())); }
    void clickPrev() { click(centreOf(bar()->prev())); }
    QList<int> shownIds() const
    {
        QList<int> ids;
        for (const RecordPtr& record : list->list()->data())
            ids.append(record->value("id").toInt());
        return ids;
    }
    QPointF rowCentre(int index) const { return list->list()->rowStageBox(index).center(); }

    RecordList taps;
    RecordList longClicks;
    std::unique_ptr<WordList> list;
};

TEST_F(WordListTest, SitsUnderTheTitleBarAndLeavesRoomForThePagingBarOnlyWhenPaging)
{
    struct Case {
        int records;
        bool paged;
        qreal height; // stage 760 less the title bar (64), less the paging bar (64), less 2
    };
    for (const Case& c :
        { Case { 30, false, 694 }, Case { 31, true, 630 }, Case { 0, false, 694 } }) {
        SCOPED_TRACE(c.records);
        list->addData(words(c.records));
        ScrollList* shown = list->list();
        EXPECT_EQ(shown->pos(), QPointF(0, 66));
        EXPECT_EQ(shown->boundingRect().height(), c.height);
        EXPECT_EQ(shown->boundingRect().width(), SCREEN_W);
        EXPECT_EQ(bar()->isVisible(), c.paged);
        EXPECT_EQ(list->pagination().disabled(), !c.paged);
        EXPECT_EQ(shownIds().size(), qMin(c.records, 30));
    }
}

TEST_F(WordListTest, PagingBarSitsOneBarHeightAboveTheStageBottom)
{
    list->addData(words(31));
    EXPECT_EQ(bar()->y(), STAGE_H - 64);
    EXPECT_EQ(bar()->prev()->x(), 0);
    EXPECT_EQ(bar()->next()->x(), SCREEN_W / 2);
    EXPECT_EQ(bar()->next()->nominalWidth(), SCREEN_W / 2);
    EXPECT_EQ(bar()->next()->nominalHeight(), 64);
}

TEST_F(WordListTest, TheBarBelongsToThePageAndOutlivesTheListHarmlessly)
{
    list->addData(words(31));
    const QPointer<ListPaginationButtons> kept(bar());
    const QPointF next = centreOf(kept->next());
    list.reset();
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(kept->parentItem(), page);
    click(next); // nothing left to page; must not reach the list that is gone
    delete page;
    page = nullptr;
    EXPECT_TRUE(kept.isNull());
}

TEST_F(WordListTest, ThirtyOneRecordsShowTheLastOneAloneOnTheSecondPage)
{
    const RecordList records = words(31);
    list->addData(records);
    EXPECT_EQ(shownIds().size(), 30);
    EXPECT_TRUE(bar()->prev()->isDisabled());
    EXPECT_FALSE(bar()->next()->isDisabled());

    list->setScrollPositionY(300);
    clickNext();
    EXPECT_EQ(shownIds(), QList<int> { 30 });
    EXPECT_EQ(list->list()->data().first().data(), records.at(30).data());
    EXPECT_EQ(list->list()->scrollPosition(), 0);
    EXPECT_TRUE(bar()->next()->isDisabled());
    EXPECT_FALSE(bar()->prev()->isDisabled());

    clickNext(); // dimmed: nothing changes
    EXPECT_EQ(shownIds(), QList<int> { 30 });

    clickPrev();
    EXPECT_EQ(shownIds().size(), 30);
    EXPECT_EQ(shownIds().first(), 0);
    EXPECT_TRUE(bar()->prev()->isDisabled());
    EXPECT_FALSE(bar()->next()->isDisabled());
}

TEST_F(WordListTest, ADataSourceIsFetchedOnePageAtATime)
{
    const RecordList stored = words(65);
    QList<QPair<int, int>> fetched;
    DataSource source(
        [&](int limit, int offset) {
            fetched.append({ limit, offset });
            return stored.mid(offset, limit);
        },
        65);

    list->addData(source);
    clickNext();
    clickNext();
    clickNext(); // on the last page already
    EXPECT_EQ(fetched, (QList<QPair<int, int>> { { 30, 0 }, { 30, 30 }, { 30, 60 } }));
    EXPECT_EQ(shownIds(), (QList<int> { 60, 61, 62, 63, 64 }));
}

TEST_F(WordListTest, RefreshKeepsThePageAsFarAsItStillExists)
{
    struct Case {
        const char* name;
        int before;
        int nextClicks;
        int after;
        bool refresh; // false: a plain addData
        int page;
        int firstShown;
        int shownCount;
        bool paged;
    };
    const Case cases[] = {
        { "only record of the last page removed", 61, 2, 60, true, 1, 30, 30, true },
        { "page kept", 65, 1, 64, true, 1, 30, 30, true },
        { "down to one screen", 31, 1, 30, true, 0, 0, 30, false },
        { "a new load starts at the first page", 65, 1, 65, false, 0, 0, 30, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->addData(words(c.before));
        for (int i = 0; i < c.nextClicks; ++i)
            clickNext();
        if (c.refresh)
            list->refreshData(words(c.after));
        else
            list->addData(words(c.after));
        EXPECT_EQ(bar()->isVisible(), c.paged);
        ASSERT_EQ(shownIds().size(), c.shownCount);
        EXPECT_EQ(shownIds().first(), c.firstShown);
        if (c.paged) {
            EXPECT_EQ(list->pagination().currentPage(), c.page);
            EXPECT_EQ(bar()->next()->isDisabled(), c.page == list->pagination().lastPage());
        }
    }
}

TEST_F(WordListTest, AnEmptySourceEmptiesTheListAndNoDataKeepsIt)
{
    list->addData(words(31));
    list->addData(DataSource(nullptr, 0));
    EXPECT_TRUE(shownIds().isEmpty());
    EXPECT_FALSE(bar()->isVisible());

    list->addData(words(3));
    ScrollList* shown = list->list();
    list->addData(std::nullopt);
    EXPECT_EQ(list->list(), shown);
    EXPECT_EQ(shownIds(), (QList<int> { 0, 1, 2 }));
}

TEST_F(WordListTest, AHoldIsReportedAsALongClickBeforeTheFingerLifts)
{
    const RecordList records = words(3);
    list->addData(records);

    press(rowCentre(1));
    advance(500);
    ASSERT_EQ(longClicks.size(), 1);
    EXPECT_EQ(longClicks.first().data(), records.at(1).data()) << "the very record given";
    release(rowCentre(1));
    advance(500);
    EXPECT_TRUE(taps.isEmpty()) << "lifting the finger after a hold opens nothing";

    click(rowCentre(2));
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps.first().data(), records.at(2).data());
    EXPECT_EQ(longClicks.size(), 1);
}

TEST_F(WordListTest, WithLongClicksOffAHoldIsATapOnTheListNowShownAndOnLaterOnes)
{
    for (bool offBeforeLoad : { true, false }) {
        SCOPED_TRACE(offBeforeLoad ? "switched off, then loaded" : "loaded, then switched off");
        taps.clear();
        list->setLongClickEnabled(true);
        if (offBeforeLoad)
            list->setLongClickEnabled(false);
        list->addData(words(3));
        if (!offBeforeLoad)
            list->setLongClickEnabled(false);

        press(rowCentre(0));
        advance(500);
        EXPECT_EQ(taps.size(), 1);
        release(rowCentre(0));
        advance(500);
        EXPECT_EQ(taps.size(), 1);
        EXPECT_TRUE(longClicks.isEmpty());
    }
}

TEST_F(WordListTest, ALoadTakesTouchesEvenAfterTheListWasSwitchedOff)
{
    list->addData(words(3));
    list->setActive(false);
    click(rowCentre(0));
    EXPECT_TRUE(taps.isEmpty());
    EXPECT_FALSE(list->isActive());

    list->addData(words(3));
    EXPECT_TRUE(list->isActive());
    click(rowCentre(0));
    EXPECT_EQ(taps.size(), 1);
}

TEST_F(WordListTest, RowHeightIsTheRowPitch)
{
    EXPECT_EQ(list->rowHeight(), 0) << "no load yet";
    list->addData(words(5));
    const qreal pitch = list->list()->rowStageBox(1).top() - list->list()->rowStageBox(0).top();
    EXPECT_EQ(list->rowHeight(), qFloor(pitch));
}

} // namespace
