// Every window of the editor, open at once with things to say, walked
// through QAccessible: no label shows a text that a screen reader does not
// hear, and a change of a label's text is announced.
#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include "editor/content/exportDialog.h"
#include "editor/content/fontEditor.h"
#include "editor/content/fontEditorFeature.h"
#include "editor/content/fontImportDialog.h"
#include "editor/content/newFontDialog.h"
#include "editor/content/pictureImportDialog.h"
#include "editor/content/textEffectDialog.h"
#include "editor/frames/memoryTable.h"
#include "editor/playback/signView.h"
#include "editor/playback/signViewFeature.h"
#include "editor/recovery/recoveryDialog.h"
#include "editor/transfer/Unit2.h"
#include "editor/transfer/differencesDialog.h"
#include "editor/widgets/statusLine.h"
#include "model/memoryUse.h"
#include "tests/editor/accessibleNames.h"
#include "tests/editor/editorFixture.h"
#include "text/fontImport.h"

namespace lumivane::testing {
namespace {

// What a label shows, as plain text without its mnemonic marks.
QString Shown(const QLabel& label)
{
    // Takes the text as the label would draw it. HTML is flattened first, then the mnemonic marks
    // go, so the result can be compared with what the accessibility interface returns.
    QString text = label.text();
    // Qt::AutoText leaves the choice to the label, which asks mightBeRichText() in the same way.
    // Without this branch, markup tags would count as text that nobody hears.
    if (label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    // The pattern matches an ampersand not followed by another one. "&File" becomes "File", and "A
    // && B" loses the second of its pair and ends as "A & B". The replace that follows deals with
    // pairs left over from longer runs: "&&&&" is cut to "&&&" and then to "&&".
    if (label.buddy() != nullptr || text.contains(QLatin1Char('&')))
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")))
            .replace(QStringLiteral("&&"), QStringLiteral("&"));
    return text;
}

// Each visible label of the windows shown whose text is not what the
// accessibility interface gives, by name or by description.
QStringList UnheardLabels()
{
    // Collects one line per mismatch instead of stopping at the first, so a single run names them
    // together.
    QStringList unheard;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        // The search is recursive and also enters child windows. A label in a dialog that is a
        // child of another shown window is therefore visited under both, and a mismatch there is
        // listed twice.
        for (QLabel* label : window->findChildren<QLabel*>()) {
            const QString shown = Shown(*label);
            // isVisible() is false as soon as an ancestor is hidden, so labels on pages not shown
            // are passed over, and so are labels with nothing to say.
            if (!label->isVisible() || shown.isEmpty())
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
            const QString name = accessible->text(QAccessible::Name);
            // One match is enough. A label of several lines may give its first line as the name
            // and the whole text as the description, as TLiveLabel does below.
            if (shown != name && shown != accessible->text(QAccessible::Description))
                unheard << QStringLiteral("%1/%2 shows \"%3\", is heard as \"%4\"")
                               .arg(window->objectName(), label->objectName(), shown, name);
        }
    }
    return unheard;
}

class AccessibleLabelsTest : public EditorTest {};

// The walk sees just what is open at that moment, so the windows are locals of this one test and
// stay alive until it ends. A new window of the editor has to be shown here, before
// UnheardLabels() is called, to be covered.
TEST_F(AccessibleLabelsTest, EveryWindowsLabelsAreHeardAsTheyAreSeen)
{
    TForm1& form = ShowWithUserFonts();
    TypeName(0, QStringLiteral("Hello"));
    form.ShowFrame(0, 0);
    ShowStatusNotice(form, QStringLiteral("A notice"));

    // The sign view, playing the position.
    QTest::keyClick(&form, Qt::Key_F5);
    auto* signView = form.findChild<TSignViewFeature*>(QStringLiteral("SignViewFeature"));
    // The next line dereferences the pointer, so the test has to stop here when the feature is not
    // found.
    ASSERT_NE(signView, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&signView->View()));

    // The transfer dialog, saying why no cable was found.
    TForm2 transfer(store, prompts, &form, [] { return QStringList{}; });
    transfer.show();
    transfer.ShowStatus(QStringLiteral("Programming cable not found\nttyS0: no answer"));

    // A text effect with letters replaced, characters left out and a cost.
    TTextEffectDialog effect(form.project(), 0, true, form.fonts(), 0, &form);
    effect.show();
    effect.SetValues(QString::fromUtf8("Łódź ☃\u200D"), TTextEffect{});

    // The differences of a project with the sign.
    TmyProject sign;
    sign.lines[0] = "Open";
    TmyProject project;
    // The two projects differ both ways: this one has a frame of 10 ticks at position 2, the
    // sign's has the line "Open".
    project.positions[2].Add(project.AddScreen(), 10);
    // The comparison has to come before the next statement, which moves both projects into the
    // dialog and leaves nothing to compare.
    TProjectDiff diff = CompareProjects(project, sign);
    TDifferencesDialog differences(std::move(project), std::move(sign), std::move(diff),
                                   QStringLiteral("ttyUSB0"), &form);
    differences.show();

    TMemoryDialog memory(&form);
    memory.Show(MeasureMemory(form.project()));
    memory.show();

    TExportDialog exporting(&form, TExportChoice{});
    exporting.show();
    TRecoveryOffer offer;
    // Just a name for the dialog to show; the test makes no file at this path.
    offer.originalName = files.filePath(QStringLiteral("show.gdf"));
    offer.written = QDateTime::currentDateTimeUtc();
    TRecoveryDialog recovery({offer}, &form);
    recovery.show();
    TNewFontDialog newFont(prompts, 10, &form);
    newFont.show();

    // The test needs this font installed at exactly this path and stops at the next line where it
    // is absent.
    QFile ttf(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
    ASSERT_TRUE(ttf.open(QIODevice::ReadOnly));
    const QByteArray bytes = ttf.readAll();
    std::vector<uint8_t> file(bytes.begin(), bytes.end());
    // The faces are read while the bytes are still here; building the dialog moves the vector
    // away.
    const FontFaces faces = ListFontFaces(file);
    ASSERT_FALSE(faces.faces.empty());
    TFontImportDialog fontImport(ttf.fileName(), faces, std::move(file), &form);
    fontImport.show();

    // A picture to import, its cost and values shown.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QString pictureName = files.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(picture.save(pictureName));
    TPictureImportDialog pictureImport(form.project(), 0, {pictureName}, TImportOptions{}, &form);
    pictureImport.show();
    // The dialog is not ready as soon as it is shown. qWaitFor() keeps the event loop running
    // while it polls, for at most 5000 ms.
    ASSERT_TRUE(QTest::qWaitFor([&pictureImport] { return pictureImport.Ready(); }, 5000));

    TFontEditor& fontEditor = form.fontEditor().Editor();
    // at() throws when the list is empty, so the form must have been shown with at least one font,
    // which ShowWithUserFonts() has to provide.
    fontEditor.Open(*form.fonts().fonts.at(0));
    fontEditor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fontEditor));
    // Handles what the windows have queued, so that the labels are read in their settled state.
    QApplication::processEvents();

    const QStringList unheard = UnheardLabels();
    EXPECT_TRUE(unheard.isEmpty()) << unheard.join(QLatin1Char('\n')).toStdString();

    // On a position without frames the grid tells it has no lamps to show.
    SelectPosition(7);
    QApplication::processEvents();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.DrawGrid1)->text(QAccessible::Description),
              QStringLiteral("empty: position 07 has no frames"));
    SelectPosition(0);
    form.ShowFrame(0, 0);
    // Back on a position with a frame the description has to change again. Its beginning is enough
    // here, since the rest depends on the lamps.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form.DrawGrid1)
                    ->text(QAccessible::Description)
                    .startsWith(QStringLiteral("column ")));
}

// The second constructor argument is the name given while the label is empty. Once there is text,
// its first line is the name and, when there are more lines, the whole text is the description.
TEST(LiveLabel, ItsNameFollowsTheTextAndEachChangeIsAnnounced)
{
    TLiveLabel label(QStringLiteral("CostLabel"), QStringLiteral("Memory cost"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Memory cost"));
    // A named object, so that it lives through the changes below; Of() later returns what was
    // gathered for the label.
    const AccessibleNames names;
    label.SetText(QStringLiteral("adds 2 frames"));
    label.SetText(QStringLiteral("does not fit\nstep 3 is the smallest that fits"));
    label.SetText(QString());
    // Emptying the label brings back the name from the constructor instead of leaving it nameless.
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Memory cost"));
    // Announcements can be counted on only while accessibility is active, so the list is not
    // checked otherwise.
    if (QAccessible::isActive()) {
        // Three calls of SetText() give three entries: the two-line text is announced by its first
        // line, the empty one by the label's fixed name.
        EXPECT_EQ(AccessibleNames::Of(&label),
                  (QStringList{QStringLiteral("adds 2 frames"), QStringLiteral("does not fit"),
                               QStringLiteral("Memory cost")}));
    }
    label.SetText(QStringLiteral("does not fit\nstep 3 is the smallest that fits"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("does not fit"));
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QStringLiteral("does not fit\nstep 3 is the smallest that fits"));
    // Plain text, whatever it holds.
    label.SetText(QStringLiteral("<b>Łódź</b>"));
    // The tags are part of the name here, so the label must not let Qt guess at rich text.
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("<b>Łódź</b>"));
}

}  // namespace
}  // namespace lumivane::testing
