/*
 * Shows the offers as rows of a scrolling grid and turns the checked radio buttons into one choice
 * per offer. Each row's three buttons go into rows_ at the offer's index, and the other methods
 * work from that table alone. The toggled signal of a Recover button leads to RecoverChosen, which
 * keeps a single row on Recover. Choices() gives the user's answer once the dialog has been
 * accepted.
 */
#include "editor/recoveryDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lumivane {

namespace {

// These positions are also the indexes into a row of rows_, and ChoiceButton casts the enum
// straight to one. A new order here needs the same order in the captions and the enum.
constexpr std::array<TRecoveryChoice, 3> kChoices = {TRecoveryChoice::Recover, TRecoveryChoice::Discard,
                                                     TRecoveryChoice::Later};
constexpr std::array<const char*, 3> kChoiceCaptions = {"Recover", "Discard", "Later"};

// The label shows this as rich text, so the name and the problem are escaped: a "<" in a file name
// would otherwise start a tag. The name loses its folder here, and the tip gives the full path.
QString Description(const TRecoveryOffer& offer)
{
    const QString name = offer.originalName.isEmpty() ? QStringLiteral("(never saved)")
                                                      : QFileInfo(offer.originalName).fileName();
    // One arg() call fills both places at once; a "%2" in the name stays as it is.
    QString text = QStringLiteral("<b>%1</b><br>%2")
                       .arg(name.toHtmlEscaped(),
                            QLocale().toString(offer.written.toLocalTime(), QLocale::ShortFormat));
    if (!offer.problem.isEmpty())
        text += QStringLiteral("<br>%1").arg(offer.problem.toHtmlEscaped());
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

    auto* list = new QWidget;
    auto* grid = new QGridLayout(list);
    bool recoverChosen = false;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const TRecoveryOffer& offer = offers[i];
        const int row = static_cast<int>(i);
        auto* thumbnail = new QLabel(list);
        // An offer without a picture keeps an empty label, so the columns stay the same.
        if (!offer.thumbnail.isNull())
            thumbnail->setPixmap(QPixmap::fromImage(offer.thumbnail));
        thumbnail->setAccessibleName(QStringLiteral("Thumbnail"));
        grid->addWidget(thumbnail, row, 0);
        auto* description = new QLabel(Description(offer), list);
        description->setTextFormat(Qt::RichText);
        description->setToolTip(offer.originalName);
        grid->addWidget(description, row, 1);

        // Makes the three buttons exclusive within the row. As children of the same `list` they
        // would otherwise exclude those of other rows too.
        auto* group = new QButtonGroup(list);
        std::array<QRadioButton*, 3> buttons{};
        for (std::size_t c = 0; c < kChoices.size(); ++c) {
            buttons[c] = new QRadioButton(QString::fromLatin1(kChoiceCaptions[c]), list);
            buttons[c]->setAccessibleName(buttons[c]->text());
            group->addButton(buttons[c]);
            grid->addWidget(buttons[c], row, 2 + static_cast<int>(c));
        }
        QRadioButton* recover = buttons[0];
        recover->setEnabled(offer.problem.isEmpty());
        // True for one row at most: the first whose Recover is enabled. If all offers have
        // problems, every row starts on Later.
        const bool chosen = !recoverChosen && recover->isEnabled();
        recoverChosen = recoverChosen || chosen;
        (chosen ? recover : buttons[2])->setChecked(true);
        // Comes after setChecked, so the starting choice does not call RecoverChosen. Its effect
        // on other rows arrives here as `on` false and goes no further.
        connect(recover, &QRadioButton::toggled, this, [this, row](bool on) {
            if (on)
                RecoverChosen(row);
        });
        rows_.push_back(buttons);
    }
    grid->setColumnStretch(1, 1);
    auto* scroll = new QScrollArea(this);
    // The scroll area becomes the owner of `list`, which was made without a parent.
    scroll->setWidget(list);
    // Lets the grid grow with the dialog; the description column takes the extra width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
    buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons_->button(QDialogButtonBox::Ok)->setFocus();
}

// Sets only the Later button and leaves it to the row's group to clear Recover. Rows on Discard
// are not touched.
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
    // The answer for every offer unless OK was pressed, so closing the dialog discards nothing.
    std::vector<TRecoveryChoice> choices(rows_.size(), TRecoveryChoice::Later);
    if (result() != QDialog::Accepted)
        return choices;
    for (std::size_t r = 0; r < rows_.size(); ++r)
        for (std::size_t c = 0; c < kChoices.size(); ++c)
            if (rows_[r][c]->isChecked())
                choices[r] = kChoices[c];
    return choices;
}

QRadioButton* TRecoveryDialog::ChoiceButton(int row, TRecoveryChoice choice) const
{
    // The range is checked before the cast to size_t, which would turn -1 into a very large index.
    // Callers get null for a row that does not exist.
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return nullptr;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(choice)];
}

}  // namespace lumivane
