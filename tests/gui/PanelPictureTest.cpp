#include "pictures/PanelPicture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ModalDriver.h"
#include "model/TVQPanelModel.h"
#include "pictures/PanelPictureWidget.h"

namespace vq {
namespace {

// The picture drawn into an image on white, in a rect that is off the origin and of
// other proportions than the drawing, so the fitting counts.
struct Drawn {
    QImage image{640, 480, QImage::Format_RGB32};
    QRect rect{37, 21, 560, 440};

    explicit Drawn(int model) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PanelPicture::Paint(painter, rect, model);
    }
    bool IsPainted(QPoint point) const { return image.pixelColor(point) != QColor(Qt::white); }
};

TEST(PanelPictureTest, EveryModelAndTheMultiplexerIsDrawnInsideItsRectAndNothingElseIs) {
    for (int model = 0; model <= 7; ++model) {
        SCOPED_TRACE(model);
        const Drawn drawn(model);
        const bool drawable = model >= TVQPanelModel::kVQM1 && model <= TVQPanelModel::kMultiplexer;
        EXPECT_EQ(drawn.IsPainted(drawn.rect.center()), drawable);
        EXPECT_EQ(PanelPicture::DesignSize(model).isEmpty(), !drawable);
        // Nothing outside the rect.
        for (const QPoint corner : {QPoint(drawn.rect.left() - 1, drawn.rect.top() - 1),
                                    QPoint(drawn.rect.right() + 1, drawn.rect.bottom() + 1)}) {
            EXPECT_FALSE(drawn.IsPainted(corner));
        }
        if (drawable) {
            PanelPictureWidget picture;
            picture.SetModel(model);
            picture.resize(PanelPicture::DesignSize(model));
            test::Screenshot(&picture, model == TVQPanelModel::kMultiplexer
                                           ? "MultiplexerPicture"
                                           : "PanelPicture-" + std::to_string(model));
        }
    }
}

TEST(PanelPictureTest, HotSpotsLieOverTheirPartsOfThePictureAndOnlyWhereTheModelHasThem) {
    struct Case {
        int model;
        bool keys;
        bool annunciator;
    };
    const Case cases[] = {
        {1, true, false}, {2, true, false}, {3, true, true}, {4, true, false}, {5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const Drawn drawn(c.model);
        const PanelPicture::Spots spots = PanelPicture::HotSpots(drawn.rect, c.model);
        ASSERT_FALSE(spots.display.isEmpty());
        EXPECT_EQ(spots.keys.isEmpty(), !c.keys);
        EXPECT_EQ(spots.annunciator.isEmpty(), !c.annunciator);
        for (const QRect& spot : {spots.display, spots.keys, spots.annunciator}) {
            if (spot.isEmpty()) continue;
            EXPECT_TRUE(drawn.rect.contains(spot)) << spot.x() << "," << spot.y();
            EXPECT_FALSE(spot.intersects(spots.display) && spot != spots.display);
        }
        EXPECT_FALSE(spots.keys.intersects(spots.annunciator));
        // Just inside the display's corner lies its glass (green or amber), not the
        // blue-grey housing or the black frame.
        const QColor glass = drawn.image.pixelColor(spots.display.topLeft() + QPoint(12, 12));
        EXPECT_GT(glass.red(), glass.blue() + 8) << glass.name().toStdString();
        // The middle of the key area is the F3 key cap: light grey.
        if (c.keys) {
            EXPECT_GT(drawn.image.pixelColor(spots.keys.center().x(), spots.keys.bottom() - 12).lightness(),
                      170);
        }
        // The middle lamp sits in the middle of the annunciator area.
        if (c.annunciator) {
            const QColor lamp =
                drawn.image.pixelColor(spots.annunciator.center().x(), spots.annunciator.top() + 19);
            EXPECT_GT(lamp.red(), lamp.blue() + 10) << lamp.name().toStdString();
        }
    }
    EXPECT_TRUE(PanelPicture::HotSpots(QRect(0, 0, 400, 300), TVQPanelModel::kMultiplexer).display.isEmpty());
    EXPECT_TRUE(PanelPicture::HotSpots(QRect(0, 0, 400, 300), 0).display.isEmpty());
}

}  // namespace
}  // namespace vq
