#pragma once

#include <QString>

class QTextDocument;

// Puts the markup the lists mostly show straight into a document, as the HTML reader
// builds it from the same text inside <div style="white-space:pre-wrap">, without that
// reader (the dearer part of showing a row): character data with <b> and <i> runs,
// the five XML entities and line feeds, each line feed a new block. Anything else, and
// the forms the HTML reader treats in its own way (a line feed first, an empty line,
// a text without characters), is left to the HTML reader.
class SimpleMarkupReader {
public:
    // Fills the empty `doc` from `text` and answers true; false, with `doc` untouched,
    // when `text` is outside the forms above.
    static bool read(const QString& text, QTextDocument* doc);
};
