/*
 * Builds one grid row per offer and reads the decisions back from the radio buttons. The
 * constructor fills rows_ in the order of the offers, so a row number is also the offer's index.
 * Turning a Recover button on calls RecoverChosen, which moves any other row off Recover, so at
 * most one stays chosen. Choices() has the user's answer only after the dialog is accepted.
 */
#include "editor/recovery/recoveryDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lumivane {

namespace {

// The order is fixed by use: index 0 is Recover and 2 is Later wherever rows_ is read, and
// ChoiceButton takes the enum's value as the index. Captions, columns and enum have to change
// together.
constexpr std::array<TRecoveryChoice, 3> kChoices = {TRecoveryChoice::Recover, TRecoveryChoice::Discard,
                                                     TRecoveryChoice::Later};
constexpr std::array<const char*, 3> kChoiceCaptions = {"Recover", "Discard", "Later"};

// Text wider than this (a long file name, a reason naming a deep path) is
// cut in the middle, so that the choices stay in sight; the tip has it whole.
constexpr int kMaxTextWidth = 320;

QString ProjectName(const TRecoveryOffer& offer)
{
    return offer.originalName.isEmpty() ? QStringLiteral("(never saved)")
                                        : QFileInfo(offer.originalName).fileName();
}

// An autosave is stamped in UTC, so the time is converted before it is shown.
QString WrittenText(const TRecoveryOffer& offer)
{
    return QLocale().toString(offer.written.toLocalTime(), QLocale::ShortFormat);
}

QString Description(const TRecoveryOffer& offer, const QFontMetrics& metrics)
{
    // Cut first, then escaped: the other way round, the width would count "&amp;" as five
    // characters and the cut could fall inside it.
    const auto fitted = [&metrics](const QString& text) {
        return metrics.elidedText(text, Qt::ElideMiddle, kMaxTextWidth).toHtmlEscaped();
    };
    // Both values go into one arg() call, so a "%2" within a file name is not taken for a
    // placeholder.
    QString text =
        QStringLiteral("<b>%1</b><br>%2").arg(fitted(ProjectName(offer)), WrittenText(offer).toHtmlEscaped());
    if (!offer.problem.isEmpty())
        text += QStringLiteral("<br>%1").arg(fitted(offer.problem));
    return text;
}

}  // namespace

TRecoveryDialog::TRecoveryDialog(const std::vector<TRecoveryOffer>& offers, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecoveryDialog"));
    setWindowTitle(QStringLiteral("Recover unsaved work"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("These projects were not saved when an editor ended:"), this);
    layout->addWidget(intro);

    // Has no parent yet; the scroll area takes ownership in setWidget.
    auto* list = new QWidget;
    auto* grid = new QGridLayout(list);
    bool recoverChosen = false;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const TRecoveryOffer& offer = offers[i];
        const int row = static_cast<int>(i);
        auto* thumbnail = new QLabel(list);
        if (!offer.thumbnail.isNull())
            thumbnail->setPixmap(QPixmap::fromImage(offer.thumbnail));
        thumbnail->setAccessibleName(QStringLiteral("Thumbnail"));
        grid->addWidget(thumbnail, row, 0);
        auto* description = new QLabel(list);
        description->setTextFormat(Qt::RichText);
        // Set after construction because the cut to width needs the label's own font.
        description->setText(Description(offer, description->fontMetrics()));
        description->setToolTip(offer.problem.isEmpty()
                                    ? offer.originalName
                                    : offer.originalName + QLatin1Char('\n') + offer.problem);
        grid->addWidget(description, row, 1);

        // Each row needs its own group. The buttons all share the parent `list`, and without
        // groups Qt would allow one checked button among all the rows.
        auto* group = new QButtonGroup(list);
        std::array<QRadioButton*, 3> buttons{};
        for (std::size_t c = 0; c < kChoices.size(); ++c) {
            buttons[c] = new QRadioButton(QString::fromLatin1(kChoiceCaptions[c]), list);
            buttons[c]->setAccessibleName(buttons[c]->text());
            // Every row has the same three choices: a screen reader tells
            // them apart by their project.
            buttons[c]->setAccessibleDescription(
                QStringLiteral("%1, written %2").arg(ProjectName(offer), WrittenText(offer)));
            group->addButton(buttons[c]);
            grid->addWidget(buttons[c], row, 2 + static_cast<int>(c));
        }
        QRadioButton* recover = buttons[0];
        // An offer with a problem has no readable project, so it can only be discarded or kept.
        recover->setEnabled(offer.problem.isEmpty());
        // The first row that can be recovered gets Recover, the rest Later. With a problem in row
        // 0 and none in rows 1 and 2, the start is Later, Recover, Later.
        const bool chosen = !recoverChosen && recover->isEnabled();
        recoverChosen = recoverChosen || chosen;
        (chosen ? recover : buttons[2])->setChecked(true);
        // Connected after the initial choice is set, so RecoverChosen does not run while rows_ is
        // still being filled. Only switching on matters: the switch-off that RecoverChosen causes
        // in another row ends here.
        connect(recover, &QRadioButton::toggled, this, [this, row](bool on) {
            if (on)
                RecoverChosen(row);
        });
        rows_.push_back(buttons);
    }
    grid->setColumnStretch(1, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows scroll up and down only: the choices always stand in sight,
    // beside texts cut to kMaxTextWidth.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no horizontal bar, a narrower area would hide the right-hand buttons. The vertical
    // bar's width is added because it takes its space from the rows: 500 for the list and 15 for
    // the bar give 515.
    scroll->setMinimumWidth(list->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    layout->addWidget(scroll, 1);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    // With the focus on OK, the Enter key accepts the choices as they stand.
    buttons_->button(QDialogButtonBox::Ok)->setFocus();
}

// Checking Later is enough: the row's group then unchecks Recover. If row 0 was on Recover and the
// user picks row 2, row 0 ends on Later.
void TRecoveryDialog::RecoverChosen(int row)
{
    // One project fits the window: another row that was to be recovered is
    // kept for later instead.
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (static_cast<int>(r) != row && rows_[r][0]->isChecked())
            rows_[r][2]->setChecked(true);
}

std::vector<TRecoveryChoice> TRecoveryDialog::Choices() const
{
    // Later is the answer that touches no autosave, so it stands for a dialog that was cancelled
    // or is still open.
    std::vector<TRecoveryChoice> choices(rows_.size(), TRecoveryChoice::Later);
    if (result() != QDialog::Accepted)
        return choices;
    // A row's group keeps one button checked, so each row sets its choice once.
    for (std::size_t r = 0; r < rows_.size(); ++r)
        for (std::size_t c = 0; c < kChoices.size(); ++c)
            if (rows_[r][c]->isChecked())
                choices[r] = kChoices[c];
    return choices;
}

QRadioButton* TRecoveryDialog::ChoiceButton(int row, TRecoveryChoice choice) const
{
    // Tested while still signed: a negative row turned into size_t would be a huge index.
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return nullptr;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(choice)];
}

}  // namespace lumivane
