#pragma once

#include "platform/Clipboard.h"

// The system clipboard as plain text. Without a GUI application (command-line tools,
// core tests) it keeps the text to itself, so callers never need to check.
class SystemClipboard : public Clipboard {
public:
    void setText(const QString& text) override;
    QString text() const override;

private:
    QString _fallback;
};
