#pragma once
// A data folder, the shell's forms registered, and every other form name replaced by a stand-in that counts
// how often it was opened.
#include <QHash>
#include <QPointer>
#include <QWidget>

#include "core/context.h"
#include "support/fixture.h"

class MDIfrmmain;

// A list window that counts its loads, for the single-instance behaviour.
class FakeList : public QWidget {
public:
    FakeList() { ++loads; }
    static inline int loads = 0;
};

class ShellTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Operator with a rights string holding "1" at the given positions.
    static QString rights(std::initializer_list<int> positions);
    void addOperator(const QString& user, const QString& storedPassword, const QString& qx);
    void setCountInfo(const QList<QVariantList>& rows);  // year, BeginDate, EndDate, bz, BakDataName
    void copyMainTo(const QString& fileName);
    MDIfrmmain* openMain();

    QHash<QString, int> m_opened;  // form name -> openings
};
