#pragma once

#include <QString>

// Hands a headword and its entries to the phone's share sheet. Does nothing on Windows
// or where there is no share sheet; the sheet's own failures are swallowed.
class ShareDialog {
public:
    static constexpr const char* SUBJECT = "Brimsel Wendra word: ";
    static constexpr const char* TITLE = "Share word";

    // Subject: SUBJECT directly followed by `word`; body: `text`, the plain text of all
    // the word's entries; TITLE names the phone's choice of target app.
    static void shareWord(const QString& word, const QString& text);
};
