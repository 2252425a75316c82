#pragma once

#include "core/Record.h"

#include <functional>

// A paging data provider: a fetch function of (limit, offset) and the total number of
// records it holds. A plain array of records converts to one, so lists take either.
// Copies share the fetch function; a copy is as good as the original.
class DataSource {
public:
    using Fetch = std::function<RecordList(int limit, int offset)>;

    // No fetch function: the source yields no records whatever its length says.
    DataSource(Fetch getData = {}, int length = 0);

    // Serves stretches of `records` (the very record objects); length = its size.
    DataSource(const RecordList& records);

    // Up to `limit` records from position `offset` on: the fetch function's result,
    // or an empty list when there is none.
    RecordList getData(int limit, int offset = 0) const;

    int length() const { return _length; }

private:
    Fetch _getData;
    int _length = 0;
};
