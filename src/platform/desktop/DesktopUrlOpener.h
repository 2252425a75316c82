#pragma once

#include "platform/UrlOpener.h"

// Opens URLs with the desktop's handlers (QDesktopServices). Answers false without a
// GUI application or when no handler took the URL.
class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};
