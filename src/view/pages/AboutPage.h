#pragma once

#include "view/pages/SimplePage.h"

class QGraphicsRectItem;
class QGraphicsTextItem;
class UrlOpener;

// The credits and the version: under the frame, one block of styled rich text built
// once from the About text. An ordinary link goes to the system's handler for its
// scheme; the "event:" contact link opens a new mail to the address it carries.
class AboutPage : public SimplePage {
    Q_OBJECT
public:
    static constexpr const char* TITLE = "About";
    // The shipped About text, with the figures of the dictionary the build made.
    static constexpr const char* TEXT_RESOURCE = ":/assets/about.html";
    static constexpr const char* EVENT_PREFIX = "event:";
    static constexpr const char* MAIL_PREFIX = "mailto:";

    // Reads `resource` as UTF-8 and shows it with the version of Config at every {0};
    // line feeds and runs of spaces in the markup show as one space. An unreadable
    // resource leaves the block empty. `controller` (not owned, may be null) answers
    // the back button; it and `clock` must outlive the page, and so must `urls` (not
    // owned), which opens the links.
    AboutPage(qreal width, BackController* controller, Clock& clock, UrlOpener& urls,
        const QString& resource = QString::fromLatin1(TEXT_RESOURCE),
        QGraphicsItem* parent = nullptr);

    // The text block and the area that cuts it off: 2 × the page width tall.
    QGraphicsTextItem* textField() const { return _text; }
    QGraphicsRectItem* textArea() const { return _area; }

private:
    // body, .title and a:link, sized from Config's fonts (whole pixels, rounded up).
    static QString styleSheet();
    void addText(const QString& resource);
    void onLinkActivated(const QString& link);

    UrlOpener& _urls;
    QGraphicsRectItem* _area = nullptr;
    QGraphicsTextItem* _text = nullptr;
};
