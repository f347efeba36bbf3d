// The captions of document fields and dialogs as the built windows show them, one row each, across the document
// families (vouchers, line editors, fee lines, stock documents, registers).
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "cash/frmqtgl_qtszd.h"
#include "documents/fjfy.h"
#include "editors/lineeditor.h"
#include "platform/flexgrid.h"
#include "platform/formregistry.h"
#include "purchasing/frmjxcgl_fkd.h"
#include "sales/frmjxcgl_skd.h"
#include "sales/sales.h"
#include "sales/xsregisters.h"
#include "stock/frmjxcgl_qtcrkd.h"
#include "support/fixture.h"
#include "support/formdriver.h"

namespace {
class DocTextsTest : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        loginAsAdmin();
        TestSupport::clearSeams();
    }
    void TearDown() override
    {
        FormRegistry::closeAll();
        TestSupport::clearSeams();
        DataFolderTest::TearDown();
    }
};

QString labelText(const QWidget* form, const char* name)
{
    const auto* l = form->findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<no %1>").arg(name);
}

// The caption of a field laid out in a form layout's row: the label whose buddy it is.
QString captionOf(const QWidget* field)
{
    for (const QLabel* l : field->window()->findChildren<QLabel*>())
        if (l->buddy() == field) return l->text();
    return QStringLiteral("<no caption>");
}
}  // namespace

TEST_F(DocTextsTest, CaptionsOfTheBuiltForms)
{
    frmjxcgl_fkd payment;
    frmjxcgl_skd receipt;
    FlexGrid lines;
    PriceLineEditor loss(kLossLineEditor, &lines), transfer(kTransferLineEditor, &lines),
        inOut(kInOutLineEditor, &lines);
    frmjxcgl_fjfy_edit fee(&lines);
    frmqtgl_qtszd_edit income(&lines);
    frmjxcgl_qtcrkd other;
    Sales::registerForms();
    auto* retail = FormRegistry::show<frmjxcgl_lsckgl>(false);
    const auto searchCaption = [retail] {
        QString caption;
        TestSupport::onDialog<QDialog>([&caption](QDialog* d) { caption = d->windowTitle(); });
        retail->cmdcz->click();
        return caption;
    };

    const struct {
        const char* what;
        std::function<QString()> read;
        QString shown;
    } cases[] = {
        {"付款单 handler", [&] { return labelText(&payment, "Label8"); }, "经办人："},
        {"付款单 maker", [&] { return labelText(&payment, "Label9"); }, "制单人："},
        {"收款单 handler", [&] { return labelText(&receipt, "Label8"); }, "经办人："},
        {"收款单 maker", [&] { return labelText(&receipt, "Label9"); }, "制单人："},
        {"报损明细 unit", [&] { return labelText(&loss, "Label2"); }, "单位："},
        {"调拨明细 unit", [&] { return labelText(&transfer, "Label2"); }, "单位："},
        {"出/入库明细 unit", [&] { return labelText(&inOut, "Label2"); }, "单  位："},
        {"附加费用 amount", [&] { return captionOf(fee.txtje); }, "金 额："},
        {"附加费用 kind", [&] { return captionOf(fee.cmbszlx); }, "类型："},
        {"费用明细 amount", [&] { return captionOf(income.txtje); }, "金 额："},
        {"费用明细 kind", [&] { return captionOf(income.cmbszlx); }, "类型："},
        {"其它出入库单 remark", [&] { return labelText(&other, "lblbz"); }, "备 注："},
        {"其它出入库单 remark length", [&] { return QString::number(other.txtbz->maxLength()); }, "149"},
        {"零售出库管理 search", searchCaption, "销售查询"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(), c.shown) << c.what;
}
