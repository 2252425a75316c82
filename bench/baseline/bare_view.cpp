// The start-up baseline: the smallest Qt Graphics View program that shows a
// phone-sized scene. Prints "first_frame peak_rss_kb=N" after its first frame is
// painted and quits; startup_bench times it from process start to that line.
#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

class FirstFrameView : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QGraphicsView::paintEvent(event);
        if (_reported)
            return;
        _reported = true;
        // Queued: the frame is flushed to the window before the line goes out.
        QTimer::singleShot(0, [] {
            rusage usage {};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("first_frame peak_rss_kb=%ld\n", usage.ru_maxrss);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

private:
    bool _reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGraphicsScene scene(0, 0, 480, 800);
    scene.addRect(0, 0, 480, 64, Qt::NoPen, QColor(0xF4, 0xF4, 0xF4));
    for (int row = 0; row < 12; ++row)
        scene.addSimpleText(QStringLiteral("headword %1").arg(row))->setPos(20, 84 + row * 60);
    FirstFrameView view(&scene);
    view.setFixedSize(480, 800);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    view.show();
    return app.exec();
}
