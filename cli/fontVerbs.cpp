#include "cli/cliSupport.h"
#include "cli/textScreens.h"
#include "cli/verbs.h"

namespace lumivane::cli {

RenderTextScreen MakeTextScreenRenderer(const QString& /*fontsDir*/)
{
    return [](TmyScreen&, const QString&, QString& error) {
        error = QStringLiteral("text screens need the font library, which is not built yet");
        return false;
    };
}

int RunFonts(const QStringList&) { return Fail(QStringLiteral("fonts: not built yet")); }
int RunRender(const QStringList&) { return Fail(QStringLiteral("render: not built yet")); }
int RunFontImport(const QStringList&) { return Fail(QStringLiteral("font-import: not built yet")); }

}  // namespace lumivane::cli
