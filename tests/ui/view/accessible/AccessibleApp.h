#pragma once

#include "control/Wendra.h"
#include "platform/ScrollList.h"
#include "ui/control/AppFixture.h"
#include "view/accessible/AccessibleFactory.h"
#include "view/accessible/FocusNavigator.h"
#include "view/element/list/WordList.h"
#include "view/pages/DefinitionPage.h"
#include "view/pages/WordListPage.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <gtest/gtest.h>

// A node as a screen reader lists it: role and name.
struct Node {
    QAccessible::Role role;
    QString name;
};

// The app over its fixture, read through the interfaces screen readers get.
class AccessibleApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        AccessibleFactory::install();
        QJsonObject entry { { "word", QJsonObject { { "value", "hund" }, { "lang", "sv" } } },
            { "translation", QJsonArray { QJsonObject { { "value", "dog" } } } } };
        app.writeDictionary({ { "hund", "7" } }, { { 7, AppFixture::zlib(entry) } });
        app.database();
        wendra = std::make_unique<Wendra>(app.stage.get(), app.locations, app.device);
        navigator = std::make_unique<FocusNavigator>(app.stage.get());
        QObject::connect(wendra->pageContainer(), &PageContainer::transitionEnded, navigator.get(),
            &FocusNavigator::showPage);
        wendra->init();
        wendra->start();
        app.view->show();
        advance(700);
    }

    void advance(qint64 ms)
    {
        app.device.manualClock.advance(ms);
        // Lists that a load replaced are deleted later; let that happen, as it does
        // between two searches in the running app.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QAccessibleInterface* stageNode() const
    {
        return QAccessible::queryAccessibleInterface(app.view->viewport());
    }

    // The one page the stage shows.
    QAccessibleInterface* page() const
    {
        QAccessibleInterface* stage = stageNode();
        EXPECT_EQ(stage->childCount(), 1);
        return stage->child(0);
    }

    static QList<Node> childrenOf(QAccessibleInterface* node)
    {
        QList<Node> nodes;
        for (int i = 0; i < node->childCount(); ++i)
            nodes.append({ node->child(i)->role(), node->child(i)->text(QAccessible::Name) });
        return nodes;
    }

    static QAccessibleInterface* find(
        QAccessibleInterface* node, QAccessible::Role role, const QString& name = {})
    {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (child->role() == role && (name.isEmpty() || child->text(QAccessible::Name) == name))
                return child;
            if (QAccessibleInterface* deeper = find(child, role, name))
                return deeper;
        }
        return nullptr;
    }

    static void press(QAccessibleInterface* node)
    {
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->actionInterface(), nullptr) << qPrintable(node->text(QAccessible::Name));
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    void search(const QString& text)
    {
        wendra->requestSearchWords(text, 30);
        advance(10);
    }

    void openHund()
    {
        search(QStringLiteral("hund"));
        press(find(page(), QAccessible::ListItem, QStringLiteral("sv hund")));
        advance(PageContainer::FORWARD_DELAY_MS + PageContainer::SLIDE_MS + 10);
    }

    AppFixture app;
    std::unique_ptr<Wendra> wendra;
    std::unique_ptr<FocusNavigator> navigator;
};

inline bool operator==(const Node& a, const Node& b)
{
    return a.role == b.role && a.name == b.name;
}

inline void PrintTo(const Node& node, std::ostream* out)
{
    *out << "{" << int(node.role) << ", " << node.name.toStdString() << "}";
}
