#include "view/element/component/Spinner.h"

#include "ui/support/UiStage.h"
#include "view/element/icons/PictureFit.h"

#include <gtest/gtest.h>

namespace {

TEST(Spinner, PlaysItsEighteenFramesSeventyMillisecondsEachAtTheHeightAskedFor)
{
    UiStage ui(480, 800, 320);
    auto* spinner = ui.add(new Spinner(100, ui.clock()));
    // Drawn from the picture at that height, not enlarged from a smaller raster.
    const QImage strip = PictureFit::resourceAtHeight(Spinner::SpinnerImage, 100);
    ASSERT_EQ(strip.size(), QSize(1800, 100));
    EXPECT_EQ(spinner->shownImage().size(), QSize(100, 100));

    const auto frame = [&](int i) {
        return strip.copy(i * 100, 0, 100, 100)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    QImage clear(QSize(100, 100), QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    ui.advance(69);
    EXPECT_EQ(spinner->shownImage(), clear);
    ui.advance(1);
    EXPECT_EQ(spinner->shownImage(), frame(0));
    ui.advance(70);
    EXPECT_EQ(spinner->shownImage(), frame(1));
    EXPECT_NE(frame(0), frame(1));
    ui.advance(16 * 70);
    EXPECT_EQ(spinner->shownImage(), frame(17));
    ui.advance(70);
    EXPECT_EQ(spinner->shownImage(), frame(0));

    // Hidden, it goes on turning; stopped, it holds its frame.
    spinner->hide();
    ui.advance(70);
    EXPECT_EQ(spinner->shownImage(), frame(1));
    spinner->stop();
    ui.advance(700);
    EXPECT_EQ(spinner->shownImage(), frame(1));
}

} // namespace
