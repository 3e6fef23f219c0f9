/*
 * Stores a window's state and normal client rectangle as text under its object name, and brings
 * them back fitted to the screens present now. Saving and restoring both do nothing while the
 * store is closed. Restoring, first sizing and later correction share the same measure of the
 * window's frame, so that the frame is counted when fitting into a screen's free area.
 */
#include "editor/widgets/formPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <algorithm>
#include <QScreen>
#include <QWidget>
#include <exception>

#include "devicelink/settingsStore.h"
#include "devicelink/windowPlacement.h"

namespace lumivane {

namespace {

int StateNumber(Qt::WindowStates states)
{
    // Flags can be combined, so the order decides: a window both minimized and maximized is stored
    // as 1.
    if (states & Qt::WindowMinimized)
        return 1;
    if (states & Qt::WindowMaximized)
        return 2;
    if (states & Qt::WindowFullScreen)
        return 3;
    return 0;
}

Qt::WindowStates StateFlags(int number)
{
    switch (number) {
        case 1:
            return Qt::WindowMinimized;
        case 2:
            return Qt::WindowMaximized;
        case 3:
            return Qt::WindowFullScreen;
        default:
            return Qt::WindowNoState;
    }
}

// What the window's frame adds to its client area, as far as it is known
// yet (nothing before the window manager has framed it).
QMargins FrameOf(const QWidget& form)
{
    const QRect frame = form.frameGeometry();
    const QRect client = form.geometry();
    return QMargins(std::max(0, client.left() - frame.left()), std::max(0, client.top() - frame.top()),
                    std::max(0, frame.right() - client.right()), std::max(0, frame.bottom() - client.bottom()));
}

// The client rectangle moved (and, if it must, shrunk) so that it and its
// frame lie wholly in the free area of the screen nearest to it.
QRect OntoScreen(QRect rect, const QMargins& frame)
{
    // screenAt gives null when the centre lies on no screen; the primary screen then stands in.
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return rect;
    const QRect area = screen->availableGeometry() - frame;
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    // The size fits by now, so moving is enough. In an area from 0 to 1919, a rectangle 400 wide
    // at 1800 ends at 2199 and is moved back to start at 1520.
    if (rect.right() > area.right())
        rect.moveRight(area.right());
    if (rect.bottom() > area.bottom())
        rect.moveBottom(area.bottom());
    if (rect.left() < area.left())
        rect.moveLeft(area.left());
    if (rect.top() < area.top())
        rect.moveTop(area.top());
    return rect;
}

bool Resizable(const QWidget& form)
{
    // A fixed size is expressed as equal minimum and maximum sizes.
    return form.minimumSize() != form.maximumSize();
}

}  // namespace

void SaveFormPlacement(QWidget& form, TSettingsStore& store)
{
    if (!store.IsOpen())
        return;
    try {
        // The normal geometry is the one a maximized window returns to; without a valid one the
        // present geometry is stored.
        QRect bounds = form.normalGeometry();
        if (!bounds.isValid())
            bounds = form.geometry();
        const TWindowPlacement placement{StateNumber(form.windowState()), bounds.left(), bounds.top(),
                                         bounds.width(), bounds.height()};
        store.WriteSetting(form.objectName(), PlacementText(placement));
    } catch (const std::exception&) {
    }
}

void RestoreFormPlacement(QWidget& form, TSettingsStore& store)
{
    if (!store.IsOpen())
        return;
    try {
        const auto placement = ParsePlacement(store.ReadSetting(form.objectName()));
        if (!placement)
            return;
        // The normal state comes first, so that the bounds are applied to the normal window, and
        // the saved state is set last.
        form.setWindowState(Qt::WindowNoState);
        QRect bounds = form.geometry();
        bounds.moveTopLeft(QPoint(placement->left, placement->top));
        if (Resizable(form)) {
            bounds.setWidth(placement->width);
            // A stored placement may lack a height; the window then keeps its own.
            if (placement->height)
                bounds.setHeight(*placement->height);
        }
        bounds = OntoScreen(bounds, FrameOf(form));
        // setGeometry places the client area, but move places the frame. With the client at (100,
        // 130) and the frame at (92, 100), a target of (300, 200) becomes move(292, 170).
        if (Resizable(form))
            form.setGeometry(bounds);
        else
            form.move(bounds.topLeft() - (form.geometry().topLeft() - form.pos()));
        form.setWindowState(StateFlags(placement->state));
    } catch (const std::exception&) {
    }
}

void ResizeOntoScreen(QWidget& form, const QSize& size)
{
    // The platform's window tells the frame, where it knows it before the
    // window is shown.
    form.winId();
    QScreen* screen = form.screen();
    if (screen == nullptr) {
        form.resize(size);
        return;
    }
    const QSize room = (screen->availableGeometry() - FrameOf(form)).size();
    // The minimum size is applied last and wins over the free area: 1200 wide in a room of 1000
    // with a minimum of 1100 gives 1100.
    form.resize(size.boundedTo(room).expandedTo(form.minimumSize()));
}

void KeepOnScreen(QWidget& form)
{
    const QRect bounds = OntoScreen(form.geometry(), FrameOf(form));
    // Geometry that already fits is not set again.
    if (bounds != form.geometry())
        form.setGeometry(bounds);
}

}  // namespace lumivane
