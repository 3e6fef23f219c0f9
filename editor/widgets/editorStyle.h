#pragma once

#include <QProxyStyle>

namespace lumivane {

// The toolkit's own style, with the tool bars' overflow arrows drawn, not
// read from the toolkit's picture files: reading one makes the toolkit load
// every picture plugin it has to learn the file's kind, which the first
// window would wait for. Everything else is the style's own.
class TEditorStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes the application's style a TEditorStyle over the one it has.
void UseEditorStyle();

}  // namespace lumivane
