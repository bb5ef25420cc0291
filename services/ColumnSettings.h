// What the user arranged in the services window, kept per view (a service
// type or "*ALL*") in the user's settings: the column order, hidden columns,
// widths the user gave, and the window's size and place. Columns are stored
// by key, so the settings outlive a change of the grid's columns.
#pragma once

#include "services/ColumnLayout.h"

#include <QByteArray>
#include <QSettings>

#include <memory>
#include <optional>

class QString;

// The settings of this program for the user running it.
std::unique_ptr<QSettings> OpenUserSettings();

// The user's arrangement of the view, or none when the user changed nothing
// there (or since "Reset columns").
std::optional<TColumnArrangement> LoadUserArrangement(const QString& pView);
void SaveUserArrangement(const QString& pView, const TColumnArrangement& pArrangement);
void ForgetUserArrangement(const QString& pView);

QByteArray LoadWindowGeometry(const QString& pView);
void SaveWindowGeometry(const QString& pView, const QByteArray& pGeometry);
