#pragma once
// The sales delivery form driven as a clerk drives it, over a business database with a customer, goods in stock
// at an average cost and sale prices.
#include <memory>

#include "sales/frmjxcgl_xsckd.h"
#include "support/docformdriver.h"
#include "support/postingfixture.h"

class DeliveryFormTest : public PostingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A loaded form, shown without a modal loop ("Add", or "Edit" with a stored id).
    frmjxcgl_xsckd* open(const QString& editbz = QStringLiteral("Add"), qint64 xsbid = 0);
    // Customer, warehouse A, handler and the bank account.
    void fillHeader(frmjxcgl_xsckd* f);
    // A new delivery with the header filled in, its lines added by `lines`, `received` now; saved.
    qint64 saveNew(const std::function<void(frmjxcgl_xsckd*)>& lines, const QString& received = "0");
    // A new delivery of one line, nothing received, dated `ywrq`.
    frmjxcgl_xsckd* openWithALine(const QDate& ywrq);
    qint64 customer(const QString& name, double qkje = 0);
    // A stored sales order of the customer, open, dated the business day.
    qint64 salesOrder(const std::vector<OrderLine>& lines);

    qint64 m_g1 = 0, m_g2 = 0, m_kh = 0;
    std::unique_ptr<frmjxcgl_xsckd> m_form;
};
