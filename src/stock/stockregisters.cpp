#include "stock/stockregisters.h"

#include "common/rights.h"
#include "posting/document.h"
#include "search/docsearch.h"
#include "stock/stock.h"

namespace {
// The part of a stock register both share: rights, statement, banner and delete.
RegisterKind stockKind(const QString& form, const DocKind& doc)
{
    RegisterKind k;
    k.formName = form;
    k.editRight = Rights::StockChangesEdit;
    // The search dialog lists by the same statement, so that its results fill every column the register shows.
    const Search::RegisterQuery* q = Search::registerQuery(form);
    k.query = q->select + " WHERE " + (q->fixed.isEmpty() ? QStringLiteral("1=1") : q->fixed);
    k.dateField = doc.table + ".ywrq";
    k.banner = QStringLiteral("Imgck");
    k.remove = [&doc](Connection& c, qint64 id) { return deleteDocument(c, doc, id); };
    return k;
}

RegisterKind lossKind()
{
    using C = RegisterColumn;
    RegisterKind k = stockKind(Stock::kLossRegister, kLossOverage);
    k.caption = "报损报溢管理";
    k.path = "进销存管理\\报损报溢管理";
    k.noun = "损溢单";
    k.searchCaption = "报损报溢查询";
    k.cols = 12;
    k.columns = {{"id"},
                 {"djh"},
                 {"autodjh"},
                 {"ywrq", "", C::Date},
                 {"djlx", "", C::Text,
                  [](const QVariant& v) { return v.toInt() == 0 ? QStringLiteral("报损") : QStringLiteral("报溢"); }},
                 {"ckid"},
                 {"ckmc"},
                 {"jbr", "ygmc"},
                 {"zdr"},
                 {"fjfy", "", C::Amount},
                 {"bz"}};
    k.documentForm = Stock::kLoss;
    k.deleteQuestion = "确认删除该报损报溢记录吗？";
    k.refreshOnClose = true;  // the list is asked again whenever the document closes
    return k;
}

RegisterKind transferKind()
{
    using C = RegisterColumn;
    RegisterKind k = stockKind(Stock::kTransferRegister, kTransfer);
    k.caption = "仓库调拨管理";
    k.path = "进销存管理\\仓库调拨管理";
    k.noun = "调拨单";
    k.searchCaption = "仓库调拨单查询";
    k.cols = 10;
    k.columns = {{"id"}, {"ywrq", "", C::Date},  {"djh"}, {"fhck"}, {"shck"}, {"jbr", "ygmc"}, {"zdr"},
                 {"bz"}, {"fjfy", "", C::Amount}};
    k.documentForm = Stock::kTransfer;
    k.deleteQuestion = "确认删除该仓库调拨单记录吗？";
    return k;
}

RegisterKind inOutKind()
{
    using C = RegisterColumn;
    RegisterKind k = stockKind(Stock::kInOutRegister, kOtherInOut);
    k.caption = "其它出/入库管理";
    k.path = "进销存管理\\其它出入库管理";
    k.noun = "单据";
    k.searchCaption = "其它出/入库查询";
    k.cols = 13;
    k.columns = {{"id", "qtcrkid"},
                 {"djh"},
                 {"autodjh"},
                 {"lxmc"},
                 {"ywrq", "", C::Date},
                 {"ckmc"},
                 {"ckid"},
                 {"jbr", "ygmc"},
                 {"zdr"},
                 {"fjfy", "", C::Amount},
                 {"hjje", "", C::Amount},
                 {"bz"}};
    k.filter = {.label = "出/入库类型：", .table = "qtcrkb_lx", .column = "lxmc", .all = "全部类型",
                .field = "qtcrkb_lx.lxmc"};
    k.documentForm = Stock::kInOut;
    k.deleteQuestion = "确认删除该记录吗？";
    return k;
}

RegisterKind assemblyKind()
{
    using C = RegisterColumn;
    RegisterKind k = stockKind(Stock::kAssemblyRegister, kAssembly);
    k.caption = "商品拆装管理";
    k.path = "进销存管理\\商品拆装管理";
    k.noun = "拆装单";
    k.searchCaption = "商品拆装单查询";
    k.cols = 11;
    k.columns = {{"id"},
                 {"ywrq", "", C::Date},
                 {"djh"},
                 {"czqhj", "czqhjje", C::Amount},
                 {"czhhj", "czhhjje", C::Amount},
                 {"jbr", "ygmc"},
                 {"ckmc"},
                 {"zdr"},
                 {"bz"},
                 {"fjfy", "", C::Amount}};
    k.documentForm = Stock::kAssembly;
    k.deleteQuestion = "确认删除该商品拆装记录吗？";
    return k;
}

RegisterKind lendKind()
{
    using C = RegisterColumn;
    RegisterKind k = stockKind(Stock::kLendRegister, kLend);
    k.caption = "借入借出管理";
    k.path = "进销存管理\\借入借出管理";
    k.noun = "借货单";
    k.searchCaption = "借入借出单查询";
    k.cols = 12;
    static const QStringList kinds = Stock::lendKinds();
    k.columns = {{"id"},
                 {"dwmc"},
                 {"ywrq", "", C::Date},
                 {"djh"},
                 {"ckmc"},
                 {"djlx", "", C::Text, [](const QVariant& v) { return kinds.value(v.toInt() - 1); }},
                 {"hjje", "", C::Amount},
                 {"jbr", "ygmc"},
                 {"zdr"},
                 {"bz"},
                 {"fjfy", "", C::Amount}};
    k.documentForm = Stock::kLend;
    k.deleteQuestion = "确认删除该借入借出单记录吗？";
    return k;
}
}  // namespace

frmjxcgl_bsbygl::frmjxcgl_bsbygl(QWidget* parent) : DocRegister(lossKind(), parent) {}

frmjxcgl_ckdbgl::frmjxcgl_ckdbgl(QWidget* parent) : DocRegister(transferKind(), parent) {}

frmjxcgl_qtcrkgl::frmjxcgl_qtcrkgl(QWidget* parent) : DocRegister(inOutKind(), parent) {}
frmjxcgl_spczgl::frmjxcgl_spczgl(QWidget* parent) : DocRegister(assemblyKind(), parent) {}
frmjxcgl_jrjcgl::frmjxcgl_jrjcgl(QWidget* parent) : DocRegister(lendKind(), parent) {}
