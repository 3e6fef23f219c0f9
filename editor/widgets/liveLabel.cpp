/*
 * Keeps a label's accessible name and description in step with its text. Follow reads the text
 * back from the label, so SetText must set it first.
 */
#include "editor/widgets/liveLabel.h"

namespace lumivane {

TLiveLabel::TLiveLabel(const QString& objectName, const QString& purpose, QWidget* parent)
    : QLabel(parent), purpose_(purpose)
{
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    Follow({});
}

void TLiveLabel::SetText(const QString& text, const QString& detail)
{
    setText(text);
    Follow(detail);
}

void TLiveLabel::Follow(const QString& detail)
{
    const QString shown = text();
    const qsizetype lineEnd = shown.indexOf(QLatin1Char('\n'));
    // Without a line break lineEnd is -1, and left(-1) gives the whole text.
    const QString name = shown.isEmpty() ? purpose_ : shown.left(lineEnd);
    // Each announces its change itself.
    setAccessibleDescription(!detail.isEmpty() ? detail : lineEnd >= 0 ? shown : purpose_);
    setAccessibleName(name);
}

}  // namespace lumivane
