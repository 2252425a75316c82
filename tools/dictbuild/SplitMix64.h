#pragma once

#include <QtGlobal>

namespace dictbuild {

// A small random source whose sequence is fixed by its seed on every platform and
// library (the standard distributions are not), so generated files are reproducible.
class SplitMix64 {
public:
    explicit SplitMix64(quint64 seed)
        : _state(seed)
    { }

    quint64 next()
    {
        quint64 z = (_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound); bound must be positive.
    quint32 below(quint32 bound) { return quint32((next() >> 32) * bound >> 32); }

    // True with the given chance in percent.
    bool chance(quint32 percent) { return below(100) < percent; }

private:
    quint64 _state;
};

} // namespace dictbuild
