#pragma once

#include <stdexcept>

// Guards a class that may have at most one live instance (the app-wide services).
// Constructing a second one while the first lives throws std::logic_error with the
// class's own message; that is a programming error, never a runtime failure.
// Tests construct their own instance with fakes; getInstance() then returns it.
template <typename T> class SingleInstance {
public:
    explicit SingleInstance(T* self, const char* refusal)
    {
        if (s_live)
            throw std::logic_error(refusal);
        s_live = self;
    }
    ~SingleInstance() { s_live = nullptr; }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    static T* live() { return s_live; }

private:
    inline static T* s_live = nullptr;
};
