#pragma once

#include "platform/ShareSheet.h"

class UrlOpener;

// Sharing on the desktop: a new mail in the mail composer ("mailto:" with the subject
// and the body), through the given URL opener, which must outlive the sheet. The
// chooser title has no use here. Failures are swallowed.
class MailShareSheet : public ShareSheet {
public:
    explicit MailShareSheet(UrlOpener& urls)
        : _urls(urls)
    { }

    void share(const QString& subject, const QString& body, const QString& chooserTitle) override;

private:
    UrlOpener& _urls;
};
