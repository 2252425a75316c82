#include "control/services/ToastMessanger.h"

#include "control/services/Config.h"
#include "core/TemplateText.h"
#include "platform/Toast.h"

void ToastMessanger::showMessage(const char* text, bool isShort)
{
    showMessage(QString::fromUtf8(text), isShort);
}

void ToastMessanger::showMessage(const QString& text, bool isShort)
{
    Config* config = Config::getInstance();
    if (config->isWin())
        return;
    Toast* toast = config->device().toast();
    if (!toast)
        return;
    toast->setTextZoom(config->textZoom());
    toast->show(text, isShort);
}

void ToastMessanger::userDataError()
{
    showMessage(USER_DATA_ERROR, false);
}
void ToastMessanger::bookmarkAdded()
{
    showMessage(BOOKMARK_ADDED);
}
void ToastMessanger::bookmarkAddError()
{
    showMessage(BOOKMARK_ADD_ERROR);
}
void ToastMessanger::bookmarkRemoved()
{
    showMessage(BOOKMARK_REMOVED);
}
void ToastMessanger::bookmarkRemoveError()
{
    showMessage(BOOKMARK_REMOVE_ERROR);
}
void ToastMessanger::wordCopied()
{
    showMessage(WORD_COPIED);
}
void ToastMessanger::translationCopied()
{
    showMessage(TRANSLATION_COPIED);
}
void ToastMessanger::entryCopied()
{
    showMessage(ENTRY_COPIED);
}
void ToastMessanger::entriesCopied()
{
    showMessage(ENTRIES_COPIED);
}
void ToastMessanger::historyCleared()
{
    showMessage(HISTORY_CLEARED);
}
void ToastMessanger::allBookmarksRemoved()
{
    showMessage(ALL_BOOKMARKS_REMOVED);
}
void ToastMessanger::wordRemoved()
{
    showMessage(WORD_REMOVED);
}
void ToastMessanger::networkError()
{
    showMessage(NETWORK_ERROR);
}
void ToastMessanger::serviceError()
{
    showMessage(SERVICE_ERROR);
}
void ToastMessanger::securityError()
{
    showMessage(SECURITY_ERROR);
}
void ToastMessanger::fileSaved(const QString& fileName)
{
    showMessage(TemplateText::substitute(QString::fromLatin1(FILE_SAVED), { fileName }), false);
}
void ToastMessanger::fileSaveError(const QString& fileName)
{
    showMessage(TemplateText::substitute(QString::fromLatin1(FILE_SAVE_ERROR), { fileName }), true);
}
void ToastMessanger::noSwedishVoice()
{
    showMessage(NO_SWEDISH_VOICE);
}
void ToastMessanger::noEnglishVoice()
{
    showMessage(NO_ENGLISH_VOICE);
}
