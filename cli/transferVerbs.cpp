#include "cli/cliSupport.h"
#include "cli/verbs.h"

namespace lumivane::cli {

int RunDetect(const QStringList&) { return Fail(QStringLiteral("detect: not built yet")); }
int RunWrite(const QStringList&) { return Fail(QStringLiteral("write: not built yet")); }
int RunRead(const QStringList&) { return Fail(QStringLiteral("read: not built yet")); }
int RunCable(const QStringList&) { return Fail(QStringLiteral("cable: not built yet")); }

}  // namespace lumivane::cli
