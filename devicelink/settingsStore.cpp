/*
 * Keeps named texts and integers in a per-user QSettings object that exists only between a
 * successful OpenSettings and CloseSettings. Every read and write first checks for that object, so
 * callers need not know whether opening worked. Both public writers go through Write, which
 * flushes at once and turns a failure into an exception; of the readers, only ReadSetting throws.
 */
#include "devicelink/settingsStore.h"

#include <QSettings>

namespace lumivane {

TSettingsStore::TSettingsStore() = default;
TSettingsStore::~TSettingsStore() = default;

void TSettingsStore::OpenSettings()
{
    auto settings =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QString::fromLatin1(kOrganization), QString::fromLatin1(kApplication));
    // Returning here drops the new object and leaves settingsKey as it was, so a store that was
    // closed stays closed.
    if (settings->status() != QSettings::NoError || !settings->isWritable()) return;
    settingsKey = std::move(settings);
}

void TSettingsStore::CloseSettings()
{
    if (settingsKey) settingsKey->sync();
    settingsKey.reset();
}

int32_t TSettingsStore::ReadIntegerSetting(const QString& name) const
{
    return ReadOptionalIntegerSetting(name).value_or(0);
}

std::optional<int32_t> TSettingsStore::ReadOptionalIntegerSetting(const QString& name) const
{
    if (!settingsKey) return std::nullopt;
    const QVariant value = settingsKey->value(name);
    // A settings file keeps numbers as text; anything that is not a whole
    // number in 32 bits reads as nothing, as an unreadable value does.
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // Text " 42 " gives 42, while "3000000000" exceeds 32 bits and clears ok, so it reads as
        // nothing.
        const int32_t number = value.toString().trimmed().toInt(&ok, 10);
        if (ok) return number;
        return std::nullopt;
    }
    // A number that has not been through the text file can still carry its integer type.
    if (value.typeId() == QMetaType::Int) return value.toInt();
    return std::nullopt;
}

QString TSettingsStore::ReadSetting(const QString& name) const
{
    if (!settingsKey) return {};
    const QVariant value = settingsKey->value(name);
    if (!value.isValid()) return {};
    if (value.typeId() != QMetaType::QString)
        throw SettingsError(QStringLiteral("%1: the value \"%2\" is not a text")
                                .arg(settingsKey->fileName(), name)
                                .toStdString());
    return value.toString();
}

void TSettingsStore::WriteSetting(const QString& name, const QString& value)
{
    Write(name, value);
}

void TSettingsStore::WriteIntegerSetting(const QString& name, int32_t value)
{
    Write(name, static_cast<int>(value));
}

void TSettingsStore::Write(const QString& name, const QVariant& value)
{
    if (!settingsKey) return;
    settingsKey->setValue(name, value);
    // setValue only changes the copy in memory; without this sync the status below would not yet
    // tell whether the value could be stored.
    settingsKey->sync();
    if (settingsKey->status() != QSettings::NoError)
        throw SettingsError(
            QStringLiteral("%1: cannot store \"%2\"").arg(settingsKey->fileName(), name).toStdString());
}

}  // namespace lumivane
