#pragma once

#include <QSettings>
#include <QString>

#include "devicelink/settingsStore.h"

namespace lumivane::testing {

// The settings store's values as another program sees them.
inline QSettings StoredSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromLatin1(TSettingsStore::kOrganization),
                     QString::fromLatin1(TSettingsStore::kApplication));
}

// Keeps a test's settings apart from the user's and from the test before.
// QSettings keeps its files in `folder`; Windows keeps them in the registry,
// which cannot be moved, so there the tests run in a Wine prefix of their
// own (tools/dev windows) and each starts from an empty key.
inline void UseTestSettings(const QString& folder)
{
#ifdef _WIN32
    (void)folder;
    StoredSettings().clear();
#else
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
#endif
}

// Where the store's values land: the described registry key on Windows, the
// settings file in `folder` elsewhere.
inline QString ExpectedSettingsPlace(const QString& folder)
{
#ifdef _WIN32
    (void)folder;
    return QStringLiteral("\\HKEY_CURRENT_USER\\Software\\Lumivane\\setings");
#else
    return folder + QStringLiteral("/Lumivane/setings.conf");
#endif
}

}  // namespace lumivane::testing
