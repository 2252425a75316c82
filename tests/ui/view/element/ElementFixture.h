#pragma once

#include "platform/DisplayContainer.h"
#include "ui/support/UiStage.h"

#include <QGraphicsRectItem>
#include <QPainter>
#include <gtest/gtest.h>

// A phone of 480 x 800 px at 160 dpi (inch 160, bar height 64) whose system bars take
// SYSTEM_BARS px, the stage of the rest, and one page on it with a white full-size
// backdrop so that presses anywhere land on the page.
class ElementFixture : public ::testing::Test {
protected:
    static constexpr int SCREEN_W = 480;
    static constexpr int SCREEN_H = 800;
    static constexpr int SYSTEM_BARS = 40;
    static constexpr qreal STAGE_H = SCREEN_H - SYSTEM_BARS;

    ElementFixture()
    {
        ui.device.metrics.height = SCREEN_H;
        ui.device.metrics.systemBarsHeight = SYSTEM_BARS;
        page = ui.add(new DisplayContainer);
        backdrop = new QGraphicsRectItem(0, 0, SCREEN_W, STAGE_H, page);
        backdrop->setPen(Qt::NoPen);
        backdrop->setBrush(Qt::white);
    }

    void press(const QPointF& at) { ui.press(at); }
    void release(const QPointF& at) { ui.release(at); }
    void click(const QPointF& at) { ui.tap(at); }
    void advance(qint64 ms) { ui.advance(ms); }
    void pointAt(const QPointF& at) { ui.stage.setPointerPosition(at); }

    // The colour drawn at a stage point.
    QRgb colourAt(const QPointF& at)
    {
        QImage image(SCREEN_W, int(STAGE_H), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        ui.stage.render(&painter, image.rect(), image.rect());
        painter.end();
        return image.pixel(at.toPoint()) & 0xFFFFFF;
    }

    UiStage ui { SCREEN_W, int(STAGE_H) };
    Config* config = &ui.config;
    DisplayContainer* page = nullptr;
    QGraphicsRectItem* backdrop = nullptr;
};
