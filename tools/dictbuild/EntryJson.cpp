#include "EntryJson.h"

#include "Zlib.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace dictbuild {

namespace {

void putText(QJsonObject& object, const char* key, const QString& text)
{
    if (!text.isEmpty())
        object.insert(QLatin1String(key), text);
}

void putValues(QJsonObject& object, const char* key, const QList<EntryValue>& values)
{
    QJsonArray array;
    for (const EntryValue& value : values) {
        if (value.value.isEmpty())
            continue; // the reader requires a value on every element
        QJsonObject element;
        element.insert(QStringLiteral("value"), value.value);
        putText(element, "inflection", value.inflection);
        putText(element, "comment", value.comment);
        putText(element, "translation", value.translation);
        array.append(element);
    }
    if (!array.isEmpty())
        object.insert(QLatin1String(key), array);
}

} // namespace

QJsonObject EntryJson::toObject(const Entry& entry)
{
    QJsonObject word;
    word.insert(QStringLiteral("lang"), entry.lang);
    word.insert(QStringLiteral("value"), entry.value);
    putText(word, "class", entry.wordClass);
    putText(word, "phonetic", entry.phonetic);
    putText(word, "definition", entry.definition);
    putText(word, "def_translation", entry.defTranslation);

    QJsonObject object;
    object.insert(QStringLiteral("word"), word);
    putValues(object, "translation", entry.translation);
    putValues(object, "inflection", entry.inflection);
    putValues(object, "synonym", entry.synonym);
    putValues(object, "explanation", entry.explanation);
    putValues(object, "example", entry.example);
    putValues(object, "derivation", entry.derivation);
    putValues(object, "idiom", entry.idiom);
    putValues(object, "compound", entry.compound);
    putValues(object, "related", entry.related);
    return object;
}

QByteArray EntryJson::toJson(const Entry& entry)
{
    return QJsonDocument(toObject(entry)).toJson(QJsonDocument::Compact);
}

QByteArray EntryJson::toStoredData(const Entry& entry)
{
    return Zlib::compress(toJson(entry));
}

} // namespace dictbuild
