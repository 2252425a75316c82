#include "platform/desktop/MessageBoxAlert.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

void MessageBoxAlert::ask(
    const QString& title, const QString& message, const QStringList& buttons, Answer answer)
{
    auto* box = new QMessageBox(_window);
    box->setWindowTitle(title);
    box->setText(message);
    box->setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> added;
    for (int i = 0; i < buttons.size(); ++i) {
        const auto role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
        added.append(box->addButton(buttons.at(i), role));
    }
    QObject::connect(box, &QMessageBox::finished, box, [box, added, answer] {
        const int index = added.indexOf(box->clickedButton());
        box->deleteLater();
        if (answer)
            answer(index);
    });
    box->open();
}
