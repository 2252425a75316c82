#pragma once

#include "view/element/component/LinkTextItem.h"

// A text field of the rich-text subset: a fixed width, words wrapped, the height
// following the content, white space collapsed, nothing selectable. Its font is the
// app's sans at the small size (rounded up); `styleSheet` styles its classes and tags.
// A link does not navigate: a tap on it sends linkActivated with its target as written
// in the markup (entities decoded).
class RichTextField : public LinkTextItem {
    Q_OBJECT
public:
    RichTextField(const QString& html, qreal width, const QString& styleSheet = {},
        QGraphicsItem* parent = nullptr);

    // The height of the text, its lines included; the field's own height.
    qreal textHeight() const;
    // The width the text takes, at most the field's width.
    qreal contentWidth() const;
};
