#pragma once

#include "control/services/Config.h"
#include "fake/FakeDevice.h"
#include "platform/Stage.h"

#include <QGraphicsView>
#include <QTest>

// A phone for widget tests: fake services and a manual clock behind a live Config, a
// Stage shown 1:1 in an offscreen view, and pointer gestures in stage coordinates.
// Declare one per test; the Config it makes is what Config::getInstance() returns.
class UiStage {
public:
    explicit UiStage(int width = 480, int height = 800, qreal dpi = 160)
        : _screenSet(setScreen(width, height, dpi))
        , config(device)
        , stage(width, height)
    {
        view.setScene(&stage);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.setFixedSize(width, height);
        stage.setNativeHost(view.viewport());
        view.show();
    }

    // Puts `item` on the stage (the stage owns it from then on).
    template <typename T> T* add(T* item)
    {
        stage.addItem(item);
        return item;
    }

    QPoint toView(const QPointF& stagePos) const { return view.mapFromScene(stagePos); }

    void press(const QPointF& p)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, toView(p));
    }
    void release(const QPointF& p)
    {
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, toView(p));
    }
    // Moves the pointer, the button held or not.
    void move(const QPointF& p) { QTest::mouseMove(view.viewport(), toView(p)); }
    void tap(const QPointF& p)
    {
        press(p);
        release(p);
    }

    // Moves the manual clock on, running every timer and tween that falls due.
    void advance(qint64 ms) { device.manualClock.advance(ms); }
    // The clock the widgets under test are given: the one advance() moves.
    Clock& clock() { return device.manualClock; }

    FakeDevice device;

private:
    // The screen must be set before Config reads the density.
    bool setScreen(int width, int height, qreal dpi)
    {
        device.metrics.width = width;
        device.metrics.height = height;
        device.metrics.dpi = dpi;
        return true;
    }
    bool _screenSet;

public:
    Config config;
    Stage stage;
    QGraphicsView view;
};
