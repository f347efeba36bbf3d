#pragma once
// The receipt form driven as a clerk drives it: a supplier picked from the type-ahead, lists chosen, lines added
// through the line editor, the extra-fees dialog filled in, with stand-ins for the pick dialogs.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "purchasing/frmjxcgl_cgrkd.h"
#include "support/docformdriver.h"
#include "support/postingfixture.h"

class ReceiptFormTest : public PostingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A loaded form, shown without a modal loop ("Add", or "Edit" with a stored id).
    frmjxcgl_cgrkd* open(const QString& editbz = QStringLiteral("Add"), qint64 cgbid = 0);
    void pickSupplier(PartnerDocForm* f, const QString& typed = QStringLiteral("华东"));
    static void choose(QComboBox* box, const QString& text);
    // Supplier, warehouse A, handler and the bank account.
    void fillHeader(PartnerDocForm* f);
    // One line through the line editor's type-ahead; the editor closes after it.
    void addLine(DocForm* f, const QString& goodsTyped, const QString& sl, const QString& dj);
    // Changes the quantity of a line through the editor in "Edit", and its price when one is given.
    void changeQty(DocForm* f, int row, const QString& sl, const QString& dj = QString());
    // Fee lines entered through the extra-fees dialog and confirmed.
    using Fee = TestSupport::Fee;
    void addFees(PartnerDocForm* f, const std::vector<Fee>& fees);
    QString cell(DocForm* f, int row, const QString& key);

    qint64 m_g1 = 0, m_g2 = 0;
    std::unique_ptr<frmjxcgl_cgrkd> m_form;
};
