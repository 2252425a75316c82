#pragma once

#include <QString>

class ShareSheet;

// Hands a headword and its entries to the phone's share sheet. Does nothing on Windows
// or where there is no share sheet; the sheet's own failures are swallowed.
class ShareDialog {
public:
    static constexpr const char* SUBJECT = "Brimsel Wendra word: ";
    static constexpr const char* TITLE = "Share word";

    // Shares through `sheet`: not owned, must outlive this; null where the phone has none.
    explicit ShareDialog(ShareSheet* sheet);

    // Subject: SUBJECT directly followed by `word`; body: `text`, the plain text of all
    // the word's entries; TITLE names the phone's choice of target app.
    void shareWord(const QString& word, const QString& text) const;

private:
    ShareSheet* _sheet;
};
