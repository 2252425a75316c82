#include "view/element/icons/AppIcon.h"
#include "view/element/icons/BitmapAsset.h"
#include "view/element/icons/BrowserIcon.h"
#include "view/element/icons/MailIcon.h"

#include <QGraphicsPixmapItem>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(BitmapAsset, ShowsTheResourceSmoothedAndAnUnknownOneAsAnEmptyPicture)
{
    const BitmapAsset back(QStringLiteral(":/assets/back.svg"));
    EXPECT_FALSE(back.pixmap().isNull());
    EXPECT_EQ(back.transformationMode(), Qt::SmoothTransformation);

    const BitmapAsset missing(QStringLiteral(":/assets/none.svg"));
    EXPECT_TRUE(missing.pixmap().isNull());
    EXPECT_TRUE(BitmapAsset::loadImage(QStringLiteral(":/assets/none.png")).isNull());
}

TEST(AppIcon, PictureIsFittedToTheHeightButNeverEnlarged)
{
    const QImage natural = BitmapAsset::loadImage(QString::fromLatin1(MailIcon::IconImage));
    ASSERT_FALSE(natural.isNull());
    const int h = natural.height();

    EXPECT_EQ(MailIcon(h / 2.0).image().size(), QSize(h / 2, h / 2));
    EXPECT_EQ(MailIcon(h * 3).image().size(), natural.size());
}

TEST(AppIcon, EachIconShowsItsOwnPicture)
{
    const BrowserIcon browser(20);
    const MailIcon mail(20);
    ASSERT_FALSE(browser.image().isNull());
    ASSERT_FALSE(mail.image().isNull());
    EXPECT_NE(browser.image(), mail.image());
}

TEST(AppIcon, DisplayItemIsSmoothedAndOwnedByTheCaller)
{
    const BrowserIcon icon(24);
    std::unique_ptr<QGraphicsPixmapItem> item(icon.createItem());
    EXPECT_EQ(item->pixmap().size(), icon.image().size());
    EXPECT_EQ(item->transformationMode(), Qt::SmoothTransformation);
}

} // namespace
