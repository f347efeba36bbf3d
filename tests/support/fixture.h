#pragma once
// A fresh data folder per test, made by the project's own creation code, and a logged-in context.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <memory>

#include "core/db.h"

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in as the administrator on the business database with the given business date.
    void loginAsAdmin(const QDate& businessDate = QDate(2026, 12, 16));
    ConnectionPtr mainDb();     // a connection to the working database
    ConnectionPtr accountDb();  // a connection to the operators database
    QString dir() const { return m_dir->path(); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace TestSupport {
// Copies a data folder made once per test process into `appDir` and points the program at it.
void makeDataFolder(const QString& appDir);
// The administrator logged in on the business database of `businessDate`'s year, with every right.
void loginAsAdmin(const QDate& businessDate);
// Clears the message-box, dialog and file seams' logs and scripts.
void clearSeams();
// Grants or withdraws one position of the logged-in operator's rights (Rights::Position).
void setRight(int position, bool granted);
}  // namespace TestSupport
