#pragma once

class Stage;

// How the views of a stage draw it: stage pixels one to one from the top left
// corner, never scaled to the window.
class DisplaySetup {
public:
    // Applies that to every view that shows `stage` (none yet: nothing happens);
    // `highQuality` also turns on antialiasing and smooth picture scaling.
    static void prepare(const Stage* stage, bool highQuality);
};
