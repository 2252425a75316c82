#include "view/element/component/ExportLink.h"

#include "control/services/Config.h"
#include "core/TemplateText.h"
#include "view/element/component/RichTextField.h"
#include "view/element/icons/BrowserIcon.h"
#include "view/element/icons/MailIcon.h"

#include <QDateTime>
#include <QGraphicsPixmapItem>

namespace {

QString style()
{
    const Palette& colours = Config::getInstance()->palette();
    return QStringLiteral("a { text-decoration: underline; color: %1; } .date { color: %2; }")
        .arg(Palette::css(colours.link), Palette::css(colours.secondaryText));
}
const QLatin1String EVENT_PREFIX("event:");

// A link as it may stand inside the attribute of `markup`. The rich-text parser reads
// a single-quoted value literally up to the next quote, entities and all, so there the
// quote alone is written percent-encoded (the same address); a double-quoted value has
// its entities decoded, so there the link is HTML-escaped.
QString escapedForAttribute(const QString& link, const char* markup)
{
    if (QByteArray(markup).contains("href='"))
        return QString(link).replace(QLatin1Char('\''), QLatin1String("%27"));
    return link.toHtmlEscaped();
}

// Day, month from 1 and the four-digit year of a moment in seconds, in local time,
// without leading zeros.
QStringList dateParts(qint64 time)
{
    const QDate date = QDateTime::fromMSecsSinceEpoch(time * 1000, Qt::LocalTime).date();
    return { QString::number(date.day()), QString::number(date.month()),
        QString::number(date.year()) };
}

// A stored time is outside input (the store can be edited by hand): beyond the
// calendar's years it has no date to show, and its milliseconds would overflow.
bool hasCalendarDate(qint64 time)
{
    constexpr qint64 END_OF_YEAR_9999 = 253402300799;
    return time >= 0 && time <= END_OF_YEAR_9999;
}

} // namespace

ExportLink::ExportLink(
    const QString& link, qint64 time, qreal width, LinkCallback onLink, QGraphicsItem* parent)
    : DisplayContainer(parent)
    , _onLink(std::move(onLink))
{
    _browser = linkText(BROWSER_TEXT, link, width / 2);
    _mail = linkText(MAIL_TEXT, link, width / 2);

    const qreal iconHeight = 1.3 * _browser->textHeight();
    const Palette* ink = &Config::getInstance()->palette();
    _browserIcon = BrowserIcon(iconHeight, ink).createItem(this);
    _mailIcon = MailIcon(iconHeight, ink).createItem(this);
    const qreal iconWidth = _browserIcon->boundingRect().width();

    qreal rowY = 0;
    if (time != NO_TIME && hasCalendarDate(time)) {
        _date = new RichTextField(
            TemplateText::substitute(QString::fromLatin1(DATE_TEXT), dateParts(time)), width,
            style(), this);
        rowY = 1.5 * _date->textHeight();
    }
    // The texts are centred on the icons' line.
    const qreal textY = rowY + (iconHeight - _browser->textHeight()) / 2;
    _browserIcon->setPos(0, rowY);
    _browser->setPos(1.2 * iconWidth, textY);
    _mailIcon->setPos(_browser->x() + _browser->contentWidth() + iconWidth, rowY);
    _mail->setPos(_mailIcon->x() + 1.2 * iconWidth, textY);
    _height = rowY + qMax(iconHeight, _browser->textHeight());
}

void ExportLink::dispose()
{
    for (RichTextField* text : { _browser.data(), _mail.data() }) {
        if (text)
            disconnect(text, nullptr, this, nullptr);
    }
    _onLink = nullptr;
    // Every part is a child item of the block; each leaves its parent and scene as it goes.
    qDeleteAll(childItems());
    _browserIcon = nullptr;
    _mailIcon = nullptr;
    _height = 0;
}

RichTextField* ExportLink::TEST_browserLink() const
{
    return _browser;
}

RichTextField* ExportLink::TEST_mailLink() const
{
    return _mail;
}

RichTextField* ExportLink::TEST_date() const
{
    return _date;
}

void ExportLink::onLinkActivated(const QString& target)
{
    if (!_onLink || !target.startsWith(EVENT_PREFIX))
        return;
    _onLink(target.mid(EVENT_PREFIX.size()));
}

RichTextField* ExportLink::linkText(const char* markup, const QString& link, qreal width)
{
    auto* text = new RichTextField(TemplateText::substitute(QString::fromLatin1(markup),
                                       { escapedForAttribute(link, markup) }),
        width, style(), this);
    connect(text, &RichTextField::linkActivated, this, &ExportLink::onLinkActivated);
    return text;
}
