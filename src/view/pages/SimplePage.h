#pragma once

#include "data/DataSource.h"
#include "platform/DisplayContainer.h"
#include "view/element/list/ListPosition.h"

#include <QPointer>
#include <QRgb>

class BackButton;
class BackController;
class Bar;
class Clock;
class QGraphicsSimpleTextItem;

// The frame of every page but the search page: a title bar across the top, a back
// button at its left end handing taps to the controller, and a centred title.
class SimplePage : public DisplayContainer {
    Q_OBJECT
public:
    static constexpr int MAX_CHAR = 22;
    static constexpr const char* PLACEHOLDER_TITLE = "Word name";

    // Builds the bar, the title and the back button, in this order. The controller is
    // not owned and must outlive the page; it may be null (taps then do nothing). The
    // page's widgets run on `clock`, which must outlive the page.
    SimplePage(
        qreal width, BackController* controller, Clock& clock, QGraphicsItem* parent = nullptr);

    // Hooks for pages that list data; nothing here.
    virtual void showData(const DataSource& data);
    virtual void refreshData(const DataSource& data);
    // Where the page's list stands, and back there over the data it shows now (a page
    // made again at another size); the start and nothing here.
    virtual ListPosition listPosition() const { return {}; }
    virtual void moveListTo(const ListPosition&) { }

    QString titleText() const;
    // The title label's box in page coordinates; empty without a title.
    QRectF titleBox() const;
    // The title as drawn; null before the frame is built.
    const QGraphicsSimpleTextItem* titleLabel() const { return _title; }

protected:
    // For a page that overrides the frame's steps: it passes Deferred and calls
    // buildFrame() from its own constructor, where its overrides are in effect.
    enum class Frame { Built, Deferred };
    SimplePage(qreal width, BackController* controller, Clock& clock, Frame frame,
        QGraphicsItem* parent = nullptr);
    void buildFrame();

    // Titles longer than MAX_CHAR UTF-16 units are cut to that and end in "...";
    // the label is then centred in `width`, running off both ends when wider. After
    // setTitleRightReserve() it is centred in what the bar leaves free between the back
    // button and the right end's controls instead, and cut with "\u2026" to fit there.
    void changeTitle(const QString& text, qreal width);
    void setTitleRightReserve(qreal reserve) { _titleRightReserve = reserve; }
    void onBackButtonClick();

    virtual void addBar(qreal width);
    virtual void addTitle(qreal width);
    virtual void addBackButton();

    BackButton* backButton() const;

    BackController* _controller;
    Clock& _clock;
    Bar* _bar = nullptr;
    qreal _width;
    QGraphicsSimpleTextItem* _title = nullptr;
    qreal _titleRightReserve = -1; // below 0: none set

private:
    QPointer<BackButton> _backButton;
};
