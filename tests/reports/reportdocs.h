#pragma once
// The report tests' documents: stock documents saved through the postings, and documents written directly with
// their lines where the reports only read them.
#include <QApplication>

#include "platform/formregistry.h"
#include "platform/printers.h"
#include "reports/reports.h"
#include "support/postingfixture.h"

class ReportDocsTest : public PostingTest {
protected:
    // Two decimals for quantities and amounts, and the report windows registered, as every report test has them.
    void SetUp() override
    {
        PostingTest::SetUp();
        lc::xsws = 2;
        lc::jews = 2;
        Reports::registerForms();
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Printers::clearTestPrinters();
        PostingTest::TearDown();
    }

    // A loss, transfer or other stock document of the kind, saved as its form saves it.
    qint64 stockDoc(const DocKind& k, qint64 ck, const QDate& d, const QVariantMap& more,
                    const std::vector<TestSupport::Line>& l)
    {
        Document doc;
        doc.head.djh = doc.head.autodjh = k.prefix + QString::number(++m_number);
        doc.head.ywrq = d;
        doc.head.jbrid = m_jbr;
        doc.head.ckid = ck;
        doc.head.more = more;
        for (const TestSupport::Line& x : l) doc.lines.push_back({.spid = x.spid, .sl = x.sl});
        EXPECT_TRUE(save(k, doc, SaveMode::Add).ok());
        return doc.head.id;
    }
    // A header of `table` numbered by its name, with its lines; nothing posted.
    qint64 direct(const QString& table, const QDate& d, qint64 ck, const QVariantMap& more, const QString& lineTable,
                  const QString& key, const std::vector<TestSupport::Line>& l)
    {
        QStringList cols{"djh", "ywrq", "ckid", "jbrid"};
        QVariantList values{table.toUpper() + QString::number(++m_number), d.toString(Qt::ISODate), ck, m_jbr};
        for (auto it = more.cbegin(); it != more.cend(); ++it) {
            cols << it.key();
            values << it.value();
        }
        const qint64 id = insert("INSERT INTO " + table + " (" + cols.join(", ") + ") VALUES (?" +
                                     QString(", ?").repeated(cols.size() - 1) + ")",
                                 values);
        lines(lineTable, key, id, l);
        return id;
    }
    void lines(const QString& lineTable, const QString& key, qint64 id, const std::vector<TestSupport::Line>& l)
    {
        for (const TestSupport::Line& x : l)
            insert("INSERT INTO " + lineTable + " (" + key + ", spid, sl, dj) VALUES (?, ?, ?, ?)",
                   {id, x.spid, x.sl, x.dj});
    }

    int m_number = 0;
};
