#pragma once

#include <QString>
#include <QUrl>

// The only links the app stores, shows or opens: http and https addresses with a host.
// Anything else an export service might hand back (javascript:, file:, data:, a bare
// word) is refused.
class WebLink {
public:
    static bool isWebLink(const QString& text)
    {
        const QUrl url(text, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty())
            return false;
        const QString scheme = url.scheme();
        return scheme == QLatin1String("http") || scheme == QLatin1String("https");
    }
};
