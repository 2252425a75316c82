// The export service's answer to an upload as ExportController judges it. An answer it
// takes must hold what the app then stores and shows: a web link, and a timestamp whose
// milliseconds neither overflow nor fall outside what a date can hold.

#include "control/ExportAnswer.h"
#include "core/WebLink.h"

#include <QDateTime>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<ExportAnswer> answer = ExportAnswer::fromBody(body);
    if (!answer)
        return 0;
    if (!WebLink::isWebLink(answer->link))
        std::abort();
    qint64 milliseconds = 0;
    if (__builtin_mul_overflow(answer->timestamp, qint64(1000), &milliseconds))
        std::abort();
    if (!QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC).isValid())
        std::abort();
    return 0;
}
