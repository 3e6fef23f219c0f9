#include "cli/cliSupport.h"
#include "cli/verbs.h"
namespace lumivane::cli {
int RunInfo(const QStringList&) { return Fail(QStringLiteral("info: not built yet")); }
int RunDump(const QStringList&) { return Fail(QStringLiteral("dump: not built yet")); }
int RunBuild(const QStringList&) { return Fail(QStringLiteral("build: not built yet")); }
}
