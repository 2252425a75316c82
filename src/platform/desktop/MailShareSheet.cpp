#include "platform/desktop/MailShareSheet.h"

#include "platform/UrlOpener.h"

#include <QUrl>

void MailShareSheet::share(const QString& subject, const QString& body, const QString&)
{
    // Percent-encoded by hand: "&", "=" and "+" in the texts must not split the fields.
    const QByteArray link = "mailto:?subject=" + QUrl::toPercentEncoding(subject)
        + "&body=" + QUrl::toPercentEncoding(body);
    _urls.open(QUrl::fromEncoded(link, QUrl::StrictMode));
}
