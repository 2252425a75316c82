#pragma once

#include <QObject>
#include <QString>
#include <functional>

class Stage;

// What the splash starts once its wait is over: the application object. The splash
// knows it only through this, so the view layer never reaches up to the top level.
class Application : public QObject {
    Q_OBJECT
public:
    // Makes the application object as a child of `parent`, which owns it.
    using Factory = std::function<Application*(QObject* parent)>;

    using QObject::QObject;

    // Sets the stage up and starts the app; completed() or failed(message) follows.
    // Call once.
    virtual void init(Stage* stage) = 0;

signals:
    void completed();
    void failed(const QString& message);
};
