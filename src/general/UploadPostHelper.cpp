#include "general/UploadPostHelper.h"

#include <QMetaProperty>
#include <QObject>
#include <QRandomGenerator>
#include <QVariant>
#include <cmath>

QString UploadPostHelper::getBoundary()
{
    static const QString boundary = [] {
        QString letters;
        letters.reserve(BOUNDARY_LENGTH);
        for (int i = 0; i < BOUNDARY_LENGTH; ++i) {
            const double r = QRandomGenerator::global()->generateDouble();
            letters += QChar(97 + static_cast<int>(r * 25));
        }
        return letters;
    }();
    return boundary;
}

QByteArray UploadPostHelper::getPostData(const QObject* fields)
{
    const QByteArray boundary = getBoundary().toLatin1();
    QByteArray body;
    if (fields) {
        const QMetaObject* type = fields->metaObject();
        QList<QPair<QByteArray, QByteArray>> parts;
        qsizetype size = 0;
        for (int i = QObject::staticMetaObject.propertyCount(); i < type->propertyCount(); ++i) {
            const QMetaProperty property = type->property(i);
            if (!property.isReadable())
                continue;
            const QVariant value = property.read(fields);
            if (!value.isValid() || value.isNull())
                continue;
            parts.append({ QByteArray(property.name()), valueText(value) });
            size += parts.last().first.size() + parts.last().second.size() + 80;
        }
        body.reserve(size + boundary.size() + 4);
        for (const auto& [name, value] : parts) {
            body += "--" + boundary + "\r\n";
            body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
            body += value;
            body += "\r\n";
        }
    }
    body += "--" + boundary + "--";
    return body;
}

QByteArray UploadPostHelper::valueText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9.0e15)
            return QByteArray::number(static_cast<qint64>(number));
    }
    return value.toString().toUtf8();
}
