#pragma once

#include <QString>
#include <functional>

// A native alert with "OK" and "Cancel" that runs one of two callbacks. Building it
// shows nothing; each show() asks the phone afresh, so one dialog can be shown any
// number of times. Where the phone has no alert service, show() does nothing.
class ConfirmationDialog {
public:
    using Callback = std::function<void()>;

    static constexpr const char* OK_LABEL = "OK";
    static constexpr const char* CANCEL_LABEL = "Cancel";

    // Either callback may be empty and is then skipped.
    ConfirmationDialog(
        const QString& msg, const QString& title, Callback onConfirm = {}, Callback onCancel = {});

    // The answer comes later on the app thread: "OK" runs onConfirm, any other way of
    // closing runs onCancel. The callbacks as they are now travel with the question, so
    // the answer is safe even if this object is gone by then.
    void show() const;

    QString msg() const { return _msg; }
    void setMsg(const QString& msg) { _msg = msg; }
    QString title() const { return _title; }
    void setTitle(const QString& title) { _title = title; }

private:
    Callback _onConfirm;
    Callback _onCancel;
    QString _msg;
    QString _title;
};
