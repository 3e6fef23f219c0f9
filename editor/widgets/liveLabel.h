#pragma once

#include <QLabel>
#include <QString>

namespace lumivane {

// A label whose text changes while it shows (a status, a cost line, a
// count): what a screen reader hears is what the eye reads. Its accessible
// name is the text, its first line when there are more, with the whole text
// as its description; while it shows nothing its name is its purpose
// ("Memory cost"), which is otherwise its description. The text is plain,
// whatever it holds; each change is announced as a change of the name.
class TLiveLabel : public QLabel {
    Q_OBJECT

public:
    // objectName is the component's name.
    TLiveLabel(const QString& objectName, const QString& purpose, QWidget* parent = nullptr);

    // Shows the text and says it; detail, when given, is the description
    // instead (the whole of what a label of one line shows the start of).
    void SetText(const QString& text, const QString& detail = {});
    const QString& Purpose() const { return purpose_; }

private:
    void Follow(const QString& detail);

    QString purpose_;
};

}  // namespace lumivane
