#pragma once

#include "platform/ScrollPlace.h"

// Where a paged list stands: the page of its data shown (0 when the data is not paged)
// and the place within that page's rows.
struct ListPosition {
    int page = 0;
    ScrollPlace place;
};
