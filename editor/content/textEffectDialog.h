#pragma once

#include <QDialog>
#include <QString>

#include "editor/widgets/liveLabel.h"
#include "model/myAnim.h"
#include "text/effectCost.h"
#include "text/textEffect.h"
#include "text/transliterate.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace lumivane {

class TLampView;

// "Text effect": a text, a font, an effect and its values; the frames they
// make play in the lamp preview while the values change, and the cost line
// says what they add to the sign's memory. OK is enabled while there are
// frames and they fit; when they do not, the line says by how much and
// names the smallest step that fits.
class TTextEffectDialog : public QDialog {
    Q_OBJECT

public:
    // The frames are for `position` of the project; `canInsert` offers to
    // insert them before the current frame instead of appending them.
    TTextEffectDialog(const TmyProject& project, int position, bool canInsert, const TmyFonts& fonts,
                      int font, QWidget* parent = nullptr);

    // The values shown, and what they make.
    void SetValues(const QString& text, const TTextEffect& effect);
    QString Text() const;
    TTextEffect Effect() const;
    int Font() const;
    bool InsertChosen() const;
    const TEffectFrames& Frames() const { return frames_; }
    const TTransliteration& Converted() const { return converted_; }

    QLineEdit* TextBox = nullptr;
    QComboBox* FontBox = nullptr;
    QComboBox* EffectBox = nullptr;
    QSpinBox* StepBox = nullptr;
    QSpinBox* TimeBox = nullptr;
    TLiveLabel* TimeSeconds = nullptr;
    QSpinBox* HoldBox = nullptr;
    TLiveLabel* HoldSeconds = nullptr;
    QSpinBox* SpacingBox = nullptr;
    QSpinBox* BlinksBox = nullptr;
    QComboBox* PlaceBox = nullptr;
    QCheckBox* InsertBox = nullptr;
    TLampView* Preview = nullptr;
    TLiveLabel* NotesLabel = nullptr;
    TLiveLabel* CostLabel = nullptr;
    QDialogButtonBox* Buttons = nullptr;

private:
    // Makes the frames of the values shown and brings the preview, the
    // notes, the cost line and OK up to date.
    void Recompute();

    const TmyProject& project_;
    int position_;
    const TmyFonts& fonts_;
    TTransliterator transliterator_;
    TTransliteration converted_;
    TEffectFrames frames_;
    QString textShown_;  // the text the frames were last made of
    QString cutNote_;    // that it was cut to the limit, while it stays so
};

}  // namespace lumivane
