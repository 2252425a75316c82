#include "view/pages/ExportPage.h"

#include "control/services/Config.h"
#include "control/services/Vibrate.h"
#include "core/WebLink.h"
#include "general/Bar.h"
#include "platform/Stage.h"
#include "platform/UrlOpener.h"
#include "view/element/component/ExportButton.h"
#include "view/element/component/ExportLink.h"
#include "view/element/component/RichTextField.h"
#include "view/element/component/Spinner.h"
#include "view/pages/ExportPageController.h"

#include <QUrl>
#include <QtMath>

namespace {

QString titleStyle()
{
    return QStringLiteral(".title { font-weight: bold; color: %1; font-size: %2px; }")
        .arg(Palette::css(Config::getInstance()->palette().secondaryText))
        .arg(qCeil(Config::getInstance()->mediumFontSize()));
}

} // namespace

ExportPage::ExportPage(qreal width, ExportPageController* controller, Clock& clock, UrlOpener& urls,
    QGraphicsItem* parent)
    : SimplePage(width, controller, clock, parent)
    , _exportController(controller)
    , _urls(urls)
{
    changeTitle(QString::fromLatin1(TITLE), width);
}

ExportPage::~ExportPage() = default;

void ExportPage::onAddedToStage()
{
    if (!_btn)
        build();
}

void ExportPage::build()
{
    const Config* config = Config::getInstance();
    const qreal inch = config->inch();
    const qreal barHeight = config->barHeight();

    _text = new RichTextField(QString::fromLatin1(EXPLANATION_TEXT), 0.9 * _width, {}, this);
    _text->setPos(contentLeft(), _bar->height() + 0.15 * inch);

    // The two buttons side by side, centred together; narrower on a narrow page.
    const qreal gap = 0.25 * barHeight;
    const qreal buttonWidth = qMin(3 * barHeight, (0.9 * _width - gap) / 2);
    const qreal rowLeft = (_width - 2 * buttonWidth - gap) / 2;
    _btn = new ExportButton([this] { onButtonTouched(); }, _clock, this);
    _btn->draw(buttonWidth, barHeight);
    _btn->setPos(rowLeft, _text->y() + _text->textHeight() + 0.15 * inch);
    _saveBtn = new ExportButton(
        [this] {
            if (_exportController)
                _exportController->onSaveToFile();
        },
        _clock, this, QString::fromLatin1(SAVE_LABEL));
    _saveBtn->draw(buttonWidth, barHeight);
    _saveBtn->setPos(rowLeft + buttonWidth + gap, _btn->y());

    _spinner = new Spinner(barHeight, _clock, this);
    _spinner->setPos(_btn->x() + (buttonWidth - _spinner->boundingRect().width()) / 2, _btn->y());
    _spinner->hide();
}

qreal ExportPage::contentLeft() const
{
    return 0.05 * _width;
}

void ExportPage::onButtonTouched()
{
    showExporting();
    if (_exportController)
        _exportController->onExport();
}

void ExportPage::showExporting()
{
    if (!_btn)
        build();
    _btn->hide();
    _spinner->show();
    _state = State::Exporting;
}

void ExportPage::refresh()
{
    if (!_btn)
        build();
    if (_msg)
        _msg->hide();
    if (_msgLink)
        _msgLink->hide();
    _btn->show();
    _saveBtn->show();
    _spinner->hide();
    _state = State::Idle;
}

void ExportPage::onExportComplete(const QString& link)
{
    // Only a web link is ever offered; anything else leaves the page idle.
    if (!WebLink::isWebLink(link)) {
        refresh();
        return;
    }
    if (!_btn)
        build();
    _spinner->hide();
    _btn->hide();
    _saveBtn->hide();
    removeReadyBlock();
    _state = State::Ready;
    _msg = new RichTextField(QString::fromLatin1(READY_TEXT), 0.8 * _width, titleStyle(), this);
    _msg->setPos(contentLeft(), _btn->y());
    _msgLink = new ExportLink(
        link, ExportLink::NO_TIME, _width, [this](const QString& target) { onLink(target); }, this);
    _msgLink->setPos(contentLeft(), _msg->y() + _msg->textHeight());
}

void ExportPage::removeReadyBlock()
{
    Stage::discard(_msg);
    if (_msgLink)
        _msgLink->dispose();
    Stage::discard(_msgLink);
}

void ExportPage::showData(const DataSource& exports)
{
    if (!_btn)
        build();
    removePastExports();

    auto* section = new DisplayContainer(this);
    _pastExports = section;
    section->setPos(contentLeft(),
        _btn->y() + 2 * Config::getInstance()->barHeight() + 0.15 * Config::getInstance()->inch());
    auto* title
        = new RichTextField(QString::fromLatin1(PAST_EXPORTS_TEXT), _width, titleStyle(), section);
    auto* links = new DisplayContainer(section);
    _pastExportsLinks = links;
    links->setY(title->textHeight());

    qreal top = 0;
    for (const RecordPtr& record : exports.getData(exports.length())) {
        if (!record)
            continue;
        const QString link = record->value(QStringLiteral("link")).toString();
        if (!WebLink::isWebLink(link))
            continue;
        auto* block = new ExportLink(
            link, record->value(QStringLiteral("time")).toLongLong(), _width,
            [this](const QString& target) { onLink(target); }, links);
        block->setY(top);
        top += 1.3 * block->blockHeight();
    }
    section->setVisible(!links->childItems().isEmpty());
}

void ExportPage::removePastExports()
{
    for (ExportLink* link : pastExportLinks())
        link->dispose();
    Stage::discard(_pastExports);
}

RichTextField* ExportPage::TEST_readyText() const
{
    return _msg;
}

ExportLink* ExportPage::TEST_readyLink() const
{
    return _msgLink;
}

QGraphicsObject* ExportPage::TEST_pastExports() const
{
    return _pastExports;
}

QList<ExportLink*> ExportPage::pastExportLinks() const
{
    QList<ExportLink*> blocks;
    if (!_pastExportsLinks)
        return blocks;
    for (QGraphicsItem* child : _pastExportsLinks->childItems()) {
        if (auto* block = qobject_cast<ExportLink*>(child->toGraphicsObject()); block)
            blocks.append(block);
    }
    return blocks;
}

void ExportPage::onLink(const QString& target)
{
    // The action ends at the first "="; the link is all the rest, "=" and all.
    const qsizetype split = target.indexOf(QLatin1Char('='));
    const QString action = split < 0 ? target : target.left(split);
    const QString value = split < 0 ? QString() : target.mid(split + 1);
    Vibrate::start();
    if (!WebLink::isWebLink(value))
        return;
    if (action == QLatin1String("mail")) {
        const QString mail
            = QStringLiteral("mailto:?subject=%1&body=%2")
                  .arg(QString::fromLatin1(MAIL_SUBJECT),
                      QString::fromLatin1(MAIL_BODY) + QString::fromLatin1(encodeUri(value)));
        _urls.open(QUrl(mail, QUrl::TolerantMode));
    } else if (action == QLatin1String("link")) {
        _urls.open(QUrl(value, QUrl::StrictMode));
    }
}

QByteArray ExportPage::encodeUri(const QString& text)
{
    return QUrl::toPercentEncoding(text, QByteArrayLiteral(";/?:&=+$,#@!~*'()"));
}
