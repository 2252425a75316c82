#include "devtools/PageOpener.h"

#include "control/Wendra.h"
#include "data/Database.h"
#include "platform/desktop/LaunchOptions.h"

#include <QHash>

bool PageOpener::open(Wendra* wendra, const QString& page, QString* error)
{
    using Command = void (Wendra::*)();
    const QHash<QString, Command> menu { { QStringLiteral("history"), &Wendra::onHistoryClick },
        { QStringLiteral("bookmarks"), &Wendra::onBookmarksClick },
        { QStringLiteral("export"), &Wendra::onExportClick },
        { QStringLiteral("about"), &Wendra::onAboutClick } };
    if (const Command command = menu.value(page)) {
        (wendra->*command)();
        return true;
    }
    const QString headword = page.mid(int(qstrlen(LaunchOptions::OPEN_WORD_PREFIX)));
    for (const char* lang : { "sv", "en" }) {
        const Record row = wendra->database()->findSearchWord(headword, QString::fromLatin1(lang));
        if (row.isEmpty())
            continue;
        // As a tap on the search list: the word goes into the history too.
        wendra->onWordListWordClick(makeRecord(row));
        return true;
    }
    if (error)
        *error = QStringLiteral("\"%1\" is not a headword of the dictionary.").arg(headword);
    return false;
}
