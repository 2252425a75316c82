#pragma once

#include <QUrl>

// Opens a URL with the system's handler (browser, mail composer). Answers whether
// a handler took it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl& url) = 0;
};
