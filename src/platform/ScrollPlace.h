#pragma once

#include <QtGlobal>

// Where a ScrollList stands, told in rows rather than pixels, so that the same rows drawn
// at another width or text size can be brought back to it.
struct ScrollPlace {
    int topRow = 0; // the row at the top of the view
    qreal intoTopRow = 0; // how far the view starts into that row, a fraction of its height
    int keyRow = -1; // the keyboard's row; -1 for none
};
