#pragma once

#include <QString>

class Wendra;

// A developer aid for pictures of every page: once the app has started, opens the page
// that --open names, as the main menu or a tap on a headword would.
class PageOpener {
public:
    // "history", "bookmarks", "export", "about", or "word:" and a headword (Swedish
    // first, else English), opened as from the search list and so recorded in the
    // history. False, with the reason in `error`, when the headword is not
    // in the dictionary; nothing is opened then.
    static bool open(Wendra* wendra, const QString& page, QString* error);
};
