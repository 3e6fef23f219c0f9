// The Help menu: the keyboard shortcuts, the quick start and About.
#include "editor/help/helpFeature.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "editor/help/shortcutList.h"
#include "editor/widgets/actionRegistry.h"
#include "editor/widgets/editorView.h"
#include "formats/formatLibraries.h"
#include "text/textLibraries.h"

namespace lumivane {

namespace {

// The README, built into the program with the picture it shows.
constexpr const char* kReadme = ":/help/README.md";
// In pixels, well inside the 720 that the Quick start window opens with.
constexpr int kPictureWidth = 400;

// Shows the dialog without blocking the main window. For one that is already open show() changes
// nothing, so the other two calls bring it out from behind other windows.
void ShowWindow(QDialog& dialog)
{
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

}  // namespace

// Cuts the section out by text positions, heading included, and trims the blank space around it.
// The heading must fill a whole line that follows a line break.
QString QuickStartMarkdown(const QString& readme)
{
    static const QRegularExpression heading(QStringLiteral("^## "), QRegularExpression::MultilineOption);
    const qsizetype start = readme.indexOf(QStringLiteral("\n## Quick start\n"));
    if (start < 0)
        return {};
    // start is the line break before the heading, so searching from start + 2, past the first #,
    // keeps the heading from finding itself. In "A\n## Quick start\nB\n## C" start is 1 and end is
    // 19: mid takes 17 characters from 2, and trimmed drops the last line break. Headings with
    // three # do not match and stay in the section. Without a later heading, -1 takes the rest.
    const qsizetype end = readme.indexOf(heading, start + 2);
    return readme.mid(start + 1, end < 0 ? -1 : end - start - 1).trimmed();
}

QString AboutText(const QString& caption)
{
    // qVersion() names the Qt library loaded at run time, which can differ from the one the
    // program was compiled with.
    QStringList libraries = {QStringLiteral("Qt %1 (LGPL 3)").arg(QLatin1String(qVersion()))};
    for (const std::string& library : TextLibraries())
        libraries << QString::fromStdString(library);
    libraries << FormatLibraries();
    const QString version = QCoreApplication::applicationVersion();
    // One arg() call fills all three places, so a "%1" inside the caption or a library's name is
    // not taken for a place to fill. Without an application version %2 becomes empty and the
    // paragraph starts at "An editor".
    return QStringLiteral(
               "# %1\n\n"
               "%2An editor for monochrome LED matrix signs; lumivane-cli does its jobs in scripts.\n\n"
               "**Licence.** Lumivane is proprietary software of its developers. Its tool bar icons were drawn "
               "for it. The fonts it ships come from X.Org: the Misc-Fixed fonts are in the public domain, the "
               "Sony 8x16 font is under Sony Corp.'s notice (fonts.md, beside the fonts' documentation).\n\n"
               "**Libraries.** %3; FreeType under the FreeType licence, ICU under the Unicode licence, giflib "
               "under the MIT licence, libpng under its own.\n")
        .arg(caption, version.isEmpty() ? QString() : QStringLiteral("Version %1. ").arg(version),
             libraries.join(QStringLiteral(", ")));
}

// The commands go through the registry before they enter the menu, as the shortcut list is built
// from the registry. The view's window is the parent and deletes this object; view is kept by
// reference and must outlive it.
THelpFeature::THelpFeature(TEditorView& view, QMenuBar& menuBar, const QString& caption)
    : QObject(view.Window()), view_(view), caption_(caption)
{
    setObjectName(QStringLiteral("HelpFeature"));
    QWidget* window = view.Window();
    TActionRegistry& actions = view.Actions();
    actShortcuts = actions.Add(window, {"actShortcuts", QStringLiteral("&Keyboard shortcuts"), nullptr,
                                        QStringLiteral("Every command and its keys")});
    // HelpContents is the platform's own key for help, F1 on Windows.
    actQuickStart = actions.Add(window, {"actQuickStart", QStringLiteral("&Quick start"), nullptr,
                                         QStringLiteral("The first steps, from a word to the sign"),
                                         QKeySequence(QKeySequence::HelpContents)});
    actAbout = actions.Add(window, {"actAbout", QStringLiteral("&About Lumivane"), nullptr,
                                    QStringLiteral("The version, the licence and the libraries")});
    MenuHelp = menuBar.addMenu(QStringLiteral("&Help"));
    MenuHelp->setObjectName(QStringLiteral("MenuHelp"));
    MenuHelp->addAction(actShortcuts);
    MenuHelp->addAction(actQuickStart);
    MenuHelp->addSeparator();
    MenuHelp->addAction(actAbout);
    connect(actShortcuts, &QAction::triggered, this, &THelpFeature::ShortcutsClick);
    connect(actQuickStart, &QAction::triggered, this, &THelpFeature::QuickStartClick);
    connect(actAbout, &QAction::triggered, this, &THelpFeature::AboutClick);
}

void THelpFeature::ShortcutsClick()
{
    // A new list fills itself in its constructor. One kept from an earlier click is filled again,
    // to pick up commands and keys that have changed since.
    if (shortcuts_ == nullptr)
        shortcuts_ = new TShortcutList(view_.Actions(), *view_.Window());
    else
        shortcuts_->Refill();
    ShowWindow(*shortcuts_);
}

// Builds a dialog but does not show it, so the caller can size it first. text is an output: it
// receives the browser, which the dialog owns.
QDialog* THelpFeature::TextWindow(const char* name, const QString& title, const QString& markdown,
                                  QTextBrowser*& text)
{
    auto* dialog = new QDialog(view_.Window());
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(title);
    auto* column = new QVBoxLayout(dialog);
    text = new QTextBrowser(dialog);
    text->setObjectName(QStringLiteral("txtHelp"));
    text->setAccessibleName(title);
    text->setOpenExternalLinks(true);
    // The README's picture is built in beside it.
    text->setSearchPaths({QStringLiteral(":/help")});
    text->setMarkdown(markdown);
    // Pictures at a width that leaves the steps in view.
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            QTextImageFormat image = fragment.fragment().charFormat().toImageFormat();
            // Fragments of ordinary text give an invalid image format and keep their look.
            if (!image.isValid())
                continue;
            image.setWidth(kPictureWidth);
            QTextCursor cursor(text->document());
            // The first call moves the anchor along, the second leaves it at the fragment's start,
            // so the new format covers exactly the picture.
            cursor.setPosition(fragment.fragment().position());
            cursor.setPosition(fragment.fragment().position() + fragment.fragment().length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    column->addWidget(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    column->addWidget(buttons);
    // The Close button has the reject role, and reject() hides the dialog without deleting it. The
    // QPointer therefore stays set and the next click shows the same window.
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return dialog;
}

void THelpFeature::QuickStartClick()
{
    if (quickStart_ == nullptr) {
        QFile readme(QString::fromLatin1(kReadme));
        // A README that cannot be opened counts as empty text, and the window then opens without
        // steps.
        const QString text = readme.open(QIODevice::ReadOnly) ? QString::fromUtf8(readme.readAll()) : QString();
        QTextBrowser* browser = nullptr;
        quickStart_ = TextWindow("QuickStart", QStringLiteral("Quick start"), QuickStartMarkdown(text), browser);
        quickStart_->resize(720, 640);
    }
    ShowWindow(*quickStart_);
}

void THelpFeature::AboutClick()
{
    // The text is made once and kept with the window. It is built again only if the dialog has
    // been deleted, which sets the QPointer to null.
    if (about_ == nullptr) {
        QTextBrowser* browser = nullptr;
        about_ = TextWindow("About", QStringLiteral("About Lumivane"), AboutText(caption_), browser);
        about_->resize(520, 300);
    }
    ShowWindow(*about_);
}

}  // namespace lumivane
