#pragma once

#include <QString>

// The phone's share sheet; on the desktop a new mail. Failures are swallowed.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void share(const QString& subject, const QString& body, const QString& chooserTitle) = 0;
};
