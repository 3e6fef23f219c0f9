#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>

#include "devicelink/settingsStore.h"
#include "editor/window/Unit1.h"
#include "editor/canvas/drawingActions.h"
#include "editor/frames/frameCommands.h"
#include "editor/frames/frameGrid.h"
#include "editor/frames/memoryGauge.h"
#include "editor/canvas/pixelGrid.h"
#include "model/memImage.h"
#include "tests/editor/scriptedPrompts.h"
#include "tests/testSettings.h"

namespace lumivane::testing {

inline QByteArray ReadAll(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline std::filesystem::path ShippedFonts()
{
    return std::filesystem::path(LUMIVANE_SOURCE_DIR) / "fonts";
}

// The image a project compiles to, up to its last byte; empty when it does
// not compile.
inline QByteArray Compiled(const TmyProject& project)
{
    TMemImage image{};
    const int last = CompileImage(project, image);
    return last < 0 ? QByteArray() : QByteArray(reinterpret_cast<const char*>(image.data()), last + 1);
}

// Arranges a test's project as it would have come from a file: the change
// is announced like any other, but recorded nowhere (no command, the saved
// state kept), as direct edits of the project were before the document
// handed it out read-only.
inline void Arrange(TForm1& form, const std::function<void(TmyProject&)>& change)
{
    form.document().Push([&](TmyProject& project) -> QUndoCommand* {
        change(project);
        return nullptr;
    });
}

// A file dropped on the window, as from a file manager.
inline void DropFile(TForm1& form, const QString& fileName)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fileName)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
}

// Names the cases of a parameterised test by their `name`.
constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// A main window with the shipped fonts (or the folders a test gives), its
// settings in a temporary folder and its boxes answered by the test.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder.isValid());
        testing::UseTestSettings(settingsFolder.path());
        store.OpenSettings();
    }
    void TearDown() override
    {
        if (form)
            form->undoStack().clear();
        form.reset();
        store.CloseSettings();
        EXPECT_EQ(prompts.unexpected, 0)
            << "questions nobody answered: " << prompts.asked.join(" | ").toStdString();
    }

    TForm1& Open(std::vector<std::filesystem::path> fontFolders = {ShippedFonts()})
    {
        form = std::make_unique<TForm1>(
            TEditorSetup{store, prompts, std::move(fontFolders), autosaveFolder, {}});
        return *form;
    }
    TForm1& Show(std::vector<std::filesystem::path> fontFolders = {ShippedFonts()})
    {
        Open(std::move(fontFolders));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }
    // Shown with the shipped fonts and the user's own fonts folder, userFonts
    // (not made until something is saved there).
    TForm1& ShowWithUserFonts()
    {
        const std::filesystem::path user = userFonts.toStdString();
        form = std::make_unique<TForm1>(TEditorSetup{store, prompts, {ShippedFonts(), user}, autosaveFolder, user});
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }

public:
    // The frame list cell of a row, as the editor counts columns.
    QRect Cell(int column, int row) const
    {
        TFrameGrid& grid = *form->pgm;
        return grid.visualRect(grid.model()->index(row, TFrameGrid::TableColumn(column)));
    }
    void ClickCell(int column, int row, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(form->pgm->viewport(), button, modifiers, Cell(column, row).center());
    }
    // A click on the handle of a row, the grey column left of the names.
    void ClickHandle(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView* header = form->pgm->verticalHeader();
        const QPoint at(header->width() / 2,
                        header->sectionViewportPosition(row) + header->sectionSize(row) / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
    }
    // Drags the handle of row `from` onto row `to`.
    void DragRow(int from, int to)
    {
        QHeaderView* header = form->pgm->verticalHeader();
        const int height = header->sectionSize(0);
        const QPoint start(header->width() / 2, header->sectionViewportPosition(from) + height / 2);
        const QPoint end(header->width() / 2,
                         header->sectionViewportPosition(to) + height / 2 + (to > from ? 4 : -4));
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, start);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = start + (end - start) * i / steps;
            QMouseEvent move(QEvent::MouseMove, at, header->viewport()->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &move);
        }
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, end);
    }
    void SelectPosition(int position) { form->pozicia->setCurrentRow(position); }
    // Types text into the name cell of a row, the way a user does: select
    // the cell, type, Enter.
    void TypeName(int row, const QString& text)
    {
        ClickCell(TFrameGrid::kNameColumn, row);
        TypeKeys(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Types characters, any of U+0001 to U+FFFF, into whatever has the focus,
    // as a keyboard does.
    static void TypeKeys(const QString& text)
    {
        for (const QChar ch : text) {
            const int key = ch.unicode() < 0x80 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown);
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, key, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(QApplication::focusWidget(), &event);
            }
        }
    }
    QString NameCell(int row) const { return form->pgm->CellText(TFrameGrid::kNameColumn, row); }
    QString TimeCell(int row) const { return form->pgm->CellText(TFrameGrid::kTimeColumn, row); }

    QTemporaryDir settingsFolder;
    QTemporaryDir files;
    TSettingsStore store;
    TScriptedPrompts prompts;
    QString autosaveFolder;  // none unless a test sets one before opening the window
    QString userFonts = files.filePath(QStringLiteral("user/fonts"));
    std::unique_ptr<TForm1> form;
};

}  // namespace lumivane::testing
