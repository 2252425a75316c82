#include "view/element/buttons/RemoveButton.h"

#include "ui/support/UiStage.h"

#include <QGraphicsPixmapItem>
#include <gtest/gtest.h>

TEST(RemoveButton, CrossSideIsMadeEven)
{
    const QList<QPair<qreal, qreal>> cases { { 6, 6 }, { 7, 6 }, { 12.8, 11.8 }, { 7.5, 6.5 },
        { 0, 0 }, { 1, 0 } };
    for (const auto& [given, used] : cases)
        EXPECT_DOUBLE_EQ(RemoveButton::evenSide(given), used) << given;
}

TEST(RemoveButton, DrawsADarkGreyCrossCentredInItsArea)
{
    UiStage ui;
    auto* button = ui.add(new RemoveButton(12.8, 44.8, 38.4, {}, ui.clock()));
    auto* cross = dynamic_cast<QGraphicsPixmapItem*>(button->button()->content());
    ASSERT_NE(cross, nullptr);
    const QImage image = cross->pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(11, 11));
    EXPECT_EQ(cross->transformationMode(), Qt::SmoothTransformation);
    for (const QPoint p : { QPoint(5, 5), QPoint(1, 1), QPoint(9, 1), QPoint(1, 9) }) {
        EXPECT_GT(qAlpha(image.pixel(p)), 100) << p.x() << "," << p.y();
        const QColor c = QColor::fromRgba(image.pixel(p));
        EXPECT_LT(c.red() + c.green() + c.blue(), 3 * 0x60) << p.x() << "," << p.y();
    }
    for (const QPoint p : { QPoint(5, 0), QPoint(0, 5), QPoint(10, 5), QPoint(5, 10) })
        EXPECT_EQ(qAlpha(image.pixel(p)), 0) << p.x() << "," << p.y();
    EXPECT_DOUBLE_EQ(cross->x(), (44.8 - 11) / 2);
    EXPECT_DOUBLE_EQ(cross->y(), (38.4 - 11) / 2);
}

TEST(RemoveButton, TheWholeAreaTakesTheTap)
{
    UiStage ui;
    int taps = 0;
    auto* button = ui.add(new RemoveButton(
        12.8, 44.8, 38.4, [&taps] { ++taps; }, ui.clock()));
    button->setPos(100, 10);
    ui.tap({ 102, 12 }); // a corner, far from the cross
    EXPECT_EQ(taps, 1);
    ui.tap({ 143, 47 });
    EXPECT_EQ(taps, 2);
    ui.tap({ 150, 60 });
    EXPECT_EQ(taps, 2);
}
