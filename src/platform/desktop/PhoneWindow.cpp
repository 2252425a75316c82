#include "platform/desktop/PhoneWindow.h"

#include "platform/FocusChain.h"
#include "platform/Timer.h"
#include "platform/desktop/WindowPlacement.h"

#include <QApplication>
#include <QKeyEvent>

PhoneWindow::PhoneWindow(const ScreenMetrics& screen, QWidget* parent)
    : PhoneWindow(new Stage(screen.width, screen.stageHeight()), screen, parent)
{
    _stage->setParent(this);
}

PhoneWindow::PhoneWindow(Stage* stage, const ScreenMetrics& screen, QWidget* parent)
    : QGraphicsView(parent)
    , _stage(stage)
{
    setScene(_stage);
    // The view's background brush covers every pixel the pages leave; filling the
    // viewport from its palette first as well cost a whole-window fill per frame.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setRenderHints(
        QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setSceneRect(0, 0, screen.width, screen.stageHeight());
    // A smaller screen asked for on the command line (--size) is honoured.
    setMinimumSize(
        WindowPlacement::minimumSize(screen.dpi).boundedTo(QSize(screen.width, screen.height)));
    resize(screen.width, screen.height);
    setWindowTitle(QStringLiteral("Brimsel Wendra"));

    _stage->setNativeHost(viewport());
    // Native fields are children of the viewport; their keys are watched from here.
    viewport()->installEventFilter(this);
}

void PhoneWindow::followResizes(Clock& clock)
{
    if (_settle)
        return;
    _settle = new Timer(clock, RESIZE_SETTLE_MS, false, this);
    connect(_settle, &Timer::timeout, this, &PhoneWindow::settleSize);
}

void PhoneWindow::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // A drag sends a run of sizes; the pages are laid out again for the last only.
    if (_settle)
        _settle->start();
}

void PhoneWindow::settleSize()
{
    const QSize now = size();
    if (now == _stage->sceneRect().size().toSize())
        return;
    emit sizeSettled(now);
    const QRectF rect(0, 0, now.width(), now.height());
    setSceneRect(rect);
    _stage->setSceneRect(rect);
}

QImage PhoneWindow::renderToImage()
{
    return grab().toImage();
}

std::optional<Stage::HardwareKey> PhoneWindow::hardwareKeyFor(int key, bool nativeFieldFocused)
{
    if (key == Qt::Key_Back || key == Qt::Key_Escape)
        return Stage::HardwareKey::Back;
    // In a text field End moves the cursor.
    if (key == Qt::Key_End && !nativeFieldFocused)
        return Stage::HardwareKey::End;
    return std::nullopt;
}

std::optional<Stage::HardwareKey> PhoneWindow::hardwareKeyFor(
    const QKeyEvent& event, bool nativeFieldFocused)
{
    // The desktop's own Back (Alt+Left here) is the phone's Back as well.
    if (event.matches(QKeySequence::Back))
        return Stage::HardwareKey::Back;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    return hardwareKeyFor(event.key(), nativeFieldFocused);
}

bool PhoneWindow::offerKey(QKeyEvent* event, bool nativeFieldFocused)
{
    const auto key = hardwareKeyFor(*event, nativeFieldFocused);
    if (!key)
        return _stage->dispatchKeyPress(event, nativeFieldFocused);
    if (event->isAutoRepeat()) {
        // A held key is one press, not a run of Backs.
        event->accept();
        return true;
    }
    if (!_stage->dispatchKeyDown(*key))
        return false;
    event->accept();
    return true;
}

bool PhoneWindow::nativeFieldFocused() const
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && focused != viewport() && viewport()->isAncestorOf(focused);
}

void PhoneWindow::keyPressEvent(QKeyEvent* event)
{
    const bool activates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Space;
    FocusChain* chain = _stage->focusChain();
    // A focused control takes Enter and Space before the page's own keys (a list's
    // keyboard row hands its focus to the chain, so Enter still opens it). Enter that a
    // native field left alone bubbles up to here; it is the field's.
    if (activates && !event->isAutoRepeat() && chain && !nativeFieldFocused()
        && chain->activateFocus()) {
        event->accept();
        return;
    }
    if (offerKey(event, false))
        return;
    QGraphicsView::keyPressEvent(event);
}

bool PhoneWindow::focusNextPrevChild(bool next)
{
    // A native field's Tab climbs to here too, so the drawing's controls and the field
    // take turns in one order.
    if (FocusChain* chain = _stage->focusChain(); chain && chain->moveFocus(next))
        return true;
    return QGraphicsView::focusNextPrevChild(next);
}

bool PhoneWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport()) {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        else if (event->type() == QEvent::ChildRemoved)
            static_cast<QChildEvent*>(event)->child()->removeEventFilter(this);
        // A key the focused field left alone bubbles up through here; it was offered
        // already and must not reach keyPressEvent a second time.
        if (event->type() == QEvent::KeyPress && nativeFieldFocused())
            return true;
        return QGraphicsView::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->hasFocus())
        return offerKey(static_cast<QKeyEvent*>(event), true);
    return QGraphicsView::eventFilter(watched, event);
}
