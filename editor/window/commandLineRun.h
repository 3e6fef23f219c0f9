#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace lumivane {

class TEditorView;
class TForm2;
class TProjectDocument;

// The editor's command line, walked once after the window is first shown:
// display files to open ("-f FILE" for any name), "-x" writes the project to
// the sign, "-0" and "-1" switch the cable, "-q" closes without asking. Its
// status is 1 when a file did not load or a transfer or cable command
// failed; without a display the run ends at the first failure.
class TCommandLineRun : public QObject {
    Q_OBJECT

public:
    // What "-x" needs of the window: "Transfer data" (false when the dialog
    // was not shown) and why the project does not fit the sign's memory.
    struct TTransferHooks {
        std::function<bool()> transferData;
        std::function<QString()> doesNotFitMessage;
    };

    TCommandLineRun(TProjectDocument& document, TEditorView& view, TTransferHooks hooks,
                    QObject* parent = nullptr);

    // The program's arguments after its name.
    void SetArguments(const QStringList& arguments) { arguments_ = arguments; }
    // The transfer dialog "-x", "-0" and "-1" use; none makes them do nothing
    // ("-x") or fail ("-0", "-1").
    void SetTransferDialog(TForm2* dialog) { form2_ = dialog; }
    void Run();
    // 0 when every file loaded and every transfer and cable command
    // succeeded, else 1.
    int Status() const { return status_; }
    // "-q" (or a failure without a display) closes the window without the
    // question.
    bool Quitting() const { return quitting_; }

private:
    // Ends the run with status 1 and says why on standard error; `told`
    // when a box already said it.
    void Failed(const QString& what, bool told = false);
    void WriteToSign(bool lastLoadFailed, const QString& lastFile);
    void Quit();

    TProjectDocument& document_;
    TEditorView& view_;
    TTransferHooks hooks_;
    TForm2* form2_ = nullptr;
    QStringList arguments_;
    int status_ = 0;
    bool quitting_ = false;
};

}  // namespace lumivane
