#include "data/DataSource.h"

DataSource::DataSource(Fetch getData, int length)
    : _getData(std::move(getData))
    , _length(length)
{ }

DataSource::DataSource(const RecordList& records)
    : _getData([records](int limit, int offset) { return records.mid(offset, limit); })
    , _length(int(records.size()))
{ }

RecordList DataSource::getData(int limit, int offset) const
{
    if (!_getData)
        return {};
    return _getData(limit, offset);
}
