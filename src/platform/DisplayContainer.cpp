#include "platform/DisplayContainer.h"

#include "platform/Stage.h"

#include <QPointer>

namespace {

void uniteVisibleDescendants(const QGraphicsItem* item, const QGraphicsItem* root, QRectF& box)
{
    for (const QGraphicsItem* child : item->childItems()) {
        if (!child->isVisibleTo(root))
            continue;
        const QRectF own = child->sceneBoundingRect();
        if (!own.isEmpty())
            box = box.isNull() ? own : box.united(own);
        uniteVisibleDescendants(child, root, box);
    }
}

} // namespace

DisplayContainer::DisplayContainer(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{ }

Stage* DisplayContainer::stage() const
{
    return qobject_cast<Stage*>(scene());
}

QRectF DisplayContainer::stageBounds() const
{
    QRectF box = sceneBoundingRect();
    if (box.isEmpty())
        box = QRectF();
    uniteVisibleDescendants(this, this, box);
    return box;
}

int DisplayContainer::addPressHandler(PressHandler handler)
{
    const int id = _nextPressHandler++;
    _pressHandlers.append({ id, std::move(handler) });
    return id;
}

void DisplayContainer::removePressHandler(int id)
{
    for (int i = 0; i < _pressHandlers.size(); ++i) {
        if (_pressHandlers.at(i).first == id) {
            _pressHandlers.removeAt(i);
            return;
        }
    }
}

void DisplayContainer::dispatchPress()
{
    QList<QPointer<DisplayContainer>> chain;
    for (QGraphicsItem* item = this; item; item = item->parentItem()) {
        if (auto* container = qobject_cast<DisplayContainer*>(item->toGraphicsObject()))
            chain.append(container);
    }
    for (const QPointer<DisplayContainer>& container : chain) {
        if (container)
            container->runPressHandlers();
    }
}

void DisplayContainer::runPressHandlers()
{
    // Handlers may add or remove handlers; one removed meanwhile does not run.
    QList<int> ids;
    for (const auto& entry : _pressHandlers)
        ids.append(entry.first);
    QPointer<DisplayContainer> self(this);
    for (int id : ids) {
        if (!self)
            return;
        PressHandler handler;
        for (const auto& entry : _pressHandlers) {
            if (entry.first == id)
                handler = entry.second;
        }
        if (handler)
            handler();
    }
}

QVariant DisplayContainer::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSceneHasChanged && qobject_cast<Stage*>(value.value<QGraphicsScene*>()))
        onAddedToStage();
    return QGraphicsObject::itemChange(change, value);
}
