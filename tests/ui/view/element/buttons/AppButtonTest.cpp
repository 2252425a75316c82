#include "view/element/buttons/AppButton.h"
#include "ui/support/OpaqueBounds.h"
#include "ui/support/UiStage.h"
#include "view/element/buttons/BackButton.h"
#include "view/element/buttons/Logo.h"
#include "view/element/buttons/OptionsButton.h"
#include "view/element/buttons/SpeakerButton.h"
#include "view/element/icons/BitmapAsset.h"

#include <QGraphicsPixmapItem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QImage picture(int width, int height, QRgb colour = 0xFF2060A0)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

QGraphicsPixmapItem* shown(const AppButton& button)
{
    return qgraphicsitem_cast<QGraphicsPixmapItem*>(button.content());
}

struct FitCase {
    QSize picture;
    QSize shownSize;
    QPointF shownAt;
};

TEST(AppButton, PicturesAreFittedToTheSideButNeverEnlarged)
{
    UiStage ui;
    const FitCase cases[] = {
        { { 96, 96 }, { 48, 48 }, { 0, 0 } },
        { { 32, 32 }, { 32, 32 }, { 8, 8 } }, // unscaled, centred
        { { 48, 48 }, { 48, 48 }, { 0, 0 } }, // exactly the side: untouched
        { { 40, 20 }, { 40, 20 }, { 4, 14 } },
        { { 200, 100 }, { 48, 48 }, { 0, 0 } }, // wide: cut at the square's right edge
        { { 20, 96 }, { 48, 48 }, { 0, 0 } }, // narrow and tall: on a transparent square
    };
    for (const auto& c : cases) {
        AppButton button(
            48, [] {}, ui.clock(), picture(c.picture.width(), c.picture.height()));
        ASSERT_NE(shown(button), nullptr);
        EXPECT_EQ(shown(button)->pixmap().size(), c.shownSize) << c.picture.width();
        EXPECT_EQ(shown(button)->pos(), c.shownAt) << c.picture.width();
        EXPECT_EQ(shown(button)->transformationMode(), Qt::SmoothTransformation);
        EXPECT_EQ(button.nominalWidth(), 48);
        EXPECT_EQ(button.nominalHeight(), 48);
    }
}

TEST(AppButton, ShrunkPictureKeepsItsProportionsOnATransparentSquare)
{
    UiStage ui;
    AppButton button(
        48, [] {}, ui.clock(), picture(20, 96, 0xFFFF0000));
    const QImage image = shown(button)->pixmap().toImage();
    // 20 px wide at 96 px tall is 10 px wide at 48 px tall.
    EXPECT_EQ(qAlpha(image.pixel(4, 24)), 255);
    EXPECT_EQ(qRed(image.pixel(4, 24)), 255);
    EXPECT_EQ(qAlpha(image.pixel(30, 24)), 0);
}

TEST(AppButton, GetImageIsThePictureAsGiven)
{
    struct Probe : AppButton {
        using AppButton::AppButton;
        using AppButton::getImage;
    };
    UiStage ui;
    Probe button(48, {}, ui.clock(), picture(96, 96));
    EXPECT_EQ(button.getImage().size(), QSize(96, 96));
    Probe empty(48, {}, ui.clock());
    EXPECT_TRUE(empty.getImage().isNull());
}

TEST(AppButton, HitTestIsTrueOnlyOnStageWithThePointerOverTheButton)
{
    UiStage ui;
    AppButton offStage(
        48, [] {}, ui.clock(), picture(48, 48));
    ui.stage.setPointerPosition({ 10, 10 });
    EXPECT_FALSE(offStage.hitTest());

    auto* button = ui.add(new AppButton(
        48, [] {}, ui.clock(), picture(48, 48)));
    button->setPos(100, 100);
    ui.move({ 120, 130 });
    EXPECT_TRUE(button->hitTest());
    ui.move({ 160, 130 });
    EXPECT_FALSE(button->hitTest());
}

TEST(BackButton, ShowsTheBackPictureFittedToItsSide)
{
    UiStage ui;
    int calls = 0;
    auto* back = ui.add(new BackButton(
        40, [&] { ++calls; }, ui.clock()));
    ASSERT_NE(shown(*back), nullptr);
    const QSize size = shown(*back)->pixmap().size();
    EXPECT_FALSE(size.isEmpty()) << "back picture missing from the resources";
    EXPECT_LE(size.height(), 40);
    ui.tap({ 20, 20 });
    EXPECT_EQ(calls, 1);
}

TEST(PictureButtons, ArtworkIsDrawnAtTheSideItFillsAtAnyDensity)
{
    struct Button {
        const char* resource;
        std::function<AppButton*(qreal, Clock&)> make;
    };
    const Button buttons[] = {
        { BackButton::SearchImg,
            [](qreal side, Clock& clock) { return new BackButton(side, [] {}, clock); } },
        { Logo::LogoImg, [](qreal side, Clock& clock) { return new Logo(side, [] {}, clock); } },
        { OptionsButton::SearchImg,
            [](qreal side, Clock& clock) { return new OptionsButton(side, [] {}, clock); } },
        { SpeakerButton::SpeakerImg,
            [](qreal side, Clock& clock) { return new SpeakerButton(side, nullptr, clock); } },
    };
    UiStage ui;
    for (const Button& b : buttons) {
        const QImage artwork = BitmapAsset::loadImage(QString::fromLatin1(b.resource));
        ASSERT_FALSE(artwork.isNull()) << b.resource;
        const qreal share = qreal(opaqueBounds(artwork).width()) / artwork.width();
        // Bar heights at 120 and 480 dpi, below and above the artwork's own size.
        for (const int side : { 48, 192 }) {
            std::unique_ptr<AppButton> button(b.make(side, ui.clock()));
            ASSERT_NE(shown(*button), nullptr);
            const QImage drawn = shown(*button)->pixmap().toImage();
            EXPECT_EQ(drawn.size(), QSize(side, side)) << b.resource << " at " << side;
            EXPECT_EQ(shown(*button)->pos(), QPointF(0, 0)) << b.resource << " at " << side;
            EXPECT_NEAR(qreal(opaqueBounds(drawn).width()) / side, share, 0.03)
                << b.resource << " at " << side;
        }
    }
}

} // namespace
