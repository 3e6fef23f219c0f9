#pragma once

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;

namespace lumivane {

class TEditorView;
class TProjectDocument;

// File > Open Recent: the display files opened or saved last, kept in the
// settings store.
class TRecentMenu : public QObject {
    Q_OBJECT

public:
    // The menu goes into `fileMenu` before `before`.
    TRecentMenu(TProjectDocument& document, TEditorView& view, QMenu* fileMenu, QAction* before,
                QObject* parent = nullptr);

    QStringList RecentFiles() const;
    // A display file was opened or saved.
    void RememberFile(const QString& fileName);
    void OpenRecent(const QString& fileName);
    void ClearRecentFiles();

    QMenu* MenuRecent = nullptr;
    QAction* actClearRecent = nullptr;

private:
    void FillRecentMenu();

    TProjectDocument& document_;
    TEditorView& view_;
};

}  // namespace lumivane
