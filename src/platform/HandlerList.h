#pragma once

#include <QList>
#include <QPair>
#include <utility>

// Handlers registered under ids, run in the order they were added. A handler may add or
// remove handlers while the list runs: one removed meanwhile does not run, one added
// meanwhile waits for the next run.
template <typename Handler>
class HandlerList {
public:
    int add(Handler handler)
    {
        const int id = _nextId++;
        _entries.append({ id, std::move(handler) });
        return id;
    }

    void remove(int id)
    {
        for (int i = 0; i < _entries.size(); ++i) {
            if (_entries.at(i).first == id) {
                _entries.removeAt(i);
                return;
            }
        }
    }

    bool isEmpty() const { return _entries.isEmpty(); }

    // Offers each handler to `call` until `call` answers true; answers whether one did.
    // `call` may destroy the list's owner only if it answers true then.
    template <typename Call>
    bool runUntil(Call call)
    {
        QList<int> ids;
        for (const auto& entry : _entries)
            ids.append(entry.first);
        for (int id : ids) {
            Handler handler = find(id);
            if (handler && call(handler))
                return true;
        }
        return false;
    }

private:
    Handler find(int id) const
    {
        for (const auto& entry : _entries) {
            if (entry.first == id)
                return entry.second;
        }
        return {};
    }

    int _nextId = 1;
    QList<QPair<int, Handler>> _entries;
};
