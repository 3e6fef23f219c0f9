#pragma once

#include <QObject>
#include <cstdint>

namespace lumivane {

// The chosen tool and the pen's value, the one place they are kept: the
// window's tool buttons set them, and the grid, the lamp selection and
// keyboard drawing read them and hear when the tool changes.
//
// `tool` is the described integer: the tool in its low eight bits, and bit 8
// set while a gesture (a stroke, a drag) is in progress.
class TToolState : public QObject {
    Q_OBJECT

public:
    static constexpr int kToolMask = 0xff;
    static constexpr int kStrokeFlag = 0x100;

    using QObject::QObject;

    int tool() const { return tool_; }
    int Current() const { return tool_ & kToolMask; }
    bool Stroking() const { return (tool_ & kStrokeFlag) != 0; }
    uint8_t penValue() const { return penValue_; }

    // Chooses a tool; a gesture in progress is over then.
    void SetTool(int tool);
    void SetStroking(bool stroking);
    void SetPenValue(uint8_t value) { penValue_ = value; }

signals:
    // Another tool was chosen (not said for the stroke flag alone).
    void toolChanged(int tool);

private:
    int tool_ = 1;   // the Default tool
    uint8_t penValue_ = 0;
};

}  // namespace lumivane
