#include "view/element/component/LinkTextItem.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneMouseEvent>
#include <QTextDocument>

void LinkTextItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mousePressEvent(event);
    if (event->button() == Qt::LeftButton
        && !document()->documentLayout()->anchorAt(event->pos()).isEmpty())
        event->accept();
}
