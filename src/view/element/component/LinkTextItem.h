#pragma once

#include <QGraphicsTextItem>

// Rich text whose links answer taps. Text that cannot be selected turns presses away,
// even on a link, and so would never see the release that activates it; this item
// keeps a left press that lands on a link. Everything else is QGraphicsTextItem's.
class LinkTextItem : public QGraphicsTextItem {
    Q_OBJECT
public:
    using QGraphicsTextItem::QGraphicsTextItem;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};
