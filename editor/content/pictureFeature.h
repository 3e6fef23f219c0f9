#pragma once

#include <QObject>
#include <QString>

#include "editor/widgets/userPrompts.h"

class QAction;

namespace lumivane {

class TEditorView;
class TProjectDocument;

// "Import animation…" appends a picture's frames to the current position;
// "Export animation…" writes its animation as pictures.
class TPictureFeature : public QObject {
    Q_OBJECT

public:
    TPictureFeature(TProjectDocument& document, TEditorView& view, QObject* parent = nullptr);

    void ImportAnimationClick();
    void ExportAnimationClick();
    // Appends a picture's frames to the current position as one command;
    // false, and a message naming the file, when it takes none.
    bool ImportPicture(const QString& fileName);

    QAction* actImportAnimation = nullptr;
    QAction* actExportAnimation = nullptr;

private:
    TProjectDocument& document_;
    TEditorView& view_;
    QString pictureName_;         // the picture imported last
    TExportChoice exportChoice_;  // the export made last, proposed again
};

}  // namespace lumivane
