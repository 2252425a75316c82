#include "control/services/ShareDialog.h"

#include "control/services/Config.h"
#include "platform/ShareSheet.h"

ShareDialog::ShareDialog(ShareSheet* sheet)
    : _sheet(sheet)
{ }

void ShareDialog::shareWord(const QString& word, const QString& text) const
{
    if (!_sheet || Config::getInstance()->isWin())
        return;
    _sheet->share(QString::fromUtf8(SUBJECT) + word, text, QString::fromUtf8(TITLE));
}
