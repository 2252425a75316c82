#pragma once

#include "platform/Stage.h"

#include <QGraphicsView>
#include <QTest>

// A shown view of a stage for tests: clicks go to the viewport at the view position of
// a stage point, as a real mouse's would.
class StageView {
public:
    explicit StageView(qreal width = 480, qreal height = 800)
        : stage(width, height)
    {
        view.setScene(&stage);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.setFixedSize(int(width), int(height));
        stage.setNativeHost(view.viewport());
        view.show();
        (void)QTest::qWaitForWindowExposed(&view);
    }

    QPoint at(const QPointF& stagePos) const { return view.mapFromScene(stagePos); }
    void press(const QPointF& p) { QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at(p)); }
    void move(const QPointF& p) { QTest::mouseMove(view.viewport(), at(p)); }
    void release(const QPointF& p)
    {
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at(p));
    }
    void click(const QPointF& p)
    {
        press(p);
        release(p);
    }

    Stage stage;
    QGraphicsView view;
};
