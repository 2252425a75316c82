#include "control/services/ShareDialog.h"

#include "control/services/Config.h"
#include "platform/ShareSheet.h"

void ShareDialog::shareWord(const QString& word, const QString& text)
{
    Config* config = Config::getInstance();
    if (config->isWin())
        return;
    ShareSheet* sheet = config->device().shareSheet();
    if (!sheet)
        return;
    sheet->share(QString::fromUtf8(SUBJECT) + word, text, QString::fromUtf8(TITLE));
}
