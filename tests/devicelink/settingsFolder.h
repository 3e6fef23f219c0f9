#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "devicelink/settingsStore.h"

namespace lumivane::testing {

// Keeps the user's settings out of reach: QSettings keeps its files in a
// temporary folder while the fixture lives.
class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }

    // The store's values as another program would see them.
    QSettings Raw() const
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                         QString::fromLatin1(TSettingsStore::kOrganization),
                         QString::fromLatin1(TSettingsStore::kApplication));
    }

    QTemporaryDir folder;
};

}  // namespace lumivane::testing
