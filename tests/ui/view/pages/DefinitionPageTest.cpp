/*
 * Runs the entry page on a stage with a fake device and a recording controller, and checks its
 * rows, copy strip, options menu, paging and title. Entries go in through showDefinitionData() and
 * become rows of the list; a tap on a row opens the copy strip below it, and a choice in the strip
 * or the options menu ends as a call on the controller with the text to copy or share. While
 * either menu is open the list is inactive, so tests let fades run out with advance() and check
 * that the list is active again after closing. The tests reach inner parts through the page's
 * TEST_ accessors.
 */
#include "view/pages/DefinitionPage.h"

#include "platform/RowLayout.h"
#include "platform/ScrollList.h"
#include "platform/SimpleMarkupReader.h"
#include "ui/support/UiStage.h"
#include "view/element/buttons/OptionsButton.h"
#include "view/element/component/ListPagination.h"
#include "view/element/component/ListPaginationButtons.h"
#include "view/element/component/OptionsMenu.h"
#include "view/element/list/DefinitionList.h"
#include "view/element/menu/MenuItem.h"
#include "view/element/menu/horizontalMenu/HorizontalMenu.h"
#include "view/element/menu/verticalMenu/VerticalMenu.h"
#include "view/pages/DefinitionController.h"
#include "view/pages/WordFormatter.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Records every call the page makes, in order, as "name: text".
class FakeDefinitionController : public DefinitionController {
public:
    void onBackButtonClick() override { calls << "back"; }
    void onAddBookmark(const RecordPtr& row) override
    {
        // Keeps the record itself besides the name of the call, so a test can compare it with the
        // one the page was given.
        calls << "add";
        rows << row;
    }
    void onRemoveBookmark(const RecordPtr& row) override
    {
        calls << "remove";
        rows << row;
    }
    void share(const QString& word, const QString& text) override
    {
        calls << "share: " + word;
        texts << text;
    }
    void copyWordToClipboard(const QString& text) override { copy("word", text); }
    void copyTranslationToClipboard(const QString& text) override { copy("translation", text); }
    void copyEntryToClipboard(const QString& text) override { copy("entry", text); }
    void copyAllEntriesToClipboard(const QString& text) override { copy("all", text); }

    QStringList calls;
    QStringList texts;
    RecordList rows;

private:
    // Adds to both lists, so copies and shares stay in step with their texts. Bookmark calls add
    // no text, and after one of them the same index in the two lists no longer belongs together.
    void copy(const QString& kind, const QString& text)
    {
        calls << kind;
        texts << text;
    }
};

// An entry with a headword and its translations.
QJsonObject entry(const QString& lang, const QString& value, const QStringList& translations = {})
{
    QJsonArray array;
    for (const QString& t : translations)
        array.append(QJsonObject { { "value", t } });
    QJsonObject e { { "word", QJsonObject { { "lang", lang }, { "value", value } } } };
    // The "translation" key is left out when there are no translations, instead of being set to an
    // empty array.
    if (!array.isEmpty())
        e.insert("translation", array);
    return e;
}

class DefinitionPageTest : public ::testing::Test {
protected:
    DefinitionPageTest()
    {
        ui.add(container);
        page = new DefinitionPage(480, &controller, ui.clock(), ui.device.speaker());
        page->setParentItem(container);
        ui.view.activateWindow();
        // GoogleTest's fatal ASSERT macros cannot be used in a constructor, hence EXPECT here.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ui.view));
    }

    // The title and the record stay those of "hund" whatever the entries hold; only the entries
    // and the bookmark state vary between calls.
    void show(const DefinitionPage::Entries& entries, bool bookmarked = false)
    {
        page->displayTitle(QStringLiteral("hund"));
        page->showDefinitionData(entries, headword, bookmarked);
    }

    ScrollList* rows() const { return page->TEST_list()->list(); }
    // Returns the row's markup as stored in its data, not the plain text seen on the screen.
    QString rowText(int row) const { return rows()->data().at(row)->value("word").toString(); }
    QPointF rowPoint(int row, qreal x = 240) const
    {
        // The vertical centre comes from the row's place on the stage, so the point stays right
        // after scrolling. The default x is the middle of the 480 px page.
        return { x, rows()->rowStageBox(row).center().y() };
    }
    void tapRow(int row, qreal x = 240)
    {
        ui.tap(rowPoint(row, x));
        // Gives a copy strip opened by the tap the time to finish its fade.
        ui.advance(AbstractMenu::FADE_MS);
    }
    static QPointF itemCentre(const AbstractMenu* menu, int index)
    {
        return menu->item(index).btn()->stageBounds().center();
    }
    // Opens the shown options menu and taps its item `index`.
    void chooseOption(int index)
    {
        ui.tap(page->TEST_displayedMenu()->optionsButton()->stageBounds().center());
        ui.advance(AbstractMenu::FADE_MS);
        // A failure returns from this helper but not from the test that called it, which then goes
        // on to its own checks.
        ASSERT_TRUE(page->TEST_displayedMenu()->isShown());
        ui.tap(itemCentre(page->TEST_displayedMenu()->menu(), index));
        ui.advance(AbstractMenu::FADE_MS);
    }
    static QStringList labelsOf(const AbstractMenu* menu)
    {
        QStringList labels;
        for (int i = 0; i < menu->itemCount(); ++i)
            labels << menu->item(i).data().label();
        return labels;
    }

    UiStage ui; // 480 x 800 at 160 dpi: bar height 64
    DisplayContainer* container = new DisplayContainer;
    FakeDefinitionController controller;
    DefinitionPage* page = nullptr;
    // The record of the opened word, handed to the page with the entries and passed back by the
    // bookmark calls.
    RecordPtr headword = makeRecord({ { "id", 7 }, { "word_ids", "1,2" }, { "value", "hund" } });
};

TEST_F(DefinitionPageTest, ALongHeadwordIsTitledCutWhileItsShareCarriesItWhole)
{
    // 23 letters, one more than the title keeps: the cut title is the first 22, up to "v",
    // followed by three dots.
    const QString headword23 = QStringLiteral("abcdefghijklmnopqrstuvw");
    page->displayTitle(headword23);
    page->showDefinitionData({ entry("sv", headword23, { "x" }) }, headword);
    EXPECT_EQ(page->titleText(), QStringLiteral("abcdefghijklmnopqrstuv..."));

    // Item 1 is "Share", after the bookmark item at 0 and before "Copy all" at 2.
    chooseOption(1);
    ASSERT_EQ(controller.calls, QStringList { "share: " + headword23 });
    // An entry's simple text ends with a line feed, and the page adds CR LF after it, which gives
    // the "\n\r\n" at the end.
    EXPECT_EQ(controller.texts.at(0), "[sv] abcdefghijklmnopqrstuvw , [en] x\n\r\n");
    EXPECT_FALSE(page->TEST_displayedMenu()->isShown()) << "the drop-down closes first";
}

TEST_F(DefinitionPageTest, OneRichRowPerPresentEntryAndCopyAllJoinsThemWithCrLf)
{
    const QJsonObject hund = entry("sv", "hund", { "dog", "hound" });
    const QJsonObject dog = entry("en", "dog", { "hund" });
    // The absent entry stands in the middle, so a row mapped to the wrong entry would show in the
    // second row's text.
    show({ hund, std::nullopt, dog });

    ASSERT_EQ(rows()->data().size(), 2) << "the absent entry gives no row";
    EXPECT_EQ(rowText(0), WordFormatter::format(hund));
    EXPECT_EQ(rowText(1), WordFormatter::format(dog));
    EXPECT_TRUE(rows()->rows().isRich(0, 0));
    // Two entries fit on one page, so there is nothing to page through.
    EXPECT_TRUE(page->TEST_list()->pagination().disabled());

    chooseOption(2);
    ASSERT_EQ(controller.calls, QStringList { "all" });
    EXPECT_EQ(controller.texts.at(0),
        QStringLiteral("[sv] hund , [en] dog, hound\n\r\n[en] dog , [sv] hund\n\r\n"));

    show({});
    EXPECT_TRUE(rows()->data().isEmpty());
    // With no entries the item still calls the controller, with an empty text.
    chooseOption(2);
    EXPECT_EQ(controller.texts.at(1), QString());
}

TEST_F(DefinitionPageTest, EntriesGoInWithoutTheHtmlReaderAndLookAsItDrawsThem)
{
    const QJsonObject full = QJsonDocument::fromJson(QStringLiteral(R"({
        "word": {"lang": "en", "value": "rock & roll", "class": "nn", "phonetic": "\u02c8r\u0252k",
                 "definition": "a <loud> music", "def_translation": "rock"},
        "translation": [{"value": "rock", "comment": "musik"}, {"value": "rock'n'roll"}],
        "inflection": [{"value": "rocks"}], "synonym": [{"value": "rock-and-roll"}],
        "example": [{"value": "they play rock & roll", "translation": "de spelar rock"},
                    {"value": "a > b"}],
        "idiom": [{"value": "rock the boat", "comment": "st\u00f6ra"}],
        "compound": [{"value": "rockband"}]})")
                                                         .toUtf8())
                                 .object();
    show({ full, entry("sv", "hund", { "dog", "hound" }) });

    // The same rows read by the HTML reader: an empty span in front sends them there.
    const ScrollList& list = *rows();
    RecordList viaHtml;
    for (int i = 0; i < 2; ++i) {
        QTextDocument probe;
        // Must succeed for both rows. A row refused by the simple reader would reach the list
        // through the HTML reader as well, and the comparison would set that reader against
        // itself.
        EXPECT_TRUE(SimpleMarkupReader::read(rowText(i), &probe))
            << "row " << i << " goes in directly";
        viaHtml << makeRecord({ { "word", "<span></span>" + rowText(i) } });
    }
    // Built with the list's own template and box, so a difference in the result can come from the
    // reader alone.
    RowLayout read(list.rowTemplate(), list.TEST_box());
    read.build(viaHtml);
    // Paints a whole layout, not just the part in view, on a white image as high as its content.
    const auto drawn = [&list](const RowLayout& rows) {
        QImage image(int(list.TEST_box().width), int(rows.contentHeight()),
            QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        rows.paint(&painter, 0, image.height(), -1, Qt::blue);
        return image;
    };
    for (int i = 0; i < 2; ++i) {
        // Boxes and texts are compared row by row before the pixels, so a failure names the row
        // that differs.
        EXPECT_EQ(list.rows().rowBox(i), read.rowBox(i)) << i;
        EXPECT_EQ(list.rows().shownText(i, 0), read.shownText(i, 0)) << i;
    }
    EXPECT_TRUE(drawn(list.rows()) == drawn(read));
}

TEST_F(DefinitionPageTest, RowsWrapToTheirOwnHeightAndKeepTheirHighlight)
{
    // Forty words in one translation list are far too long for one line of the 480 px page, so
    // this row has to wrap.
    const QStringList many(40, QStringLiteral("translation"));
    show({ entry("sv", "kort", { "short" }), entry("sv", "lång", many) });
    const qreal shortRow = rows()->rowStageBox(0).height();
    const qreal longRow = rows()->rowStageBox(1).height();
    EXPECT_GT(longRow, 2 * shortRow);
    EXPECT_LE(rows()->rows().rowBox(1).width(), 480);

    tapRow(1, 20);
    // Waits well beyond the strip's fade, so a highlight that faded by itself would be gone by the
    // check.
    ui.advance(1000);
    EXPECT_TRUE(rows()->isRowHighlighted(1)) << "until the page clears it";
}

TEST_F(DefinitionPageTest, TheCopyStripOpensUnderTheTappedRowAndCopiesFromItsEntry)
{
    const QJsonObject hund = entry("sv", "hund", { "dog", "hound" });
    const QJsonObject katt = entry("sv", "katt", { "cat" });
    show({ hund, katt });
    HorizontalMenu* strip = page->TEST_copyMenu();
    // Item 0 is the caption, so the choices that copy are 1 to 3, as in the cases below.
    EXPECT_EQ(labelsOf(strip), (QStringList { "copy:", "word", "translation", "entry" }));
    EXPECT_FALSE(strip->isVisible());
    EXPECT_DOUBLE_EQ(strip->menuHeight(), 32);

    struct Case {
        int item;
        const char* call;
        QString text;
    };
    const Case cases[] = {
        { 1, "word", "katt" },
        { 2, "translation", "cat" },
        { 3, "entry", WordFormatter::formatSimple(katt) },
    };
    // Taps the same row afresh for each case, because a choice closes the strip.
    for (const Case& c : cases) {
        tapRow(1, 20);
        ASSERT_TRUE(strip->isShown()) << c.call;
        const QRectF row = rows()->rowStageBox(1);
        const QRectF box = strip->stageBounds();
        // The strip hangs from the row's lower edge and is aligned to the right edge of the page.
        EXPECT_DOUBLE_EQ(box.top(), row.bottom()) << c.call;
        EXPECT_DOUBLE_EQ(box.right(), 480) << c.call;
        EXPECT_FALSE(rows()->isActive()) << "the list rests while the strip is open";

        ui.tap(itemCentre(strip, c.item));
        // Taking the entry out leaves the lists empty after each round, which the caption's check
        // at the end of the test relies on.
        EXPECT_EQ(controller.calls.takeLast(), QString::fromLatin1(c.call));
        EXPECT_EQ(controller.texts.takeLast(), c.text);
        // Checked before any time passes: the strip counts as closed, the highlight is cleared and
        // the list is active again while the strip may still be fading.
        EXPECT_FALSE(strip->isShown());
        EXPECT_FALSE(rows()->isRowHighlighted(1));
        EXPECT_TRUE(rows()->isActive());
        ui.advance(AbstractMenu::FADE_MS);
    }

    // The caption copies nothing and leaves the strip open.
    tapRow(0, 20);
    ui.tap(itemCentre(strip, 0));
    EXPECT_TRUE(strip->isShown());
    EXPECT_TRUE(controller.calls.isEmpty());
}

TEST_F(DefinitionPageTest, TheCopyStripLeavesTheWholeTappedRowInView)
{
    const QStringList many(200, QStringLiteral("translation"));
    // The first list is taller than the view through its number of rows, the second through one
    // row of 200 words; both leave the tapped row's bottom edge within reach of the list's.
    DefinitionPage::Entries lastFills, tallOne;
    for (int i = 1; i <= DefinitionList::MAX_PER_SCREEN; ++i)
        lastFills.append(entry("sv", QStringLiteral("ord%1").arg(i), QStringList(8, "term")));
    tallOne = { entry("sv", "kort", { "short" }), entry("sv", "lång", many) };
    struct Case {
        const char* name;
        DefinitionPage::Entries entries;
        int row;
    };
    const Case cases[] = {
        { "the last row of a list longer than the screen", lastFills,
            DefinitionList::MAX_PER_SCREEN - 1 },
        { "a row taller than the list", tallOne, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.entries);
        const QRectF list = rows()->sceneBoundingRect();
        // Without content taller than the list there would be nothing to scroll, and the row could
        // not be brought to the edge.
        ASSERT_GT(rows()->contentHeight(), list.height());
        // The row's last line on the list's bottom edge: no room left below it.
        rows()->setScrollPosition(
            rows()->scrollPosition() + rows()->rowStageBox(c.row).bottom() - list.bottom());
        // Confirms the scroll: a row whose bottom lay at 950 with the list ending at 800 adds 150
        // to the position, which moves that bottom up to 800.
        ASSERT_DOUBLE_EQ(rows()->rowStageBox(c.row).bottom(), list.bottom());

        // The tap must land on the visible part of the row. For a row taller than the list the top
        // lies above the view, so the list's top is used: with a row top of -300 and a list top of
        // 64 the tap goes to y = 74.
        ui.tap(QPointF(20, qMax(rows()->rowStageBox(c.row).top(), list.top()) + 10));
        ui.advance(AbstractMenu::FADE_MS);
        ASSERT_TRUE(page->TEST_copyMenu()->isShown());
        ASSERT_EQ(page->TEST_list()->index(), c.row);
        const QRectF strip = page->TEST_copyMenu()->stageBounds();
        // The strip still touches the row's bottom and also ends inside the list. As the row began
        // with its bottom on the list's edge, both can hold only if the list has scrolled up to
        // make room.
        EXPECT_DOUBLE_EQ(strip.top(), rows()->rowStageBox(c.row).bottom());
        EXPECT_LE(strip.bottom(), list.bottom() + 0.5);
        // Showing data again closes the strip and makes the list active, so the next case starts
        // afresh.
        page->showDefinitionData(c.entries, headword);
    }
}

TEST_F(DefinitionPageTest, SixteenEntriesArePagedAndTheSixteenthCopiesItself)
{
    DefinitionPage::Entries entries;
    // One entry more than the 15 of a page, so the second page holds a single row.
    for (int i = 1; i <= 16; ++i)
        entries.append(entry("sv", QStringLiteral("ord%1").arg(i), { "word" }));
    show(entries);
    ASSERT_EQ(rows()->data().size(), 15);
    ListPagination& pagination = page->TEST_list()->pagination();
    EXPECT_FALSE(pagination.disabled());
    ASSERT_TRUE(pagination.buttons()->isVisible());
    // The paging buttons belong to the page and not to the list, so they do not scroll with the
    // rows.
    EXPECT_EQ(pagination.buttons()->parentItem(), page);

    ui.tap(pagination.buttons()->next()->stageBounds().center());
    ASSERT_EQ(rows()->data().size(), 1);
    EXPECT_EQ(rowText(0), WordFormatter::format(entries.at(15).value()));

    tapRow(0, 20);
    // The index counts within the page on show, so row 0 of the second page stands for entry 15 +
    // 0 = 15, the sixteenth. Using the bare index would copy "ord1".
    EXPECT_EQ(page->TEST_list()->index(), 0);
    ui.tap(itemCentre(page->TEST_copyMenu(), 3));
    EXPECT_EQ(controller.calls, QStringList { "entry" });
    EXPECT_EQ(controller.texts, QStringList { "[sv] ord16 , [en] word\n" });

    // A new headword starts again from the first page.
    show(entries);
    // The second page was on show, so a page number kept from the last headword would still be 1
    // here.
    EXPECT_EQ(pagination.currentPage(), 0);
    EXPECT_EQ(rows()->data().size(), 15);
}

TEST_F(DefinitionPageTest, APressOutsideTheStripClosesItWithoutTappingTheRowBeneath)
{
    show({ entry("sv", "a"), entry("sv", "b"), entry("sv", "c") });
    tapRow(0, 20);
    ASSERT_TRUE(page->TEST_copyMenu()->isShown());

    // The tap lands on row 2 near the left edge, while the strip hangs below row 0 at the right.
    // The press is used up by closing the strip, because the inactive list does not take it.
    ui.tap(rowPoint(2, 20));
    EXPECT_FALSE(page->TEST_copyMenu()->isShown());
    EXPECT_FALSE(rows()->isRowHighlighted(0));
    EXPECT_FALSE(rows()->isRowHighlighted(2));
    EXPECT_EQ(page->TEST_list()->index(), 0) << "row 2 was not tapped";
    ui.advance(AbstractMenu::FADE_MS);
    // The strip stops counting as shown at once, but stays visible until its fade-out has run.
    EXPECT_FALSE(page->TEST_copyMenu()->isVisible());
    EXPECT_TRUE(controller.calls.isEmpty());

    // The list takes touches again: the next tap opens the strip on its row.
    tapRow(2, 20);
    EXPECT_TRUE(page->TEST_copyMenu()->isShown());
    EXPECT_EQ(page->TEST_list()->index(), 2);
    EXPECT_DOUBLE_EQ(
        page->TEST_copyMenu()->stageBounds().top(), rows()->rowStageBox(2).bottom());

    // A strip still open when the next headword comes (Back left it so) goes with it.
    show({ entry("sv", "d") });
    // The new data closes the strip without a press, and the list must become active with it, or
    // the new rows would not answer to taps.
    EXPECT_FALSE(page->TEST_copyMenu()->isShown());
    EXPECT_TRUE(rows()->isActive());
}

TEST_F(DefinitionPageTest, ALongPressOpensNothingAndLeavesNoHighlight)
{
    show({ entry("sv", "a"), entry("sv", "b") });
    ui.press(rowPoint(1, 20));
    // Holding for 600 ms makes the press a long one, so the release that follows is not taken as a
    // tap on the row.
    ui.advance(600);
    ui.release(rowPoint(1, 20));
    ui.advance(AbstractMenu::FADE_MS);
    EXPECT_FALSE(page->TEST_copyMenu()->isShown());
    EXPECT_FALSE(rows()->isRowHighlighted(1));
    EXPECT_TRUE(rows()->isActive());
    EXPECT_TRUE(controller.calls.isEmpty());
}

TEST_F(DefinitionPageTest, TheOptionsMenuFollowsTheBookmarkStateAndRestsTheListWhileOpen)
{
    show({ entry("sv", "a") }, false);
    // The page has two options menus, one for each bookmark state, and shows the one that fits the
    // flag it was given.
    EXPECT_EQ(page->TEST_displayedMenu(), page->TEST_menuAdd());
    EXPECT_EQ(labelsOf(page->TEST_menuAdd()->menu()),
        (QStringList { "Add Bookmark", "Share", "Copy all" }));
    EXPECT_EQ(labelsOf(page->TEST_menuRemove()->menu()),
        (QStringList { "Remove Bookmark", "Share", "Copy all" }));
    EXPECT_TRUE(page->TEST_menuAdd()->isVisible());
    EXPECT_FALSE(page->TEST_menuRemove()->isVisible());
    EXPECT_DOUBLE_EQ(page->TEST_menuAdd()->x(), 480);
    // Three items, each 0.8 of the 64 px bar: 3 * 51.2 = 153.6 px.
    EXPECT_DOUBLE_EQ(page->TEST_menuAdd()->menu()->menuHeight(), 3 * 0.8 * 64);

    chooseOption(0);
    EXPECT_EQ(controller.calls, QStringList { "add" });
    EXPECT_EQ(controller.rows.value(0), headword);

    // The fake controller changes no bookmark, so the test reports the new state itself; refresh()
    // swaps the menus without new entry data.
    page->refresh(true);
    EXPECT_EQ(page->TEST_displayedMenu(), page->TEST_menuRemove());
    EXPECT_FALSE(page->TEST_menuAdd()->isVisible());
    chooseOption(0);
    EXPECT_EQ(controller.calls, (QStringList { "add", "remove" }));

    // Open, the drop-down keeps the list from taking the press that closes it.
    ui.tap(page->TEST_displayedMenu()->optionsButton()->stageBounds().center());
    EXPECT_FALSE(rows()->isActive());
    ui.tap(rowPoint(0, 20));
    EXPECT_FALSE(page->TEST_displayedMenu()->isShown());
    // The press closed the drop-down and went no further: had the list taken it too, the copy
    // strip would now be open on row 0.
    EXPECT_FALSE(page->TEST_copyMenu()->isShown());
    EXPECT_TRUE(rows()->isActive());

    // A refresh closes an open drop-down.
    ui.tap(page->TEST_displayedMenu()->optionsButton()->stageBounds().center());
    page->refresh(false);
    // The menu that was open is the one being replaced. It must close as it goes, or the list
    // would stay inactive with no menu in sight to close.
    EXPECT_FALSE(page->TEST_menuRemove()->isShown());
    EXPECT_EQ(page->TEST_displayedMenu(), page->TEST_menuAdd());
    EXPECT_TRUE(rows()->isActive());
}

} // namespace

TEST(DefinitionPageTitle, ALongTitleIsCentredAndCutWithinTheBarsFreeSpace)
{
    // Runs at two densities, because the bar and its buttons grow with the density while the page
    // stays 480 px wide and leaves the title less room.
    for (qreal dpi : { 160.0, 320.0 }) {
        SCOPED_TRACE(dpi);
        FakeDevice device;
        // Set before Config is built from the device.
        device.metrics.dpi = dpi;
        Config config(device);
        Stage stage(480, 800);
        auto* page = new DefinitionPage(480, nullptr, device.manualClock, device.speaker());
        stage.addItem(page);
        page->displayTitle("konsumentombudsmannens");
        const qreal bar = config.barHeight();
        const QRectF box = page->titleBox();
        EXPECT_GE(box.left(), bar - 0.5); // clear of the back button
        EXPECT_LE(box.right(), 480 - 2 * bar + 0.5); // and of the speaker
        // The title is centred in the space left free, not on the page. With a 64 px bar that
        // space runs from 64 to 480 - 128 = 352, so its middle is 208, while the page's is 240.
        EXPECT_NEAR((box.left() + box.right()) / 2, (bar + 480 - 2 * bar) / 2, 1);
        EXPECT_EQ(page->wordTitle(), "konsumentombudsmannens") << "kept whole for sharing";
    }
}
