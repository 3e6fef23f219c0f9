#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "editor/widgets/userPrompts.h"
#include "formats/pictureImport.h"

class QAction;

namespace lumivane {

class TEditorView;
class TProjectDocument;

// "Import picture…" appends the frames of pictures or a video to the current
// position, made in the import dialog; "Export animation…" writes its
// animation as pictures.
class TPictureFeature : public QObject {
    Q_OBJECT

public:
    TPictureFeature(TProjectDocument& document, TEditorView& view, QObject* parent = nullptr);

    void ImportAnimationClick();
    void ExportAnimationClick();
    // Appends the frames of pictures or a video to the current position as
    // one command, as the import dialog makes them (at once in a run
    // nobody watches); false, and a message naming the file, when it takes
    // none.
    bool ImportPicture(const QString& fileName) { return ImportPictures({fileName}); }
    bool ImportPictures(const QStringList& fileNames);

    QAction* actImportAnimation = nullptr;
    QAction* actExportAnimation = nullptr;

private:
    TProjectDocument& document_;
    TEditorView& view_;
    QString pictureName_;           // the picture imported last
    TImportOptions importOptions_;  // the import made last, proposed again
    TExportChoice exportChoice_;    // the export made last, proposed again
};

}  // namespace lumivane
