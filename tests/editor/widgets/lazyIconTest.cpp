// The editor's icons are read when first painted, at the size asked for;
// the tool bars' overflow arrows are drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QStyle>

#include "editor/widgets/editorStyle.h"
#include "editor/widgets/lazyIcon.h"

namespace lumivane {
namespace {

// How many pixels of a picture are not fully transparent.
int Shown(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int shown = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            shown += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
    return shown;
}

TEST(LazyIcon, GivesThePictureOfTheSizeAskedFor)
{
    const QIcon icon = LazyIcon(QStringLiteral("pencil"));
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.actualSize(QSize(32, 32)), QSize(32, 32));
    for (const int side : {16, 32, 64}) {
        const QPixmap pixmap = icon.pixmap(side);
        EXPECT_EQ(pixmap.size(), QSize(side, side)) << side;
        EXPECT_GT(Shown(pixmap), side) << side;
    }
    // The disabled look is the toolkit's, made of the same picture.
    EXPECT_GT(Shown(icon.pixmap(QSize(32, 32), QIcon::Disabled)), 32);
    // A name without a picture shows nothing and breaks nothing.
    EXPECT_EQ(Shown(LazyIcon(QStringLiteral("no-such-icon")).pixmap(32)), 0);
}

TEST(EditorStyle, DrawsTheToolBarsOverflowArrows)
{
    TEditorStyle style;
    for (const QStyle::StandardPixmap arrow :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = style.standardIcon(arrow);
        ASSERT_FALSE(icon.isNull());
        EXPECT_GT(Shown(icon.pixmap(16)), 8);
    }
    EXPECT_FALSE(style.standardIcon(QStyle::SP_DialogOkButton).isNull()) << "the rest is the style's own";
}

}  // namespace
}  // namespace lumivane
