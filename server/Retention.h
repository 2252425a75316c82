#pragma once

#include <QtGlobal>

namespace exportservice {

// How long an export is kept: from the second the service took it until keepDays later.
// The review page, the refusal of old links and the deletion of old rows share this rule.
struct Retention {
    static constexpr int DEFAULT_KEEP_DAYS = 30;
    static constexpr qint64 SECONDS_PER_DAY = 24 * 60 * 60;

    int keepDays = DEFAULT_KEEP_DAYS;

    // The first second at which an export taken at timestamp is gone.
    qint64 expiryOf(qint64 timestamp) const { return timestamp + keepDays * SECONDS_PER_DAY; }
    bool isExpired(qint64 timestamp, qint64 now) const { return now >= expiryOf(timestamp); }
    // Exports taken at or before this second are expired at now.
    qint64 newestExpiredAt(qint64 now) const { return now - keepDays * SECONDS_PER_DAY; }
};

} // namespace exportservice
