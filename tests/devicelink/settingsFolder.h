#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "devicelink/settingsStore.h"
#include "tests/testSettings.h"

namespace lumivane::testing {

// Keeps the user's settings out of reach: QSettings keeps its files in a
// temporary folder while the fixture lives (UseTestSettings).
class SettingsFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        UseTestSettings(folder.path());
    }

    // The store's values as another program would see them.
    QSettings Raw() const { return StoredSettings(); }

    QTemporaryDir folder;
};

}  // namespace lumivane::testing
