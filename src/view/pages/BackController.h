#pragma once

// What a page frame asks of the object that owns it: its back button was tapped.
class BackController {
public:
    virtual ~BackController() = default;
    virtual void onBackButtonClick() = 0;
};
