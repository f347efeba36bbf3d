#pragma once
// A business database with a year of documents for the close, the reverse close, backup and restore: stock in
// two warehouses (one row at zero), a supplier and a customer owing, goods borrowed and lent, and a purchase
// order; the accounting year 2026 open in the operators database.
#include <QStringList>
#include <functional>

#include "support/postingfixture.h"

class AdminTest : public PostingTest {
protected:
    void SetUp() override;
    void TearDown() override;  // the windows a test opened go
    // The year's documents SetUp makes in the databases of m_db, over baseData().
    void books();
    // A shop's single PC: a data folder of its own on the embedded files, whose settings file holds `password`, with
    // the books SetUp makes (and what `more` adds to them), and the backup its backup makes of it into its folder
    // "sybak": the path of the pair's main file. The test's installation is the current one again afterwards.
    // `closesTheYear`: the PC closes 2026 through the year-end close first, leaving its archive bak2026.mdb in its
    // data folder.
    QString singlePcBackup(const QString& password, const std::function<void(Connection&)>& more = {},
                           bool closesTheYear = false);
    QString singlePcDir() const { return dir() + "/pc"; }

    // Runs a menu command as the user does, with the answers given; the connection of the fixture is let go
    // first, as the commands need the databases to themselves.
    void command(const char* item, std::initializer_list<int> answers = {});
    ConnectionPtr db();  // the business database again (a command may have replaced it)
    // Row counts of every document and opening table, and the balances, as one text.
    QString content(const QString& connStr);
    QStringList years();  // CountInfo as "year|BeginDate|EndDate|bz|BakDataName", oldest first
    QString operators();  // czyb's names, passwords and rights
    bool archiveExists(int year);
    // The close's refusal where the archive of 2026 holds `count` documents the live data lack, `numbers` the first
    // of them.
    static QString archiveKeptText(int count, const QStringList& numbers);

    qint64 m_customer = 0, m_g1 = 0, m_g2 = 0, m_g3 = 0;
};

// The administrator logged in on `date` as the login window chooses the database and the year.
void loginOn(const QDate& date);
