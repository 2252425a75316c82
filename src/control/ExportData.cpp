/*
 * Writes records as compact JSON text straight into one byte array. toJson() walks the list and
 * appendJson() picks the form for each value by its type, calling itself for nested maps and
 * lists. The constructor does this once for both lists, so later changes to the records do not
 * reach an export already made.
 */
#include "control/ExportData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace {

void appendJson(QByteArray& out, const QVariant& value);

// Works on the UTF-8 bytes. Each byte of a non-ASCII character is 0x80 or higher, so none can be
// mistaken for a quote, a backslash or a control character, and they are copied as they are.
void appendString(QByteArray& out, const QString& text)
{
    static const char HEX[] = "0123456789abcdef";
    out += '"';
    for (const char byte : text.toUtf8()) {
        // Plain char may be signed; without the cast such bytes would be negative and fall under
        // the 0x20 test below.
        const auto c = static_cast<unsigned char>(byte);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += HEX[c >> 4];
                out += HEX[c & 0xF];
            } else {
                out += byte;
            }
        }
    }
    out += '"';
}

// JSON has no form for NaN or infinity, hence null. Below 2^53, the limit used here, a double
// holds whole numbers exactly, so 42.0 is written as 42; 0.5 takes the other branch and gets the
// shortest digits that read back as the same value.
void appendNumber(QByteArray& out, double number)
{
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // Whole numbers as digits, as the records' ids were written.
    if (number == std::trunc(number) && std::abs(number) < 9007199254740992.0)
        out += QByteArray::number(static_cast<qint64>(number));
    else
        out += QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
}

void appendJson(QByteArray& out, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        appendString(out, value.toString());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        appendNumber(out, value.toDouble());
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Integers do not pass through double, so 64-bit values beyond 2^53 keep all their digits.
        out += value.toString().toLatin1();
        return;
    case QMetaType::Bool:
        out += value.toBool() ? "true" : "false";
        return;
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        out += '{';
        // A QVariantMap iterates in key order, so the fields come out sorted by name.
        for (auto field = map.cbegin(); field != map.cend(); ++field) {
            if (field != map.cbegin())
                out += ',';
            appendString(out, field.key());
            out += ':';
            appendJson(out, field.value());
        }
        out += '}';
        return;
    }
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        out += '[';
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (i > 0)
                out += ',';
            appendJson(out, list.at(i));
        }
        out += ']';
        return;
    }
    default:
        break;
    }
    // Reached only by types without a case above. A null QString has one, and is written as "" and
    // not as null.
    if (!value.isValid() || value.isNull()) {
        out += "null";
        return;
    }
    // Anything rarer goes through Qt's own writer, inside a one-element array.
    const QByteArray wrapped = QJsonDocument(QJsonArray { QJsonValue::fromVariant(value) })
                                   .toJson(QJsonDocument::Compact);
    // Cuts off the brackets of the helper array: [x] becomes x.
    out += wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

// For the time, 1500 ms gives 1 + 1 = 2 seconds, while 2000 ms has no remainder and stays 2.
ExportData::ExportData(
    const RecordList& bookmarks, const RecordList& history, qint64 nowMs, QObject* parent)
    : QObject(parent)
    , _bookmarks(toJson(bookmarks))
    , _history(toJson(history))
    // The ceiling of nowMs / 1000, in whole numbers so that no rounding creeps in.
    , _time(static_cast<double>(nowMs / 1000 + (nowMs % 1000 > 0 ? 1 : 0)))
{ }

QString ExportData::toJson(const RecordList& records)
{
    // Written directly: going through QJsonObject costs several times the reads.
    QByteArray out;
    // A starting size of 128 bytes a record plus the two brackets; longer records just make the
    // array grow.
    out.reserve(records.size() * 128 + 2);
    out += '[';
    // A flag and not the index decides on the comma, since a null record at the front is skipped
    // and must not leave one behind.
    bool first = true;
    for (const RecordPtr& record : records) {
        if (!record)
            continue;
        if (!first)
            out += ',';
        first = false;
        appendJson(out, QVariant(*record));
    }
    out += ']';
    return QString::fromUtf8(out);
}
