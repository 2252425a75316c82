#include "platform/DisplaySetup.h"

#include "platform/Stage.h"

#include <QGraphicsView>

void DisplaySetup::prepare(const Stage* stage, bool highQuality)
{
    if (!stage)
        return;
    for (QGraphicsView* view : stage->views()) {
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view->setTransformationAnchor(QGraphicsView::NoAnchor);
        view->setResizeAnchor(QGraphicsView::NoAnchor);
        view->resetTransform();
        if (highQuality)
            view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                | QPainter::TextAntialiasing);
    }
}
