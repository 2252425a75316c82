#pragma once

#include <QObject>

class NextFrameAction;
class QWidget;

// A developer aid for the start-up benchmark, on when the environment variable
// WENDRA_STARTUP_PROBE is set. It prints "first_frame peak_rss_kb=N" to standard output
// once the window's first frame is painted (the splash, as every start shows it), then
// "search_page peak_rss_kb=N" once the next frame after arm() is, and ends the app.
class StartupProbe : public QObject {
    Q_OBJECT
public:
    static constexpr const char* VARIABLE = "WENDRA_STARTUP_PROBE";

    static bool requested();

    // Watches `viewport` (not owned) for painted frames, from its first one on.
    explicit StartupProbe(QWidget* viewport, QObject* parent = nullptr);

    // The next frame painted is the search page's; asks for one.
    void arm();
    // Start-up cannot finish: prints "startup_failed" with `reason` and ends the app
    // with exit code 1.
    void fail(const QString& reason);

signals:
    // The first frame is painted and its line printed.
    void firstFramePainted();

private:
    static void print(const char* event);

    NextFrameAction* _firstFrame;
    NextFrameAction* _searchPage;
};
