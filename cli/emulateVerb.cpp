#include "cli/cliSupport.h"
#include "cli/verbs.h"

namespace lumivane::cli {

int RunEmulate(const QStringList&) { return Fail(QStringLiteral("emulate: not built yet")); }

}  // namespace lumivane::cli
