#include "view/element/menu/MenuItem.h"

#include "control/services/Config.h"
#include "general/mobile/AndroidData.h"
#include "view/element/buttons/TouchButton.h"

#include <QFont>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QTextOption>
#include <QtMath>

MenuItem::MenuItem(const MenuItemData& data, Clock& clock, QGraphicsItem* menu)
    : _data(data)
    , _clock(clock)
    , _menu(menu)
    , _ownedLabel(std::make_unique<QGraphicsTextItem>())
    , _tf(_ownedLabel.get())
{
    Q_ASSERT(_menu);
    QFont font(QString::fromLatin1(AndroidData::FONT_SANS));
    font.setPixelSize(qCeil(Config::getInstance()->smallFontSize()));
    _tf->setFont(font);
    _tf->setDefaultTextColor(Qt::white);
    QTextDocument* document = _tf->document();
    document->setDocumentMargin(0);
    // A widened label must stay one line; its width only moves it within the item.
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document->setDefaultTextOption(option);
    _tf->setPlainText(_data.label());
    _tf->setTextInteractionFlags(Qt::NoTextInteraction);
    _tf->setAcceptedMouseButtons(Qt::NoButton);
    _tf->setAcceptHoverEvents(false);
    _tf->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    _textWidth = _tf->boundingRect().width();
}

MenuItem::~MenuItem() = default;

void MenuItem::activate(qreal width, qreal height, bool keepMinWidth, QRgb background, QRgb touch)
{
    if (_btn || !_ownedLabel)
        return;
    _tf->setTextWidth(width);
    const qreal inch = Config::getInstance()->inch();
    qreal itemWidth = width + 0.1 * inch;
    if (keepMinWidth)
        itemWidth = qMax(itemWidth, 0.7 * inch);
    _btn = new TouchButton(_ownedLabel.release(), itemWidth, height, _data.callback(), _clock,
        touch, true, background, _menu);
}
