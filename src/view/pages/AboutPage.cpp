#include "view/pages/AboutPage.h"

#include "control/services/Config.h"
#include "core/TemplateText.h"
#include "platform/UrlOpener.h"
#include "view/element/component/LinkTextItem.h"

#include <QFile>
#include <QGraphicsRectItem>
#include <QPen>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <QtMath>

AboutPage::AboutPage(qreal width, BackController* controller, Clock& clock, UrlOpener& urls,
    const QString& resource, QGraphicsItem* parent)
    : SimplePage(width, controller, clock, parent)
    , _urls(urls)
{
    changeTitle(QString::fromLatin1(TITLE), width);
    addText(resource);
}

QString AboutPage::styleSheet()
{
    const Config* config = Config::getInstance();
    return QStringLiteral("body { font-family: \"sans\"; color: %3; font-size: %1px; "
                          "margin: 0px; }\n"
                          ".title { font-weight: bold; font-size: %2px; }\n"
                          "a:link { text-decoration: underline; color: %4; }\n")
        .arg(qCeil(config->smallFontSize()))
        .arg(qCeil(config->bigFontSize()))
        .arg(Palette::css(config->palette().text), Palette::css(config->palette().link));
}

void AboutPage::addText(const QString& resource)
{
    const qreal barHeight = Config::getInstance()->barHeight();
    const qreal inset = barHeight / 4;
    const qreal textWidth = _width - 2 * inset;

    // The text does not scroll: whatever runs past twice the page width is cut off.
    _area = new QGraphicsRectItem(0, 0, textWidth, 2 * _width, this);
    _area->setPen(Qt::NoPen);
    _area->setBrush(Qt::NoBrush);
    _area->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    _area->setPos(inset, barHeight + inset);

    _text = new LinkTextItem(_area);
    QTextDocument* document = _text->document();
    document->setDocumentMargin(0);
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(option);
    // The sheet applies only to text set after it.
    document->setDefaultStyleSheet(styleSheet());
    _text->setTextWidth(textWidth);
    // Links answer taps; nothing can be selected or edited.
    _text->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    _text->setOpenExternalLinks(false);
    connect(_text, &QGraphicsTextItem::linkActivated, this, &AboutPage::onLinkActivated);

    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString markup = QString::fromUtf8(file.readAll());
    // Rich text keeps the breaks of its tags only: line feeds in the markup are
    // condensed like any other white space.
    _text->setHtml(TemplateText::substitute(markup, { Config::getInstance()->version() }));
}

void AboutPage::onLinkActivated(const QString& link)
{
    const QString eventPrefix = QString::fromLatin1(EVENT_PREFIX);
    if (!link.startsWith(eventPrefix)) {
        _urls.open(QUrl(link));
        return;
    }
    _urls.open(QUrl(QString::fromLatin1(MAIL_PREFIX) + link.mid(eventPrefix.size())));
}
