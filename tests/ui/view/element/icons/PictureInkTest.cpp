#include "ui/support/UiStage.h"
#include "view/element/buttons/BackButton.h"
#include "view/element/buttons/OptionsButton.h"
#include "view/element/buttons/SpeakerButton.h"
#include "view/element/component/Spinner.h"
#include "view/element/icons/BitmapAsset.h"
#include "view/element/icons/BrowserIcon.h"
#include "view/element/icons/MailIcon.h"
#include "view/element/icons/PictureInk.h"

#include <QFile>
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

using MakePicture = std::function<QGraphicsItem*(UiStage& ui)>;

struct Picture {
    const char* name;
    MakePicture make;
};

const Picture pictures[] = {
    { "back", [](UiStage& ui) { return ui.add(new BackButton(64, {}, ui.clock())); } },
    { "options", [](UiStage& ui) { return ui.add(new OptionsButton(64, {}, ui.clock())); } },
    { "speaker",
        [](UiStage& ui) {
            auto* speaker = ui.add(new SpeakerButton(64, ui.device.speaker(), ui.clock()));
            speaker->setWord(QStringLiteral("hund"), QStringLiteral("sv")); // dimmed without
            return speaker;
        } },
    { "spinner",
        [](UiStage& ui) {
            auto* spinner = ui.add(new Spinner(64, ui.clock()));
            ui.advance(Spinner::FRAME_MS); // its first frame
            return spinner;
        } },
    { "browser",
        [](UiStage& ui) {
            return ui.add(BrowserIcon(32, &ui.config.palette()).createItem());
        } },
    { "mail",
        [](UiStage& ui) { return ui.add(MailIcon(32, &ui.config.palette()).createItem()); } },
};

// The picture as the stage draws it on `ground`.
QImage drawnOn(UiStage& ui, QGraphicsItem* item, const QColor& ground)
{
    const QRectF box = item->sceneBoundingRect();
    QImage image(box.size().toSize(), QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    ui.stage.render(&painter, QRectF(image.rect()), box);
    return image;
}

qreal strongestContrast(const QImage& image, const QColor& ground)
{
    qreal strongest = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = qMax(strongest, Palette::contrast(QColor(image.pixel(x, y)), ground));
    return strongest;
}

TEST(PictureInk, PicturesAreDrawnInTheSetsInkAndStandOutOnItsGrounds)
{
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name);
        QImage drawnLight;
        for (const Palette& palette : { Palette::light(), Palette::dark() }) {
            UiStage ui;
            ui.config.setPalette(palette);
            QGraphicsItem* item = picture.make(ui);
            // Non-text graphics need 3:1 (WCAG 2.1, 1.4.11) on the page and on the bar.
            for (const QColor& ground : { palette.background, palette.bar }) {
                EXPECT_GE(strongestContrast(drawnOn(ui, item, ground), ground), 3.0)
                    << (palette.isDark ? "dark on " : "light on ") << qPrintable(ground.name());
            }
            const QImage onWhite = drawnOn(ui, item, Qt::white);
            if (!palette.isDark)
                drawnLight = onWhite;
            else
                EXPECT_NE(onWhite, drawnLight) << "the dark set draws the picture in its own ink";
        }
    }
}

TEST(PictureInk, OnlyTheArtsColoursAreSwapped)
{
    const QString resource = QString::fromLatin1(Spinner::SpinnerImage);
    // Loading one first makes the pictures' resources readable.
    ASSERT_FALSE(BitmapAsset::loadImage(resource).isNull());
    EXPECT_EQ(PictureInk::svgIn(resource, Palette::light()), [&] {
        QFile file(resource);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }()) << "the light set is the art";

    const QByteArray dark = PictureInk::svgIn(resource, Palette::dark());
    EXPECT_FALSE(dark.contains(PictureInk::ART_PICTURE));
    EXPECT_FALSE(dark.contains(PictureInk::ART_TRACK));
    EXPECT_EQ(dark.count(Palette::css(Palette::dark().picture).toLatin1()), Spinner::FRAME_COUNT);
    EXPECT_EQ(dark.count(Palette::css(Palette::dark().pictureTrack).toLatin1()), Spinner::FRAME_COUNT);
    EXPECT_TRUE(PictureInk::svgIn(QStringLiteral(":/assets/none.svg"), Palette::dark()).isEmpty());
}

} // namespace
