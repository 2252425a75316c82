#pragma once

#include <QColor>
#include <QPalette>

// The app's colours, one set for every page, in a light and a dark variant. Body text
// keeps a contrast of at least 4.5:1 against what it is drawn on in both.
struct Palette {
    QColor background; // every page's own
    QColor text; // headwords, entries, About and export text, the typed search
    QColor secondaryText; // language codes, dates, captions
    QColor typedText; // the search field's
    QColor prompt; // the search field's placeholder
    QColor title; // page titles
    QColor bar; // the title bar's band
    QColor barRule; // the light rule along the bar's bottom
    QColor barShadow;
    QColor separator; // between list rows
    QColor highlight; // a pressed or keyboard row
    QColor link;
    QColor pagingLabel; // the paging bar's buttons
    QColor pagingLine;
    QColor control; // drawn controls: the field's clear cross
    QColor picture; // the pictures' strokes: back, options, speaker, link icons, spinner
    QColor pictureTrack; // the spinner's pale ring
    bool isDark = false;

    static Palette light();
    static Palette dark();
    // Dark when the platform's window colour is (its lightness below the middle).
    static Palette forWindowColour(const QColor& window);

    // The set for the toolkit's own widgets (dialogs, the field's selection).
    QPalette widgetPalette() const;

    // WCAG 2 contrast ratio of two opaque colours, 1 to 21.
    static qreal contrast(const QColor& a, const QColor& b);
    // "#rrggbb", for style sheets.
    static QString css(const QColor& colour) { return colour.name(QColor::HexRgb); }
};
