#include "platform/SimpleMarkupReader.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>

namespace {

struct Run {
    QString text;
    bool bold = false;
    bool italic = false;
    bool breaksBefore = false; // the run starts a new block
};

using Runs = QVarLengthArray<Run, 16>;

struct Entity {
    QLatin1String name;
    QChar character;
};

const Entity ENTITIES[] = {
    { QLatin1String("&amp;"), QLatin1Char('&') },
    { QLatin1String("&lt;"), QLatin1Char('<') },
    { QLatin1String("&gt;"), QLatin1Char('>') },
    { QLatin1String("&quot;"), QLatin1Char('"') },
    { QLatin1String("&apos;"), QLatin1Char('\'') },
};

// Characters that the HTML reader or the document gives a meaning of their own.
bool isOrdinary(char16_t u)
{
    if (u < 0x20)
        return false;
    return u != 0x2028 && u != 0x2029 && u != 0xFFFC && u != 0xFFFE && u != 0xFFFF;
}

class Parser {
public:
    explicit Parser(const QString& text)
        : _text(text)
    { }

    std::optional<Runs> parse()
    {
        const qsizetype n = _text.size();
        for (qsizetype i = 0; i < n;) {
            const QChar c = _text.at(i);
            if (c == QLatin1Char('<')) {
                if (!readTag(i))
                    return std::nullopt;
            } else if (c == QLatin1Char('&')) {
                if (!readEntity(i))
                    return std::nullopt;
            } else if (c == QLatin1Char('\n')) {
                // A line feed first, or one after another, the HTML reader treats its own
                // way; the one that ends the text it drops, as this does.
                if (_runs.isEmpty() || _breakPending)
                    return std::nullopt;
                _breakPending = true;
                _lastBreak = i;
                ++i;
            } else if (c.isHighSurrogate() && i + 1 < n && _text.at(i + 1).isLowSurrogate()) {
                append(c);
                append(_text.at(i + 1));
                i += 2;
            } else if (isOrdinary(c.unicode()) && !c.isSurrogate() && c != QLatin1Char('>')) {
                append(c);
                ++i;
            } else {
                return std::nullopt;
            }
        }
        const bool endsInBreak = _breakPending && _lastBreak == n - 1;
        if (_runs.isEmpty() || _bold || _italic || (_breakPending && !endsInBreak))
            return std::nullopt;
        return _runs;
    }

private:
    bool readTag(qsizetype& i)
    {
        for (const QLatin1String tag : { QLatin1String("<b>"), QLatin1String("</b>"),
                 QLatin1String("<i>"), QLatin1String("</i>") }) {
            if (!QStringView(_text).mid(i).startsWith(tag))
                continue;
            const bool closing = tag.at(1) == QLatin1Char('/');
            int& depth = tag.at(closing ? 2 : 1) == QLatin1Char('b') ? _bold : _italic;
            if (closing && depth == 0)
                return false;
            depth += closing ? -1 : 1;
            i += tag.size();
            return true;
        }
        return false;
    }

    bool readEntity(qsizetype& i)
    {
        const QStringView rest = QStringView(_text).mid(i);
        const Entity* entity = std::find_if(std::begin(ENTITIES), std::end(ENTITIES),
            [rest](const Entity& e) { return rest.startsWith(e.name); });
        if (entity == std::end(ENTITIES))
            return false;
        append(entity->character);
        i += entity->name.size();
        return true;
    }

    void append(QChar c)
    {
        const bool bold = _bold > 0;
        const bool italic = _italic > 0;
        if (_runs.isEmpty() || _breakPending || _runs.last().bold != bold
            || _runs.last().italic != italic)
            _runs.append({ QString(), bold, italic, _breakPending });
        _runs.last().text += c;
        _breakPending = false;
    }

    const QString& _text;
    Runs _runs;
    int _bold = 0;
    int _italic = 0;
    bool _breakPending = false;
    qsizetype _lastBreak = -1;
};

} // namespace

bool SimpleMarkupReader::read(const QString& text, QTextDocument* doc)
{
    const std::optional<Runs> runs = Parser(text).parse();
    if (!runs)
        return false;
    QTextCursor cursor(doc);
    // One edit: outside it every insert lays its block out again to place the cursor,
    // and tells the document's layout of the change.
    cursor.beginEditBlock();
    for (const Run& run : *runs) {
        if (run.breaksBefore)
            cursor.insertBlock();
        QTextCharFormat format;
        if (run.bold)
            format.setFontWeight(QFont::Bold);
        if (run.italic)
            format.setFontItalic(true);
        cursor.insertText(run.text, format);
    }
    cursor.endEditBlock();
    return true;
}
