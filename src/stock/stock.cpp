#include "stock/stock.h"

#include "common/rights.h"
#include "platform/formregistry.h"
#include "stock/frmjxcgl_bsbyd.h"
#include "stock/frmjxcgl_ckdbd.h"
#include "stock/frmjxcgl_qtcrkd.h"
#include "stock/frmjxcgl_spczd.h"
#include "stock/frmjxcgl_jrjcd.h"
#include "stock/stockregisters.h"

namespace Stock {
void registerForms()
{
    FormRegistry::registerFactory(kLossRegister, [] {
        if (Registers::mayView(Rights::StockChangesView)) FormRegistry::show<frmjxcgl_bsbygl>();
    });
    FormRegistry::registerFactory(kTransferRegister, [] {
        if (Registers::mayView(Rights::StockChangesView)) FormRegistry::show<frmjxcgl_ckdbgl>();
    });
    FormRegistry::registerFactory(kInOutRegister, [] {
        if (Registers::mayView(Rights::StockChangesView)) FormRegistry::show<frmjxcgl_qtcrkgl>();
    });
    Registers::registerDocument(kLoss, openLoss);
    Registers::registerDocument(kInOut, openInOut);
    FormRegistry::registerFactory(kAssemblyRegister, [] {
        if (Registers::mayView(Rights::StockChangesView)) FormRegistry::show<frmjxcgl_spczgl>();
    });
    FormRegistry::registerFactory(kLendRegister, [] {
        if (Registers::mayView(Rights::StockChangesView)) FormRegistry::show<frmjxcgl_jrjcgl>();
    });
    Registers::registerDocument(kLend, openLend);
    Registers::registerDocument(kTransfer, openTransfer);
    Registers::registerDocument(kAssembly, openAssembly);
}

bool openLoss(QWidget* parent, const QString& editbz, qint64 bsbyid)
{
    return Documents::open(parent, editbz, bsbyid, &frmjxcgl_bsbyd::bsbyid);
}

bool openTransfer(QWidget* parent, const QString& editbz, qint64 ckdbid)
{
    return Documents::open(parent, editbz, ckdbid, &frmjxcgl_ckdbd::ckdbid);
}

bool openInOut(QWidget* parent, const QString& editbz, qint64 qtcrkbid)
{
    return Documents::open(parent, editbz, qtcrkbid, &frmjxcgl_qtcrkd::qtcrkbid);
}

bool openAssembly(QWidget* parent, const QString& editbz, qint64 czbid)
{
    return Documents::open(parent, editbz, czbid, &frmjxcgl_spczd::czbid);
}

QStringList lendKinds()
{
    return {QStringLiteral("借入"), QStringLiteral("借出"), QStringLiteral("借入还出"), QStringLiteral("借出还入")};
}

bool openLend(QWidget* parent, const QString& editbz, qint64 jrjcbid)
{
    return Documents::open(parent, editbz, jrjcbid, &frmjxcgl_jrjcd::jrjcbid);
}
}  // namespace Stock
