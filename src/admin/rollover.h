#pragma once
// The year-end rollover: the closed year's documents emptied and its end state carried into the opening data
// (opening stock, opening payables and receivables with their opening documents, borrowed and lent goods).
#include <QDate>
#include <QString>

class Connection;

namespace Admin {

// What the closed year ends with, read before the rollover inside its transaction: the figures the new opening
// data must repeat.
struct YearEnd {
    struct Stock {
        qint64 ckid, spid;
        double qty;
    };
    struct Partner {
        qint64 id;
        int dwlx;
        double owed;
    };
    std::vector<Stock> stock;        // rows with a quantity, of goods that exist
    std::vector<Partner> partners;   // suppliers and customers with a balance
    std::vector<std::pair<qint64, double>> loans;  // goods item, net borrowed in (+) or lent out (-)
};

// Reads the year end on `c` (a transaction begun). False with the reason on a failure.
bool readYearEnd(Connection& c, YearEnd* end, QString* error);
// Runs the rollover on `c`, inside the caller's transaction, with `closeDate` as the opening documents' date.
bool rollover(Connection& c, const QDate& closeDate, QString* error);
// True when the opening data on `c` repeat `end` exactly (amounts and quantities after rounding to the stored
// decimals); otherwise false with what differs.
bool checkRollover(Connection& c, const YearEnd& end, QString* error);

}  // namespace Admin
