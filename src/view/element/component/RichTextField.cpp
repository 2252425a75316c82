#include "view/element/component/RichTextField.h"

#include "control/services/Config.h"
#include "general/mobile/AndroidData.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QGraphicsSceneMouseEvent>
#include <QTextDocument>
#include <QtMath>

RichTextField::RichTextField(
    const QString& html, qreal width, const QString& styleSheet, QGraphicsItem* parent)
    : QGraphicsTextItem(parent)
{
    QFont font(QString::fromLatin1(AndroidData::FONT_SANS));
    font.setPixelSize(qCeil(Config::getInstance()->smallFontSize()));
    setFont(font);
    QTextDocument* doc = document();
    doc->setDocumentMargin(0);
    // Paragraphs sit flush, as in the phone's text fields; the markup gives the spacing.
    doc->setDefaultStyleSheet(QStringLiteral("p { margin: 0px; } ") + styleSheet);
    setTextWidth(width);
    setHtml(html);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
}

qreal RichTextField::textHeight() const
{
    return document()->size().height();
}

qreal RichTextField::contentWidth() const
{
    return qMin(document()->idealWidth(), document()->textWidth());
}

void RichTextField::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mousePressEvent(event);
    // Text that cannot be selected turns presses away, and so would never see the
    // release that activates a link; a press on a link is kept.
    if (!document()->documentLayout()->anchorAt(event->pos()).isEmpty())
        event->accept();
}
